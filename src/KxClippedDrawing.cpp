// The clip list's clipped drawing: the cut is an implicit-clipping task run on
// the calling thread by the current complex-geometry processor. Defined here,
// beside the processor, so that the clip list's own header needs nothing of it.

#include <utility>

#include "KxClip.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterface.h"
#include "KxParams.h"

namespace zol::kx {

void KxClip::drawItemClipped(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                             KxDrawParams const& drawParams) {
  KxDrawInterface& sink = drawParams;
  KxParams const params(drawParams);
  auto faceSets = getClippedItems(std::move(item), sink.transformationGet(), params, m_clipObjects);
  // Switched off again also when the sink throws, so the next item is clipped.
  DrawingClippedResult const drawing(*this);
  for (auto& faceSet : faceSets) sink.polygonalFaceSet(std::move(faceSet));
}

std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> KxClip::getClippedItems(
    std::shared_ptr<resource::geometry::KxRepresentationItem const> item, zol::math::_3d::Matrix const& itemMatrix,
    KxParams const& params, std::vector<ClipObject> const& clipObjects) {
  if (!item) return {};
  KxImplicitClippingTask const task(KxParams(params), item, itemMatrix, clipObjects);
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) return {};
  auto result = processor->processAndCast<KxPolygonalFaceSetResult>(task);
  if (!result) return {};
  return std::move(result->faceSets);
}

}  // namespace zol::kx
