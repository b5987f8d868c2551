// KxCircleHollowProfileDef: the circular tube's outline, poly-curves and face.

#include "Resource/Profile/KxCircleHollowProfileDef.h"

#include <algorithm>

#include <BRepBuilderAPI_MakeFace.hxx>

#include "GeometryKernel/GeometryChecks.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometry/KxArcIndex.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxSegmentIndexSelect.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::profile {

// Builds a circular tube by taking the outer edge from KxCircleProfileDef and adding a second
// circle of radius Radius minus WallThickness as the hole. closedProfile and ocProfile ask hasHole
// first and fall back to the plain disc when the wall fills the circle. The hole has to run
// against the outer edge, so the polygon and the wire are reversed, while the poly-curve lists its
// points clockwise from the start.
bool KxCircleHollowProfileDef::hasHole() const {
  return WallThickness() <= Radius() && Radius() - WallThickness() > zol::math::Epsilon::current().point();
}

std::vector<zol::generate::draw::Profile2D> KxCircleHollowProfileDef::closedProfile(KxParams const& params) const {
  namespace rp = reports::profiles;
  double const eps1 = zol::math::Epsilon::current().distance();
  bool const radiusOk = support::isPositiveLength(Radius(), eps1);
  if (!support::isPositiveLength(WallThickness(), eps1))
    reports::report(rp::hollowCircleClosedProfile, rp::hollowCircleWall);
  // Radius 50 with WallThickness 50 leaves 0, which is within the tolerance, and is reported here.
  // A bad Radius skips this test through radiusOk, because the base closedProfile below reports
  // it.
  if (radiusOk && (Radius() < WallThickness() || Radius() - WallThickness() <= eps1))
    reports::report(rp::hollowCircleClosedProfile, rp::hollowCircleWallRadius);
  auto result = KxCircleProfileDef::closedProfile(params);
  if (!hasHole()) return result;
  // Centre and start angle are those of the outer circle, so both polygons begin on the same ray.
  auto inner = params.curveDiscretization().discretizeCircle(validPosition().origin(), Radius() - WallThickness(),
                                                             circleStartAngle());
  // The sense has to be tested before the reversal below, which turns the loop clockwise on
  // purpose.
  if (!zol::generate::draw::isCounterClockwisePolygon(inner))
    reports::report(rp::hollowCircleClosedProfile, rp::circleNotCounterClockwise);
  if (result.size() != 1) reports::report(rp::hollowCircleClosedProfile, rp::hollowCircleOnePolygon);
  if (result.empty()) return result;
  std::reverse(inner.begin(), inner.end());  // holes run clockwise
  result.front().addInnerContour(std::move(inner));
  return result;
}

std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> KxCircleHollowProfileDef::getAsIndexedPolyCurves(
    KxParams const& params) const {
  auto curves = KxCircleProfileDef::getAsIndexedPolyCurves(params);
  double const ri = Radius() - WallThickness();
  if (ri < 0.0) return curves;
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  // With Radius 50 and WallThickness 5, ri is 45 and the points go bottom (0, -45), left (-45, 0),
  // top (0, 45), right (45, 0), which is clockwise. The arc indices count from 1, and the second
  // arc ends on point 1 to close the loop.
  curve->setPoints(std::make_shared<geometricmodel::KxCartesianPointList2D>(
      std::vector<zol::math::_2d::Point>{{0.0, -ri}, {-ri, 0.0}, {0.0, ri}, {ri, 0.0}}));
  curve->setSegments(std::vector<geometry::KxSegmentIndexSelect>{
      geometry::KxArcIndex(std::vector<std::int64_t>{1, 2, 3}), geometry::KxArcIndex(std::vector<std::int64_t>{3, 4, 1})});
  curves.push_back(curve);
  return curves;
}

std::vector<TopoDS_Face> KxCircleHollowProfileDef::ocProfile(KxParams const&) const {
  BRepBuilderAPI_MakeFace maker(circleWire(Radius()), false);
  if (hasHole()) {
    // The kernel circle runs counter-clockwise; a hole must run the other way.
    TopoDS_Wire hole = circleWire(Radius() - WallThickness());
    hole.Reverse();
    maker.Add(hole);
  }
  return {maker.Face()};
}

void KxCircleHollowProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  // The base transform2d is not used, as it would report uneven scaling with the solid circle's
  // text.
  moveAndScaleRadius(matrix);
  // Radius and wall take the same factor, so 50 and 5 under a doubling become 100 and 10.
  setWallThickness(WallThickness() * matrix.xAxis().length());
  if (support::scalesUnevenly(matrix)) reports::report(reports::profiles::hollowCircleUnevenScale);
}

std::string_view KxCircleHollowProfileDef::geometryRefusal() const {
  if (!geometrykernel::isSaneLength(WallThickness())) return reports::geometrychecks::lengthNotPositive;
  return KxCircleProfileDef::geometryRefusal();
}

}  // namespace zol::kx::resource::profile
