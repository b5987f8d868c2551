/*
 * Converts between a picture and the stored raster bytes, and adds the decoded picture to the
 * texture that the surface texture base builds.
 */
#include "Resource/Presentation Appearance/KxBlobTexture.h"

#include <memory>
#include <utility>

namespace zol::kx::resource::presentationappearance {

std::unique_ptr<zol::Image> KxBlobTexture::getImage() const {
  auto image = std::make_unique<zol::Image>();
  if (!image->boLoad(m_RasterCode)) return nullptr;
  return image;
}

bool KxBlobTexture::setImage(zol::Image const& image) { return image.boSave(m_RasterCode, zol::imageFormatPng); }

zol::generate::draw::Texture KxBlobTexture::getTexture() const {
  auto texture = KxSurfaceTexture::getTexture();
  // Refused bytes leave the base texture as built, so its transformation is still returned.
  if (auto image = getImage()) texture.image = std::move(image);
  return texture;
}

}  // namespace zol::kx::resource::presentationappearance
