#include "Resource/Presentation Appearance/KxSurfaceStyle.h"

#include "Styles.h"

namespace zol::kx::resource::presentationappearance {

// Only a style of exactly this class has this pool.
std::shared_ptr<KxPresentationStyle> KxSurfaceStyle::pooledIn(zol::kx::Styles& styles) {
  if (typeid(*this) != typeid(KxSurfaceStyle)) return nullptr;
  return styles.pSurfaceStyleGet(std::static_pointer_cast<KxSurfaceStyle>(shared_from_this()));
}

}  // namespace zol::kx::resource::presentationappearance
