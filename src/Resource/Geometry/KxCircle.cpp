// KxCircle: trimming angles, the discretised arc in 2D and 3D, the closed
// outline, the kernel circle, the planar box and moving.

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include <Geom_Circle.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/Angle.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {

// Turns a circle, held as a placement and a radius, into point lists, a kernel curve and a box,
// and moves it. For an arc, each trim is first reduced to one angle, the two angles become a start
// and a signed sweep, and the curve discretisation from the parameters cuts the points. 2D arcs
// are laid straight into the xy plane, while 3D arcs are cut about the origin and then carried
// over by the placement. The methods that give points test the radius first and return an empty
// result after a report.
bool KxCircle::isClosed(KxParams const&) const { return true; }

bool KxCircle::is2d() const {
  auto const placement = Position().transformationGet();
  return std::abs(placement.origin().z) <= zol::math::Epsilon::current().distance() &&
         placement.zAxis().isParallel(zol::math::_3d::Vector::zAxis());
}

bool KxCircle::radiusValid(reports::ReportSite const& site) const {
  // A NaN radius fails these comparisons too, so it is reported like a zero or negative one.
  if (Radius() > 0.0 && Radius() > zol::math::Epsilon::current().point()) return true;
  reports::report(site, reports::elementarycurves::circleNotPositive);
  return false;
}

double KxCircle::trimAngle(std::optional<KxTrimmingSelect> const& trim) const {
  // An absent trim and one with an empty point both give 0, so the point can be dereferenced below
  // without another test.
  if (!trimGiven(trim)) return 0.0;
  double angle = 0.0;
  if (trim->type() == KxTrimmingSelect::Types::CartesianPoint) {
    auto const placement = Position().transformationGet();
    auto const x = placement.xAxis();
    auto const w = trim->CartesianPoint()->getPoint() - placement.origin();
    angle = x.innerAngle(w);
    // The inner angle has no sign, so the side of the x axis is read from the normal. A point on
    // the negative y axis gives pi/2, its cross product runs against the normal, and -pi/2 then
    // becomes 3pi/2.
    if (x.cross(w).dot(placement.zAxis()) < 0.0) angle = -angle;
  } else {
    angle = trim->ParameterValue().value();  // NotSet throws "Not of correct type"
  }
  return zol::math::Angle::calculateModulusTwoTimesPI(angle);
}

std::optional<std::pair<double, double>> KxCircle::arcAngles(std::optional<KxTrimmingSelect> const& trim1,
                                                             std::optional<KxTrimmingSelect> const& trim2,
                                                             bool reverse, reports::ReportSite const& site) const {
  double start = trimAngle(trim1);
  double end = trimAngle(trim2);
  double const tolerance = zol::math::Epsilon::current().angle();
  // An absent trim2 is the circle's natural end, never a second trim equal to
  // the first: only two given trims can coincide.
  if (trimGiven(trim1) && trimGiven(trim2) && std::abs(start - end) <= tolerance) {
    reports::report(site, reports::elementarycurves::circleEqualTrims);
    // Parameters 0 and 2pi both reduce to angle 0 but differ as given, so they mean one whole turn
    // and go on to sweepBetween. Points carry no turn count, so two coinciding points always give
    // no arc.
    bool const fullTurn = trim1->type() == KxTrimmingSelect::Types::ParameterValue &&
                          trim2->type() == KxTrimmingSelect::Types::ParameterValue &&
                          std::abs(trim1->ParameterValue().value() - trim2->ParameterValue().value()) > tolerance;
    if (!fullTurn) return std::nullopt;
  }
  // Must run before the pair is built, because sweepBetween may move start by 2pi. With trim1 at
  // pi/2 and no trim2, end goes from 0 to 2pi and the sweep is 3pi/2.
  double const sweep = sweepBetween(start, end, reverse);
  return std::pair{start, sweep};
}

std::optional<std::vector<zol::math::_2d::Point>> KxCircle::curve2d(KxParams const& params,
                                                                     std::optional<KxTrimmingSelect> trim1,
                                                                     std::optional<KxTrimmingSelect> trim2,
                                                                     bool reverse) const {
  namespace texts = reports::elementarycurves;
  if (!radiusValid(texts::circleCurve2d)) return std::nullopt;
  if (!is2d()) {
    reports::report(texts::circleCurve2d, texts::curveHas3dPoints);
    return std::nullopt;
  }
  auto const placement = Position().transformationGet();
  auto const plane = placement.toMatrix2d();
  // Trim angles count from the placement's x axis, but the 2D discretisation counts from the
  // model's, so the turn between the two is added to the start.
  double const rotation = zol::math::_2d::Vector::xAxis().counterClockwiseAngle(plane.xAxis());
  auto const angles = arcAngles(trim1, trim2, reverse, texts::circleCurve2d);
  if (!angles) return std::nullopt;
  auto [start, sweep] = *angles;
  // With the normal pointing down, the circle's own counter-clockwise sense is
  // clockwise seen from above: the angle t lies at rotation - t.
  if (placement.zAxis().z < 0.0) return params.curveDiscretization().discretizeCircularArc(
      plane.origin(), Radius(), rotation - start, -sweep);
  return params.curveDiscretization().discretizeCircularArc(plane.origin(), Radius(), rotation + start, sweep);
}

std::vector<zol::math::_3d::Point> KxCircle::curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                      std::optional<KxTrimmingSelect> trim2, bool reverse) const {
  namespace texts = reports::elementarycurves;
  if (!radiusValid(texts::circleCurveGet)) return {};
  auto const angles = arcAngles(trim1, trim2, reverse, texts::circleCurveGet);
  if (!angles) return {};
  // No case for a downward normal is needed here: the arc is cut in the circle's own plane and the
  // placement's matrix carries its sense into space.
  auto const points = params.curveDiscretization().discretizeCircularArc(zol::math::_2d::Point::origin(), Radius(),
                                                                         angles->first, angles->second);
  return Position().transformationGet().transform(points);
}

std::optional<std::vector<zol::math::_2d::Point>> KxCircle::closedCurve2dGet(KxParams const& params) const {
  namespace texts = reports::elementarycurves;
  if (!radiusValid(texts::circleClosedCurve2dGet)) return std::nullopt;
  if (!is2d()) {
    reports::report(texts::circleClosedCurve2dGet, texts::curveHas3dPoints);
    return std::nullopt;
  }
  auto const origin = Position().transformationGet().origin();
  // Only the centre is taken from the placement; its x axis and the sense of its normal do not
  // affect where the outline starts or which way it runs.
  return params.curveDiscretization().discretizeCircle({origin.x, origin.y}, Radius(), 0.0);
}

std::shared_ptr<opencascade::handle<Geom_Curve>> KxCircle::ocCurve(ocMemoizer&) const {
  auto const placement = Position().transformationGet();
  if (placement.isMirror()) throw std::invalid_argument(reports::elementarycurves::circleMirrorThrown);
  auto const o = placement.origin();
  auto const z = placement.zAxis();
  auto const x = placement.xAxis();
  // gp_Ax2 is right-handed and derives its y axis from the normal and x, which is why a mirror is
  // refused above. gp_Dir normalises, so the axes' lengths do not reach the kernel circle.
  gp_Ax2 const axes(gp_Pnt(o.x, o.y, o.z), gp_Dir(z.x, z.y, z.z), gp_Dir(x.x, x.y, x.z));
  opencascade::handle<Geom_Curve> circle = new Geom_Circle(axes, Radius());
  return std::make_shared<opencascade::handle<Geom_Curve>>(circle);
}

std::optional<zol::math::_2d::Extent> KxCircle::planarBox(KxParams const&) const {
  auto const o = Position().transformationGet().origin();
  double const r = Radius();
  // Centre (1, 1) and radius 2 give (-1, -1) to (3, 3). A tilted circle projects to within one
  // radius of its centre, so the square still holds it.
  return zol::math::_2d::Bounding({o.x - r, o.y - r}, {o.x + r, o.y + r});
}

void KxCircle::transform(zol::math::_3d::Matrix const& matrix) {
  double const tolerance = zol::math::Epsilon::current().distance();
  double const sx = matrix.xAxis().length();
  double const sy = matrix.yAxis().length();
  double const sz = matrix.zAxis().length();
  // One radius can only follow one factor, so all three axis lengths must agree. Nothing has been
  // changed yet at this point, so a refused matrix leaves the circle as it was.
  if (std::abs(sx - sy) > tolerance || std::abs(sx - sz) > tolerance || std::abs(sy - sz) > tolerance) {
    reports::report(reports::elementarycurves::circleTransformNonUniform);
    return;
  }
  auto const moved = Position().transformationGet() * matrix;
  if (!moved.isIdentity()) setRadius(Radius() * sx);
  setPositionTransformation(moved);
}

}  // namespace zol::kx::resource::geometry
