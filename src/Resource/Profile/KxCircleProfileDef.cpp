// KxCircleProfileDef: the solid circle's outline, poly-curve, face and box.

#include "Resource/Profile/KxCircleProfileDef.h"

#include <cmath>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include "GeometryKernel/GeometryChecks.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometry/KxArcIndex.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Geometry/KxSegmentIndexSelect.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::profile {

// Describes a solid circle in several forms from just Radius and the placement: a polygon, two
// arcs, an exact kernel face and a box. The start angle, the wire and the silent scaling step are
// helpers of their own, because the hollow circle builds its inner circle and its own transform
// from them. Polygon, face and box are set around the placement's origin, while the arcs stay
// around (0, 0). The placement's rotation matters only to the polygon, where it decides on which
// ray the first point lies.
double KxCircleProfileDef::circleStartAngle() const {
  return zol::math::_2d::Vector{1.0, 0.0}.counterClockwiseAngle(validPosition().xAxis());
}

std::vector<zol::generate::draw::Profile2D> KxCircleProfileDef::closedProfile(KxParams const& params) const {
  namespace rp = reports::profiles;
  // No return follows the report, so the outline is still built from the Radius as it stands.
  if (!support::isPositiveLength(Radius(), zol::math::Epsilon::current().distance()))
    reports::report(rp::circleClosedProfile, rp::circleRadius);
  auto points = params.curveDiscretization().discretizeCircle(validPosition().origin(), Radius(), circleStartAngle());
  if (!zol::generate::draw::isCounterClockwisePolygon(points))
    reports::report(rp::circleClosedProfile, rp::circleNotCounterClockwise);
  return {zol::generate::draw::Profile2D(std::move(points), true)};
}

std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> KxCircleProfileDef::getAsIndexedPolyCurves(
    KxParams const&) const {
  double const r = Radius();
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  // Bottom, right, top, left: counter-clockwise, the opposite of the hollow circle's inner curve.
  // Each arc is given by start, middle and end point, counted from 1, and the second returns to
  // point 1.
  curve->setPoints(std::make_shared<geometricmodel::KxCartesianPointList2D>(
      std::vector<zol::math::_2d::Point>{{0.0, -r}, {r, 0.0}, {0.0, r}, {-r, 0.0}}));
  curve->setSegments(std::vector<geometry::KxSegmentIndexSelect>{
      geometry::KxArcIndex(std::vector<std::int64_t>{1, 2, 3}), geometry::KxArcIndex(std::vector<std::int64_t>{3, 4, 1})});
  return {curve};
}

// Only the origin of the placement is used. The x direction stays fixed, since turning a full
// circle about its centre does not change its shape.
TopoDS_Wire KxCircleProfileDef::circleWire(double radius) const {
  auto const c = validPosition().origin();
  // Radius set on its own, so that a negative one raises the kernel's own
  // error of SetRadius.
  gp_Circ circle;
  circle.SetPosition(gp_Ax2(gp_Pnt(c.x, c.y, 0.0), gp_Dir(0.0, 0.0, 1.0), gp_Dir(1.0, 0.0, 0.0)));
  circle.SetRadius(radius);
  return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire();
}

// The test is written as !(Radius() < 0.0) so that NaN, for which each comparison is false, goes
// to the sanity check and not on to the kernel.
std::vector<TopoDS_Face> KxCircleProfileDef::ocProfile(KxParams const&) const {
  // A negative radius is left to the kernel, which refuses it with its own
  // construction error; every other number it cannot take is refused here.
  if (!(Radius() < 0.0) &&
      !geometry::KxRepresentationItem::geometryInputIsSane(*this, reports::geometrychecks::profileFaces))
    return {};
  BRepBuilderAPI_MakeFace maker(circleWire(Radius()), false);
  return {maker.Face()};
}

// The identity returns early and leaves the stored values untouched. Otherwise the change is made
// first and reported after: a matrix scaling x by 2 and y by 3 turns Radius 5 into 10, then
// reports.
void KxCircleProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  moveAndScaleRadius(matrix);
  if (support::scalesUnevenly(matrix)) reports::report(reports::profiles::circleUnevenScale);
}

void KxCircleProfileDef::moveAndScaleRadius(zol::math::_2d::Matrix const& matrix) {
  movePosition(matrix);
  setRadius(Radius() * matrix.xAxis().length());
}

// A turned placement needs no extra work here: with origin (10, 0) and Radius 5 the box runs from
// (5, -5) to (15, 5) at any angle.
std::optional<zol::math::_2d::Extent> KxCircleProfileDef::doGetPlanarBox(KxParams const&) const {
  auto const c = validPosition().origin();
  double const r = Radius();
  return zol::math::_2d::Extent({c.x - r, c.y - r}, {c.x + r, c.y + r});
}

// An empty result means that the length is accepted.
std::string_view KxCircleProfileDef::geometryRefusal() const {
  if (!geometrykernel::isSaneLength(Radius())) return reports::geometrychecks::lengthNotPositive;
  return {};
}

}  // namespace zol::kx::resource::profile
