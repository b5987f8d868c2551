/*
 * Tests whether a point lies on a 3D segment by comparing unit directions from start, then
 * lengths.
 */
#include "zol/Core/Math/3D/LineSegment3D.h"

#include <algorithm>
#include <cmath>

#include "zol/Core/Math/Epsilon.h"

namespace zol::math {
namespace {

bool lineSegmentNullVector(_3d::Vector const& v, double tolerance) {
  return std::abs(v.x) <= tolerance && std::abs(v.y) <= tolerance && std::abs(v.z) <= tolerance;
}

}  // namespace

bool LineSegment3d::isOnSegment(_3d::Point const& point) const {
  if (point == start || point == end) return true;
  _3d::Vector const segment = end - start;
  if (lineSegmentNullVector(segment, Epsilon::current().point())) return false;
  _3d::Vector const toPoint = point - start;
  _3d::Vector const direction = segment.tryNormalized().value_or(segment);
  _3d::Vector const towards = toPoint.tryNormalized().value_or(toPoint);
  double const tolerance = std::min(Epsilon::current().point(), 1e-4);
  // For a segment from (0, 0, 0) to (10, 0, 0), the point (-1, 0, 0) fails on a direction
  // difference of 2, and (12, 0, 0) fails on length. The tolerance is angular, so the accepted
  // sideways offset grows with distance from start.
  return lineSegmentNullVector(direction - towards, tolerance) && toPoint.length() <= segment.length();
}

}  // namespace zol::math
