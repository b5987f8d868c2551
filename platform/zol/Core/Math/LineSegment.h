#pragma once
// A straight piece between two points, in 2D and 3D: whether a point lies on
// it and how far a point is from it.
//
// Choice: the lowered point tolerance of the direction test, min(point, 1e-4),
// is computed locally; the tolerance record is never written.

#include <algorithm>
#include <cmath>

#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Vector.h"

namespace zol::math {

namespace linesegment {

inline bool sameWithin(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }
inline bool pointsEqual(_2d::Point const& a, _2d::Point const& b, double tolerance) {
  return sameWithin(a.x, b.x, tolerance) && sameWithin(a.y, b.y, tolerance);
}
inline bool pointsEqual(_3d::Point const& a, _3d::Point const& b, double tolerance) {
  return sameWithin(a.x, b.x, tolerance) && sameWithin(a.y, b.y, tolerance) && sameWithin(a.z, b.z, tolerance);
}
inline bool vectorsEqual(_2d::Vector const& a, _2d::Vector const& b, double tolerance) {
  return sameWithin(a.x, b.x, tolerance) && sameWithin(a.y, b.y, tolerance);
}
inline bool vectorsEqual(_3d::Vector const& a, _3d::Vector const& b, double tolerance) {
  return sameWithin(a.x, b.x, tolerance) && sameWithin(a.y, b.y, tolerance) && sameWithin(a.z, b.z, tolerance);
}
inline double lengthOf(_2d::Vector const& v) { return std::sqrt(v.dot(v)); }
inline double lengthOf(_3d::Vector const& v) { return std::sqrt(v.dot(v)); }

/// The segment operations for one point type; Vector is the difference type.
template <typename Point, typename Vector>
struct Segment {
  Point start;
  Point end;

  /// True at either end (point tolerance); false for a segment of no length;
  /// otherwise when the direction from the start to the point is the
  /// segment's (within the point tolerance, at most 1e-4) and the point is no
  /// farther from the start than the end is.
  bool isOnSegment(Point const& p) const {
    double const pointTolerance = Epsilon::current().point();
    if (pointsEqual(p, start, pointTolerance) || pointsEqual(p, end, pointTolerance)) return true;
    if (pointsEqual(end, start, pointTolerance)) return false;
    Vector const along = end - start;
    Vector const toPoint = p - start;
    double const length = lengthOf(along);
    double const distance = lengthOf(toPoint);
    if (!vectorsEqual(along / length, toPoint / distance, std::min(pointTolerance, 1e-4))) return false;
    return distance <= length;
  }

  /// 0 on the segment; otherwise the distance to the foot of the
  /// perpendicular when that lies on the segment, else to the nearer end.
  double distance(Point const& p) const {
    if (isOnSegment(p)) return 0.0;
    Vector const d = end - start;
    double const squared = d.dot(d);
    double const r = squared <= Epsilon::current().distance() ? 0.0 : d.dot(p - start) / squared;
    Point const foot = start + d * r;
    if (isOnSegment(foot)) return lengthOf(p - foot);
    double const toStart = lengthOf(p - start);
    double const toEnd = lengthOf(p - end);
    return toStart < toEnd ? toStart : toEnd;
  }
};

}  // namespace linesegment

using LineSegment2d = linesegment::Segment<_2d::Point, _2d::Vector>;
using LineSegment3d = linesegment::Segment<_3d::Point, _3d::Vector>;

}  // namespace zol::math
