/*
 * Computes a polygon's signed area and classifies a point by edge distance first and crossing
 * parity second.
 */
#include "zol/Core/Math/2D/Polygon2D.h"

#include <cmath>

#include "zol/Core/Math/Epsilon.h"

namespace zol::math::_2d {
namespace {

double distanceToSegment(Point const& p, Point const& a, Point const& b) {
  Vector const ab = b - a;
  double const len2 = ab.dot(ab);
  // A repeated point makes a zero-length edge; t = 0 then measures the distance to a and avoids
  // dividing by zero.
  double t = len2 > 0.0 ? (p - a).dot(ab) / len2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return (p - (a + ab * t)).length();
}

}  // namespace

double Polygon::signedArea(std::vector<Point> const& points) {
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto const& a = points[i];
    auto const& b = points[(i + 1) % points.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return twiceArea / 2.0;
}

Polygon::Inclusion Polygon::inclusion(Point const& p) const {
  double const tolerance = Epsilon::current().point();
  std::size_t const n = m_points.size();
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    Point const& a = m_points[i];
    Point const& b = m_points[j];
    if (distanceToSegment(p, a, b) <= tolerance) return OnBoundary;
    // An end exactly at p.y counts as not above, so a crossing through a shared vertex is not
    // counted twice. Horizontal edges fail the first test, which keeps the divisor nonzero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? Inside : Outside;
}

}  // namespace zol::math::_2d
