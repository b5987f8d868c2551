// KxArbitraryProfileDefWithVoids: a closed profile with holes bounded by
// inner curves. The model may give a hole in either sense; the outline and the
// face always run it against the outer boundary.

#include <algorithm>
#include <set>

#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "KxParams.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Profile/KxArbitraryProfileDefWithVoids.h"
#include "Resource/Profile/KxProfileFaceSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/Factories.h"

namespace zol::kx::resource::profile {
namespace {

/// The signed area of a curve's points in the xy plane: positive when the
/// curve runs counter-clockwise.
double voidsProfileWinding(geometry::KxCurve const& curve, KxParams const& params) {
  // Only the sign matters to the caller. The points (0, 0), (1, 0), (1, 1) give +0.5,
  // counter-clockwise; the same points in reverse order give -0.5.
  return zol::math::_2d::Polygon::signedArea(
      zol::math::_2d::PointFactory::fromPoints(curve.curveGet(params, std::nullopt, std::nullopt, false)));
}

}  // namespace

std::vector<zol::generate::draw::Profile2D> KxArbitraryProfileDefWithVoids::closedProfile(KxParams const& params) const {
  if (!OuterCurve()) return {};
  bool closedHere = false;
  auto outer = closedOutline(*OuterCurve(), params, closedHere);
  if (closedHere) reports::report(reports::profarb::voidsOuterNotClosed);
  if (!outer) return {};
  // Read before the next statement moves the points out of outer; every hole below is compared
  // with this sense.
  bool const outerCounterClockwise = zol::generate::draw::isCounterClockwisePolygon(*outer);
  zol::generate::draw::Profile2D profile(std::move(*outer), false);
  bool innerClosedHere = false;
  for (auto const& inner : InnerCurves()) {
    if (!inner) continue;
    auto hole = closedOutline(*inner, params, closedHere);
    // closedOutline resets closedHere on each call, so the flag is gathered over all holes here.
    // This happens before the test for a missing outline, so a curve that was not closed and has
    // too few points still counts towards the single report.
    innerClosedHere = innerClosedHere || closedHere;
    if (!hole) continue;
    // Equal senses mean the hole runs with the outer loop and must be turned. With a
    // counter-clockwise outer loop, a counter-clockwise hole is reversed and a clockwise one is
    // kept.
    if (zol::generate::draw::isCounterClockwisePolygon(*hole) == outerCounterClockwise)
      std::reverse(hole->begin(), hole->end());
    profile.loops.push_back(std::move(*hole));
  }
  if (innerClosedHere) reports::report(reports::profarb::voidsInnerNotClosed);
  return {std::move(profile)};
}

void KxArbitraryProfileDefWithVoids::transform2d(zol::math::_2d::Matrix const& matrix) {
  auto const matrix3d = matrix.toMatrix3d();
  // Curves are remembered by address because one curve object may serve as the outer curve and as
  // an inner one, or as several inner ones. Without the set, a shift by 5 would move such a curve
  // by 10.
  std::set<geometry::KxCurve const*> moved;
  if (OuterCurve()) {
    OuterCurve()->transform(matrix3d);
    moved.insert(OuterCurve().get());
  }
  for (auto const& inner : InnerCurves())
    if (inner && moved.insert(inner.get()).second) inner->transform(matrix3d);
}

std::vector<TopoDS_Face> KxArbitraryProfileDefWithVoids::ocProfile(KxParams const& params) const {
  if (!OuterCurve()) {
    reports::report(reports::profarb::voidsFaceWithoutCurve);
    return {};
  }
  TopoDS_Wire const outer = OuterCurve()->ocDiscretizedCurve(params);
  if (outer.IsNull()) return {};
  // The sense comes from the curve's points, not from the wire; each hole is measured the same
  // way, so the two signs can be compared. An area of exactly zero counts as clockwise.
  bool const outerCounterClockwise = voidsProfileWinding(*OuterCurve(), params) > 0.0;
  std::vector<TopoDS_Wire> holes;
  for (auto const& inner : InnerCurves()) {
    if (!inner) continue;
    TopoDS_Shape hole = inner->ocDiscretizedCurve(params);
    if (hole.IsNull()) continue;
    // Reverse flips the orientation of this shape handle only and leaves the underlying geometry
    // as it is. The hole is held as a TopoDS_Shape until then and cast back to a wire for the
    // list.
    if ((voidsProfileWinding(*inner, params) > 0.0) == outerCounterClockwise) hole.Reverse();
    holes.push_back(TopoDS::Wire(hole));
  }
  return support::planarFaceOfWires(outer, holes);
}

}  // namespace zol::kx::resource::profile
