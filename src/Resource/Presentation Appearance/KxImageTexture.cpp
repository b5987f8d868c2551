/*
 * Builds the base texture first and attaches the picture only when loading succeeds, so a failed
 * load still keeps the transformation.
 */
#include "Resource/Presentation Appearance/KxImageTexture.h"

#include <memory>
#include <utility>

namespace zol::kx::resource::presentationappearance {

zol::generate::draw::Texture KxImageTexture::getTexture() const {
  auto texture = KxSurfaceTexture::getTexture();
  auto image = std::make_unique<zol::Image>();
  if (image->boLoad(m_URLReference)) texture.image = std::move(image);
  return texture;
}

}  // namespace zol::kx::resource::presentationappearance
