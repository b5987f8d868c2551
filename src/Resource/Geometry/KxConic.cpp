// KxConic: parameter range of circles and ellipses, moving a conic, and the
// trimming rules they share.

#include <cmath>
#include <numbers>
#include <vector>

#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxConic.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {

// Supplies the angle and placement rules that conic classes build on: the parameter range is one
// turn, trims are tested for presence, and two angles become a signed sweep. KxCircle uses the
// trim helpers for its arcs.
std::vector<KxCurve::ParametricSegment> KxConic::parametricSegments() const {
  return {{2.0 * std::numbers::pi, PlaneAngle}};
}

void KxConic::transform(zol::math::_3d::Matrix const& matrix) {
  double const tolerance = zol::math::Epsilon::current().distance();
  for (auto const& axis : {matrix.xAxis(), matrix.yAxis(), matrix.zAxis()}) {
    // A conic's own sizes are not touched here, so each axis must keep length 1: a rotation
    // passes, a scale by 2 is refused before the Position changes.
    if (std::abs(axis.length() - 1.0) > tolerance) {
      reports::report(reports::elementarycurves::conicTransformScaled);
      return;
    }
  }
  setPositionTransformation(m_Position.transformationGet() * matrix);
}

void KxConic::setPositionTransformation(zol::math::_3d::Matrix const& matrix) { m_Position.setTransformation(matrix); }

bool KxConic::trimGiven(std::optional<KxTrimmingSelect> const& trim) {
  if (!trim) return false;
  return trim->type() != KxTrimmingSelect::Types::CartesianPoint || static_cast<bool>(trim->CartesianPoint());
}

double KxConic::sweepBetween(double& start, double& end, bool reverse) {
  double const tolerance = zol::math::Epsilon::current().angle();
  double const turn = 2.0 * std::numbers::pi;
  // From 3pi/2 to pi/2, end becomes 5pi/2 and the sweep is pi. Reversed from pi/2 to 3pi/2, start
  // becomes 5pi/2 and the sweep is -pi.
  if (!reverse && (end < start || end - start <= tolerance)) end += turn;
  if (reverse && (end > start || start - end <= tolerance)) start += turn;
  return end - start;
}

}  // namespace zol::kx::resource::geometry
