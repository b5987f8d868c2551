#include "Utilities/CopyValueAttributes.h"

#include "Resource/Measure/KxLabel.h"

namespace zol::kx {

void copyValueAttributes(KxBase& target, KxBase const& source) { details::copyValues(target, source, {}); }

void mergeValueAttributes(KxBase& target, KxBase const& source) {
  details::copyValues(target, source, {.skipUnset = true});
}

std::string getString(std::optional<resource::measure::KxLabel> const& label) {
  return label ? label->value() : std::string();
}

}  // namespace zol::kx
