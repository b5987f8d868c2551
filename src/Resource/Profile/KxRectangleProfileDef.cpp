// KxRectangleProfileDef: the rectangle's outline, sharp or with rounded
// corners, its poly-curve, box and moves.

#include "Resource/Profile/KxRectangleProfileDef.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/PointTolerance.h"
#include "KxParams.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::profile {

namespace rp = reports::profiles;
using zol::generate::draw::Profile2D;
using zol::generate::draw::isCounterClockwisePolygon;
using zol::math::_2d::Point;
using zol::math::_2d::Vector;

namespace {
// The three radius reports every rounded-corner step repeats.
void rectangleReportRoundingRadius(reports::ReportSite const& site, double xh, double yh, double r) {
  double const eps3 = zol::math::Epsilon::current().point();
  // The tolerance works in the radius's favour: with xh = 1 a radius of exactly 1 passes, and only
  // one more than eps3 larger is reported. The three tests are independent, so one radius can give
  // more than one report.
  if (r - xh > eps3) reports::report(site, rp::radiusAboveXHalf);
  if (r - yh > eps3) reports::report(site, rp::radiusAboveYHalf);
  if (!support::isPositiveLength(r, eps3)) reports::report(site, rp::radiusNotPositive);
}

// Lengths matter because the corner arithmetic multiplies u and v by distances: an axis of length
// 2 would put the arc centres twice as far out.
void rectangleReportAxes(reports::ReportSite const& site, Vector const& u, Vector const& v) {
  double const eps3 = zol::math::Epsilon::current().point();
  if (std::abs(u.length() - 1.0) > eps3) reports::report(site, rp::xAxisNotNormalized);
  if (std::abs(v.length() - 1.0) > eps3) reports::report(site, rp::yAxisNotNormalized);
}
}  // namespace

// Insets each centre by r from the two sides it rounds. With o = (0, 0), unrotated axes, xh = 3,
// yh = 2 and r = 0.5, dx is 2.5 and dy 1.5; the counter-clockwise walk starts at centre (2.5, 1.5)
// and its first arc runs from (3, 1.5) to (2.5, 2).
KxRectangleProfileDef::ArcsInCyclicOrder::ArcsInCyclicOrder(Point const& o, Vector const& u, Vector const& v,
                                                            double xh, double yh, double r, Orientation orientation) {
  rectangleReportAxes(rp::arcsInCyclicOrder, u, v);
  rectangleReportRoundingRadius(rp::arcsInCyclicOrder, xh, yh, r);
  double const dx = xh - r;
  double const dy = yh - r;
  double const quarter = std::numbers::pi / 2.0;
  switch (orientation) {
    case Orientation::CounterClockwise:
      centers = {o + dx * u + dy * v, o - dx * u + dy * v, o - dx * u - dy * v, o + dx * u - dy * v};
      sweepAngle = quarter;
      break;
    case Orientation::Clockwise:
      centers = {o + dx * u - dy * v, o - dx * u - dy * v, o - dx * u + dy * v, o + dx * u + dy * v};
      sweepAngle = -quarter;
      break;
    default:
      reports::report(rp::arcsInCyclicOrder, rp::unknownOrientation);
      return;
  }
  // Taken from the world x axis, because the arcs are later discretised without u and v. Both
  // orders begin with a centre on the +u side, so one start angle serves both.
  startAngle = Vector{1.0, 0.0}.counterClockwiseAngle(u);
}

double KxRectangleProfileDef::XDimAssert() const {
  // A side that fails is reported and still returned, so callers go on with the stored value. The
  // distance tolerance applies here, the point tolerance to the radii.
  if (!support::isPositiveLength(XDim(), zol::math::Epsilon::current().distance())) reports::report(rp::xDimNotPositive);
  return XDim();
}

double KxRectangleProfileDef::YDimAssert() const {
  if (!support::isPositiveLength(YDim(), zol::math::Epsilon::current().distance())) reports::report(rp::yDimNotPositive);
  return YDim();
}

std::vector<Point> KxRectangleProfileDef::contourWithSharpCorners(double xh, double yh, Orientation orientation) const {
  auto const m = validPosition();
  Point const o = m.origin();
  // Normalised so that xh and yh stay true lengths whatever length the placement's axes have.
  Vector const u = m.xAxis().normalized();
  Vector const v = m.yAxis().normalized();
  Point const ll = o - xh * u - yh * v;
  Point const lr = o + xh * u - yh * v;
  Point const ur = o + xh * u + yh * v;
  Point const ul = o - xh * u + yh * v;
  switch (orientation) {
    // With o = (10, 5), unrotated axes, xh = 2 and yh = 1 this is (8, 4), (12, 4), (12, 6), (8,
    // 6); the first corner is not repeated at the end.
    case Orientation::CounterClockwise: return {ll, lr, ur, ul};
    case Orientation::Clockwise: return {ul, ur, lr, ll};
  }
  reports::report(rp::sharpCorners, rp::unknownOrientation);
  return {};
}

void KxRectangleProfileDef::contourWithRoundedCorners(Profile2D& profile, double xh, double yh, double r,
                                                      Orientation orientation,
                                                      zol::math::CurveDiscretization const& discretization) const {
  rectangleReportRoundingRadius(rp::roundedCorners, xh, yh, r);
  auto const m = validPosition();
  double const eps3 = zol::math::Epsilon::current().point();
  // Both halves must match: then the four arc centres fall on one point and the outline is a
  // circle. If just one matches, as with xh = 3, yh = 1, r = 1, the other branch draws two half
  // circles joined by straight sides.
  if (std::abs(r - xh) <= eps3 && std::abs(r - yh) <= eps3)
    contourWithRoundedCornersThatIsCircular(profile, m.origin(), r, m.xAxis(), orientation, discretization);
  else
    contourWithRoundedCornersThatIsNotCircular(profile, m.origin(), m.xAxis().normalized(), m.yAxis().normalized(), xh,
                                               yh, r, orientation, discretization);
}

void KxRectangleProfileDef::contourWithRoundedCornersThatIsCircular(
    Profile2D& profile, Point const& centre, double r, Vector const& xAxis, Orientation orientation,
    zol::math::CurveDiscretization const& discretization) const {
  if (!support::isPositiveLength(r, zol::math::Epsilon::current().point()))
    reports::report(rp::roundedCircular, rp::radiusNotPositive);
  double const start = Vector{1.0, 0.0}.counterClockwiseAngle(xAxis);
  auto points = discretization.discretizeCircle(centre, r, start);
  // Tested before the reversal, because the clockwise contour is this same list read backwards.
  if (!isCounterClockwisePolygon(points)) reports::report(rp::roundedCircular, rp::circleNotCounterClockwiseConstruct);
  if (orientation == Orientation::Clockwise)
    std::reverse(points.begin(), points.end());
  else if (orientation != Orientation::CounterClockwise)
    reports::report(rp::roundedCircular, rp::unknownOrientation);
  profile = Profile2D(std::move(points), true);
}

void KxRectangleProfileDef::contourWithRoundedCornersThatIsNotCircular(
    Profile2D& profile, Point const& origin, Vector const& u, Vector const& v, double xh, double yh, double r,
    Orientation orientation, zol::math::CurveDiscretization const& discretization) const {
  rectangleReportAxes(rp::roundedNotCircular, u, v);
  rectangleReportRoundingRadius(rp::roundedNotCircular, xh, yh, r);
  ArcsInCyclicOrder const arcs(origin, u, v, xh, yh, r, orientation);
  std::vector<Point> points;
  std::vector<bool> flags;
  // Each arc starts at the angle where the one before ended, so four quarter turns complete the
  // round.
  double angle = arcs.startAngle;
  for (std::size_t k = 0; k < 4; ++k) {
    auto const arc = discretization.discretizeCircularArc(arcs.centers[k], r, angle, arcs.sweepAngle);
    if (arc.size() < 2) reports::report(rp::roundedNotCircular, rp::arcTooShort);
    std::size_t first = 0;
    std::size_t end = arc.size();
    // Neighbouring arcs meet when a side has no straight part, and the shared point is kept once.
    // With xh = 3, yh = 1, r = 1 the second counter-clockwise arc ends at (-3, 0) and the third
    // begins there.
    if (!points.empty() && !arc.empty() && geometrykernel::withinPointTolerance(arc.front(), points.back()))
      first = 1;
    // The last arc can also end on the contour's first point, (3, 0) in that example, which a
    // closed contour does not repeat. Testing end > first also keeps back() off an empty arc.
    if (k == 3 && end > first && !points.empty() && geometrykernel::withinPointTolerance(arc.back(), points.front()))
      --end;
    for (std::size_t i = first; i < end; ++i) {
      points.push_back(arc[i]);
      flags.push_back(i != first);  // the edge reaching an arc's first point is a straight side
    }
    angle += arcs.sweepAngle;
  }
  if (orientation == Orientation::CounterClockwise && !isCounterClockwisePolygon(points))
    reports::report(rp::roundedNotCircular, rp::notCounterClockwise);
  if (orientation == Orientation::Clockwise && !support::isClockwisePolygon(points))
    reports::report(rp::roundedNotCircular, rp::notClockwise);
  profile = Profile2D(std::move(points), std::vector<std::vector<bool>>{std::move(flags)});
}

std::vector<Profile2D> KxRectangleProfileDef::closedProfile(KxParams const&) const {
  double const xh = XDimAssert() / 2.0;
  double const yh = YDimAssert() / 2.0;
  return {Profile2D(contourWithSharpCorners(xh, yh, Orientation::CounterClockwise), false)};
}

void KxRectangleProfileDef::writeSharpRectangle(geometry::KxIndexedPolyCurve& curve, double x, double y) {
  // The lineTo arguments are displacements, not targets. With x = 4 and y = 2 the walk is (-2,
  // -1), (2, -1), (2, 1), (-2, 1), and the closing line is the left side.
  curve.startAt(Point{-x / 2.0, -y / 2.0});
  curve.lineTo(Vector{x, 0.0});
  curve.lineTo(Vector{0.0, y});
  curve.lineTo(Vector{-x, 0.0});
  curve.closeWithLine();
}

void KxRectangleProfileDef::writeRoundedRectangle(geometry::KxIndexedPolyCurve& curve, double x, double y, double r) {
  // Starts r to the right of the lower left corner, where the closing arc has to land. With x = 6,
  // y = 4, r = 1 the walk is (-2, -2), (2, -2), (3, -1), (3, 1), (2, 2), (-2, 2), (-3, 1), (-3,
  // -1) and back.
  curve.startAt(Point{r - x / 2.0, -y / 2.0});
  curve.lineTo(Vector{x - 2.0 * r, 0.0});
  curve.arcTo(Vector{r, r}, r, true);
  curve.lineTo(Vector{0.0, y - 2.0 * r});
  curve.arcTo(Vector{-r, r}, r, true);
  curve.lineTo(Vector{-(x - 2.0 * r), 0.0});
  curve.arcTo(Vector{-r, -r}, r, true);
  curve.lineTo(Vector{0.0, -(y - 2.0 * r)});
  curve.closeWithArc(r, true);
}

void KxRectangleProfileDef::placeCurves(std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> const& curves) const {
  // Without a Position the curves stay in the profile's own axes. Otherwise they are changed in
  // place, so a curve must be passed here just once.
  if (!Position()) return;
  auto const placement = Position()->placementGet();
  for (auto const& curve : curves) curve->transform(placement);
}

std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> KxRectangleProfileDef::getAsIndexedPolyCurves(
    KxParams const&) const {
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  writeSharpRectangle(*curve, XDim(), YDim());
  std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> curves{curve};
  placeCurves(curves);
  return curves;
}

void KxRectangleProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  movePosition(matrix);
  // Both lengths are computed before either is stored. A scale by 2 turns sides 4 and 2 into 8 and
  // 4, while a pure rotation keeps them.
  double const x = matrix.transform(Vector{XDimAssert(), 0.0}).length();
  double const y = matrix.transform(Vector{0.0, YDimAssert()}).length();
  setXDim(x);
  setYDim(y);
}

std::optional<zol::math::_2d::Extent> KxRectangleProfileDef::doGetPlanarBox(KxParams const&) const {
  // The corners under the full Position, so a rotated rectangle stays inside.
  auto const m = validPosition();
  double const xh = XDim() / 2.0;
  double const yh = YDim() / 2.0;
  zol::math::_2d::Extent box;
  // A square with sides of 2 turned by 45 degrees reaches about 1.414 each way, which the half
  // sizes alone would miss.
  for (Point const& corner : {Point{-xh, -yh}, Point{xh, -yh}, Point{xh, yh}, Point{-xh, yh}})
    box.uniteWith(m.transform(corner));
  return box;
}

std::string_view KxRectangleProfileDef::geometryRefusal() const {
  if (!geometrykernel::isSaneLength(XDim()) || !geometrykernel::isSaneLength(YDim()))
    return reports::geometrychecks::lengthNotPositive;
  return {};
}

}  // namespace zol::kx::resource::profile
