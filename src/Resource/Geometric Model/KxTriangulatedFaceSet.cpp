#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"

#include "Resource/Presentation Appearance/KxIndexedTextureMap.h"

namespace zol::kx::resource::geometricmodel {

void KxTriangulatedFaceSet::copyCompanions(KxBase const& copy, KxCopySettings& settings) const {
  KxTessellatedFaceSet::copyCompanions(copy, settings);
  if (!copy.isOfClass<KxTriangulatedFaceSet>()) return;
  for (auto const& entry : HasTextures())
    if (auto textureMap = entry.lock()) textureMap->deepCopy(settings);
}

}  // namespace zol::kx::resource::geometricmodel
