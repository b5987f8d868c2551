#pragma once
// A closed 2D outline for profiles: one or more loops, the first the outer
// one and the others holes, each loop closed implicitly (its first point is not
// repeated at its end), with information on which edges lie on arcs.
//
// Choices:
// - a flag marks the edge that ends at its point (coming from the previous
//   point, or from the last point for point 0) as lying on an arc (a soft edge);
// - isCounterClockwisePolygon is false for fewer than three points and for a
//   loop of no area.

#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::generate::draw {

class Profile2D {
public:
  using Loop = std::vector<math::_2d::Point>;
  // Absent, one flag for every edge, or one flag list per loop.
  using EdgeInformation = std::variant<std::monostate, bool, std::vector<std::vector<bool>>>;

  std::vector<Loop> loops;
  EdgeInformation edgeInformation;

  Profile2D() = default;
  // The loop as the only (outer) loop, with its edge information.
  Profile2D(Loop loop, std::variant<bool, std::vector<std::vector<bool>>> edges);

  // The outer loop; the non-const form adds an empty one first when there is none.
  Loop& getOuterContour();
  Loop const& getOuterContour() const;
  // Appends a hole (after an empty outer loop when there is none); with per-loop
  // flags the hole gets all-false flags.
  void addInnerContour(Loop&& loop);
  // Whether the edge ending at point `point` of loop `loop` lies on an arc.
  // Per-loop flags out of range are reported ("Invalid curved indices") and give
  // false; absent information throws std::bad_variant_access.
  bool edgeIsSoft(std::size_t loop, std::size_t point) const;
};

// Whether the loop runs counter-clockwise (positive shoelace area).
bool isCounterClockwisePolygon(std::vector<math::_2d::Point> const& loop);

}  // namespace zol::generate::draw
