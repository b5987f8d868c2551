#pragma once
// Closed 2D polygon (the last point joins the first).
// Open -> choices: Inclusion is nested in Polygon; even-odd crossing test; a
// point within the point tolerance of an edge is OnBoundary.

#include <cstdint>
#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::math::_2d {

class Polygon {
public:
  enum Inclusion : std::int32_t { Outside = 0, Inside = 1, OnBoundary = 2 };

  Polygon() = default;
  explicit Polygon(std::vector<Point> points) : m_points(std::move(points)) {}

  std::vector<Point> const& points() const { return m_points; }
  Inclusion inclusion(Point const& p) const;
  /// The enclosed area, positive when the points run counter-clockwise.
  double signedArea() const { return signedArea(m_points); }
  static double signedArea(std::vector<Point> const& points);

private:
  std::vector<Point> m_points;
};

}  // namespace zol::math::_2d
