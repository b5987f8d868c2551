#pragma once
// Points that count as one: equal within the point tolerance of the current
// tolerance record on every coordinate. One test for the whole library, and a
// merger that finds the first such point among many in constant time.

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/LineSegment.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::geometrykernel {

/// Whether the points are within the point tolerance of each other on every coordinate.
inline bool withinPointTolerance(zol::math::_2d::Point const& a, zol::math::_2d::Point const& b) {
  return zol::math::linesegment::pointsEqual(a, b, zol::math::Epsilon::current().point());
}
inline bool withinPointTolerance(zol::math::_3d::Point const& a, zol::math::_3d::Point const& b) {
  return zol::math::linesegment::pointsEqual(a, b, zol::math::Epsilon::current().point());
}

/// A growing list of points in which a point equal to one already listed
/// (within a tolerance on every coordinate) is not added again: indexOf gives
/// the position of the FIRST listed point within the tolerance, exactly as a
/// scan of the whole list would, but looks only at the grid cells next to the
/// point. The cells are twice the tolerance wide, so every point within the
/// tolerance lies in the point's own cell or a neighbouring one.
class PointMerger {
public:
  using Point = zol::math::_3d::Point;

  explicit PointMerger(double tolerance);

  /// The position of the first listed point within the tolerance of `point`;
  /// `point` is appended when there is none.
  std::uint32_t indexOf(Point const& point);

  std::vector<Point> const& points() const { return m_points; }
  /// Hands the list over; the merger is empty afterwards.
  std::vector<Point> takePoints();

private:
  struct Cell {
    std::int64_t x, y, z;
    bool operator==(Cell const&) const = default;
  };
  struct CellHash {
    std::size_t operator()(Cell const& cell) const noexcept;
  };
  static constexpr std::uint32_t none = UINT32_MAX;

  /// False for a coordinate that cannot be placed in a cell (not finite, or
  /// beyond the range of cell numbers); such a point equals no other point
  /// only when it is not finite, so a finite far point falls back to a scan.
  bool cellOf(Point const& point, Cell& cell) const;
  std::uint32_t append(Point const& point);

  double m_tolerance;
  double m_cellSize;
  std::vector<Point> m_points;
  /// The last point appended in each cell; m_next chains back to the earlier ones.
  std::unordered_map<Cell, std::uint32_t, CellHash> m_lastInCell;
  std::vector<std::uint32_t> m_next;
  /// Finite points too far out for a cell number, scanned one by one.
  std::vector<std::uint32_t> m_far;
};

/// A cell of a grid of points, by its number along each axis, and the point
/// numbers that lie in each cell: the searches for points near others (chains
/// here, corners on edges in joining) look in a point's cell and its
/// neighbours only.
using GridCell = std::array<std::int64_t, 3>;
struct GridCellHash {
  std::size_t operator()(GridCell const& c) const noexcept {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(c[0]) * 0x9e3779b97f4a7c15ULL) ^
                                    (static_cast<std::uint64_t>(c[1]) * 0xc2b2ae3d27d4eb4fULL) ^
                                    (static_cast<std::uint64_t>(c[2]) * 0x165667b19e3779f9ULL));
  }
};
using PointGrid = std::unordered_map<GridCell, std::vector<std::uint32_t>, GridCellHash>;

/// For each point, the first point of its chain: two points are of one chain
/// when a sequence of the points, each within `tolerance` of the next on
/// every coordinate, joins them. A point near two others that are not near
/// each other makes them one, as it would be either. Linear in the points
/// (a grid of cells twice the tolerance wide); points too far out for a cell
/// are compared with every point.
std::vector<std::uint32_t> pointChains(std::vector<zol::math::_3d::Point> const& points, double tolerance);

}  // namespace zol::kx::geometrykernel
