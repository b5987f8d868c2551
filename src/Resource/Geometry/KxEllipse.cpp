// KxEllipse: trimming angles, the discretised (trimmed) ellipse in its own
// placement, in 2D and in 3D, its closed outline, the planar box and moving.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxEllipse.h"
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/Angle.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {
namespace {

// Turns two semi-axes, a placement and optional trims into points. getUnpositionedCurve does the
// shared work around the origin; curve2d, closedCurve2dGet and curveGet place its result in the
// plane or in space. An empty list from it means failure: the two 2D readers turn that into
// nullopt, while curveGet passes it through the placement as it is. Trimming points come in the
// outer coordinates, so they go through the inverse placement before their angle is read;
// parameter values are taken as angles directly.
bool ellipseSemiAxisPositive(double value) { return value > 0.0 && value > zol::math::Epsilon::current().point(); }

}  // namespace

bool KxEllipse::isClosed(KxParams const&) const { return true; }

bool KxEllipse::is2d() const { return Position().transformationGet().isOnly2dTransformation(); }

double KxEllipse::getTrimAngle(std::optional<KxTrimmingSelect> const& trim, zol::math::_2d::Ellipse const& ellipse,
                               zol::math::_3d::Matrix const& inversePlacement) {
  if (!trimGiven(trim)) return 0.0;
  double angle = 0.0;
  if (trim->type() == KxTrimmingSelect::Types::CartesianPoint) {
    auto const q = inversePlacement.transform(trim->CartesianPoint()->getPoint());
    // A point off the plane is reported but not refused: its angle is then taken from x and y
    // alone, as if it were dropped straight onto the plane.
    if (std::abs(q.z) > zol::math::Epsilon::current().point())
      reports::report(reports::elementarycurves::ellipseTrimPointOffPlane);
    angle = ellipse.angleFromPoint({q.x, q.y});
  } else {
    angle = trim->ParameterValue().value();  // NotSet throws "Not of correct type"
  }
  // Both kinds of trim are brought into one turn here, so that the comparison of start and end in
  // getUnpositionedCurve works on like values.
  return zol::math::Angle::calculateModulusTwoTimesPI(angle);
}

std::vector<zol::math::_2d::Point> KxEllipse::getUnpositionedCurve(KxParams const& params,
                                                                   std::optional<KxTrimmingSelect> trim1,
                                                                   std::optional<KxTrimmingSelect> trim2,
                                                                   bool reverse) const {
  namespace texts = reports::elementarycurves;
  // Both semi-axes are tested before the ellipse is built, against the point tolerance as well as
  // zero: with a tolerance of 0.001 an axis of 0.0005 is refused too.
  if (!ellipseSemiAxisPositive(SemiAxis1())) {
    reports::report(texts::ellipseSemiAxis1NotPositive);
    return {};
  }
  if (!ellipseSemiAxisPositive(SemiAxis2())) {
    reports::report(texts::ellipseSemiAxis2NotPositive);
    return {};
  }
  auto const inverse = Position().transformationGet().inverse();
  zol::math::_2d::Ellipse const ellipse(SemiAxis1(), SemiAxis2(), zol::math::_2d::Point::origin());
  double start = getTrimAngle(trim1, ellipse, inverse);
  double end = getTrimAngle(trim2, ellipse, inverse);
  // An absent trim2 is the natural end, never a second trim equal to the first.
  if (trimGiven(trim1) && trimGiven(trim2) && std::abs(start - end) <= zol::math::Epsilon::current().angle()) {
    reports::report(texts::ellipseEqualTrims);
    return {};
  }
  // Without trims start and end are both 0, and sweepBetween has to read that as the whole turn;
  // closedCurve2dGet depends on it.
  double const sweep = sweepBetween(start, end, reverse);
  return ellipse.pointsGet(params.curveDiscretization(), start, sweep);
}

std::optional<std::vector<zol::math::_2d::Point>> KxEllipse::curve2d(KxParams const& params,
                                                                      std::optional<KxTrimmingSelect> trim1,
                                                                      std::optional<KxTrimmingSelect> trim2,
                                                                      bool reverse) const {
  if (!is2d()) {
    reports::report(reports::elementarycurves::ellipseCurve2d3d);
    return std::nullopt;
  }
  auto points = getUnpositionedCurve(params, std::move(trim1), std::move(trim2), reverse);
  if (points.empty()) return std::nullopt;
  auto const plane = Position().transformationGet().toMatrix2d();
  for (auto& point : points) point = plane.transform(point);
  return points;
}

std::optional<std::vector<zol::math::_2d::Point>> KxEllipse::closedCurve2dGet(KxParams const& params) const {
  if (!is2d()) {
    reports::report(reports::elementarycurves::ellipseClosedCurve2d3d);
    return std::nullopt;
  }
  auto points = getUnpositionedCurve(params, std::nullopt, std::nullopt, false);
  // With fewer than two points there is no repeated end to take off.
  if (points.size() < 2) return std::nullopt;
  // The whole turn ends where it starts: an outline names each corner once.
  points.pop_back();
  auto const plane = Position().transformationGet().toMatrix2d();
  for (auto& point : points) point = plane.transform(point);
  return points;
}

std::vector<zol::math::_3d::Point> KxEllipse::curveGet(KxParams const& params, std::optional<KxTrimmingSelect> trim1,
                                                       std::optional<KxTrimmingSelect> trim2, bool reverse) const {
  return Position().transformationGet().transform(
      getUnpositionedCurve(params, std::move(trim1), std::move(trim2), reverse));
}

std::optional<zol::math::_2d::Extent> KxEllipse::planarBox(KxParams const&) const {
  auto const o = Position().transformationGet().origin();
  // The box needs no angle: semi-axes 3 and 1 about the centre (10, 5) give the corners (7, 2) and
  // (13, 8), however the ellipse is turned.
  double const r = std::max(SemiAxis1(), SemiAxis2());
  return zol::math::_2d::Bounding({o.x - r, o.y - r}, {o.x + r, o.y + r});
}

void KxEllipse::transform(zol::math::_3d::Matrix const& matrix) {
  namespace texts = reports::elementarycurves;
  // Both refusals return before anything is written, so a refused matrix leaves axes and placement
  // as they were.
  if (matrix.isMirror()) {
    reports::report(texts::ellipseTransformMirror);
    return;
  }
  // Semi-axes can only follow a scale that is the same in every direction:
  // under any other an ellipse turned in its plane is no longer an ellipse
  // with these axes.
  double const tolerance = zol::math::Epsilon::current().distance();
  // The length of each matrix axis is the scale along it; after the comparison below the three
  // agree within the distance tolerance.
  double const sx = matrix.xAxis().length();
  double const sy = matrix.yAxis().length();
  double const sz = matrix.zAxis().length();
  if (std::abs(sx - sy) > tolerance || std::abs(sx - sz) > tolerance || std::abs(sy - sz) > tolerance) {
    reports::report(texts::ellipseTransformNonUniform);
    return;
  }
  auto const moved = Position().transformationGet() * matrix;
  if (!moved.isIdentity()) {
    setSemiAxis1(SemiAxis1() * sx);
    setSemiAxis2(SemiAxis2() * sy);
  }
  setPositionTransformation(moved);
}

}  // namespace zol::kx::resource::geometry
