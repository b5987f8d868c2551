/*
 * Creates the basic drawing material that the rendering style extends.
 */
#include "Resource/Presentation Appearance/KxSurfaceStyleShading.h"

#include "Resource/Presentation Appearance/KxColourRgb.h"

namespace zol::kx::resource::presentationappearance {

std::shared_ptr<zol::generate::draw::Material> KxSurfaceStyleShading::getMaterial() const {
  auto material = std::make_shared<zol::generate::draw::Material>();
  if (m_SurfaceColour) material->setSurfaceColor(m_SurfaceColour->getColor());
  // Transparency counts the opposite way to opacity: 0.25 gives 0.75, subtracted in double before
  // narrowing to float.
  if (m_Transparency) material->setOpacity(static_cast<float>(1.0 - *m_Transparency));
  return material;
}

}  // namespace zol::kx::resource::presentationappearance
