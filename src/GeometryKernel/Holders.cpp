#include "GeometryKernel/Holders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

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
using Xyz = std::array<double, 3>;
constexpr std::uint32_t nothing = UINT32_MAX;

Xyz xyz(Point const& p) { return {p.x, p.y, p.z}; }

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

/// The search. A part's nearest holder needs only the faces nearest to it
/// along a ray from its surface that leaves it: the first face of another
/// part the ray meets is one it leaves that part through (the point lies
/// inside that part, the innermost one that holds it where surfaces do not
/// cross) or one it enters a neighbour through (the point lies outside it,
/// and the two have one holder). A ray along an axis meets only the faces
/// listed in its column of a grid across that axis, sorted along it; a
/// neighbour's holder is its own ray's answer, followed from part to part.
class HolderSearch {
public:
  HolderSearch(std::vector<Point> const& points, std::vector<ClosedPart> const& parts, double tolerance);
  std::vector<std::uint32_t> holders();

private:
  /// One face of a part, as the search reads it.
  struct FaceData {
    Face const* face;
    std::uint32_t part;
    Xyz low, high;          // the box of its outer loop
    Xyz normal, origin;     // its plane's
    double outwards;        // +1 where the plane's normal points out of the part, -1 where into it
    Xyz shadow;             // its area seen along each axis
    std::int64_t corners;   // of all its loops
  };
  /// A face in a column, from `lo` to `hi` along the axis within it.
  struct Entry {
    std::uint32_t face;
    double lo, hi;
  };
  struct Column {
    std::uint32_t begin = 0, end = 0;  // its entries, by `lo`
    double reach = 0.0;                // the longest stretch of an entry along the axis
    std::int64_t weight = 0;           // what the locating of its faces costs
  };
  /// Faces listed in the columns along an axis their shadows cover: for
  /// rays, the faces across the axis (those not parallel to it), each
  /// column's by where they start along it; for the check that surfaces do
  /// not cross, all faces (those along the axis by their outlines), each
  /// column's by part, so that two faces that cross meet in a column of both.
  struct Grid {
    bool usable = false;
    double cell = 0.0;
    std::unordered_map<GridCell, std::uint32_t, GridCellHash> columnAt;
    std::vector<Column> columns;
    std::vector<Entry> entries;
  };
  enum class Outcome {
    unknown,  // the ray tells nothing: through an edge, or past the bound
    onAnother,  // nor does it: it starts on another part's surface, as it would along any axis
    outer,    // no part holds the point
    held,     // `part` holds the part
    beside,   // `part` is a neighbour: the two have one holder
  };
  struct Cast {
    Outcome outcome = Outcome::unknown;
    std::uint32_t part = nothing;
  };
  struct Hit {
    double along;
    /// How far the face's plane lies from the start across itself, ahead
    /// (positive) or behind: a ray along an axis meets a plane it crosses
    /// obliquely far along it from a start that lies within the tolerance
    /// of that plane.
    double across;
    std::uint32_t face;
    Side side;
  };

  /// The columns of a face across `axis`: those its outline passes through
  /// (within the tolerance), and in each row those between them, which hold
  /// its inside. `visit` returns false to stop.
  template <typename Visit>
  void columnsOf(FaceData const& face, std::size_t axis, double cell, Visit&& visit);
  /// `all`: the faces along the axis too, each column's by part.
  void buildGrid(Grid& grid, std::size_t axis, bool all);
  /// Whether `outer` may hold `inner` by their boxes and volumes.
  bool mayHold(std::uint32_t outer, std::uint32_t inner) const;
  /// Whether the surfaces of two parts cross (true also when the bound ran
  /// out before that was known).
  bool surfacesCross(std::uint32_t inner, std::uint32_t outer, std::int64_t& budget);
  /// A ray from the part's surface: `through` walks on through the
  /// neighbours it enters rather than naming them.
  Cast cast(std::uint32_t part, bool through, std::int64_t& budget);
  Cast march(std::uint32_t part, Xyz const& start, std::size_t axis, double direction, bool through,
             std::int64_t& budget);
  void ignore(std::uint32_t part) {
    if (m_ignored[part] == m_ray) return;
    m_ignored[part] = m_ray;
    m_ignoredList.push_back(part);
  }
  std::int64_t share(std::uint32_t part) const;

  std::vector<Point> const& m_points;
  std::vector<ClosedPart> const& m_parts;
  double m_tolerance;
  std::vector<FaceData> m_faces;
  std::vector<std::uint32_t> m_firstFace;  // each part's first face, and one past the last
  std::int64_t m_corners = 0;
  Xyz m_low{}, m_high{};
  /// A bound linear in the faces and corners, of the listing of each grid
  /// and of each step of the search, shared among the parts.
  std::int64_t m_bound = 0;
  std::array<Grid, 3> m_rays;
  Grid m_crossing;
  std::size_t m_crossingAxis = 3;  // 3: not built yet
  std::vector<std::uint32_t> m_stamp;  // the last face of the inner part each face was checked against
  std::vector<std::array<std::int64_t, 2>> m_rim;
  // The parts the current ray leaves out: met while inside another part, or
  // left without holding the part, or entered beside the neighbour named.
  std::uint32_t m_ray = 0;
  std::vector<std::uint32_t> m_ignored;
  std::vector<std::uint32_t> m_ignoredList;
  std::vector<Hit> m_heap, m_tie;
};

HolderSearch::HolderSearch(std::vector<Point> const& points, std::vector<ClosedPart> const& parts, double tolerance)
    : m_points(points), m_parts(parts), m_tolerance(tolerance) {
  double const infinity = std::numeric_limits<double>::infinity();
  m_low = {infinity, infinity, infinity};
  m_high = {-infinity, -infinity, -infinity};
  m_firstFace.reserve(parts.size() + 1);
  for (std::uint32_t g = 0; g < parts.size(); ++g) {
    m_firstFace.push_back(static_cast<std::uint32_t>(m_faces.size()));
    for (Face const& face : parts[g].faces) {
      auto const& outer = face.loops.front();
      if (outer.size() < 3) continue;
      FaceData data{&face, g, {infinity, infinity, infinity}, {-infinity, -infinity, -infinity}, {}, {}, 1.0, {}, 0};
      gp_Dir const n = face.plane.Direction();
      gp_Pnt const o = face.plane.Location();
      data.normal = {n.X(), n.Y(), n.Z()};
      data.origin = {o.X(), o.Y(), o.Z()};
      data.outwards = face.outwards ? 1.0 : -1.0;
      Xyz const base = xyz(m_points[outer.front()]);
      Xyz twice{};
      for (std::size_t i = 0; i < outer.size(); ++i) {
        Xyz const p = xyz(m_points[outer[i]]);
        for (std::size_t k = 0; k < 3; ++k) {
          data.low[k] = std::min(data.low[k], p[k]);
          data.high[k] = std::max(data.high[k], p[k]);
        }
        if (i == 0 || i + 1 == outer.size()) continue;
        Xyz const q = xyz(m_points[outer[i + 1]]);
        Xyz const a{p[0] - base[0], p[1] - base[1], p[2] - base[2]}, b{q[0] - base[0], q[1] - base[1], q[2] - base[2]};
        twice[0] += a[1] * b[2] - a[2] * b[1];
        twice[1] += a[2] * b[0] - a[0] * b[2];
        twice[2] += a[0] * b[1] - a[1] * b[0];
      }
      for (std::size_t k = 0; k < 3; ++k) {
        data.shadow[k] = 0.5 * std::abs(twice[k]);
        m_low[k] = std::min(m_low[k], data.low[k]);
        m_high[k] = std::max(m_high[k], data.high[k]);
      }
      for (auto const& loop : face.loops) data.corners += static_cast<std::int64_t>(loop.size());
      m_corners += data.corners;
      m_faces.push_back(data);
    }
  }
  m_firstFace.push_back(static_cast<std::uint32_t>(m_faces.size()));
  m_bound = 64 * (static_cast<std::int64_t>(m_faces.size()) + m_corners) + 100'000;
  m_ignored.assign(parts.size(), nothing);
}

std::int64_t HolderSearch::share(std::uint32_t part) const {
  std::int64_t own = 0;
  for (std::uint32_t f = m_firstFace[part]; f < m_firstFace[part + 1]; ++f) own += 64 * (1 + m_faces[f].corners);
  return m_bound / static_cast<std::int64_t>(m_parts.size()) + own;
}

template <typename Visit>
void HolderSearch::columnsOf(FaceData const& face, std::size_t axis, double cell, Visit&& visit) {
  std::size_t const u = (axis + 1) % 3, v = (axis + 2) % 3;
  // A face whose box lies in one column (most faces of a fine mesh) is in
  // that column alone: no walk along its outline.
  auto const cellOf = [&](double c) { return static_cast<std::int64_t>(std::floor(c / cell)); };
  std::int64_t const first = cellOf(face.low[u] - m_tolerance), row = cellOf(face.low[v] - m_tolerance);
  if (first == cellOf(face.high[u] + m_tolerance) && row == cellOf(face.high[v] + m_tolerance)) {
    visit(GridCell{first, row, 0});
    return;
  }
  m_rim.clear();
  auto const& outer = face.face->loops.front();
  for (std::size_t i = 0; i < outer.size(); ++i) {
    Xyz const p = xyz(m_points[outer[i]]);
    Xyz const q = xyz(m_points[outer[(i + 1) % outer.size()]]);
    planar::cellsAlong<2>({p[u], p[v]}, {q[u], q[v]}, cell, m_tolerance, [&](GridCell const& c) {
      m_rim.push_back({c[1], c[0]});
      return true;
    });
  }
  std::sort(m_rim.begin(), m_rim.end());
  for (std::size_t i = 0; i < m_rim.size();) {
    std::size_t j = i;
    while (j + 1 < m_rim.size() && m_rim[j + 1][0] == m_rim[i][0]) ++j;
    for (std::int64_t x = m_rim[i][1]; x <= m_rim[j][1]; ++x)
      if (!visit(GridCell{x, m_rim[i][0], 0})) return;
    i = j + 1;
  }
}

void HolderSearch::buildGrid(Grid& grid, std::size_t axis, bool all) {
  std::size_t const u = (axis + 1) % 3, v = (axis + 2) % 3;
  // A face along the axis is met by no ray along it but through its edges,
  // where its neighbours tell.
  auto const across = [&](FaceData const& face) { return std::abs(face.normal[axis]) > 1e-9; };
  double count = 0.0, shade = 0.0, spans = 0.0;
  for (FaceData const& face : m_faces)
    if (all || across(face)) {
      count += 1.0;
      shade += face.shadow[axis];
      spans += face.high[u] - face.low[u] + face.high[v] - face.low[v];
    }
  if (count == 0.0) return;
  // Columns about as many as the faces, and wide enough that the faces'
  // shadows fill a few columns each on the average, however they nest, and
  // that long thin faces (the sides of a prism of many sides) cross a few
  // columns each.
  double const section = std::max(m_high[u] - m_low[u], m_tolerance) * std::max(m_high[v] - m_low[v], m_tolerance);
  grid.cell = std::max(
      {std::sqrt(section / count), std::sqrt(shade / (8.0 * count)), spans / (4.0 * count), 8.0 * m_tolerance});
  if (!std::isfinite(grid.cell)) return;
  double const cell = grid.cell;
  struct Listed {
    std::uint32_t column;
    Entry entry;
  };
  std::vector<Listed> listed;
  listed.reserve(16 * static_cast<std::size_t>(count));
  // Listing stops at the bound (faces that overlap many times over, in
  // hostile input only): then the grid is not used.
  std::int64_t listing = m_bound;
  for (std::uint32_t f = 0; f < m_faces.size() && listing >= 0; ++f) {
    FaceData const& face = m_faces[f];
    if (!all && !across(face)) continue;
    Xyz const& n = face.normal;
    Xyz const& o = face.origin;
    columnsOf(face, axis, cell, [&](GridCell const& c) {
      if (--listing < 0) return false;
      auto const [at, added] = grid.columnAt.try_emplace(c, static_cast<std::uint32_t>(grid.columns.size()));
      if (added) grid.columns.emplace_back();
      if (all) {
        listed.push_back({at->second, {f, 0.0, 0.0}});
        return true;
      }
      // The face's plane over the column, within the face's box.
      double lo = std::numeric_limits<double>::infinity(), hi = -lo;
      for (int corner = 0; corner < 4; ++corner) {
        double const x = (static_cast<double>(c[0]) + (corner & 1)) * cell - o[u];
        double const y = (static_cast<double>(c[1]) + (corner >> 1)) * cell - o[v];
        double const along = o[axis] - (n[u] * x + n[v] * y) / n[axis];
        lo = std::min(lo, along);
        hi = std::max(hi, along);
      }
      lo = std::max(lo, face.low[axis]);
      hi = std::min(hi, face.high[axis]);
      if (lo > hi) std::swap(lo, hi);
      listed.push_back({at->second, {f, lo, hi}});
      return true;
    });
  }
  if (listing < 0) {
    grid = Grid();
    return;
  }
  // The entries column by column, each column's by where they start along the axis.
  for (Listed const& l : listed) ++grid.columns[l.column].end;
  std::uint32_t offset = 0;
  for (Column& column : grid.columns) {
    column.begin = offset;
    offset += column.end;
    column.end = column.begin;
  }
  grid.entries.resize(listed.size());
  for (Listed const& l : listed) grid.entries[grid.columns[l.column].end++] = l.entry;
  listed = {};
  for (Column& column : grid.columns) {
    if (all) continue;  // listed by face, so by part
    auto const first = grid.entries.begin() + column.begin, last = grid.entries.begin() + column.end;
    std::sort(first, last, [](Entry const& a, Entry const& b) { return a.lo < b.lo || (a.lo == b.lo && a.face < b.face); });
    for (auto e = first; e != last; ++e) {
      column.reach = std::max(column.reach, e->hi - e->lo);
      column.weight += 1 + m_faces[e->face].corners;
    }
  }
  grid.usable = true;
}

bool HolderSearch::mayHold(std::uint32_t outer, std::uint32_t inner) const {
  // What lies inside a cavity lies inside what fills it, which holds it.
  if (outer == inner || m_parts[outer].cavity) return false;
  ClosedPart const& o = m_parts[outer];
  ClosedPart const& i = m_parts[inner];
  Xyz const ol = xyz(o.low), oh = xyz(o.high), il = xyz(i.low), ih = xyz(i.high);
  for (std::size_t k = 0; k < 3; ++k)
    if (il[k] < ol[k] - m_tolerance || ih[k] > oh[k] + m_tolerance) return false;
  return o.volume > i.volume;
}

bool HolderSearch::surfacesCross(std::uint32_t inner, std::uint32_t outer, std::int64_t& budget) {
  if (m_crossingAxis == 3) {
    // Along the axis whose rays' columns are least crowded (faces fanned
    // about a point crowd the columns along one axis through it, not the
    // others).
    double least = std::numeric_limits<double>::infinity();
    m_crossingAxis = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      double crowd = 0.0;
      for (Column const& column : m_rays[k].columns) crowd += std::pow(static_cast<double>(column.end - column.begin), 2);
      if (m_rays[k].usable && crowd < least) {
        least = crowd;
        m_crossingAxis = k;
      }
    }
    buildGrid(m_crossing, m_crossingAxis, true);
    m_stamp.assign(m_faces.size(), nothing);
  }
  Grid const& grid = m_crossing;
  if (!grid.usable) return true;
  std::size_t const axis = m_crossingAxis;
  // The faces of `outer` in a column, which lists faces by part.
  auto const partIn = [&](GridCell const& c) {
    auto const found = grid.columnAt.find(c);
    if (found == grid.columnAt.end()) return std::pair{grid.entries.end(), grid.entries.end()};
    Column const& column = grid.columns[found->second];
    auto const first = std::partition_point(grid.entries.begin() + column.begin, grid.entries.begin() + column.end,
                                            [&](Entry const& e) { return m_faces[e.face].part < outer; });
    auto const last = std::partition_point(first, grid.entries.begin() + column.end,
                                           [&](Entry const& e) { return m_faces[e.face].part == outer; });
    return std::pair{first, last};
  };
  bool crossed = false;
  for (std::uint32_t f = m_firstFace[inner]; f < m_firstFace[inner + 1] && !crossed; ++f) {
    FaceData const& face = m_faces[f];
    columnsOf(face, axis, grid.cell, [&](GridCell const& c) {
      if (--budget < 0) return false;
      auto const [first, last] = partIn(c);
      for (auto i = first; i != last; ++i) {
        if (m_stamp[i->face] == f) continue;
        m_stamp[i->face] = f;
        if (--budget < 0) return false;
        FaceData const& other = m_faces[i->face];
        bool apart = false;
        for (std::size_t k = 0; k < 3; ++k)
          apart = apart || other.high[k] < face.low[k] - m_tolerance || face.high[k] < other.low[k] - m_tolerance;
        if (apart) continue;
        budget -= face.corners + other.corners;
        if (facesCross(m_points, *face.face, *other.face, m_tolerance)) return !(crossed = true);
      }
      return true;
    });
    if (budget < 0) return true;
  }
  return crossed;
}

HolderSearch::Cast HolderSearch::march(std::uint32_t g, Xyz const& start, std::size_t axis, double direction,
                                       bool through, std::int64_t& budget) {
  Grid const& grid = m_rays[axis];
  std::size_t const u = (axis + 1) % 3, v = (axis + 2) % 3;
  auto const found = grid.columnAt.find(GridCell{static_cast<std::int64_t>(std::floor(start[u] / grid.cell)),
                                                 static_cast<std::int64_t>(std::floor(start[v] / grid.cell)), 0});
  if (found == grid.columnAt.end()) return {Outcome::outer, nothing};
  Column const& column = grid.columns[found->second];
  auto const first = grid.entries.begin() + column.begin, last = grid.entries.begin() + column.end;
  double const s = start[axis], tolerance = m_tolerance;
  bool const up = direction > 0.0;
  // Entries in the order they may be met: up from the first that may reach
  // the start, or down from the last that starts below it; `nearest` is how
  // far along the ray the next entry may be met at the nearest.
  auto next = up ? std::lower_bound(first, last, s - column.reach - tolerance,
                                    [](Entry const& e, double x) { return e.lo < x; })
                 : std::upper_bound(first, last, s + tolerance, [](double x, Entry const& e) { return x < e.lo; });
  auto const more = [&] { return up ? next != last : next != first; };
  auto const nearest = [&] { return up ? next->lo - s : s - std::prev(next)->lo - column.reach; };
  ++m_ray;
  m_ignoredList.clear();
  m_heap.clear();
  auto const later = [](Hit const& a, Hit const& b) { return a.along > b.along; };
  std::uint32_t inside = nothing;  // the part the ray walks through
  for (;;) {
    while (more() && (m_heap.empty() || nearest() <= m_heap.front().along + 2.0 * tolerance)) {
      if (--budget < 0) return {};
      Entry const& entry = up ? *next++ : *--next;
      FaceData const& face = m_faces[entry.face];
      Xyz const& n = face.normal;
      double const t =
          (n[0] * (face.origin[0] - start[0]) + n[1] * (face.origin[1] - start[1]) + n[2] * (face.origin[2] - start[2])) /
          n[axis];
      double const along = direction * t, across = along * std::abs(n[axis]);
      if (across < -tolerance || s + t < entry.lo - tolerance || s + t > entry.hi + tolerance) continue;
      if (face.part == g && along <= tolerance) continue;  // the face it starts from, or one beside it
      budget -= face.corners;
      Xyz x = start;
      x[axis] = s + t;
      Side const side = locate(m_points, *face.face, {x[0], x[1], x[2]}, tolerance);
      if (side == Side::outside) continue;
      m_heap.push_back({along, across, entry.face, side});
      std::push_heap(m_heap.begin(), m_heap.end(), later);
    }
    if (m_heap.empty()) break;
    // The faces met nearest, within the tolerance of one another.
    double const near = m_heap.front().along;
    m_tie.clear();
    while (!m_heap.empty() && m_heap.front().along <= near + tolerance) {
      std::pop_heap(m_heap.begin(), m_heap.end(), later);
      m_tie.push_back(m_heap.back());
      m_heap.pop_back();
    }
    auto const leaves = [&](Hit const& hit) {
      FaceData const& face = m_faces[hit.face];
      return direction * face.normal[axis] * face.outwards > 0.0;
    };
    if (inside != nothing) {
      // Within a part the ray walks through, only its own faces count: what
      // else it meets there is left out of this ray.
      bool left = false;
      for (Hit const& hit : m_tie) {
        std::uint32_t const part = m_faces[hit.face].part;
        if (part != inside) {
          if (part == g) return {};
          ignore(part);
        } else if (hit.side == Side::boundary || !leaves(hit)) {
          return {};
        } else {
          left = true;
        }
      }
      if (left) inside = nothing;
      continue;
    }
    bool own = false, others = false;
    for (Hit const& hit : m_tie) {
      std::uint32_t const part = m_faces[hit.face].part;
      if (part != g && m_ignored[part] == m_ray) continue;
      if (hit.side == Side::boundary) return {};  // through an edge or a corner
      (part == g ? own : others) = true;
    }
    if (own) {
      // Back into the part itself: out of it again, the ray goes on as from
      // its start. Where another part touches it there, nothing is known.
      if (others) return {};
      for (Hit const& hit : m_tie)
        if (m_faces[hit.face].part == g && leaves(hit)) return {};
      inside = g;
      continue;
    }
    if (!others) continue;
    if (std::any_of(m_tie.begin(), m_tie.end(), [&](Hit const& hit) { return hit.across <= tolerance; })) {
      // It starts on another part's surface: what fills a cavity lies on
      // its surface, and tells nothing of what holds it.
      if (!m_parts[g].cavity) return {Outcome::onAnother, nothing};
      for (Hit const& hit : m_tie) ignore(m_faces[hit.face].part);
      continue;
    }
    // A part the ray leaves holds the start; the smallest of those that may
    // hold the part does. Those that may not are left out; of the parts it
    // enters, the largest is the neighbour.
    std::uint32_t holder = nothing, neighbour = nothing;
    for (Hit const& hit : m_tie) {
      std::uint32_t const part = m_faces[hit.face].part;
      if (m_ignored[part] == m_ray) continue;
      for (Hit const& other : m_tie)
        if (m_faces[other.face].part == part && leaves(other) != leaves(hit)) return {};
      if (leaves(hit)) {
        if (mayHold(part, g) && (holder == nothing || m_parts[part].volume < m_parts[holder].volume)) holder = part;
      } else if (neighbour == nothing || m_parts[part].volume > m_parts[neighbour].volume) {
        neighbour = part;
      }
    }
    if (holder != nothing) return {Outcome::held, holder};
    for (Hit const& hit : m_tie) {
      std::uint32_t const part = m_faces[hit.face].part;
      if (part != neighbour) ignore(part);
    }
    if (neighbour == nothing) continue;
    if (!through) return {Outcome::beside, neighbour};
    inside = neighbour;
  }
  if (inside != nothing) return {};
  return {Outcome::outer, nothing};
}

HolderSearch::Cast HolderSearch::cast(std::uint32_t g, bool through, std::int64_t& budget) {
  // Rays from a point inside one of the part's faces, along an axis the face
  // turns to, the one whose column is least crowded first, leaving the part.
  // A ray that tells nothing is followed by another, along another axis or
  // from another face. One that starts on another part's surface (a filling
  // lying on part of a cavity's wall) would along any axis: the next face
  // is tried, and it counts for none of the tries, so that however many of
  // its faces another part lies on, a part's rays from the others still
  // tell (the work stays within its share of the bound).
  constexpr std::size_t tries = 12;
  std::size_t tried = 0;
  for (std::uint32_t f = m_firstFace[g]; f < m_firstFace[g + 1] && tried < tries; ++f) {
    FaceData const& face = m_faces[f];
    auto const& outer = face.face->loops.front();
    budget -= face.corners;
    if (budget < 0) return {};
    // Off the centre of a triangle of its corners, so that rays from faces
    // alike (a mesh's repeated cells) do not run through their edges: the
    // widest of the first few fanned from its first corner, since corners
    // split into its edges run straight on.
    Xyz const a = xyz(m_points[outer[0]]);
    std::size_t widest = 1;
    double widestArea = -1.0;
    for (std::size_t i = 1; i + 1 < outer.size() && i <= 8; ++i) {
      Xyz const p = xyz(m_points[outer[i]]), q = xyz(m_points[outer[i + 1]]);
      gp_Vec const u(p[0] - a[0], p[1] - a[1], p[2] - a[2]), v(q[0] - a[0], q[1] - a[1], q[2] - a[2]);
      double const area = u.Crossed(v).SquareMagnitude();
      if (area > widestArea) widestArea = area, widest = i;
    }
    Xyz const b = xyz(m_points[outer[widest]]), c = xyz(m_points[outer[widest + 1]]);
    Xyz start{};
    for (std::size_t k = 0; k < 3; ++k) start[k] = 0.31 * a[k] + 0.33 * b[k] + 0.36 * c[k];
    if (locate(m_points, *face.face, {start[0], start[1], start[2]}, m_tolerance) != Side::inside) continue;
    std::array<std::pair<std::int64_t, std::size_t>, 3> axes{};
    std::size_t usable = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      Grid const& grid = m_rays[k];
      if (!grid.usable || std::abs(face.normal[k]) < 0.25) continue;
      std::size_t const u = (k + 1) % 3, v = (k + 2) % 3;
      auto const found = grid.columnAt.find(GridCell{static_cast<std::int64_t>(std::floor(start[u] / grid.cell)),
                                                     static_cast<std::int64_t>(std::floor(start[v] / grid.cell)), 0});
      axes[usable++] = {found == grid.columnAt.end() ? 0 : grid.columns[found->second].weight, k};
    }
    std::sort(axes.begin(), axes.begin() + static_cast<std::ptrdiff_t>(usable));
    for (std::size_t i = 0; i < usable && tried < tries; ++i, ++tried) {
      std::size_t const k = axes[i].second;
      double const direction = face.normal[k] * face.outwards > 0.0 ? 1.0 : -1.0;
      Cast const found = march(g, start, k, direction, through, budget);
      if (budget < 0) return found.outcome == Outcome::onAnother ? Cast{} : found;
      if (found.outcome == Outcome::onAnother) break;
      if (found.outcome != Outcome::unknown) return found;
    }
  }
  return {};
}

std::vector<std::uint32_t> HolderSearch::holders() {
  std::size_t const count = m_parts.size();
  std::vector<std::uint32_t> holder(count, heldByNone);
  if (count < 2 || m_faces.empty()) return holder;
  // Where few parts lie side by side (the parts of a door, two prisms on one
  // another), none whose box holds another's needs no search at all.
  if (count <= 256) {
    bool any = false;
    for (std::uint32_t g = 0; g < count && !any; ++g)
      for (std::uint32_t h = 0; h < count && !any; ++h) any = mayHold(h, g);
    if (!any) return holder;
  }
  for (std::size_t k = 0; k < 3; ++k) buildGrid(m_rays[k], k, false);
  // Each part has its share of a bound linear in the faces and corners at
  // each step (its ray, the check of its holder, the ray that walks on
  // through its neighbours): its own faces and corners, and an equal part of
  // the rest; what a part leaves unspent, the next may spend. A part not
  // placed within its share is held by none.
  std::vector<Cast> first(count);
  std::vector<std::uint32_t> ignoredFrom(count + 1, 0), ignoredParts;
  std::int64_t budget = 0;
  for (std::uint32_t g = 0; g < count; ++g) {
    budget = std::max<std::int64_t>(budget, 0) + share(g);
    first[g] = cast(g, false, budget);
    ignoredFrom[g] = static_cast<std::uint32_t>(ignoredParts.size());
    if (first[g].outcome == Outcome::beside) ignoredParts.insert(ignoredParts.end(), m_ignoredList.begin(), m_ignoredList.end());
  }
  ignoredFrom[count] = static_cast<std::uint32_t>(ignoredParts.size());
  // A part placed beside a neighbour has the neighbour's holder, where that
  // holds it wholly and its ray met none of the holder's faces before the
  // neighbour's (then the two lie on one side of the holder's surface).
  enum class State : std::uint8_t { open, pending, placed, outside, failed };
  std::vector<State> state(count, State::open);
  // `met`: whether to ask if the part's ray met the holder's faces.
  auto const settle = [&](std::uint32_t g, std::uint32_t h, bool met, std::int64_t& spend) {
    auto const from = ignoredParts.begin() + ignoredFrom[g], to = ignoredParts.begin() + ignoredFrom[g + 1];
    bool const placed =
        mayHold(h, g) && !(met && std::find(from, to, h) != to) && !surfacesCross(g, h, spend) && spend >= 0;
    if (placed) holder[g] = h;
    state[g] = placed ? State::placed : State::failed;
  };
  std::int64_t checking = 0;
  std::vector<std::uint32_t> chain;
  for (std::uint32_t g = 0; g < count; ++g) {
    if (state[g] != State::open) continue;
    // Follow the neighbours to a part placed or not placed by its own ray
    // (or round a loop of neighbours, which tells nothing), then place the
    // parts on the way back.
    chain.clear();
    std::uint32_t at = g;
    while (state[at] == State::open && first[at].outcome == Outcome::beside) {
      state[at] = State::pending;
      chain.push_back(at);
      at = first[at].part;
    }
    if (state[at] == State::open) {
      if (first[at].outcome == Outcome::held) {
        checking = std::max<std::int64_t>(checking, 0) + share(at);
        settle(at, first[at].part, false, checking);
      } else {
        state[at] = first[at].outcome == Outcome::outer ? State::outside : State::failed;
      }
    }
    // `at` is settled now, or pending on this chain: a loop.
    State end = state[at] == State::pending ? State::failed : state[at];
    std::uint32_t const h = holder[at];
    for (auto i = chain.rbegin(); i != chain.rend(); ++i) {
      if (end == State::placed) {
        checking = std::max<std::int64_t>(checking, 0) + share(*i);
        settle(*i, h, true, checking);
        end = state[*i];
      } else {
        state[*i] = end;
      }
    }
  }
  // The parts left unplaced by a failed neighbour, a loop of neighbours or
  // rays that told nothing: a ray that walks on through the neighbours it
  // enters, to a part it leaves.
  budget = 0;
  for (std::uint32_t g = 0; g < count; ++g) {
    if (state[g] != State::failed || first[g].outcome == Outcome::held) continue;
    budget = std::max<std::int64_t>(budget, 0) + share(g);
    Cast const found = cast(g, true, budget);
    if (found.outcome == Outcome::held) settle(g, found.part, false, budget);
  }
  return holder;
}

}  // namespace

std::vector<std::uint32_t> holdersOfParts(std::vector<Point> const& points, std::vector<ClosedPart> const& parts,
                                          double tolerance) {
  return HolderSearch(points, parts, tolerance).holders();
}

}  // namespace zol::kx::geometrykernel
