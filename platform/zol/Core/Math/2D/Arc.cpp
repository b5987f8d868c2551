/*
 * Builds circular arcs from two points and a radius or from three points, and finds points on
 * them. Both factories first locate the centre, then derive the start angle and the signed sweep
 * from it, and give no arc for degenerate input. Tolerances are fetched from Epsilon::current() at
 * each call.
 */
#include "zol/Core/Math/2D/Arc.h"

#include <algorithm>
#include <cmath>

#include "zol/Core/Math/Angle.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::math::_2d {
namespace {

// atan2 jumps from pi to -pi on the negative x axis, so differences of these angles need the
// reduction in sweepBetween.
double angleOf(Point const& centre, Point const& p) { return std::atan2(p.y - centre.y, p.x - centre.x); }

// Sweep from angle a to angle b in the given sense: positive counter-clockwise.
double sweepBetween(double a, double b, bool counterClockwise) {
  return counterClockwise ? Angle::calculateModulusTwoTimesPI(b - a) : -Angle::calculateModulusTwoTimesPI(a - b);
}

}  // namespace

std::optional<Point> Arc::point(double angle) const {
  double const tolerance = Epsilon::current().angle();
  // A clockwise arc has a negative sweep, so a sweep of -1 allows angles from -1 to 0.
  double const low = std::min(0.0, m_sweepAngle) - tolerance;
  double const high = std::max(0.0, m_sweepAngle) + tolerance;
  // Written as a negated test so that NaN is refused too.
  if (!(angle >= low && angle <= high)) return std::nullopt;
  double const a = m_startAngle + angle;
  return Point{m_centre.x + m_radius * std::cos(a), m_centre.y + m_radius * std::sin(a)};
}

std::optional<Arc> ArcFactory::fromTwoPointsRadiusDirectionAndLarge(Point const& start, Point const& end, double r,
                                                                    Orientation orientation, Type type) {
  double const tolerance = Epsilon::current().point();
  Vector const chord = end - start;
  double const d = chord.length();
  if (!(d > tolerance) || !(r >= d / 2.0 - tolerance)) return std::nullopt;
  double const radius = std::max(r, d / 2.0);
  // With r = 5 and d = 6 the centre lies 4 from the chord's middle. The clamp keeps rounding from
  // passing a negative number to sqrt.
  double const h = std::sqrt(std::max(0.0, radius * radius - d * d / 4.0));
  Vector const left = Vector{-chord.y, chord.x} / d;
  bool const counterClockwise = orientation == CounterClockwise;
  // A minor arc run counter-clockwise has its centre on the left of start->end.
  bool const centreLeft = counterClockwise == (type == Minor);
  Point const mid{(start.x + end.x) / 2.0, (start.y + end.y) / 2.0};
  // From (0,0) to (6,0) with r = 5, the minor counter-clockwise arc has its centre at (3,4), the
  // major one at (3,-4).
  Point const centre = mid + left * (centreLeft ? h : -h);
  double const startAngle = angleOf(centre, start);
  return Arc(centre, radius, startAngle, sweepBetween(startAngle, angleOf(centre, end), counterClockwise));
}

std::optional<Arc> ArcFactory::fromThreePoints(Point const& a, Point const& through, Point const& b) {
  Vector const ab = through - a, ac = b - a;
  double const cross = ab.cross(ac);
  // The cross product is twice the signed triangle area and the divisor below; it vanishes for
  // collinear or coinciding points.
  if (!(std::abs(cross) > Epsilon::current().distance())) return std::nullopt;
  // Circumcentre relative to a.
  double const ab2 = ab.dot(ab), ac2 = ac.dot(ac);
  // For (0,0), (1,1), (2,0) cross is -2 and the offset (1,0): radius 1, run clockwise.
  Vector const offset{(ac.y * ab2 - ab.y * ac2) / (2.0 * cross), (ab.x * ac2 - ac.x * ab2) / (2.0 * cross)};
  Point const centre = a + offset;
  double const startAngle = angleOf(centre, a);
  // a -> through -> b turns counter-clockwise exactly when the triangle is positive.
  return Arc(centre, offset.length(), startAngle, sweepBetween(startAngle, angleOf(centre, b), cross > 0.0));
}

}  // namespace zol::math::_2d
