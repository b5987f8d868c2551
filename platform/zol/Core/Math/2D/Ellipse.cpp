/*
 * Evaluates an ellipse through its parameter t, which differs from the polar angle unless a equals
 * b. Sampling and the inverse lookup share this parameter, so a result of angleFromPoint can serve
 * as the start of pointsGet.
 */
#include "zol/Core/Math/2D/Ellipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"

namespace zol::math::_2d {

Ellipse::Ellipse(double a, double b, Point const& centre) : m_a(a), m_b(b), m_centre(centre) {
  constexpr char function[] = "zol::math::_2d::Ellipse::Ellipse";
  constexpr char file[] = "Core/Math/2D/Ellipse";
  if (a == 0.0) assert::report(0, function, file, 0, "Ellipse with 0 width doesn't make sense");
  if (b == 0.0) assert::report(0, function, file, 0, "Ellipse with 0 length doesn't make sense");
}

double Ellipse::dArea() const { return m_a * std::numbers::pi * m_b; }

double Ellipse::dCircumference() const {
  // For a = b = r the bracket is 6r - 4r, which gives exactly the circle's 2 pi r.
  return std::numbers::pi * (3.0 * (m_a + m_b) - std::sqrt((3.0 * m_b + m_a) * (3.0 * m_a + m_b)));
}

Point Ellipse::pointFromAngle(double angle) const {
  return {m_a * std::cos(angle) + m_centre.x, m_b * std::sin(angle) + m_centre.y};
}

double Ellipse::angleFromPoint(Point const& p) const {
  // Dividing by the semi-axes maps the ellipse to a unit circle: with a = 4, b = 2 about the
  // origin, (0, 2) gives atan2(1, 0) = pi/2.
  double const angle = std::atan2((p.y - m_centre.y) / m_b, (p.x - m_centre.x) / m_a);
  // atan2 yields -pi for a negative zero y and a negative x; this folds it onto pi.
  return angle <= -std::numbers::pi ? std::numbers::pi : angle;
}

std::vector<Point> Ellipse::pointsGet(CurveDiscretization const& discretization, double start, double sweep) const {
  std::size_t const k = discretization.numberOfArcSegments(std::max(m_a, m_b), sweep);
  std::vector<Point> points;
  points.reserve(k + 1);
  for (std::size_t i = 0; i < k; ++i)
    points.push_back(pointFromAngle(start + sweep * static_cast<double>(i) / static_cast<double>(k)));
  // Computed directly from start + sweep, so rounding in the fraction cannot move the end point.
  points.push_back(pointFromAngle(start + sweep));
  return points;
}

}  // namespace zol::math::_2d
