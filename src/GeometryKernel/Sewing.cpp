#include "GeometryKernel/Sewing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numbers>
#include <optional>
#include <unordered_map>

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/PointTolerance.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {

using zol::math::_3d::Point;
using Loop = std::vector<std::uint32_t>;

/// Polygons joined along the edges they share. Points within the tolerance of
/// each other, also through a chain of such points, become one vertex, and
/// the segment between two vertices one edge, whichever polygons run along
/// it; so neighbouring faces meet on the same edge without a search for
/// partners, and the work grows with the number of corners alone. A corner
/// that lies on the edge of a neighbour (a T-junction, which exporters write)
/// splits that edge, so the faces still close. Neighbouring polygons in one
/// plane become one face: the kernel then meets the polyhedron the polygons
/// describe, not the edges of their triangulation.
class PolygonJoiner {
public:
  PolygonJoiner(double tolerance, reports::ReportSite const& site)
      : m_tolerance(tolerance), m_site(site) {}

  void add(PolygonLoops const& loops);
  TopoDS_Shape shape();

private:
  struct Face {
    std::vector<Loop> loops;  // outer loop first, counter-clockwise about the normal; holes clockwise
    gp_Ax3 plane;
  };
  struct EdgeUse {
    std::uint32_t face;
    bool forward;  // runs from the lower vertex to the higher
  };
  /// The faces that run along an edge and in which direction, and the edge
  /// itself once a face asked for it (null when the kernel could not make it).
  struct EdgeRecord {
    std::vector<EdgeUse> uses;
    TopoDS_Edge edge;
    bool made = false;
  };
  /// The faces joined through edges that exactly two of them share.
  struct Group {
    std::vector<std::uint32_t> faces;
    bool closed = true;
    double volume = 0.0;  // enclosed by the faces as turned; positive when they face outwards
    Point low, high;      // the box of its corners
  };

  /// The vertices of a loop without repeats of a neighbour (the closing point included).
  Loop weld(Loop const& raw) const;
  /// The plane of a loop: its Newell normal at its centre. None for a loop
  /// whose area vanishes.
  std::optional<gp_Ax3> planeOf(Loop const& loop) const;
  /// Whether every vertex of the loops lies within the tolerance of `plane`.
  bool onPlane(std::vector<Loop> const& loops, gp_Ax3 const& plane) const;
  /// Whether the hole lies strictly inside the outer loop, both in `plane`.
  bool holeInside(Loop const& hole, Loop const& outer, gp_Ax3 const& plane) const;
  void addPolygon(std::vector<Loop> const& raw);
  void addFace(std::vector<Loop> loops, gp_Ax3 const& plane);
  void recordEdges();
  /// Splits free edges at the corners of other free edges that lie on them;
  /// false when there was nothing to split or too much to search.
  bool splitAtCorners();
  std::vector<Group> joinGroups(std::vector<bool>& turned) const;
  /// The faces of a group, neighbours in one plane made one face: each as
  /// loops and plane, facing outwards of the group as turned.
  /// `regionOf` holds a region number for every face, UINT32_MAX for none yet.
  std::vector<Face> mergedFaces(Group const& group, std::vector<bool> const& turned,
                                std::vector<std::uint32_t>& regionOf, std::uint32_t& regions) const;
  /// The loops bounding a region of faces in one plane facing `normal`: none
  /// when the region touches itself at a corner or has no single outer loop.
  std::optional<std::vector<Loop>> regionBoundary(std::vector<std::uint32_t> const& region,
                                                  std::vector<std::uint32_t> const& regionOf, std::uint32_t id,
                                                  std::vector<bool> const& turned, gp_Dir const& normal) const;
  TopoDS_Vertex const& vertex(std::uint32_t index);
  TopoDS_Edge edge(std::uint32_t from, std::uint32_t to);
  TopoDS_Face makeFace(Face const& face);
  void measure(Group& group, std::vector<bool> const& turned) const;
  /// How often the faces of `group`, turned outwards, wind round `point`:
  /// 1 inside, 0 outside.
  double windingNumber(Group const& group, std::vector<bool> const& turned, Point const& point) const;
  /// Whether `inner` lies inside `outer`, both closed and facing outwards.
  bool inside(Group const& inner, Group const& outer, std::vector<bool> const& turned) const;

  static std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
  }
  Point const& point(std::uint32_t index) const { return m_points[index]; }
  /// The number of a point; equal points (to the bit) get one number.
  std::uint32_t indexOf(Point const& point);

  double m_tolerance;
  reports::ReportSite const& m_site;
  /// Every point given, once; points within the tolerance are joined later
  /// as chains, so that no point in the middle of a chain is lost.
  std::vector<Point> m_points;
  struct PointBits {
    std::uint64_t x, y, z;
    bool operator==(PointBits const&) const = default;
  };
  struct PointBitsHash {
    std::size_t operator()(PointBits const& b) const noexcept {
      return static_cast<std::size_t>((b.x * 0x9e3779b97f4a7c15ULL) ^ (b.y * 0xc2b2ae3d27d4eb4fULL) ^
                                      (b.z * 0x165667b19e3779f9ULL));
    }
  };
  std::unordered_map<PointBits, std::uint32_t, PointBitsHash> m_pointNumbers;
  /// The polygons as given, their points numbered by the merger.
  std::vector<std::vector<Loop>> m_polygons;
  /// Each point's vertex: the first point of its chain.
  std::vector<std::uint32_t> m_vertexOf;
  /// Each vertex's tolerance: the joining's, widened to reach every point of its chain.
  std::vector<double> m_vertexTolerance;
  std::vector<Face> m_faces;
  /// The sorted corners of each face, to find a face given again.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_facesByCorners;
  bool m_reportedRepeat = false;
  std::vector<TopoDS_Vertex> m_vertices;
  std::unordered_map<std::uint64_t, EdgeRecord> m_edges;
  BRep_Builder m_builder;
};

Loop PolygonJoiner::weld(Loop const& raw) const {
  Loop loop;
  loop.reserve(raw.size());
  for (std::uint32_t const index : raw) {
    std::uint32_t const v = m_vertexOf[index];
    if (loop.empty() || loop.back() != v) loop.push_back(v);
  }
  while (loop.size() > 1 && loop.back() == loop.front()) loop.pop_back();
  return loop;
}

std::optional<gp_Ax3> PolygonJoiner::planeOf(Loop const& loop) const {
  // Taken about the first point: far from the origin the products of raw
  // coordinates would lose the digits the normal is made of.
  Point const& base = point(loop.front());
  double nx = 0.0, ny = 0.0, nz = 0.0, cx = 0.0, cy = 0.0, cz = 0.0, longest = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    Point const& pa = point(loop[i]);
    Point const& pb = point(loop[(i + 1) % loop.size()]);
    double const ax = pa.x - base.x, ay = pa.y - base.y, az = pa.z - base.z;
    double const bx = pb.x - base.x, by = pb.y - base.y, bz = pb.z - base.z;
    nx += (ay - by) * (az + bz);
    ny += (az - bz) * (ax + bx);
    nz += (ax - bx) * (ay + by);
    cx += ax, cy += ay, cz += az;
    longest = std::max(longest, std::hypot(bx - ax, by - ay, bz - az));
  }
  double const length = std::hypot(nx, ny, nz);
  // Twice the area over the longest side is the smallest width across the
  // polygon (for a triangle, twice its height): below the tolerance there is
  // no face to speak of.
  if (!(length > 2.0 * m_tolerance * longest)) return std::nullopt;
  double const n = static_cast<double>(loop.size());
  gp_Pnt const centre(base.x + cx / n, base.y + cy / n, base.z + cz / n);
  return gp_Ax3(centre, gp_Dir(nx / length, ny / length, nz / length));
}

bool PolygonJoiner::onPlane(std::vector<Loop> const& loops, gp_Ax3 const& plane) const {
  gp_Pln const surface(plane);
  for (auto const& loop : loops)
    for (std::uint32_t const index : loop) {
      Point const& p = point(index);
      if (!(surface.Distance(gp_Pnt(p.x, p.y, p.z)) <= m_tolerance)) return false;
    }
  return true;
}

bool PolygonJoiner::holeInside(Loop const& hole, Loop const& outer, gp_Ax3 const& plane) const {
  gp_Pnt const o = plane.Location();
  gp_Dir const xd = plane.XDirection(), yd = plane.YDirection();
  auto const flat = [&](std::uint32_t index) {
    Point const& p = point(index);
    gp_Vec const v(o, gp_Pnt(p.x, p.y, p.z));
    return std::pair{v.Dot(gp_Vec(xd)), v.Dot(gp_Vec(yd))};
  };
  std::vector<std::pair<double, double>> rim, inner;
  for (std::uint32_t const index : outer) rim.push_back(flat(index));
  for (std::uint32_t const index : hole) inner.push_back(flat(index));
  auto const segmentDistance = [](std::pair<double, double> p, std::pair<double, double> a,
                                  std::pair<double, double> b) {
    double const dx = b.first - a.first, dy = b.second - a.second;
    double const length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.first - a.first - t * dx, p.second - a.second - t * dy);
  };
  auto const cross = [](std::pair<double, double> a, std::pair<double, double> b, std::pair<double, double> c) {
    return (b.first - a.first) * (c.second - a.second) - (b.second - a.second) * (c.first - a.first);
  };
  std::size_t const n = rim.size();
  for (auto const& p : inner) {
    // Strictly inside: an odd number of crossings and off the rim.
    bool in = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      auto const& a = rim[i];
      auto const& b = rim[j];
      if (segmentDistance(p, a, b) <= m_tolerance) return false;
      if ((a.second > p.second) != (b.second > p.second) &&
          p.first < (b.first - a.first) * (p.second - a.second) / (b.second - a.second) + a.first)
        in = !in;
    }
    if (!in) return false;
  }
  // Every corner inside, yet an edge may still leave the rim and come back.
  for (std::size_t h = 0; h < inner.size(); ++h) {
    auto const& c = inner[h];
    auto const& d = inner[(h + 1) % inner.size()];
    for (std::size_t i = 0; i < n; ++i) {
      auto const& a = rim[i];
      auto const& b = rim[(i + 1) % n];
      if ((cross(a, b, c) > 0.0) != (cross(a, b, d) > 0.0) && (cross(c, d, a) > 0.0) != (cross(c, d, b) > 0.0))
        return false;
    }
  }
  return true;
}

/// Whether a loop passes through one vertex twice.
bool touchesItself(Loop const& loop) {
  Loop sorted = loop;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

void PolygonJoiner::add(PolygonLoops const& polygon) {
  if (polygon.empty()) return;
  auto& loops = m_polygons.emplace_back();
  loops.reserve(polygon.size());
  for (auto const& points : polygon) {
    auto& loop = loops.emplace_back();
    loop.reserve(points.size());
    for (auto const& p : points) loop.push_back(indexOf(p));
  }
}

std::uint32_t PolygonJoiner::indexOf(Point const& p) {
  auto const [found, added] = m_pointNumbers.try_emplace(
      PointBits{std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(p.y), std::bit_cast<std::uint64_t>(p.z)},
      static_cast<std::uint32_t>(m_points.size()));
  if (added) m_points.push_back(p);
  return found->second;
}

void PolygonJoiner::addPolygon(std::vector<Loop> const& raw) {
  Loop outer = weld(raw.front());
  if (outer.size() < 3 || touchesItself(outer)) {
    reports::report(m_site, texts::invalidPolygon);
    return;
  }
  auto const plane = planeOf(outer);
  if (!plane) {
    reports::report(m_site, texts::notPlanar);
    return;
  }
  std::vector<Loop> loops{outer};
  for (std::size_t l = 1; l < raw.size(); ++l) {
    Loop hole = weld(raw[l]);
    auto const holePlane = hole.size() < 3 || touchesItself(hole) ? std::nullopt : planeOf(hole);
    // A hole that is not inside its face (outside, equal to it, crossing or
    // touching its boundary) cannot make a face with it.
    if (!holePlane || !holeInside(hole, outer, *plane)) {
      reports::report(m_site, texts::invalidPolygonHole);
      continue;
    }
    // A hole must run against its face's boundary.
    if (holePlane->Direction().Dot(plane->Direction()) > 0.0) std::reverse(hole.begin(), hole.end());
    loops.push_back(std::move(hole));
  }
  if (onPlane(loops, *plane)) {
    addFace(std::move(loops), *plane);
    return;
  }
  // A loop off its plane (the side of a twisted loft) still closes the shell
  // as a fan of triangles; with holes there is no such way out.
  if (loops.size() > 1 || outer.size() == 3) {
    reports::report(m_site, texts::notPlanar);
    return;
  }
  for (std::size_t i = 1; i + 1 < outer.size(); ++i) {
    Loop triangle{outer[0], outer[i], outer[i + 1]};
    if (auto const triangleplane = planeOf(triangle)) addFace({std::move(triangle)}, *triangleplane);
  }
}

void PolygonJoiner::addFace(std::vector<Loop> loops, gp_Ax3 const& plane) {
  // The same corners again, either way round, are the same face.
  std::vector<std::uint32_t> corners;
  for (auto const& loop : loops) corners.insert(corners.end(), loop.begin(), loop.end());
  std::sort(corners.begin(), corners.end());
  std::uint64_t hash = corners.size();
  for (std::uint32_t const c : corners) hash = (hash ^ c) * 0x100000001b3ULL;
  auto& sameHash = m_facesByCorners[hash];
  for (std::uint32_t const other : sameHash) {
    std::vector<std::uint32_t> otherCorners;
    for (auto const& loop : m_faces[other].loops) otherCorners.insert(otherCorners.end(), loop.begin(), loop.end());
    std::sort(otherCorners.begin(), otherCorners.end());
    if (otherCorners != corners) continue;
    if (!m_reportedRepeat) reports::report(m_site, texts::repeatedPolygon);
    m_reportedRepeat = true;
    return;
  }
  sameHash.push_back(static_cast<std::uint32_t>(m_faces.size()));
  m_faces.push_back({std::move(loops), plane});
}

void PolygonJoiner::recordEdges() {
  m_edges.clear();
  std::size_t corners = 0;
  for (auto const& face : m_faces)
    for (auto const& loop : face.loops) corners += loop.size();
  m_edges.reserve(corners / 2 + 1);  // in a closed mesh two faces run along each edge
  for (std::uint32_t f = 0; f < m_faces.size(); ++f)
    for (auto const& loop : m_faces[f].loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
        m_edges[edgeKey(a, b)].uses.push_back({f, a < b});
      }
}

bool PolygonJoiner::splitAtCorners() {
  std::vector<std::uint64_t> free;
  for (auto const& [key, record] : m_edges)
    if (record.uses.size() == 1) free.push_back(key);
  if (free.size() < 2) return false;
  std::sort(free.begin(), free.end());  // the same splits whatever the order of the map
  auto const ends = [](std::uint64_t key) {
    return std::pair{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffU)};
  };
  // The corners of free edges, in a grid of cells about as wide as such an
  // edge is long.
  double total = 0.0;
  std::vector<std::uint32_t> corners;
  for (std::uint64_t const key : free) {
    auto const [a, b] = ends(key);
    Point const& p = point(a);
    Point const& q = point(b);
    total += std::hypot(q.x - p.x, q.y - p.y, q.z - p.z);
    corners.push_back(a);
    corners.push_back(b);
  }
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  double const cell = std::max(total / static_cast<double>(free.size()), 8.0 * m_tolerance);
  auto const cellOf = [cell](double c) { return static_cast<std::int64_t>(std::floor(c / cell)); };
  PointGrid grid;
  for (std::uint32_t const c : corners) {
    Point const& p = point(c);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    grid[{cellOf(p.x), cellOf(p.y), cellOf(p.z)}].push_back(c);
  }
  // Edges that many corners lie near (a soup of crossing triangles) would
  // make the search quadratic: past a bound of work linear in the free edges
  // the faces are left as they are.
  std::int64_t budget = 64 * static_cast<std::int64_t>(free.size() + corners.size()) + 100'000;
  // A corner as near an edge as a polygon too thin to be a face puts it (its
  // width at most twice the tolerance) lies on the edge: so a sliver left
  // out of a fan still leaves its neighbours closed.
  double const near = 2.0 * m_tolerance;
  std::unordered_map<std::uint64_t, Loop> splits;  // corners on each edge, from its lower vertex up
  for (std::uint64_t const key : free) {
    auto const [a, b] = ends(key);
    Point const& p = point(a);
    Point const& q = point(b);
    gp_Vec const along(q.x - p.x, q.y - p.y, q.z - p.z);
    double const length2 = along.SquareMagnitude();
    if (!(length2 > 0.0) || !std::isfinite(length2)) continue;
    GridCell const low{cellOf(std::min(p.x, q.x) - near), cellOf(std::min(p.y, q.y) - near),
                                    cellOf(std::min(p.z, q.z) - near)};
    GridCell const high{cellOf(std::max(p.x, q.x) + near), cellOf(std::max(p.y, q.y) + near),
                                     cellOf(std::max(p.z, q.z) + near)};
    std::vector<std::pair<double, std::uint32_t>> on;
    for (std::int64_t x = low[0]; x <= high[0]; ++x)
      for (std::int64_t y = low[1]; y <= high[1]; ++y)
        for (std::int64_t z = low[2]; z <= high[2]; ++z) {
          if (--budget < 0) return false;
          auto const found = grid.find({x, y, z});
          if (found == grid.end()) continue;
          budget -= static_cast<std::int64_t>(found->second.size());
          for (std::uint32_t const c : found->second) {
            if (c == a || c == b) continue;
            Point const& r = point(c);
            gp_Vec const to(r.x - p.x, r.y - p.y, r.z - p.z);
            double const t = to.Dot(along) / length2;
            if (!(t > 0.0 && t < 1.0)) continue;
            if ((to - along * t).Magnitude() > near) continue;
            on.emplace_back(t, c);
          }
        }
    if (on.empty()) continue;
    std::sort(on.begin(), on.end());
    Loop& split = splits[key];
    for (auto const& entry : on) split.push_back(entry.second);
  }
  if (splits.empty()) return false;
  for (auto& face : m_faces)
    for (auto& loop : face.loops) {
      Loop longer;
      for (std::size_t i = 0; i < loop.size(); ++i) {
        std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
        longer.push_back(a);
        auto const found = splits.find(edgeKey(a, b));
        if (found == splits.end()) continue;
        if (a < b) longer.insert(longer.end(), found->second.begin(), found->second.end());
        else longer.insert(longer.end(), found->second.rbegin(), found->second.rend());
      }
      loop = std::move(longer);
    }
  return true;
}

std::vector<PolygonJoiner::Group> PolygonJoiner::joinGroups(std::vector<bool>& turned) const {
  // Faces that meet along an edge run along it in opposite directions when
  // they face the same side; a face found running with its neighbour is
  // turned. Each group of faces joined through edges that exactly two faces
  // share becomes one shell.
  std::size_t const count = m_faces.size();
  constexpr std::uint32_t unset = UINT32_MAX;
  std::vector<std::uint32_t> group(count, unset);
  turned.assign(count, false);
  std::vector<Group> groups;
  for (std::uint32_t start = 0; start < count; ++start) {
    if (group[start] != unset) continue;
    auto const id = static_cast<std::uint32_t>(groups.size());
    Group& current = groups.emplace_back();
    std::deque<std::uint32_t> pending{start};
    group[start] = id;
    while (!pending.empty()) {
      std::uint32_t const f = pending.front();
      pending.pop_front();
      current.faces.push_back(f);
      for (auto const& loop : m_faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          auto const& uses = m_edges.at(edgeKey(loop[i], loop[(i + 1) % loop.size()])).uses;
          if (uses.size() != 2 || uses[0].face == uses[1].face) {
            current.closed = false;  // a free edge, or one where more than two faces meet
            continue;
          }
          EdgeUse const& mine = uses[0].face == f ? uses[0] : uses[1];
          EdgeUse const& other = uses[0].face == f ? uses[1] : uses[0];
          bool const turn = turned[f] != (mine.forward == other.forward);
          if (group[other.face] == unset) {
            group[other.face] = id;
            turned[other.face] = turn;
            pending.push_back(other.face);
          } else if (turned[other.face] != turn) {
            current.closed = false;  // no way to face one side throughout (a Moebius strip)
          }
        }
    }
  }
  return groups;
}

std::optional<std::vector<Loop>> PolygonJoiner::regionBoundary(std::vector<std::uint32_t> const& region,
                                                               std::vector<std::uint32_t> const& regionOf,
                                                               std::uint32_t id, std::vector<bool> const& turned,
                                                               gp_Dir const& normal) const {
  // The edges of the region's faces that no other face of the region runs
  // along, each in the direction the region's side gives it.
  std::unordered_map<std::uint32_t, std::uint32_t> next;
  for (std::uint32_t const f : region)
    for (auto const& loop : m_faces[f].loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        std::uint32_t a = loop[i], b = loop[(i + 1) % loop.size()];
        auto const& uses = m_edges.at(edgeKey(a, b)).uses;
        if (uses.size() == 2 && regionOf[uses[0].face] == id && regionOf[uses[1].face] == id) continue;
        if (turned[f]) std::swap(a, b);
        if (!next.emplace(a, b).second) return std::nullopt;  // the region touches itself at a
      }
  std::vector<Loop> loops;
  std::optional<std::size_t> outer;
  while (!next.empty()) {
    Loop loop;
    std::uint32_t const start = next.begin()->first;
    std::uint32_t at = start;
    do {
      auto const found = next.find(at);
      if (found == next.end()) return std::nullopt;
      loop.push_back(at);
      at = found->second;
      next.erase(found);
    } while (at != start);
    auto const plane = loop.size() < 3 ? std::nullopt : planeOf(loop);
    if (!plane) return std::nullopt;
    if (plane->Direction().Dot(normal) > 0.0) {
      if (outer) return std::nullopt;
      outer = loops.size();
    }
    loops.push_back(std::move(loop));
  }
  if (!outer) return std::nullopt;
  std::swap(loops.front(), loops[*outer]);
  return loops;
}

std::vector<PolygonJoiner::Face> PolygonJoiner::mergedFaces(Group const& group, std::vector<bool> const& turned,
                                                           std::vector<std::uint32_t>& regionOf,
                                                           std::uint32_t& regions) const {
  constexpr std::uint32_t unset = UINT32_MAX;
  std::vector<Face> merged;
  auto const facing = [&](std::uint32_t f) {
    gp_Dir d = m_faces[f].plane.Direction();
    if (turned[f]) d.Reverse();
    return d;
  };
  auto const oriented = [&](std::uint32_t f) {
    Face face = m_faces[f];
    if (turned[f]) {
      // A right-handed frame about the other side: a plane's normal is its
      // X cross Y, which a frame turned in Z alone would keep.
      face.plane = gp_Ax3(face.plane.Location(), face.plane.Direction().Reversed());
      for (auto& loop : face.loops) std::reverse(loop.begin(), loop.end());
    }
    return face;
  };
  for (std::uint32_t const seed : group.faces) {
    if (regionOf[seed] != unset) continue;
    std::uint32_t const id = regions++;
    gp_Dir const normal = facing(seed);
    std::vector<std::uint32_t> region{seed};
    regionOf[seed] = id;
    for (std::size_t k = 0; k < region.size(); ++k) {
      std::uint32_t const f = region[k];
      for (auto const& loop : m_faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          auto const& uses = m_edges.at(edgeKey(loop[i], loop[(i + 1) % loop.size()])).uses;
          if (uses.size() != 2) continue;
          std::uint32_t const other = uses[0].face == f ? uses[1].face : uses[0].face;
          if (regionOf[other] != unset || facing(other).Dot(normal) <= 0.0) continue;
          if (!onPlane(m_faces[other].loops, m_faces[seed].plane)) continue;
          regionOf[other] = id;
          region.push_back(other);
        }
    }
    std::optional<std::vector<Loop>> boundary;
    if (region.size() > 1) boundary = regionBoundary(region, regionOf, id, turned, normal);
    if (boundary) {
      gp_Ax3 axes(m_faces[seed].plane.Location(), normal);
      merged.push_back({std::move(*boundary), axes});
    } else {
      // One face, or a region the faces of which cannot be made one: each stays.
      for (std::uint32_t const f : region) merged.push_back(oriented(f));
    }
  }
  return merged;
}

TopoDS_Vertex const& PolygonJoiner::vertex(std::uint32_t index) {
  if (m_vertices.size() <= index) m_vertices.resize(m_points.size());
  TopoDS_Vertex& made = m_vertices[index];
  if (made.IsNull()) {
    Point const& p = point(index);
    m_builder.MakeVertex(made, gp_Pnt(p.x, p.y, p.z), m_vertexTolerance[index]);
  }
  return made;
}

TopoDS_Edge PolygonJoiner::edge(std::uint32_t from, std::uint32_t to) {
  // Every edge a face runs along was recorded when the face was added.
  EdgeRecord& record = m_edges.at(edgeKey(from, to));
  if (!record.made) {
    // Made once, from the lower vertex to the higher; faces use it either way.
    record.made = true;
    BRepLib_MakeEdge made(vertex(std::min(from, to)), vertex(std::max(from, to)));
    if (made.IsDone()) {
      record.edge = made.Edge();
      // Corners lie within the joining's tolerance of their faces' planes, so
      // the edges on those planes are as far from them.
      m_builder.UpdateEdge(record.edge, m_tolerance);
    }
  }
  if (record.edge.IsNull()) return {};
  return TopoDS::Edge(from < to ? record.edge : record.edge.Reversed());
}

void PolygonJoiner::measure(Group& group, std::vector<bool> const& turned) const {
  // About one corner of the group, so that far from the origin the products
  // keep their digits.
  Point const& base = point(m_faces[group.faces.front()].loops.front().front());
  group.low = group.high = base;
  double sixTimes = 0.0, twiceArea = 0.0;
  for (std::uint32_t const f : group.faces) {
    double faceSum = 0.0;
    for (auto const& loop : m_faces[f].loops) {
      Point const& a = point(loop.front());
      double nx = 0.0, ny = 0.0, nz = 0.0;
      for (std::size_t i = 0; i < loop.size(); ++i) {
        Point const& p = point(loop[i]);
        group.low = {std::min(group.low.x, p.x), std::min(group.low.y, p.y), std::min(group.low.z, p.z)};
        group.high = {std::max(group.high.x, p.x), std::max(group.high.y, p.y), std::max(group.high.z, p.z)};
        if (i == 0 || i + 1 == loop.size()) continue;
        Point const& b = p;
        Point const& c = point(loop[i + 1]);
        double const ax = a.x - base.x, ay = a.y - base.y, az = a.z - base.z;
        double const bx = b.x - base.x, by = b.y - base.y, bz = b.z - base.z;
        double const cx = c.x - base.x, cy = c.y - base.y, cz = c.z - base.z;
        faceSum += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
        double const ux = bx - ax, uy = by - ay, uz = bz - az, vx = cx - ax, vy = cy - ay, vz = cz - az;
        nx += uy * vz - uz * vy, ny += uz * vx - ux * vz, nz += ux * vy - uy * vx;
      }
      twiceArea += std::hypot(nx, ny, nz);
    }
    sixTimes += turned[f] ? -faceSum : faceSum;
  }
  group.volume = sixTimes / 6.0;
  // Faces that enclose no more than their area times the tolerance (a flat
  // mesh seen from both sides) bound nothing.
  if (std::abs(group.volume) <= 0.5 * twiceArea * m_tolerance) group.closed = false;
}

double PolygonJoiner::windingNumber(Group const& group, std::vector<bool> const& turned, Point const& p) const {
  double sum = 0.0;
  for (std::uint32_t const f : group.faces) {
    double faceSum = 0.0;
    for (auto const& loop : m_faces[f].loops) {
      Point const& a = point(loop.front());
      gp_Vec const va(a.x - p.x, a.y - p.y, a.z - p.z);
      for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
        Point const& b = point(loop[i]);
        Point const& c = point(loop[i + 1]);
        gp_Vec const vb(b.x - p.x, b.y - p.y, b.z - p.z), vc(c.x - p.x, c.y - p.y, c.z - p.z);
        double const la = va.Magnitude(), lb = vb.Magnitude(), lc = vc.Magnitude();
        double const numerator = va.Dot(vb.Crossed(vc));
        double const denominator = la * lb * lc + va.Dot(vb) * lc + va.Dot(vc) * lb + vb.Dot(vc) * la;
        faceSum += 2.0 * std::atan2(numerator, denominator);
      }
    }
    sum += turned[f] ? -faceSum : faceSum;
  }
  double const winding = sum / (4.0 * std::numbers::pi);
  return group.volume < 0.0 ? -winding : winding;
}

bool PolygonJoiner::inside(Group const& inner, Group const& outer, std::vector<bool> const& turned) const {
  if (!(outer.low.x <= inner.low.x && outer.low.y <= inner.low.y && outer.low.z <= inner.low.z &&
        inner.high.x <= outer.high.x && inner.high.y <= outer.high.y && inner.high.z <= outer.high.z))
    return false;
  // A corner of the inner group that lies on the outer's faces tells
  // nothing; the next one does.
  std::size_t tried = 0;
  for (std::uint32_t const f : inner.faces)
    for (std::uint32_t const c : m_faces[f].loops.front()) {
      double const winding = windingNumber(outer, turned, point(c));
      if (std::abs(winding - 1.0) < 0.25) return true;
      if (std::abs(winding) < 0.25) return false;
      if (++tried == 8) return false;
    }
  return false;
}

TopoDS_Face PolygonJoiner::makeFace(Face const& face) {
  TopoDS_Face made;
  m_builder.MakeFace(made, new Geom_Plane(face.plane), m_tolerance);
  for (auto const& loop : face.loops) {
    TopoDS_Wire wire;
    m_builder.MakeWire(wire);
    for (std::size_t i = 0; i < loop.size(); ++i) {
      TopoDS_Edge const e = edge(loop[i], loop[(i + 1) % loop.size()]);
      if (e.IsNull()) return {};
      m_builder.Add(wire, e);
    }
    wire.Closed(true);
    m_builder.Add(made, wire);
  }
  return made;
}

TopoDS_Shape PolygonJoiner::shape() {
  // Points of one chain are one vertex, placed at the chain's first point
  // with a tolerance that reaches the others.
  m_pointNumbers = {};
  m_vertexOf = pointChains(m_points, m_tolerance);
  m_vertexTolerance.assign(m_vertexOf.size(), m_tolerance);
  for (std::uint32_t i = 0; i < m_vertexOf.size(); ++i) {
    std::uint32_t const v = m_vertexOf[i];
    if (v == i) continue;
    Point const& p = point(i);
    Point const& q = point(v);
    m_vertexTolerance[v] = std::max(m_vertexTolerance[v], m_tolerance + std::hypot(p.x - q.x, p.y - q.y, p.z - q.z));
  }
  m_faces.reserve(m_polygons.size());
  m_facesByCorners.reserve(m_polygons.size());
  for (auto const& polygon : m_polygons) addPolygon(polygon);
  m_polygons = {};
  m_facesByCorners = {};
  recordEdges();
  if (splitAtCorners()) recordEdges();

  std::vector<bool> turned;
  std::vector<Group> groups = joinGroups(turned);
  for (auto& g : groups)
    if (g.closed) measure(g, turned);

  // A closed group inside another is a void of it; one inside a void is a
  // solid of its own again. Larger groups are looked at first, so the
  // smallest group that holds a group is the last one found.
  std::vector<std::uint32_t> closed;
  for (std::uint32_t g = 0; g < groups.size(); ++g)
    if (groups[g].closed) closed.push_back(g);
  std::stable_sort(closed.begin(), closed.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::abs(groups[a].volume) > std::abs(groups[b].volume);
  });
  constexpr std::uint32_t none = UINT32_MAX;
  std::vector<std::uint32_t> parent(groups.size(), none);
  std::vector<std::uint32_t> depth(groups.size(), 0);
  for (std::size_t i = 0; i < closed.size(); ++i)
    for (std::size_t j = i; j-- > 0;)
      if (inside(groups[closed[i]], groups[closed[j]], turned)) {
        parent[closed[i]] = closed[j];
        depth[closed[i]] = depth[closed[j]] + 1;
        break;
      }

  std::vector<TopoDS_Shell> shells(groups.size());
  std::vector<bool> usable(groups.size(), true);
  std::vector<std::uint32_t> regionOf(m_faces.size(), UINT32_MAX);
  std::uint32_t regions = 0;
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    m_builder.MakeShell(shells[g]);
    for (auto const& face : mergedFaces(groups[g], turned, regionOf, regions)) {
      TopoDS_Face const made = makeFace(face);
      if (made.IsNull()) {
        reports::report(m_site, texts::invalidPolygon);
        groups[g].closed = false;
        continue;
      }
      m_builder.Add(shells[g], made);
    }
    usable[g] = TopoDS_Iterator(shells[g]).More();
    shells[g].Closed(groups[g].closed);
    // Outwards when the faces enclose a positive volume: the divergence
    // theorem over the polygons themselves, linear in their corners, where
    // the kernel's own orientation would classify a point against every face.
    if (groups[g].closed && groups[g].volume < 0.0) shells[g].Reverse();
  }
  auto const isVoid = [&](std::uint32_t g) {
    return depth[g] % 2 == 1 && groups[parent[g]].closed && usable[parent[g]];
  };
  std::vector<TopoDS_Solid> solids(groups.size());
  std::vector<TopoDS_Shape> shapes;
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    if (!usable[g] || isVoid(g)) continue;
    if (!groups[g].closed) {
      shapes.push_back(shells[g]);
      continue;
    }
    m_builder.MakeSolid(solids[g]);
    m_builder.Add(solids[g], shells[g]);
    shapes.push_back(solids[g]);
  }
  // Voids face into the solid that holds them.
  for (std::uint32_t g = 0; g < groups.size(); ++g)
    if (usable[g] && isVoid(g)) m_builder.Add(solids[parent[g]], shells[g].Reversed());
  if (shapes.size() == 1) return shapes.front();
  if (shapes.empty()) return {};
  TopoDS_Compound compound;
  m_builder.MakeCompound(compound);
  for (auto const& shape : shapes) m_builder.Add(compound, shape);
  return compound;
}

}  // namespace

TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons, reports::ReportSite const& site) {
  PolygonJoiner joiner(zol::math::Epsilon::current().distance(), site);
  for (auto const& polygon : polygons) joiner.add(polygon);
  return joiner.shape();
}

std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces) {
  BRepBuilderAPI_Sewing sewing(zol::math::Epsilon::current().distance(), true, true, true, false);
  for (auto const& face : faces) sewing.Add(face);
  sewing.Perform();
  TopoDS_Shape const sewed = sewing.SewedShape();
  if (sewed.IsNull()) return {};
  ShapeFix_Shape fix(sewed);
  fix.SetMaxTolerance(zol::math::Epsilon::current().point());
  fix.Perform();
  TopoDS_Shape const healed = fix.Shape();
  if (healed.IsNull()) return {};
  if (healed.ShapeType() == TopAbs_SHELL) {
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(healed));
    if (solid.IsDone()) return {solid.Solid()};
  }
  return {healed};
}

}  // namespace zol::kx::geometrykernel
