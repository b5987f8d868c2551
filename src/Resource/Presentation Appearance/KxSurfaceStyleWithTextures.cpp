/*
 * Collects drawing textures through the virtual call on each entry, so blob, image and pixel
 * textures each bring their own picture.
 */
#include "Resource/Presentation Appearance/KxSurfaceStyleWithTextures.h"

#include "Resource/Presentation Appearance/KxSurfaceTexture.h"

namespace zol::kx::resource::presentationappearance {

std::vector<zol::generate::draw::Texture> KxSurfaceStyleWithTextures::getTexture() const {
  std::vector<zol::generate::draw::Texture> textures;
  for (auto const& texture : m_Textures)
    if (texture) textures.push_back(texture->getTexture());
  return textures;
}

}  // namespace zol::kx::resource::presentationappearance
