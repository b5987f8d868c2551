/*
 * Supplies the defaults for styles without a pool or a drawing choice, and turns a finished choice
 * into a material.
 */
#include "Resource/Presentation Appearance/KxPresentationStyle.h"

#include <utility>

#include "Resource/Presentation Appearance/KxSurfaceStyleShading.h"
#include "Resource/Presentation Appearance/KxSurfaceStyleWithTextures.h"

namespace zol::kx::resource::presentationappearance {

std::shared_ptr<KxPresentationStyle> KxPresentationStyle::pooledIn(zol::kx::Styles&) { return nullptr; }

void KxPresentationStyle::chooseForDrawing(DrawingChoice&) const {}

std::shared_ptr<zol::generate::draw::Material> KxPresentationStyle::DrawingChoice::shadingMaterial() const {
  if (!shading) return nullptr;
  // The shading makes a new material on each call, so adding textures here does not pile them up
  // over repeated calls.
  std::shared_ptr<zol::generate::draw::Material> material = shading->getMaterial();
  if (material && textures)
    for (auto& texture : textures->getTexture()) material->addDiffuseTexture(std::move(texture));
  return material;
}

}  // namespace zol::kx::resource::presentationappearance
