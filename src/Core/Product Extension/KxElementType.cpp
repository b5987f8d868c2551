// KxElementType: its predefined type from text.

#include "Core/Product Extension/KxElementType.h"

namespace zol::kx::core::productextension {

void KxElementType::setPredefinedTypeFromString(std::string const& text) {
  if (setAttributeFromString("PredefinedType", text)) return;
  // Not an enumerator (names are exact): the text is the user-defined type.
  setAttributeFromString("PredefinedType", "USERDEFINED");
  setElementType(text);
}

}  // namespace zol::kx::core::productextension
