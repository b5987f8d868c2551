#pragma once
// Points against the loops of a polygon in its plane, and the cells of a
// grid that a segment passes near: what the joining of polygons and the
// search for the parts that hold others both ask.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <gp_Ax3.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/PointTolerance.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::geometrykernel::planar {

/// Coordinates along a plane's X and Y directions.
using Flat = std::array<double, 2>;

/// Coordinates in a plane, along its X and Y directions.
class PlaneCoordinates {
public:
  explicit PlaneCoordinates(gp_Ax3 const& plane)
      : m_origin(plane.Location()), m_x(plane.XDirection()), m_y(plane.YDirection()) {}
  Flat operator()(zol::math::_3d::Point const& p) const {
    gp_Vec const v(m_origin, gp_Pnt(p.x, p.y, p.z));
    return {v.Dot(m_x), v.Dot(m_y)};
  }

private:
  gp_Pnt m_origin;
  gp_Vec m_x, m_y;
};

/// The distance from `p` to the segment from `a` to `b`.
inline double segmentDistance(Flat const& p, Flat const& a, Flat const& b) {
  double const dx = b[0] - a[0], dy = b[1] - a[1];
  double const length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

enum class Side { outside, boundary, inside };

/// Where `p` lies against one loop of `n` corners, `at(i)` giving corner i:
/// on its boundary within `tolerance`, else inside or outside by the number
/// of its segments a ray from `p` crosses.
/// Whether a ray from `p` along X crosses the segment from `a` to `b`, its
/// lower end counted and its upper end not.
inline bool rayCrosses(Flat const& p, Flat const& a, Flat const& b) {
  return (a[1] > p[1]) != (b[1] > p[1]) && p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0];
}

template <typename At>
Side sideOfLoop(Flat const& p, std::size_t n, At&& at, double tolerance) {
  bool in = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    Flat const a = at(i), b = at(j);
    if (segmentDistance(p, a, b) <= tolerance) return Side::boundary;
    if (rayCrosses(p, a, b)) in = !in;
  }
  return in ? Side::inside : Side::outside;
}

/// The segments of one loop filed by the bands across Y that they come
/// within `reach` of, so that the side of many points (as sideOfLoop gives
/// it, for tolerances up to half of `reach`) and the segments another
/// segment may meet are each looked for among the few segments of their
/// bands, not all: a hole of as many corners as its outline is tried
/// against it in about linear work, not in their product. The bands are
/// about as high as a segment is long, and no more than the segments, so
/// that filing them stays linear.
class LoopBands {
public:
  LoopBands(std::vector<Flat> loop, double reach) : m_loop(std::move(loop)) {
    std::size_t const n = m_loop.size();
    if (n == 0) return;
    double low = m_loop.front()[1], high = low, length = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      Flat const& a = m_loop[i];
      Flat const& b = m_loop[(i + 1) % n];
      low = std::min(low, a[1]);
      high = std::max(high, a[1]);
      length += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    m_low = low;
    double const height = std::max({length / static_cast<double>(n), (high - low) / static_cast<double>(n), reach});
    double const count = std::ceil((high - low) / height) + 1.0;
    m_height = height;
    // A loop all in one line across Y, or of no finite size, is one band.
    m_bands.resize(std::isfinite(count) && height > 0.0 ? static_cast<std::size_t>(std::min(count, static_cast<double>(n) + 1.0)) : 1);
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      double const from = std::min(m_loop[i][1], m_loop[j][1]) - reach, to = std::max(m_loop[i][1], m_loop[j][1]) + reach;
      for (std::size_t band = bandOf(from), last = bandOf(to); band <= last; ++band) m_bands[band].push_back(static_cast<std::uint32_t>(i));
    }
  }

  /// Where `p` lies against the loop, as sideOfLoop says.
  Side side(Flat const& p, double tolerance) const {
    if (m_bands.empty()) return Side::outside;
    bool in = false;
    for (std::uint32_t const i : m_bands[bandOf(p[1])]) {
      Flat const& a = m_loop[i];
      Flat const& b = m_loop[i == 0 ? m_loop.size() - 1 : i - 1];
      if (segmentDistance(p, a, b) <= tolerance) return Side::boundary;
      if (rayCrosses(p, a, b)) in = !in;
    }
    return in ? Side::inside : Side::outside;
  }

  /// Whether `meets(a, b)` holds for a segment of the loop from a corner
  /// `a` to the next `b` whose band reaches across Y between `c` and `d`; a
  /// segment may be tried more than once.
  template <typename Meets>
  bool anySegmentNear(Flat const& c, Flat const& d, Meets&& meets) const {
    if (m_bands.empty()) return false;
    for (std::size_t band = bandOf(std::min(c[1], d[1])), last = bandOf(std::max(c[1], d[1])); band <= last; ++band)
      for (std::uint32_t const i : m_bands[band])
        if (meets(m_loop[i == 0 ? m_loop.size() - 1 : i - 1], m_loop[i])) return true;
    return false;
  }

private:
  /// The band of `y`; one below the loop falls in the first, one above in
  /// the last (in order, so a segment reaching `y` is filed where it lies).
  std::size_t bandOf(double y) const {
    double const t = (y - m_low) / m_height;
    if (!(t > 0.0)) return 0;
    double const last = static_cast<double>(m_bands.size() - 1);
    return t >= last ? m_bands.size() - 1 : static_cast<std::size_t>(std::floor(t));
  }

  std::vector<Flat> m_loop;
  double m_low = 0.0, m_height = 1.0;
  std::vector<std::vector<std::uint32_t>> m_bands;  // of each band, the segments from corner i to corner i - 1
};

/// The cells of a grid `cell` wide that points within `reach` of the segment
/// from `a` to `b` may lie in, each once: the segment is walked in steps of
/// half a cell, and the cells around each step are listed. `visit` returns
/// false to stop.
template <std::size_t N, typename Visit>
void cellsAlong(std::array<double, N> const& a, std::array<double, N> const& b, double cell, double reach,
                Visit&& visit) {
  double length2 = 0.0;
  for (std::size_t k = 0; k < N; ++k) length2 += (b[k] - a[k]) * (b[k] - a[k]);
  double const step = 0.5 * cell;
  double const steps = std::ceil(std::sqrt(length2) / step);
  if (!std::isfinite(steps)) return;
  auto const count = static_cast<std::size_t>(steps);
  double const around = reach + 0.5 * step;
  std::vector<GridCell> recent;  // cells of the last steps: a step's cells overlap only its neighbours'
  for (std::size_t s = 0; s <= count; ++s) {
    double const t = count == 0 ? 0.0 : static_cast<double>(s) / static_cast<double>(count);
    std::array<std::int64_t, 3> low{}, high{};
    for (std::size_t k = 0; k < N; ++k) {
      double const c = a[k] + t * (b[k] - a[k]);
      low[k] = static_cast<std::int64_t>(std::floor((c - around) / cell));
      high[k] = static_cast<std::int64_t>(std::floor((c + around) / cell));
    }
    std::vector<GridCell> here;
    for (std::int64_t x = low[0]; x <= high[0]; ++x)
      for (std::int64_t y = low[1]; y <= high[1]; ++y)
        for (std::int64_t z = low[2]; z <= high[2]; ++z) {
          GridCell const c{x, y, z};
          here.push_back(c);
          if (std::find(recent.begin(), recent.end(), c) == recent.end() && !visit(c)) return;
        }
    recent = std::move(here);
  }
}

/// Where `r` lies along the segment from `a` by `along` (of squared length
/// `length2`, not zero): its place (0 at `a`, 1 at its other end) where it
/// lies within `reach` of the segment strictly between its ends.
template <std::size_t N>
std::optional<double> placeAlong(std::array<double, N> const& r, std::array<double, N> const& a,
                                 std::array<double, N> const& along, double length2, double reach) {
  double dot = 0.0;
  for (std::size_t k = 0; k < N; ++k) dot += (r[k] - a[k]) * along[k];
  double const t = dot / length2;
  if (!(t > 0.0 && t < 1.0)) return std::nullopt;
  double off2 = 0.0;
  for (std::size_t k = 0; k < N; ++k) off2 += (r[k] - a[k] - along[k] * t) * (r[k] - a[k] - along[k] * t);
  if (!(std::sqrt(off2) <= reach)) return std::nullopt;
  return t;
}

/// The corners in `grid` (cells `cell` wide) within `reach` of the segment
/// from `a` to `b`, strictly between its ends, other than `endA` and
/// `endB`, each with its place along the segment (0 at `a`, 1 at `b`),
/// added to `on`; `at(corner)` gives a corner's coordinates. A segment that
/// many corners lie near (in a soup of crossing triangles) is given up once
/// the corners looked at outnumber its cells many times over, so that the
/// work stays linear in the segments: false then, `on` holding what was
/// found so far.
template <std::size_t N, typename At>
bool cornersAlong(PointGrid const& grid, std::array<double, N> const& a, std::array<double, N> const& b,
                  std::uint32_t endA, std::uint32_t endB, double cell, double reach, At&& at,
                  std::vector<std::pair<double, std::uint32_t>>& on) {
  std::array<double, N> along{};
  double length2 = 0.0;
  for (std::size_t k = 0; k < N; ++k) {
    along[k] = b[k] - a[k];
    length2 += along[k] * along[k];
  }
  if (!(length2 > 0.0) || !std::isfinite(length2)) return true;
  std::int64_t budget = 256;
  cellsAlong<N>(a, b, cell, reach, [&](GridCell const& c) {
    budget += 15;
    auto const found = grid.find(c);
    if (found == grid.end()) return true;
    budget -= static_cast<std::int64_t>(found->second.size());
    if (budget < 0) return false;
    for (std::uint32_t const corner : found->second) {
      if (corner == endA || corner == endB) continue;
      if (auto const t = placeAlong<N>(at(corner), a, along, length2, reach)) on.emplace_back(*t, corner);
    }
    return true;
  });
  return budget >= 0;
}

}  // namespace zol::kx::geometrykernel::planar
