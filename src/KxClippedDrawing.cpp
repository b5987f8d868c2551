// The clip list's clipped drawing: the cut is an implicit-clipping task run on
// the calling thread by the current complex-geometry processor. Defined here,
// beside the processor, so that the clip list's own header needs nothing of it.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GeometryKernel/GeometryChecks.h"
#include "KxClip.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterface.h"
#include "KxItemWalk.h"
#include "KxParams.h"
#include "KxReportTextsGeneration.h"
#include "Resource/Geometry/KxRepresentationItem.h"

namespace zol::kx {

namespace {

using FaceSets = std::vector<zol::generate::draw::PolygonalFaceSetOpenGL>;

/// What clipping makes of an item: its face sets cut by the clip objects,
/// beside the parts of it that the kernel left whole, or word that it is to
/// be drawn whole, and why.
struct ClippedItem {
  enum class Whole { No, NoKernelShape, NoFaces, CutFailed, CutRefused, NoProcessor };
  Whole whole = Whole::No;
  FaceSets faceSets;
  std::vector<std::size_t> partsDrawnWhole;
};

ClippedItem clippedItem(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                        zol::math::_3d::Matrix const& itemMatrix, KxParams const& params,
                        std::vector<KxClip::ClipObject> const& clipObjects) {
  using Whole = ClippedItem::Whole;
  if (!item) return {};
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) return {Whole::NoProcessor, {}};
  std::unique_ptr<KxComplexGeometryTaskResult> result;
  // The task stops the kernel's failures itself; whatever still escapes it
  // (its copies of the items, a host's processor) leaves the item uncut.
  try {
    KxImplicitClippingTask const task(KxParams(params), item, itemMatrix, clipObjects);
    result = processor->process(task);
  } catch (...) {
    geometrykernel::reportStoppedException(reports::generation::drawnWithoutOpenings);
    return {Whole::CutFailed, {}};
  }
  if (auto* cut = dynamic_cast<KxClippedItemResult*>(result.get()))
    return {Whole::No, std::move(cut->faceSets), std::move(cut->partsDrawnWhole)};
  if (auto* cut = dynamic_cast<KxPolygonalFaceSetResult*>(result.get())) return {Whole::No, std::move(cut->faceSets)};
  if (auto const* uncut = dynamic_cast<KxUncutItemResult const*>(result.get())) {
    switch (uncut->reason) {
      case KxUncutItemResult::Reason::NoKernelShape: return {Whole::NoKernelShape, {}};
      case KxUncutItemResult::Reason::NoFaces: return {Whole::NoFaces, {}};
      case KxUncutItemResult::Reason::CutRefused: return {Whole::CutRefused, {}};
      case KxUncutItemResult::Reason::CutFailed: break;
    }
    return {Whole::CutFailed, {}};
  }
  // No result, or one of another class from a host's processor: no cut.
  if (result) reports::report(reports::placeditems::unexpectedResultType);
  return {Whole::CutFailed, {}};
}

}  // namespace

void KxClip::drawItemClipped(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                             KxDrawParams const& drawParams) {
  if (!item) return;
  // The cut walks a copy of the item, and the rest is drawn from the item
  // itself: an item that reaches itself is reported once for both.
  ItemWalkReports const walkReports;
  KxDrawInterface& sink = drawParams;
  KxParams const params(drawParams);
  std::size_t const refusedBefore = ItemWalk::tooDeepRefusals();
  auto clipped = clippedItem(item, sink.transformationGet(), params, m_clipObjects);
  // Switched off again also when the sink throws, so the next item is clipped.
  DrawingClippedResult const drawing(*this);
  if (clipped.whole == ClippedItem::Whole::No) {
    for (auto& faceSet : clipped.faceSets) sink.polygonalFaceSet(std::move(faceSet));
    // The cut gives faces only: the curves, points, text and geometric sets
    // of an item that also holds solids are drawn whole beside them, as
    // without openings, and so are the parts whose every cut the kernel
    // refused or failed (which it has reported).
    item->drawBesideCut(drawParams, clipped.partsDrawnWhole);
    return;
  }
  // An item nested too deep to give shapes, which has been reported, is left
  // out: drawn whole, it would meet the same depth again.
  if (clipped.whole == ClippedItem::Whole::NoKernelShape && ItemWalk::tooDeepRefusals() != refusedBefore) return;
  // An item that is not cut is drawn whole, as without openings, rather than
  // lost. Curves and points are not cut by openings: that is no news; nor is
  // a cut the kernel refused or failed, which it has reported. The other
  // cases are said.
  std::string_view text;
  switch (clipped.whole) {
    case ClippedItem::Whole::NoKernelShape: text = reports::generation::drawnWithoutOpeningsText; break;
    case ClippedItem::Whole::NoProcessor: text = reports::generation::noProcessorForOpeningsText; break;
    case ClippedItem::Whole::CutFailed: text = reports::generation::openingsCutFailedText; break;
    case ClippedItem::Whole::No:
    case ClippedItem::Whole::NoFaces:
    case ClippedItem::Whole::CutRefused: break;
  }
  if (!text.empty())
    reports::report(reports::generation::drawnWithoutOpenings, std::string(text) + item->className());
  sink.drawConstRepresentationItem(std::move(item), drawParams, KxDrawInterface::SurfaceDrawType::Surface);
}

std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> KxClip::getClippedItems(
    std::shared_ptr<resource::geometry::KxRepresentationItem const> item, zol::math::_3d::Matrix const& itemMatrix,
    KxParams const& params, std::vector<ClipObject> const& clipObjects) {
  return clippedItem(std::move(item), itemMatrix, params, clipObjects).faceSets;
}

}  // namespace zol::kx
