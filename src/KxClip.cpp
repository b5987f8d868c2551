/*
 * Cuts an item by the clip list and passes the resulting face sets to the sink. The cut is
 * complete before the first face set is drawn, and a flag held during the drawing keeps the sink
 * from clipping its own results again.
 */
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
  // The face sets come back in the item's own coordinates, so the sink's transformation must still
  // be the one passed here when they are drawn.
  auto faceSets = getClippedItems(std::move(item), sink.transformationGet(), params, m_clipObjects);
  // Switched off again also when the sink throws, so the next item is clipped.
  struct Drawing {
    explicit Drawing(bool& flag) : flag(flag) { flag = true; }
    ~Drawing() { flag = false; }
    bool& flag;
  } const drawing(m_drawingClippedResult);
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
  // A member reached through a pointer is not moved implicitly on return; without std::move the
  // whole vector would be copied.
  return std::move(result->faceSets);
}

}  // namespace zol::kx
