#include "GeometryKernel/Holders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/PlanarLoops.h"
#include "GeometryKernel/PointTolerance.h"

namespace zol::kx::geometrykernel {

namespace {

using zol::math::_3d::Point;
using Face = ClosedPart::Face;
using planar::Flat;
using planar::Side;
constexpr std::uint32_t noFace = UINT32_MAX;

/// Where `p` lies against a face, within `tolerance` of its boundary.
Side locate(std::vector<Point> const& points, Face const& face, Point const& p, double tolerance) {
  planar::PlaneCoordinates const flat(face.plane);
  Flat const at = flat(p);
  // Even-odd over all loops: inside the outer loop and outside its holes.
  bool in = false;
  for (auto const& loop : face.loops) {
    Side const side = planar::sideOfLoop(
        at, loop.size(), [&](std::size_t i) { return flat(points[loop[i]]); }, tolerance);
    if (side == Side::boundary) return side;
    in = in != (side == Side::inside);
  }
  return in ? Side::inside : Side::outside;
}

/// Whether an edge of either face passes through the other.
bool facesCross(std::vector<Point> const& points, Face const& a, Face const& b, double tolerance) {
  auto const pierces = [&](Face const& edges, Face const& face) {
    gp_Pnt const o = face.plane.Location();
    gp_Vec const n(face.plane.Direction());
    for (auto const& loop : edges.loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        Point const& p = points[loop[i]];
        Point const& q = points[loop[(i + 1) % loop.size()]];
        double const dp = gp_Vec(o, gp_Pnt(p.x, p.y, p.z)).Dot(n), dq = gp_Vec(o, gp_Pnt(q.x, q.y, q.z)).Dot(n);
        if (!((dp > tolerance && dq < -tolerance) || (dp < -tolerance && dq > tolerance))) continue;
        double const t = dp / (dp - dq);
        Point const x{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)};
        if (locate(points, face, x, tolerance) == Side::inside) return true;
      }
    return false;
  };
  return pierces(a, b) || pierces(b, a);
}

}  // namespace

std::vector<std::uint32_t> holdersOfParts(std::vector<Point> const& points, std::vector<ClosedPart> const& parts,
                                          double tolerance) {
  auto const point = [&](std::uint32_t i) -> Point const& { return points[i]; };
  double const m_tolerance = tolerance;
  std::vector<std::uint32_t> holder(parts.size(), heldByNone);
  if (parts.size() < 2) return holder;
  // The faces of the parts, part by part, in columns along the axis the
  // parts extend least along: each face in the columns its outline and
  // inside cross, so that a ray from a point along that axis meets the faces
  // of its column alone, and two faces that cross meet in a column of both.
  // A column lists its faces by part.
  struct Boxed {
    Face const* face;
    std::uint32_t group;
    std::array<double, 3> low, high;
  };
  std::vector<Boxed> faces;
  std::vector<std::uint32_t> firstBoxed(parts.size() + 1, 0);  // each part's first face among them
  double const infinity = std::numeric_limits<double>::infinity();
  std::array<double, 3> low{infinity, infinity, infinity}, high{-infinity, -infinity, -infinity};
  std::int64_t corners = 0;
  for (std::uint32_t g = 0; g < parts.size(); ++g) {
    firstBoxed[g] = static_cast<std::uint32_t>(faces.size());
    for (Face const& face : parts[g].faces) {
      Boxed boxed{&face, g, {infinity, infinity, infinity}, {-infinity, -infinity, -infinity}};
      auto const& outer = face.loops.front();
      for (std::size_t i = 0; i < outer.size(); ++i) {
        Point const& p = point(outer[i]);
        std::array<double, 3> const xyz{p.x, p.y, p.z};
        for (std::size_t k = 0; k < 3; ++k) {
          boxed.low[k] = std::min(boxed.low[k], xyz[k]);
          boxed.high[k] = std::max(boxed.high[k], xyz[k]);
        }
      }
      for (auto const& loop : face.loops) corners += static_cast<std::int64_t>(loop.size());
      for (std::size_t k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], boxed.low[k]);
        high[k] = std::max(high[k], boxed.high[k]);
      }
      faces.push_back(boxed);
    }
  }
  firstBoxed[parts.size()] = static_cast<std::uint32_t>(faces.size());
  std::size_t axis = 0;
  for (std::size_t k = 1; k < 3; ++k)
    if (high[k] - low[k] < high[axis] - low[axis]) axis = k;
  std::size_t const u = (axis + 1) % 3, v = (axis + 2) % 3;
  // Columns about as many as the faces, and wide enough that the faces'
  // shadows fill a few columns each on the average, however they nest.
  auto const count = static_cast<double>(faces.size());
  double const across = std::max(high[u] - low[u], m_tolerance) * std::max(high[v] - low[v], m_tolerance);
  // The faces' shadows along the axis, in all.
  double shade = 0.0;
  for (Boxed const& boxed : faces) {
    auto const& outer = boxed.face->loops.front();
    Point const& base = point(outer.front());
    std::array<double, 3> const b{base.x, base.y, base.z};
    double twice = 0.0;
    for (std::size_t i = 1; i + 1 < outer.size(); ++i) {
      Point const& p = point(outer[i]);
      Point const& q = point(outer[i + 1]);
      std::array<double, 3> const pp{p.x, p.y, p.z}, qq{q.x, q.y, q.z};
      twice += (pp[u] - b[u]) * (qq[v] - b[v]) - (pp[v] - b[v]) * (qq[u] - b[u]);
    }
    shade += 0.5 * std::abs(twice);
  }
  double const cell =
      std::max({std::sqrt(across / count), std::sqrt(shade / (8.0 * count)), 8.0 * m_tolerance});
  if (!std::isfinite(cell)) return holder;
  auto const columnOf = [&](double c) { return static_cast<std::int64_t>(std::floor(c / cell)); };
  // The columns of a face: those its outline passes through (within the
  // tolerance), and in each row those between them, which hold its inside.
  std::vector<std::array<std::int64_t, 2>> rim;
  auto const columnsOf = [&](Face const& face, auto&& visit) {
    rim.clear();
    auto const& outer = face.loops.front();
    for (std::size_t i = 0; i < outer.size(); ++i) {
      Point const& p = point(outer[i]);
      Point const& q = point(outer[(i + 1) % outer.size()]);
      std::array<double, 3> const pp{p.x, p.y, p.z}, qq{q.x, q.y, q.z};
      planar::cellsAlong<2>({pp[u], pp[v]}, {qq[u], qq[v]}, cell, m_tolerance, [&](GridCell const& c) {
        rim.push_back({c[1], c[0]});
        return true;
      });
    }
    std::sort(rim.begin(), rim.end());
    for (std::size_t i = 0; i < rim.size();) {
      std::size_t j = i;
      while (j + 1 < rim.size() && rim[j + 1][0] == rim[i][0]) ++j;
      for (std::int64_t x = rim[i][1]; x <= rim[j][1]; ++x)
        if (!visit(GridCell{x, rim[i][0], 0})) return;
      i = j + 1;
    }
  };
  // Listing stops at a bound linear in the faces and corners (faces that
  // overlap many times over, in hostile input only): then no part is held.
  std::int64_t const bound = 64 * (static_cast<std::int64_t>(faces.size()) + corners) + 100'000;
  std::int64_t listing = bound;
  PointGrid grid;
  for (std::uint32_t i = 0; i < faces.size() && listing >= 0; ++i)
    columnsOf(*faces[i].face, [&](GridCell const& c) {
      grid[c].push_back(i);
      return --listing >= 0;
    });
  if (listing < 0) return holder;
  // The faces of `group` in a column, which lists faces by part.
  auto const groupIn = [&](std::vector<std::uint32_t> const& column, std::uint32_t group) {
    auto const first = std::partition_point(column.begin(), column.end(),
                                            [&](std::uint32_t i) { return faces[i].group < group; });
    auto const last = std::partition_point(first, column.end(), [&](std::uint32_t i) { return faces[i].group == group; });
    return std::pair{first, last};
  };
  auto const holds = [&](ClosedPart const& outer, ClosedPart const& inner) {
    std::array<double, 3> const ol{outer.low.x, outer.low.y, outer.low.z}, oh{outer.high.x, outer.high.y, outer.high.z};
    std::array<double, 3> const il{inner.low.x, inner.low.y, inner.low.z}, ih{inner.high.x, inner.high.y, inner.high.z};
    for (std::size_t k = 0; k < 3; ++k)
      if (il[k] < ol[k] - m_tolerance || ih[k] > oh[k] + m_tolerance) return false;
    return std::abs(outer.volume) > std::abs(inner.volume);
  };
  // Each part has its share of a bound linear in the faces and corners:
  // its own faces and corners, and an equal part of the rest; what a part
  // leaves unspent, the next may spend. A part not placed within its share
  // is held by none.
  std::int64_t const common = bound / static_cast<std::int64_t>(parts.size());
  std::int64_t budget = 0;
  std::vector<std::uint32_t> candidates, stamp(faces.size(), noFace);
  for (std::uint32_t g = 0; g < parts.size(); ++g) {
    budget = std::max<std::int64_t>(budget, 0) + common;
    for (Face const& face : parts[g].faces)
      budget += 64 * (1 + static_cast<std::int64_t>(face.loops.front().size()));
    // A point on the part's surface, inside one of its faces, and a ray
    // from it: the smallest part that could hold it and whose faces the ray
    // crosses an odd number of times holds it. A point on another part's
    // surface, or a ray through an edge, tells nothing; the next face's
    // point does.
    std::uint32_t smallest = heldByNone;
    std::size_t tries = 0;
    for (Face const& own : parts[g].faces) {
      if (tries == 8 || budget < 0) break;
      auto const& outer = own.loops.front();
      Point const& a = point(outer[0]);
      Point const& b = point(outer[1]);
      Point const& c = point(outer[2]);
      Point const start{(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0, (a.z + b.z + c.z) / 3.0};
      budget -= static_cast<std::int64_t>(outer.size());
      if (locate(points, own, start, m_tolerance) != Side::inside) continue;
      ++tries;
      std::array<double, 3> const s{start.x, start.y, start.z};
      auto const found = grid.find({columnOf(s[u]), columnOf(s[v]), 0});
      if (found == grid.end()) break;
      std::vector<std::uint32_t> const& column = found->second;
      // The parts of the column that could hold this one, smallest first.
      candidates.clear();
      for (std::uint32_t const i : column) {
        --budget;
        std::uint32_t const h = faces[i].group;
        if (h != g && (candidates.empty() || candidates.back() != h) && holds(parts[h], parts[g]))
          candidates.push_back(h);
      }
      std::stable_sort(candidates.begin(), candidates.end(), [&](std::uint32_t x, std::uint32_t y) {
        return std::abs(parts[x].volume) < std::abs(parts[y].volume);
      });
      bool certain = true;
      for (std::uint32_t const h : candidates) {
        auto const [first, last] = groupIn(column, h);
        std::size_t crossings = 0;
        for (auto i = first; i != last && certain; ++i) {
          Boxed const& boxed = faces[*i];
          if (--budget < 0 || boxed.high[axis] < s[axis] - m_tolerance) continue;
          Face const& face = *boxed.face;
          gp_Dir const n = face.plane.Direction();
          double const along = axis == 0 ? n.X() : axis == 1 ? n.Y() : n.Z();
          if (std::abs(along) < 1e-12) continue;  // a face along the ray: its neighbours tell
          gp_Pnt const o = face.plane.Location();
          double const t = gp_Vec(gp_Pnt(start.x, start.y, start.z), o).Dot(gp_Vec(n)) / along;
          if (t < -m_tolerance) continue;
          std::array<double, 3> x = s;
          x[axis] += t;
          budget -= static_cast<std::int64_t>(face.loops.front().size());
          Side const side = locate(points, face, {x[0], x[1], x[2]}, m_tolerance);
          if (side == Side::outside) continue;
          if (side == Side::boundary || t <= m_tolerance) certain = false;
          else ++crossings;
        }
        if (!certain || budget < 0) break;
        if (crossings % 2 == 1) {
          smallest = h;
          break;
        }
      }
      if (certain) break;
    }
    if (smallest == heldByNone || budget < 0) continue;
    // It holds the part only where their surfaces do not cross: two faces
    // that cross meet in a column of both.
    bool crossed = false;
    for (std::uint32_t inner = firstBoxed[g]; inner < firstBoxed[g + 1]; ++inner) {
      auto const& lo = faces[inner].low;
      auto const& hi = faces[inner].high;
      Face const& innerFace = *faces[inner].face;
      columnsOf(innerFace, [&](GridCell const& c) {
        if (--budget < 0) return false;
        auto const column = grid.find(c);
        if (column == grid.end()) return true;
        auto const [first, last] = groupIn(column->second, smallest);
        for (auto i = first; i != last; ++i) {
          Boxed const& boxed = faces[*i];
          if (stamp[*i] == inner) continue;
          stamp[*i] = inner;
          if (--budget < 0) return false;
          bool apart = false;
          for (std::size_t k = 0; k < 3; ++k)
            apart = apart || boxed.high[k] < lo[k] - m_tolerance || hi[k] < boxed.low[k] - m_tolerance;
          if (apart) continue;
          budget -= static_cast<std::int64_t>(innerFace.loops.front().size() + boxed.face->loops.front().size());
          if (facesCross(points, innerFace, *boxed.face, m_tolerance)) return !(crossed = true);
        }
        return true;
      });
      if (crossed || budget < 0) break;
    }
    if (!crossed && budget >= 0) holder[g] = smallest;
  }
  return holder;
}

}  // namespace zol::kx::geometrykernel
