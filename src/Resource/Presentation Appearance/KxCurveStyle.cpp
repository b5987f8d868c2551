#include "Resource/Presentation Appearance/KxCurveStyle.h"

#include "Styles.h"

namespace zol::kx::resource::presentationappearance {

// Only a style of exactly this class has this pool.
std::shared_ptr<KxPresentationStyle> KxCurveStyle::pooledIn(zol::kx::Styles& styles) {
  if (typeid(*this) != typeid(KxCurveStyle)) return nullptr;
  return styles.pCurveStyleGet(std::static_pointer_cast<KxCurveStyle>(shared_from_this()));
}

}  // namespace zol::kx::resource::presentationappearance
