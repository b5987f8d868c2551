#pragma once
// Circular arcs: centre, radius, start angle and signed sweep (positive
// counter-clockwise).
//
// Open -> choices:
// - Arc::point(angle) measures the angle from the start point about the centre,
//   counter-clockwise positive, and gives a value only for angles between 0 and
//   the signed sweep (inclusive, within the angle tolerance).
// - ArcFactory enumerator names. A radius within the point tolerance below half
//   the chord gives the half circle on that chord (radius = half the chord).

#include <cstdint>
#include <optional>

#include "zol/Core/Math/Vector.h"

namespace zol::math::_2d {

class Arc {
public:
  Arc(Point const& centre, double radius, double startAngle, double sweepAngle)
      : m_centre(centre), m_radius(radius), m_startAngle(startAngle), m_sweepAngle(sweepAngle) {}

  Point const& centre() const { return m_centre; }
  double radius() const { return m_radius; }
  double startAngle() const { return m_startAngle; }
  double sweepAngle() const { return m_sweepAngle; }

  std::optional<Point> point(double angle) const;

private:
  Point m_centre;
  double m_radius;
  double m_startAngle;
  double m_sweepAngle;
};

struct ArcFactory {
  enum Orientation : std::int32_t { CounterClockwise = 0, Clockwise = 1 };
  enum Type : std::int32_t { Major = 0, Minor = 1 };  // Minor: at most half a circle

  // The arc of radius r from start to end, run in the given sense. None when the
  // points coincide or r is less than half their distance.
  static std::optional<Arc> fromTwoPointsRadiusDirectionAndLarge(Point const& start, Point const& end, double r,
                                                                 Orientation orientation, Type type);
  // The arc from a through `through` to b; none when the points are collinear or coincide.
  static std::optional<Arc> fromThreePoints(Point const& a, Point const& through, Point const& b);
};

}  // namespace zol::math::_2d
