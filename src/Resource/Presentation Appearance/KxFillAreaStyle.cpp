#include "Resource/Presentation Appearance/KxFillAreaStyle.h"

#include "Styles.h"

namespace zol::kx::resource::presentationappearance {

// Only a style of exactly this class has this pool.
std::shared_ptr<KxPresentationStyle> KxFillAreaStyle::pooledIn(zol::kx::Styles& styles) {
  if (typeid(*this) != typeid(KxFillAreaStyle)) return nullptr;
  return styles.pFillAreaStyleGet(std::static_pointer_cast<KxFillAreaStyle>(shared_from_this()));
}

}  // namespace zol::kx::resource::presentationappearance
