#pragma once
// A straight piece between two 3D points.
//
// Choice: the lowered point tolerance of the direction test, min(point, 1e-4),
// is computed locally; the tolerance record is never written.

#include "zol/Core/Math/Vector.h"

namespace zol::math {

struct LineSegment3d {
  _3d::Point start;
  _3d::Point end;

  // True for either end point (point equality). False for a segment whose ends
  // coincide. Otherwise true when the point lies in the segment's direction
  // from start (unit directions equal within min(point tolerance, 1e-4)) and no
  // farther from start than end is.
  bool isOnSegment(_3d::Point const& point) const;
};

}  // namespace zol::math
