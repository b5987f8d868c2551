#include "GeometryKernel/PointTolerance.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zol::kx::geometrykernel {

namespace {
/// Cell numbers stay far inside the range of 64-bit integers, so that a
/// neighbour's number never overflows.
constexpr double largestCellNumber = 1152921504606846976.0;  // 2^60

bool pointMergerWithin(zol::math::_3d::Point const& a, zol::math::_3d::Point const& b, double tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}
}  // namespace

PointMerger::PointMerger(double tolerance)
    : m_tolerance(tolerance), m_cellSize(tolerance > 0.0 ? 2.0 * tolerance : 1.0) {}

std::size_t PointMerger::CellHash::operator()(Cell const& cell) const noexcept {
  auto const mix = [](std::uint64_t h, std::int64_t v) {
    h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  };
  return static_cast<std::size_t>(mix(mix(mix(0, cell.x), cell.y), cell.z));
}

bool PointMerger::cellOf(Point const& point, Cell& cell) const {
  double const x = std::floor(point.x / m_cellSize);
  double const y = std::floor(point.y / m_cellSize);
  double const z = std::floor(point.z / m_cellSize);
  if (!(std::abs(x) <= largestCellNumber && std::abs(y) <= largestCellNumber && std::abs(z) <= largestCellNumber))
    return false;
  cell = {static_cast<std::int64_t>(x), static_cast<std::int64_t>(y), static_cast<std::int64_t>(z)};
  return true;
}

std::uint32_t PointMerger::append(Point const& point) {
  auto const index = static_cast<std::uint32_t>(m_points.size());
  m_points.push_back(point);
  m_next.push_back(none);
  return index;
}

std::uint32_t PointMerger::indexOf(Point const& point) {
  // A tolerance that is not a number, or below zero, lets no two points meet;
  // a coordinate that is not finite meets nothing either.
  if (!(m_tolerance >= 0.0)) return append(point);
  // Without a bound every pair of points meets unless their difference is not a
  // number; only the plain scan says which.
  if (std::isinf(m_tolerance)) {
    for (std::size_t i = 0; i < m_points.size(); ++i)
      if (pointMergerWithin(m_points[i], point, m_tolerance)) return static_cast<std::uint32_t>(i);
    return append(point);
  }
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return append(point);
  Cell cell;
  if (!cellOf(point, cell)) {
    // Far out: the plain scan, and the point joins the far ones.
    for (std::size_t i = 0; i < m_points.size(); ++i)
      if (pointMergerWithin(m_points[i], point, m_tolerance)) return static_cast<std::uint32_t>(i);
    std::uint32_t const index = append(point);
    m_far.push_back(index);
    return index;
  }
  std::uint32_t first = none;
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy)
      for (std::int64_t dz = -1; dz <= 1; ++dz) {
        auto const found = m_lastInCell.find(Cell{cell.x + dx, cell.y + dy, cell.z + dz});
        if (found == m_lastInCell.end()) continue;
        for (std::uint32_t i = found->second; i != none; i = m_next[i])
          if (i < first && pointMergerWithin(m_points[i], point, m_tolerance)) first = i;
      }
  for (std::uint32_t i : m_far)
    if (i < first && pointMergerWithin(m_points[i], point, m_tolerance)) first = i;
  if (first != none) return first;
  std::uint32_t const index = append(point);
  auto [slot, added] = m_lastInCell.try_emplace(cell, index);
  if (!added) {
    m_next[index] = slot->second;
    slot->second = index;
  }
  return index;
}

std::vector<PointMerger::Point> PointMerger::takePoints() {
  std::vector<Point> points = std::move(m_points);
  m_points.clear();
  m_next.clear();
  m_lastInCell.clear();
  m_far.clear();
  return points;
}

std::vector<std::uint32_t> pointChains(std::vector<zol::math::_3d::Point> const& points, double tolerance) {
  std::vector<std::uint32_t> first(points.size());
  std::iota(first.begin(), first.end(), 0U);
  if (!(tolerance >= 0.0) || std::isinf(tolerance)) return first;
  auto const find = [&first](std::uint32_t i) {
    while (first[i] != i) i = first[i] = first[first[i]];
    return i;
  };
  // The lower index stays the root, so that each chain ends at its first point.
  auto const unite = [&](std::uint32_t a, std::uint32_t b) {
    a = find(a), b = find(b);
    if (a != b) first[std::max(a, b)] = std::min(a, b);
  };
  double const cellSize = tolerance > 0.0 ? 2.0 * tolerance : 1.0;
  PointGrid cells;
  std::vector<std::uint32_t> far;
  for (std::uint32_t i = 0; i < points.size(); ++i) {
    auto const& p = points[i];
    std::array<double, 3> const c{std::floor(p.x / cellSize), std::floor(p.y / cellSize), std::floor(p.z / cellSize)};
    if (!(std::abs(c[0]) <= largestCellNumber && std::abs(c[1]) <= largestCellNumber &&
          std::abs(c[2]) <= largestCellNumber)) {
      // Not a number meets nothing; a finite point far out meets by the plain scan.
      if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) far.push_back(i);
      continue;
    }
    GridCell const cell{static_cast<std::int64_t>(c[0]), static_cast<std::int64_t>(c[1]),
                        static_cast<std::int64_t>(c[2])};
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          auto const found = cells.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
          if (found == cells.end()) continue;
          for (std::uint32_t const j : found->second)
            if (pointMergerWithin(p, points[j], tolerance)) unite(i, j);
        }
    cells[cell].push_back(i);
  }
  for (std::uint32_t const i : far)
    for (std::uint32_t j = 0; j < points.size(); ++j)
      if (j != i && pointMergerWithin(points[i], points[j], tolerance)) unite(i, j);
  for (std::uint32_t i = 0; i < first.size(); ++i) first[i] = find(i);
  return first;
}

}  // namespace zol::kx::geometrykernel
