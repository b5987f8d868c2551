#pragma once
// Ellipse with semi-axes a (along x) and b (along y) about a centre, in the
// parametrisation (a cos t + cx, b sin t + cy). Reports use line 0.

#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::math {
class CurveDiscretization;
}

namespace zol::math::_2d {

class Ellipse {
public:
  // Built also with a zero semi-axis, which is reported when reports are enabled.
  Ellipse(double a, double b, Point const& centre);

  double dArea() const;
  // Ramanujan's approximation.
  double dCircumference() const;
  Point pointFromAngle(double angle) const;
  // The inverse of pointFromAngle, in (-pi, pi].
  double angleFromPoint(Point const& p) const;
  // k + 1 points from `start` through the signed sweep, both ends included.
  std::vector<Point> pointsGet(CurveDiscretization const& discretization, double start, double sweep) const;

private:
  double m_a;
  double m_b;
  Point m_centre;
};

}  // namespace zol::math::_2d
