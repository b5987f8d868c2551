// KxArbitraryClosedProfileDef: a profile bounded by one closed curve.

#include <algorithm>

#include <Geom_Curve.hxx>
#include <TopoDS_Wire.hxx>

#include "GeometryKernel/PointTolerance.h"
#include "HelperFunctionsOC.h"
#include "KxItemWalk.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxParams.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxProfileFaceSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"

namespace zol::kx::resource::profile {
namespace {

/// Whether the points hold at least three that differ (point tolerance).
bool closedProfileHasThreeDistinctPoints(std::vector<zol::math::_2d::Point> const& points) {
  std::vector<zol::math::_2d::Point> distinct;
  for (auto const& p : points) {
    if (std::none_of(distinct.begin(), distinct.end(),
                     [&](auto const& q) { return geometrykernel::withinPointTolerance(p, q); }))
      distinct.push_back(p);
    if (distinct.size() == 3) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<zol::math::_2d::Point>> KxArbitraryClosedProfileDef::closedOutline(
    geometry::KxCurve const& curve, KxParams const& params, bool& closedHere) {
  closedHere = false;
  std::size_t const refusedBefore = ItemWalk::tooDeepRefusals();
  if (auto outline = curve.closedCurve2dGet(params)) return outline;
  // A curve nested too deep, which has been reported, has no outline, closed
  // or open.
  if (ItemWalk::tooDeepRefusals() != refusedBefore) return std::nullopt;
  // Outlines are often written without coming back to their first point (an
  // indexed poly curve that does not repeat it). The segment back to the first
  // point is implied: the outline is closed by it, as the kernel face of the
  // same profile is.
  closedHere = true;
  auto open = curve.curve2d(params, std::nullopt, std::nullopt, false);
  if (!open || !closedProfileHasThreeDistinctPoints(*open)) return std::nullopt;
  if (geometrykernel::withinPointTolerance(open->back(), open->front())) open->pop_back();
  return open;
}

std::vector<zol::generate::draw::Profile2D> KxArbitraryClosedProfileDef::closedProfile(KxParams const& params) const {
  if (!OuterCurve()) return {};
  bool closedHere = false;
  auto outline = closedOutline(*OuterCurve(), params, closedHere);
  if (closedHere) reports::report(reports::profarb::closedOuterNotClosed);
  if (!outline) return {};
  return {zol::generate::draw::Profile2D(std::move(*outline), false)};
}

void KxArbitraryClosedProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  if (OuterCurve()) OuterCurve()->transform(matrix.toMatrix3d());
}

std::vector<TopoDS_Face> KxArbitraryClosedProfileDef::ocProfile(KxParams const& params) const {
  if (!OuterCurve()) {
    reports::report(reports::profarb::closedFaceWithoutCurve);
    return {};
  }
  if (!geometry::KxRepresentationItem::geometryInputIsSane(*this, reports::geometrychecks::profileFaces)) return {};
  std::size_t const refusedBefore = ItemWalk::tooDeepRefusals();
  TopoDS_Wire const wire = OuterCurve()->ocDiscretizedCurve(params);
  if (wire.IsNull()) {
    if (ItemWalk::tooDeepRefusals() == refusedBefore) reports::report(reports::profarb::closedFaceWithoutWire);
    return {};
  }
  return support::planarFaceOfWires(wire, {});
}

std::shared_ptr<opencascade::handle<Geom_Curve>> KxArbitraryClosedProfileDef::ocCurve(ocMemoizer& memoizer) const {
  if (!OuterCurve()) {
    reports::report(reports::surfacekernel::closedProfileWithoutCurve);
    return nullptr;
  }
  return memoizer.getCurve(*OuterCurve());
}

std::optional<zol::math::_2d::Extent> KxArbitraryClosedProfileDef::doGetPlanarBox(KxParams const& params) const {
  if (!OuterCurve()) {
    reports::report(reports::profarb::closedBoxWithoutCurve);
    return std::nullopt;
  }
  return OuterCurve()->planarBox(params);
}

}  // namespace zol::kx::resource::profile
