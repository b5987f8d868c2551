/*
 * Finds the pooled equal of a surface style and passes its shading and textures on to the drawing
 * choice, from which the material is made later.
 */
#include "Resource/Presentation Appearance/KxSurfaceStyle.h"

#include "Resource/Presentation Appearance/KxSurfaceStyleShading.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleWithTextures.h"
#include "Styles.h"

namespace zol::kx::resource::presentationappearance {

// Only a style of exactly this class has this pool.
std::shared_ptr<KxPresentationStyle> KxSurfaceStyle::pooledIn(zol::kx::Styles& styles) {
  if (typeid(*this) != typeid(KxSurfaceStyle)) return nullptr;
  // The exact type test above is what makes this unchecked cast valid.
  return styles.pSurfaceStyleGet(std::static_pointer_cast<KxSurfaceStyle>(shared_from_this()));
}

void KxSurfaceStyle::chooseForDrawing(DrawingChoice& choice) const {
  using ElementType = KxSurfaceStyleElementSelect::Types;
  // Shading and textures are chosen independently, so a style with only textures keeps the shading
  // of an earlier style.
  for (auto const& element : Styles()) {
    if (element.type() == ElementType::SurfaceStyleShading && element.SurfaceStyleShading())
      choice.shading = element.SurfaceStyleShading();
    else if (element.type() == ElementType::SurfaceStyleWithTextures && element.SurfaceStyleWithTextures())
      choice.textures = element.SurfaceStyleWithTextures();
  }
}

}  // namespace zol::kx::resource::presentationappearance
