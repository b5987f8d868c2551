// The clip list's clipped drawing: the cut is an implicit-clipping task run on
// the calling thread by the current complex-geometry processor. Defined here,
// beside the processor, so that the clip list's own header needs nothing of it.

#include <string>
#include <utility>

#include "KxClip.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "KxReportTextsGeneration.h"
#include "Resource/Geometry/KxRepresentationItem.h"

namespace zol::kx {

void KxClip::drawItemClipped(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                             KxDrawParams const& drawParams) {
  if (!item) return;
  KxDrawInterface& sink = drawParams;
  KxParams const params(drawParams);
  auto faceSets = clippedFaceSets(item, sink.transformationGet(), params, m_clipObjects);
  // Switched off again also when the sink throws, so the next item is clipped.
  DrawingClippedResult const drawing(*this);
  if (!faceSets) {
    // Nothing the kernel could cut (a swept disk, a geometric set): drawn whole
    // as without openings rather than lost, and said so.
    reports::report(reports::generation::drawnWithoutOpenings,
                    std::string(reports::generation::drawnWithoutOpeningsText) + item->className());
    sink.drawConstRepresentationItem(std::move(item), drawParams, KxDrawInterface::SurfaceDrawType::Surface);
    return;
  }
  for (auto& faceSet : *faceSets) sink.polygonalFaceSet(std::move(faceSet));
}

std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> KxClip::getClippedItems(
    std::shared_ptr<resource::geometry::KxRepresentationItem const> item, zol::math::_3d::Matrix const& itemMatrix,
    KxParams const& params, std::vector<ClipObject> const& clipObjects) {
  auto faceSets = clippedFaceSets(std::move(item), itemMatrix, params, clipObjects);
  if (!faceSets) return {};
  return std::move(*faceSets);
}

std::optional<std::vector<zol::generate::draw::PolygonalFaceSetOpenGL>> KxClip::clippedFaceSets(
    std::shared_ptr<resource::geometry::KxRepresentationItem const> item, zol::math::_3d::Matrix const& itemMatrix,
    KxParams const& params, std::vector<ClipObject> const& clipObjects) {
  if (!item) return std::vector<zol::generate::draw::PolygonalFaceSetOpenGL>{};
  KxImplicitClippingTask const task(KxParams(params), item, itemMatrix, clipObjects);
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) return std::vector<zol::generate::draw::PolygonalFaceSetOpenGL>{};
  auto result = processor->processAndCast<KxPolygonalFaceSetResult>(task);
  if (!result) return std::nullopt;
  return std::move(result->faceSets);
}

}  // namespace zol::kx
