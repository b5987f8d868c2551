#include "KxClippedDrawing.h"

#include <utility>

#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterface.h"
#include "KxParams.h"

namespace zol::kx {

void drawItemClipped(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                     KxDrawParams const& drawParams) {
  KxDrawInterface& sink = drawParams;
  KxParams const params(drawParams);
  auto faceSets = getClippedItems(std::move(item), sink.transformationGet(), params, sink.clipObjects());
  // Switched off again also when the sink throws, so the next item is clipped.
  KxClip::DrawingClippedResult const drawing(sink);
  for (auto& faceSet : faceSets) sink.polygonalFaceSet(std::move(faceSet));
}

std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> getClippedItems(
    std::shared_ptr<resource::geometry::KxRepresentationItem const> item, zol::math::_3d::Matrix const& itemMatrix,
    KxParams const& params, std::vector<KxClip::ClipObject> const& clipObjects) {
  if (!item) return {};
  KxImplicitClippingTask const task(KxParams(params), item, itemMatrix, clipObjects);
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) return {};
  auto result = processor->processAndCast<KxPolygonalFaceSetResult>(task);
  if (!result) return {};
  return std::move(result->faceSets);
}

}  // namespace zol::kx
