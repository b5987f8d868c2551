#include "Resource/Presentation Appearance/KxTextStyle.h"

#include "Styles.h"

namespace zol::kx::resource::presentationappearance {

// Only a style of exactly this class has this pool.
std::shared_ptr<KxPresentationStyle> KxTextStyle::pooledIn(zol::kx::Styles& styles) {
  if (typeid(*this) != typeid(KxTextStyle)) return nullptr;
  return styles.pTextStyleGet(std::static_pointer_cast<KxTextStyle>(shared_from_this()));
}

}  // namespace zol::kx::resource::presentationappearance
