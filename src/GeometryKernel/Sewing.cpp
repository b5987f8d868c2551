#include "GeometryKernel/Sewing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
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
#include <gp.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Holders.h"
#include "GeometryKernel/PlanarLoops.h"
#include "GeometryKernel/PointTolerance.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {

using zol::math::_3d::Point;
using Loop = std::vector<std::uint32_t>;
using planar::cellsAlong;
using planar::Flat;
using planar::PlaneCoordinates;
using planar::segmentDistance;
using planar::Side;
using planar::sideOfLoop;
constexpr std::uint32_t none = UINT32_MAX;

double cross(Flat const& a, Flat const& b, Flat const& c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

double distance(Point const& a, Point const& b) { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

/// The distance from `p` to the segment from `a` to `b`, in space.
double segmentDistance(Point const& p, Point const& a, Point const& b) {
  gp_Vec const along(b.x - a.x, b.y - a.y, b.z - a.z), to(p.x - a.x, p.y - a.y, p.z - a.z);
  double const length2 = along.SquareMagnitude();
  double const t = length2 > 0.0 ? std::clamp(to.Dot(along) / length2, 0.0, 1.0) : 0.0;
  return (to - along * t).Magnitude();
}

/// Whether a counter-clockwise loop turns left or runs straight on at every
/// corner, within `tolerance` of the line through its neighbours.
bool convex(std::vector<Flat> const& loop, double tolerance) {
  std::size_t const n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    Flat const& a = loop[(i + n - 1) % n];
    Flat const& b = loop[i];
    Flat const& c = loop[(i + 1) % n];
    // Twice the area of the corner's triangle over its base: how far the
    // corner lies right of the line from its neighbour to its neighbour.
    double const base = std::hypot(c[0] - a[0], c[1] - a[1]);
    if (cross(a, b, c) < -tolerance * base) return false;
  }
  return true;
}

/// Whether two segments of the loops that are not neighbours along one loop
/// meet (cross, touch or overlap). Segments are found through a grid of cells
/// about as wide as a segment is long; past a bound of work linear in the
/// segments the answer is yes, so that a caller keeps what it had.
bool loopsMeet(std::vector<std::vector<Flat>> const& loops) {
  struct Segment {
    Flat a, b;
    std::uint32_t loop, index;
  };
  std::vector<Segment> segments;
  double total = 0.0;
  for (std::uint32_t l = 0; l < loops.size(); ++l)
    for (std::uint32_t i = 0; i < loops[l].size(); ++i) {
      Flat const& a = loops[l][i];
      Flat const& b = loops[l][(i + 1) % loops[l].size()];
      segments.push_back({a, b, l, i});
      total += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
  if (segments.size() < 4) return false;
  double const cell = total / static_cast<double>(segments.size());
  if (!(cell > 0.0) || !std::isfinite(cell)) return true;
  auto const neighbours = [&](Segment const& s, Segment const& t) {
    if (s.loop != t.loop) return false;
    auto const n = static_cast<std::uint32_t>(loops[s.loop].size());
    return s.index == t.index || (s.index + 1) % n == t.index || (t.index + 1) % n == s.index;
  };
  auto const meet = [](Segment const& s, Segment const& t) {
    for (std::size_t k = 0; k < 2; ++k)
      if (std::max(s.a[k], s.b[k]) < std::min(t.a[k], t.b[k]) || std::max(t.a[k], t.b[k]) < std::min(s.a[k], s.b[k]))
        return false;
    double const o1 = cross(s.a, s.b, t.a), o2 = cross(s.a, s.b, t.b);
    double const o3 = cross(t.a, t.b, s.a), o4 = cross(t.a, t.b, s.b);
    auto const straddle = [](double p, double q) { return p == 0.0 || q == 0.0 || (p > 0.0) != (q > 0.0); };
    return straddle(o1, o2) && straddle(o3, o4);
  };
  PointGrid grid;
  // A jagged outline (a polygon whose corners alternate in and out) crowds
  // a few dozen segments about each one: the bound leaves room for that.
  std::int64_t budget = 256 * static_cast<std::int64_t>(segments.size()) + 10'000;
  std::vector<GridCell> cells;
  for (std::uint32_t s = 0; s < segments.size(); ++s) {
    cells.clear();
    cellsAlong<2>(segments[s].a, segments[s].b, cell, 0.0, [&](GridCell const& c) {
      cells.push_back(c);
      return --budget >= 0;
    });
    if (budget < 0) return true;
    for (GridCell const& c : cells) {
      auto& inCell = grid[c];
      for (std::uint32_t const t : inCell) {
        if (--budget < 0) return true;
        if (!neighbours(segments[s], segments[t]) && meet(segments[s], segments[t])) return true;
      }
      inCell.push_back(s);
    }
  }
  return false;
}

/// Polygons joined along the edges they share. Points within the tolerance of
/// each other, also through a chain of such points, become one vertex, and
/// the segment between two vertices one edge, whichever polygons run along
/// it; so neighbouring faces meet on the same edge without a search for
/// partners, and the work grows with the number of corners alone. A corner
/// that lies on the edge of a neighbour (a T-junction, which exporters write)
/// splits that edge, so the faces still close. About each edge the faces are
/// taken in the order they turn about it, and the sides of the faces that
/// look into one region of space are its surface: each region enclosed is a
/// part, whatever the winding of the faces (closed parts that share an edge
/// or a face, open faces running along a part's edges).
/// Neighbouring polygons in one plane become one face, and a corner where its
/// outline runs straight on between the same two faces is dropped: the kernel
/// then meets the polyhedron the polygons describe, not the edges of their
/// triangulation.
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
    std::uint32_t given = 1;  // how often its corners were given, either way round
    std::vector<std::uint32_t> members;  // of a merged face: the faces it was merged from
  };
  struct EdgeUse {
    std::uint32_t face;
    bool forward;                  // runs from the lower vertex to the higher
    std::uint32_t partner = none;  // the face across the edge, none where no face closes against this one
  };
  /// The faces that run along an edge and in which direction, and the edge
  /// itself once a face asked for it (null when the kernel could not make it).
  struct EdgeRecord {
    std::vector<EdgeUse> uses;
    TopoDS_Edge edge;
    bool made = false;
  };
  /// The faces joined through the edges they are paired across.
  struct Group {
    std::vector<std::uint32_t> faces;
    bool closed = true;
    double volume = 0.0;  // enclosed by the faces as turned; positive when they face outwards
    bool givenOutwards = true;  // whether most of its area was given facing outwards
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
  /// Records which faces run along each edge and in which direction.
  void recordEdges();
  /// Faces joined through the edges exactly two of them run along (`of`:
  /// each face's patch), and for the faces of a patch that closes and
  /// encloses a volume the side of the face its material lies on: +1 along
  /// its normal as given, -1 against it, 0 where not known.
  struct Patches {
    std::vector<std::uint32_t> of;
    std::vector<std::int8_t> materialAlong;
  };
  Patches patches() const;
  /// Six times the volume face `f` as given spans with `base`, and twice its area.
  double moments(std::uint32_t f, Point const& base, double& twiceArea) const;
  /// Sorts the faces along an edge that more than two faces run along in the
  /// order they turn about it; faces at one angle each on the side of the
  /// material it bounds (`known`, worked out at the first such run).
  void orderAboutEdge(std::uint64_t key, std::vector<EdgeUse>& uses, std::optional<Patches>& known) const;
  /// Pairs each face with its neighbours about its edges across the regions
  /// of space they bound, whatever the winding of the faces: the surfaces
  /// that enclose a volume become the parts, a face bounding parts on both
  /// sides is a face of each (a copy added for the second), and the faces
  /// that bound nothing are paired where two of them alone meet. A face
  /// given more often than the parts it bounds need is reported as repeated.
  void pairFaces();
  /// The face across the edge from `a` to `b` of face `f`; none when no face is.
  std::uint32_t across(std::uint32_t f, std::uint32_t a, std::uint32_t b) const;
  /// Joins polygons too thin to be faces (the slivers a fan leaves near its
  /// corner) to the face along whose otherwise free edge they lie, in its
  /// plane; reports and leaves out the rest. False when none was joined.
  bool joinSlivers();
  /// Splits free edges at the corners of other free edges that lie on them;
  /// false when there was nothing to split.
  bool splitAtCorners();
  /// The groups, measured, with the way each face is turned to face as its group.
  std::vector<Group> joinGroups(std::vector<bool>& turned) const;
  /// For each closed group, the smallest closed group that holds it wholly,
  /// its surface crossing none of the holder's; none for the others.
  std::vector<std::uint32_t> holders(std::vector<Group> const& groups, std::vector<bool> const& turned) const;
  /// The faces of a group, neighbours in one plane made one face: each as
  /// loops and plane, facing outwards of the group as turned.
  /// `regionOf` holds a region number for every face, none for none yet.
  std::vector<Face> mergedFaces(Group const& group, std::vector<bool> const& turned,
                                std::vector<std::uint32_t>& regionOf, std::uint32_t& regions) const;
  /// The loops bounding a region of faces in one plane facing `normal`: none
  /// when the region touches itself at a corner, has no single outer loop or
  /// its outline meets itself.
  std::optional<std::vector<Loop>> regionBoundary(std::vector<std::uint32_t> const& region,
                                                  std::vector<std::uint32_t> const& regionOf, std::uint32_t id,
                                                  std::vector<bool> const& turned, gp_Dir const& normal) const;
  /// The corners at which the faces' outlines run straight on between the
  /// same two faces, to be dropped from both of them.
  std::vector<bool> straightCorners(std::vector<std::vector<Face>> const& faces) const;
  /// Gives back their polygons to merged faces whose outline keeps more
  /// corners than the kernel's mesher takes at once where it turns both ways
  /// or has holes; true when any did.
  bool keepLargeBentRegions(std::vector<std::vector<Face>>& faces, std::vector<bool> const& dropped,
                            std::vector<bool> const& turned) const;
  static void dropCorners(std::vector<std::vector<Face>>& faces, std::vector<bool> const& dropped);
  /// Face `f` turned as `turned` says.
  Face oriented(std::uint32_t f, std::vector<bool> const& turned) const;
  /// Widens the tolerance of each vertex and edge to reach the planes of the
  /// faces they bound.
  void reachPlanes(std::vector<std::vector<Face>> const& faces);
  TopoDS_Vertex const& vertex(std::uint32_t index);
  TopoDS_Edge edge(std::uint32_t from, std::uint32_t to);
  TopoDS_Face makeFace(Face const& face);
  void measure(Group& group, std::vector<bool> const& turned) const;

  static std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
  }
  static std::pair<std::uint32_t, std::uint32_t> ends(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffU)};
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
  /// Each vertex's tolerance: the joining's, widened to reach every point of
  /// its chain and the planes of its faces.
  std::vector<double> m_vertexTolerance;
  /// Each vertex's largest distance from the plane of a face it bounds.
  std::vector<double> m_planeDistance;
  std::vector<Face> m_faces;
  /// Polygons too thin to be faces, waiting to be joined to a neighbour.
  std::vector<Loop> m_slivers;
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
  PlaneCoordinates const flat(plane);
  std::vector<Flat> rim, inner;
  for (std::uint32_t const index : outer) rim.push_back(flat(point(index)));
  for (std::uint32_t const index : hole) inner.push_back(flat(point(index)));
  std::size_t const n = rim.size();
  // Strictly inside: every corner inside and off the rim.
  for (auto const& p : inner)
    if (sideOfLoop(p, n, [&](std::size_t i) { return rim[i]; }, m_tolerance) != Side::inside) return false;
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
    // Too thin to be a face: it may still fill the gap it leaves between
    // its neighbours (a fan's slivers near its corner), once they are known.
    if (raw.size() == 1) m_slivers.push_back(std::move(outer));
    else reports::report(m_site, texts::notPlanar);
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
  // The same corners again, either way round, are the same face: the face
  // two closed parts share, each giving it as its own, or a repeat. Which
  // way round it was given tells nothing where faces are wound both ways,
  // so it is kept once; the regions it bounds tell later whether it is a
  // face of two parts.
  std::vector<std::uint32_t> corners;
  for (auto const& loop : loops) corners.insert(corners.end(), loop.begin(), loop.end());
  std::sort(corners.begin(), corners.end());
  std::uint64_t hash = corners.size();
  for (std::uint32_t const c : corners) hash = (hash ^ c) * 0x100000001b3ULL;
  auto& sameHash = m_facesByCorners[hash];
  std::vector<std::uint32_t> otherCorners;
  for (std::uint32_t const other : sameHash) {
    otherCorners.clear();
    for (auto const& loop : m_faces[other].loops) otherCorners.insert(otherCorners.end(), loop.begin(), loop.end());
    std::sort(otherCorners.begin(), otherCorners.end());
    if (otherCorners != corners) continue;
    ++m_faces[other].given;
    return;
  }
  sameHash.push_back(static_cast<std::uint32_t>(m_faces.size()));
  m_faces.push_back({std::move(loops), plane, 1, {}});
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

double PolygonJoiner::moments(std::uint32_t f, Point const& base, double& twiceArea) const {
  double sixTimes = 0.0;
  gp_Vec vectorArea;  // twice the face's vector area: holes run against the outer loop
  for (auto const& loop : m_faces[f].loops) {
    Point const& a = point(loop.front());
    double const ax = a.x - base.x, ay = a.y - base.y, az = a.z - base.z;
    for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
      Point const& b = point(loop[i]);
      Point const& c = point(loop[i + 1]);
      double const bx = b.x - base.x, by = b.y - base.y, bz = b.z - base.z;
      double const cx = c.x - base.x, cy = c.y - base.y, cz = c.z - base.z;
      sixTimes += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
      double const ux = bx - ax, uy = by - ay, uz = bz - az, vx = cx - ax, vy = cy - ay, vz = cz - az;
      vectorArea += gp_Vec(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
    }
  }
  twiceArea = vectorArea.Magnitude();
  return sixTimes;
}

PolygonJoiner::Patches PolygonJoiner::patches() const {
  // Faces joined through the edges exactly two of them run along, each
  // turned to face as the first of its patch.
  std::size_t const count = m_faces.size();
  Patches result;
  result.of.assign(count, none);
  std::vector<bool> turned(count, false);
  std::vector<bool> open;
  std::vector<std::uint32_t> pending;
  for (std::uint32_t start = 0; start < count; ++start) {
    if (result.of[start] != none) continue;
    auto const id = static_cast<std::uint32_t>(open.size());
    open.push_back(false);
    result.of[start] = id;
    pending.assign({start});
    while (!pending.empty()) {
      std::uint32_t const f = pending.back();
      pending.pop_back();
      for (auto const& loop : m_faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
          auto const& uses = m_edges.at(edgeKey(a, b)).uses;
          if (uses.size() != 2) continue;
          EdgeUse const& other = uses[0].face == f ? uses[1] : uses[0];
          bool const turn = turned[f] != ((a < b) == other.forward);
          if (result.of[other.face] == none) {
            result.of[other.face] = id;
            turned[other.face] = turn;
            pending.push_back(other.face);
          } else if (turned[other.face] != turn) {
            open[id] = true;  // no way to face one side throughout
          }
        }
    }
  }
  // A patch is closed where each of its edges has two of its faces: its
  // volume then tells which side of its faces its material lies on.
  std::vector<std::uint32_t> here;
  for (auto const& [key, record] : m_edges) {
    if (record.uses.size() == 2) continue;
    here.clear();
    for (EdgeUse const& use : record.uses) here.push_back(result.of[use.face]);
    std::sort(here.begin(), here.end());
    for (std::size_t i = 0; i < here.size();) {
      std::size_t j = i;
      while (j < here.size() && here[j] == here[i]) ++j;
      if ((j - i) % 2 != 0) open[here[i]] = true;
      i = j;
    }
  }
  std::vector<double> sixTimes(open.size(), 0.0), twiceArea(open.size(), 0.0);
  std::vector<std::uint32_t> first(open.size(), none);
  for (std::uint32_t f = 0; f < count; ++f) {
    std::uint32_t const p = result.of[f];
    if (open[p]) continue;
    if (first[p] == none) first[p] = f;
    double area = 0.0;
    double const six = moments(f, point(m_faces[first[p]].loops.front().front()), area);
    sixTimes[p] += turned[f] ? -six : six;
    twiceArea[p] += area;
  }
  result.materialAlong.assign(count, 0);
  for (std::uint32_t f = 0; f < count; ++f) {
    std::uint32_t const p = result.of[f];
    if (open[p] || !(std::abs(sixTimes[p]) > 3.0 * twiceArea[p] * m_tolerance)) continue;
    // Outwards where the patch as turned encloses a positive volume; the
    // material lies behind the outward side.
    bool const outwardAsGiven = (sixTimes[p] > 0.0) != turned[f];
    result.materialAlong[f] = outwardAsGiven ? -1 : 1;
  }
  return result;
}

void PolygonJoiner::orderAboutEdge(std::uint64_t key, std::vector<EdgeUse>& uses,
                                   std::optional<Patches>& known) const {
  if (uses.size() < 3) return;  // two faces bound the two wedges between them whichever comes first
  auto const [low, high] = ends(key);
  Point const& p = point(low);
  Point const& q = point(high);
  gp_Vec const along(q.x - p.x, q.y - p.y, q.z - p.z);
  if (!(along.SquareMagnitude() > 0.0)) return;
  gp_Dir const d(along);
  gp_Dir const e1 = std::abs(d.X()) < 0.9 ? d.Crossed(gp::DX()) : d.Crossed(gp::DY());
  gp_Dir const e2 = d.Crossed(e1);
  struct Around {
    double angle;
    EdgeUse use;
  };
  std::vector<Around> around;
  around.reserve(uses.size());
  for (EdgeUse const& use : uses) {
    gp_Vec const normal(m_faces[use.face].plane.Direction());
    // Into the face from the edge: the same whichever way the face was wound.
    gp_Vec const into = normal.Crossed(use.forward ? gp_Vec(d) : -gp_Vec(d));
    around.push_back({std::atan2(into.Dot(gp_Vec(e2)), into.Dot(gp_Vec(e1))), use});
  }
  std::sort(around.begin(), around.end(), [](Around const& a, Around const& b) {
    return a.angle != b.angle ? a.angle < b.angle : a.use.face < b.use.face;
  });
  // Runs of faces at one angle, starting after the widest gap so that none
  // straddles the half turn.
  std::size_t const n = around.size();
  std::size_t widest = 0;
  double gap = -1.0;
  for (std::size_t i = 0; i < n; ++i) {
    double const g = i + 1 < n ? around[i + 1].angle - around[i].angle
                               : around[0].angle + 2.0 * std::numbers::pi - around[i].angle;
    if (g > gap) gap = g, widest = (i + 1) % n;
  }
  std::rotate(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(widest), around.end());
  constexpr double sameAngle = 1e-9;
  for (std::size_t first = 0; first < n;) {
    // Turned from the run's first face: a run at the half turn has angles
    // on both sides of it.
    auto const turn = [&](std::size_t i) {
      double const a = around[i].angle - around[first].angle;
      return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
    };
    std::size_t last = first + 1;
    while (last < n && turn(last) <= sameAngle) ++last;
    if (last - first > 1) {
      // Faces at one angle lie in one plane, one over another: each must
      // bound the side its material lies on, or a closed part would take a
      // neighbour's face there and not its own. A face of a closed patch
      // knows that side; the others keep one order along the plane's
      // normal at every edge (by patch), so each patch keeps its side all
      // round, whichever side that is.
      if (!known) known = patches();
      // The side the angle grows into, along the plane's normal taken one
      // way for every edge (against a fixed slanted direction).
      EdgeUse const& lead = around[first].use;
      gp_Vec const normal(m_faces[lead.face].plane.Direction());
      gp_Vec const growing = lead.forward ? normal : -normal;
      bool const upwards = (normal.Dot(gp_Vec(0.3717, 0.5571, 0.7426)) > 0.0) == (growing.Dot(normal) > 0.0);
      auto const rank = [&](EdgeUse const& use) {
        int const material = known->materialAlong[use.face];
        // -1: its material lies before the run, +1: after it, 0: not known.
        return material == 0 ? 0 : (material > 0) == use.forward ? 1 : -1;
      };
      std::sort(around.begin() + static_cast<std::ptrdiff_t>(first), around.begin() + static_cast<std::ptrdiff_t>(last),
                [&](Around const& a, Around const& b) {
                  int const ra = rank(a.use), rb = rank(b.use);
                  if (ra != rb) return ra < rb;
                  auto const ka = std::make_pair(known->of[a.use.face], a.use.face);
                  auto const kb = std::make_pair(known->of[b.use.face], b.use.face);
                  return upwards ? ka < kb : kb < ka;
                });
    }
    first = last;
  }
  for (std::size_t i = 0; i < n; ++i) uses[i] = around[i].use;
}

void PolygonJoiner::pairFaces() {
  // Each face has two sides: side 2f looks along its normal as given, side
  // 2f + 1 against it. About an edge the faces in the order they turn bound
  // wedges, and the two sides facing into one wedge look into one region of
  // space: joined through every wedge, the sides that look into one region
  // are the surface bounding it, whatever the winding of the faces. A
  // surface that encloses a volume (its faces facing away from the region
  // it looks into, positive) bounds a part; the rest (the outsides of parts,
  // open faces) bound nothing.
  std::size_t const count = m_faces.size();
  std::optional<Patches> known;
  for (auto& [key, record] : m_edges) orderAboutEdge(key, record.uses, known);
  // The side of a use facing the wedge the angle grows into, and the other.
  auto const after = [](EdgeUse const& use) { return 2 * use.face + (use.forward ? 0U : 1U); };
  auto const before = [](EdgeUse const& use) { return 2 * use.face + (use.forward ? 1U : 0U); };
  std::vector<std::uint32_t> parent(2 * count);
  for (std::uint32_t s = 0; s < parent.size(); ++s) parent[s] = s;
  auto const root = [&](std::uint32_t s) {
    while (parent[s] != s) s = parent[s] = parent[parent[s]];
    return s;
  };
  for (auto const& [key, record] : m_edges) {
    auto const& uses = record.uses;
    for (std::size_t i = 0; i < uses.size(); ++i) {
      std::uint32_t const a = root(after(uses[i])), b = root(before(uses[(i + 1) % uses.size()]));
      if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
  }
  // Each surface measured about a corner of its own, so that far from the
  // origin the products keep their digits.
  std::vector<double> sixTimes(2 * count, 0.0), twiceArea(2 * count, 0.0);
  std::vector<std::uint32_t> baseFace(2 * count, none);
  for (std::uint32_t f = 0; f < count; ++f)
    for (std::uint32_t const side : {2 * f, 2 * f + 1}) {
      std::uint32_t const r = root(side);
      if (baseFace[r] == none) baseFace[r] = f;
      double area = 0.0;
      double const six = moments(f, point(m_faces[baseFace[r]].loops.front().front()), area);
      // A side looking along the normal faces away from its region against it.
      sixTimes[r] += side % 2 == 0 ? -six : six;
      twiceArea[r] += area;
    }
  auto const encloses = [&](std::uint32_t r) { return sixTimes[r] > 3.0 * twiceArea[r] * m_tolerance; };
  // A region is a part where one of its faces is its own: given for it, as
  // the only region it encloses or by both regions that share it. Space that
  // parts enclose between them (a cell left out of a grid of boxes) has none.
  std::vector<bool> own(2 * count, false);
  for (std::uint32_t f = 0; f < count; ++f)
    for (std::uint32_t const side : {2 * f, 2 * f + 1}) {
      std::uint32_t const r = root(side), other = root(side ^ 1U);
      if (r != other && (!encloses(other) || m_faces[f].given > 1)) own[r] = true;
    }
  auto const bounds = [&](std::uint32_t side) {
    std::uint32_t const r = root(side);
    // A face whose two sides look into one region bounds nothing of it.
    return root(side ^ 1U) != r && encloses(r) && own[r];
  };
  // The face on each side that bounds a part: a face bounding parts on both
  // sides (the face two parts share) is each's, a copy for the second.
  std::vector<std::uint32_t> faceOf(2 * count, none);
  std::size_t copies = 0;
  for (std::uint32_t f = 0; f < count; ++f) {
    bool const along = bounds(2 * f), against = bounds(2 * f + 1);
    if (along) faceOf[2 * f] = f;
    if (against) faceOf[2 * f + 1] = along ? static_cast<std::uint32_t>(count + copies++) : f;
    // Given more often than the parts it bounds need: the rest are repeats.
    if (m_faces[f].given > (along && against ? 2U : 1U) && !m_reportedRepeat) {
      reports::report(m_site, texts::repeatedPolygon);
      m_reportedRepeat = true;
    }
  }
  m_faces.reserve(count + copies);
  for (std::uint32_t f = 0; f < count; ++f)
    if (faceOf[2 * f + 1] >= count && faceOf[2 * f + 1] != none) m_faces.push_back(m_faces[f]);
  auto const kept = [&](std::uint32_t f) { return faceOf[2 * f] != none || faceOf[2 * f + 1] != none; };
  std::vector<std::size_t> ring, copyAt;
  for (auto& [key, record] : m_edges) {
    auto& uses = record.uses;
    // The places of the faces bounding parts, in their order about the edge
    // (faces that bound nothing between two of them leave the wedges on
    // either side one region), and of their copies.
    std::size_t const given = uses.size();
    std::uint32_t loose = 0;
    ring.clear();
    copyAt.clear();
    for (std::size_t i = 0; i < given; ++i) {
      std::uint32_t const f = uses[i].face;
      if (!kept(f)) {
        ++loose;
        continue;
      }
      ring.push_back(i);
      copyAt.push_back(SIZE_MAX);
      if (faceOf[2 * f] != none && faceOf[2 * f + 1] != none) {
        copyAt.back() = uses.size();
        uses.push_back({faceOf[2 * f + 1], uses[i].forward});
      }
    }
    // The place of the face bounding side `side` of the face at ring[j].
    auto const placeOf = [&](std::size_t j, std::uint32_t side) {
      if (faceOf[side] == none) return SIZE_MAX;
      return faceOf[side] == uses[ring[j]].face ? ring[j] : copyAt[j];
    };
    for (std::size_t j = 0; ring.size() > 1 && j < ring.size(); ++j) {
      std::size_t const k = (j + 1) % ring.size();
      std::size_t const a = placeOf(j, after(uses[ring[j]])), b = placeOf(k, before(uses[ring[k]]));
      if (a == SIZE_MAX || b == SIZE_MAX) continue;
      uses[a].partner = uses[b].face;
      uses[b].partner = uses[a].face;
    }
    // Faces that bound nothing are neighbours where two of them alone run
    // along an edge: they make the open shells.
    if (loose != 2) continue;
    std::size_t first = SIZE_MAX;
    for (std::size_t i = 0; i < given; ++i) {
      if (kept(uses[i].face)) continue;
      if (first == SIZE_MAX) {
        first = i;
      } else {
        uses[first].partner = uses[i].face;
        uses[i].partner = uses[first].face;
      }
    }
  }
}

std::uint32_t PolygonJoiner::across(std::uint32_t f, std::uint32_t a, std::uint32_t b) const {
  auto const& uses = m_edges.at(edgeKey(a, b)).uses;
  for (EdgeUse const& use : uses)
    if (use.face == f && use.forward == (a < b)) return use.partner;
  return none;
}

bool PolygonJoiner::joinSlivers() {
  if (m_slivers.empty()) return false;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> slivers;  // by the edges they run along
  for (std::uint32_t s = 0; s < m_slivers.size(); ++s) {
    Loop const& loop = m_slivers[s];
    for (std::size_t i = 0; i < loop.size(); ++i) slivers[edgeKey(loop[i], loop[(i + 1) % loop.size()])].push_back(s);
  }
  // A free edge of a face that a sliver runs along: the face may take it.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> pending;
  for (auto const& [key, list] : slivers) {
    auto const found = m_edges.find(key);
    if (found != m_edges.end() && found->second.uses.size() == 1) pending.emplace_back(key, found->second.uses[0].face);
  }
  std::sort(pending.begin(), pending.end());  // the same joins whatever the order of the maps
  std::vector<bool> joined(m_slivers.size(), false);
  bool any = false;
  for (std::size_t next = 0; next < pending.size(); ++next) {
    auto const [key, f] = pending[next];
    for (std::uint32_t const s : slivers[key]) {
      if (joined[s]) continue;
      Loop const& sliver = m_slivers[s];
      // The face's loop and the position of the edge in it.
      Face& face = m_faces[f];
      Loop* loop = nullptr;
      std::size_t at = 0;
      for (auto& l : face.loops)
        for (std::size_t i = 0; i < l.size() && !loop; ++i)
          if (edgeKey(l[i], l[(i + 1) % l.size()]) == key) loop = &l, at = i;
      if (!loop) break;
      std::uint32_t const from = (*loop)[at], to = (*loop)[(at + 1) % loop->size()];
      // The sliver's other corners, from `from` round to `to` the long way.
      std::size_t const n = sliver.size();
      std::size_t const j = static_cast<std::size_t>(std::find(sliver.begin(), sliver.end(), from) - sliver.begin());
      bool const backwards = sliver[(j + 1) % n] == to;
      Loop inserted;
      for (std::size_t k = 1; k + 1 < n; ++k) inserted.push_back(sliver[backwards ? (j + n - k) % n : (j + k) % n]);
      // Each corner must lie in the face's plane, between the edge's ends
      // (so that the face grows by the sliver rather than folds back), and
      // not be one of the face's corners already.
      gp_Pln const surface(face.plane);
      Point const& p = point(from);
      Point const& q = point(to);
      gp_Vec const along(q.x - p.x, q.y - p.y, q.z - p.z);
      bool const fits = std::all_of(inserted.begin(), inserted.end(), [&](std::uint32_t c) {
        Point const& r = point(c);
        double const t = gp_Vec(r.x - p.x, r.y - p.y, r.z - p.z).Dot(along) / along.SquareMagnitude();
        if (!(t > 0.0 && t < 1.0) || !(surface.Distance(gp_Pnt(r.x, r.y, r.z)) <= m_tolerance)) return false;
        return std::none_of(face.loops.begin(), face.loops.end(), [c](Loop const& l) {
          return std::find(l.begin(), l.end(), c) != l.end();
        });
      });
      if (!fits) continue;
      loop->insert(loop->begin() + static_cast<std::ptrdiff_t>(at + 1), inserted.begin(), inserted.end());
      joined[s] = true;
      any = true;
      // The face's new edges may take the next slivers, where no other face runs.
      std::uint32_t previous = from;
      inserted.push_back(to);
      for (std::uint32_t const c : inserted) {
        std::uint64_t const edge = edgeKey(previous, c);
        if (!m_edges.contains(edge) && slivers.contains(edge)) pending.emplace_back(edge, f);
        previous = c;
      }
      break;
    }
  }
  for (std::uint32_t s = 0; s < m_slivers.size(); ++s)
    if (!joined[s]) reports::report(m_site, texts::notPlanar);
  m_slivers = {};
  return any;
}

bool PolygonJoiner::splitAtCorners() {
  std::vector<std::uint64_t> free;
  for (auto const& [key, record] : m_edges)
    if (record.uses.size() == 1) free.push_back(key);
  if (free.size() < 2) return false;
  std::sort(free.begin(), free.end());  // the same splits whatever the order of the map
  // The corners of free edges, in a grid of cells about as wide as such an
  // edge is long.
  double total = 0.0;
  std::vector<std::uint32_t> corners;
  for (std::uint64_t const key : free) {
    auto const [a, b] = ends(key);
    total += distance(point(a), point(b));
    corners.push_back(a);
    corners.push_back(b);
  }
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  double const cell = std::max(total / static_cast<double>(free.size()), 8.0 * m_tolerance);
  if (!std::isfinite(cell)) return false;
  auto const cellOf = [cell](double c) { return static_cast<std::int64_t>(std::floor(c / cell)); };
  PointGrid grid;
  for (std::uint32_t const c : corners) {
    Point const& p = point(c);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    grid[{cellOf(p.x), cellOf(p.y), cellOf(p.z)}].push_back(c);
  }
  // A corner as near an edge as a polygon too thin to be a face puts it (its
  // width at most twice the tolerance) lies on the edge: so a sliver left
  // out of a fan still leaves its neighbours closed.
  double const near = 2.0 * m_tolerance;
  std::unordered_map<std::uint64_t, Loop> splits;  // corners on each edge, from its lower vertex up
  std::vector<std::pair<double, std::uint32_t>> on;
  for (std::uint64_t const key : free) {
    // Named apart: not every compiler lets a lambda capture structured bindings.
    std::uint32_t const a = ends(key).first, b = ends(key).second;
    Point const& p = point(a);
    Point const& q = point(b);
    gp_Vec const along(q.x - p.x, q.y - p.y, q.z - p.z);
    double const length2 = along.SquareMagnitude();
    if (!(length2 > 0.0) || !std::isfinite(length2)) continue;
    // The cells along the edge, each with its corners: an edge that many
    // corners lie near (in a soup of crossing triangles) is left as it is
    // once the corners looked at outnumber its cells many times over, so
    // that the work stays linear in the free edges.
    std::int64_t budget = 256;
    on.clear();
    cellsAlong<3>({p.x, p.y, p.z}, {q.x, q.y, q.z}, cell, near, [&](GridCell const& c) {
      budget += 15;
      auto const found = grid.find(c);
      if (found == grid.end()) return true;
      budget -= static_cast<std::int64_t>(found->second.size());
      if (budget < 0) return false;
      for (std::uint32_t const corner : found->second) {
        if (corner == a || corner == b) continue;
        Point const& r = point(corner);
        gp_Vec const to(r.x - p.x, r.y - p.y, r.z - p.z);
        double const t = to.Dot(along) / length2;
        if (!(t > 0.0 && t < 1.0)) continue;
        if ((to - along * t).Magnitude() > near) continue;
        on.emplace_back(t, corner);
      }
      return true;
    });
    if (budget < 0 || on.empty()) continue;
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
  // turned. Each group of faces joined through the edges they are paired
  // across becomes one shell.
  std::size_t const count = m_faces.size();
  std::vector<std::uint32_t> group(count, none);
  turned.assign(count, false);
  std::vector<Group> groups;
  for (std::uint32_t start = 0; start < count; ++start) {
    if (group[start] != none) continue;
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
          std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
          std::uint32_t const other = across(f, a, b);
          if (other == none) {
            current.closed = false;  // a free edge, or one where no face closes against this one
            continue;
          }
          bool otherForward = false;
          for (EdgeUse const& use : m_edges.at(edgeKey(a, b)).uses)
            if (use.face == other && use.partner == f) otherForward = use.forward;
          bool const turn = turned[f] != ((a < b) == otherForward);
          if (group[other] == none) {
            group[other] = id;
            turned[other] = turn;
            pending.push_back(other);
          } else if (turned[other] != turn) {
            current.closed = false;  // no way to face one side throughout (a Moebius strip)
          }
        }
    }
  }
  for (auto& g : groups)
    if (g.closed) measure(g, turned);
  return groups;
}

std::vector<std::uint32_t> PolygonJoiner::holders(std::vector<Group> const& groups,
                                                  std::vector<bool> const& turned) const {
  std::vector<std::uint32_t> holder(groups.size(), none);
  // One closed group (most meshes) has nothing to be held by.
  if (std::count_if(groups.begin(), groups.end(), [](Group const& g) { return g.closed; }) < 2) return holder;
  std::vector<ClosedPart> parts;
  std::vector<std::uint32_t> groupOf;
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    if (!groups[g].closed) continue;
    ClosedPart& part = parts.emplace_back();
    part.faces.reserve(groups[g].faces.size());
    // A face's normal as turned points out of the group when its volume is positive.
    for (std::uint32_t const f : groups[g].faces)
      part.faces.push_back({m_faces[f].loops, m_faces[f].plane, turned[f] != (groups[g].volume > 0.0)});
    part.volume = std::abs(groups[g].volume);
    part.low = groups[g].low;
    part.high = groups[g].high;
    groupOf.push_back(g);
  }
  std::vector<std::uint32_t> const held = holdersOfParts(m_points, parts, m_tolerance);
  for (std::uint32_t i = 0; i < held.size(); ++i)
    if (held[i] != heldByNone) holder[groupOf[i]] = groupOf[held[i]];
  return holder;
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
        std::uint32_t const other = across(f, a, b);
        if (other != none && regionOf[other] == id) continue;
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
  PlaneCoordinates const flat(gp_Ax3(m_faces[region.front()].plane.Location(), normal));
  std::vector<std::vector<Flat>> flatLoops;
  for (auto const& loop : loops) {
    auto& f = flatLoops.emplace_back();
    for (std::uint32_t const c : loop) f.push_back(flat(point(c)));
  }
  // An outline that crosses itself (the fan of a star polygon) bounds no face.
  if (loopsMeet(flatLoops)) return std::nullopt;
  return loops;
}

PolygonJoiner::Face PolygonJoiner::oriented(std::uint32_t f, std::vector<bool> const& turned) const {
  Face face = m_faces[f];
  if (turned[f]) {
    // A right-handed frame about the other side: a plane's normal is its
    // X cross Y, which a frame turned in Z alone would keep.
    face.plane = gp_Ax3(face.plane.Location(), face.plane.Direction().Reversed());
    for (auto& loop : face.loops) std::reverse(loop.begin(), loop.end());
  }
  return face;
}

std::vector<PolygonJoiner::Face> PolygonJoiner::mergedFaces(Group const& group, std::vector<bool> const& turned,
                                                           std::vector<std::uint32_t>& regionOf,
                                                           std::uint32_t& regions) const {
  std::vector<Face> merged;
  auto const facing = [&](std::uint32_t f) {
    gp_Dir d = m_faces[f].plane.Direction();
    if (turned[f]) d.Reverse();
    return d;
  };
  for (std::uint32_t const seed : group.faces) {
    if (regionOf[seed] != none) continue;
    std::uint32_t const id = regions++;
    gp_Dir const normal = facing(seed);
    std::vector<std::uint32_t> region{seed};
    regionOf[seed] = id;
    for (std::size_t k = 0; k < region.size(); ++k) {
      std::uint32_t const f = region[k];
      for (auto const& loop : m_faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const other = across(f, loop[i], loop[(i + 1) % loop.size()]);
          if (other == none || regionOf[other] != none || facing(other).Dot(normal) <= 0.0) continue;
          if (!onPlane(m_faces[other].loops, m_faces[seed].plane)) continue;
          regionOf[other] = id;
          region.push_back(other);
        }
    }
    std::optional<std::vector<Loop>> boundary;
    if (region.size() > 1) boundary = regionBoundary(region, regionOf, id, turned, normal);
    if (boundary) {
      gp_Ax3 axes(m_faces[seed].plane.Location(), normal);
      merged.push_back({std::move(*boundary), axes, 1, std::move(region)});
    } else {
      // One face, or a region the faces of which cannot be made one: each stays.
      for (std::uint32_t const f : region) merged.push_back(oriented(f, turned));
    }
  }
  return merged;
}

std::vector<bool> PolygonJoiner::straightCorners(std::vector<std::vector<Face>> const& faces) const {
  // Each vertex's neighbours along the faces' outlines (up to three: more is
  // as many).
  struct Links {
    std::array<std::uint32_t, 2> to{none, none};
    std::uint8_t count = 0;
  };
  std::vector<Links> links(m_points.size());
  auto const link = [&](std::uint32_t v, std::uint32_t w) {
    Links& l = links[v];
    if (l.to[0] == w || l.to[1] == w || l.count == 3) return;
    if (l.count < 2) l.to[l.count] = w;
    ++l.count;
  };
  for (auto const& group : faces)
    for (auto const& face : group)
      for (auto const& loop : face.loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
          link(a, b);
          link(b, a);
        }
  // A corner with two neighbours lies on the two edges to them alone, so
  // the same faces run along both: where it lies on the line between its
  // neighbours, the faces run straight on through it.
  std::vector<bool> straight(m_points.size(), false);
  bool any = false;
  for (std::uint32_t v = 0; v < links.size(); ++v) {
    Links const& l = links[v];
    if (l.count != 2) continue;
    straight[v] = segmentDistance(point(v), point(l.to[0]), point(l.to[1])) <= m_tolerance;
    any = any || straight[v];
  }
  std::vector<bool> dropped(m_points.size(), false);
  if (!any) return dropped;
  // Each run of such corners between two corners that stay is straightened
  // as far as the tolerance allows: the corner farthest from the line
  // between the run's ends stays where it lies beyond the tolerance, and
  // each half is looked at again.
  std::vector<bool> seen(m_points.size(), false);
  std::vector<std::uint32_t> run;
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  for (std::uint32_t v = 0; v < links.size(); ++v) {
    if (!straight[v] || seen[v]) continue;
    // Out to one end of the run.
    std::uint32_t previous = v, at = links[v].to[0];
    while (straight[at] && at != v) {
      std::uint32_t const next = links[at].to[0] == previous ? links[at].to[1] : links[at].to[0];
      previous = at;
      at = next;
    }
    if (at == v) {
      // A loop of straight corners only: a degenerate outline, left as it is.
      for (std::uint32_t c = v; !seen[c]; c = links[c].to[seen[links[c].to[0]] ? 1 : 0]) seen[c] = true;
      continue;
    }
    run.assign({at});
    for (std::uint32_t c = previous, from = at; straight[c];) {
      run.push_back(c);
      seen[c] = true;
      std::uint32_t const next = links[c].to[0] == from ? links[c].to[1] : links[c].to[0];
      from = c;
      c = next;
      if (!straight[c]) run.push_back(c);
    }
    // From the end with the lower number, so that the outcome does not
    // depend on where the run was entered.
    if (run.back() < run.front()) std::reverse(run.begin(), run.end());
    for (std::size_t k = 1; k + 1 < run.size(); ++k) dropped[run[k]] = true;
    pieces.assign({{0, run.size() - 1}});
    while (!pieces.empty()) {
      auto const [first, last] = pieces.back();
      pieces.pop_back();
      double farthest = 0.0;
      std::size_t at = first;
      for (std::size_t k = first + 1; k < last; ++k) {
        double const d = segmentDistance(point(run[k]), point(run[first]), point(run[last]));
        if (d > farthest) farthest = d, at = k;
      }
      if (!(farthest > m_tolerance)) continue;
      dropped[run[at]] = false;
      pieces.emplace_back(first, at);
      pieces.emplace_back(at, last);
    }
  }
  return dropped;
}

bool PolygonJoiner::keepLargeBentRegions(std::vector<std::vector<Face>>& faces, std::vector<bool> const& dropped,
                                         std::vector<bool> const& turned) const {
  // The kernel's mesher takes time and memory that grow faster than the
  // corners of an outline that turns both ways (a jagged 20,000-gon: 130 s
  // and 5 GB), while a convex one of as many corners, or the polygons a
  // large jagged region is made of, it meshes at once: such a region keeps
  // its polygons. Its corners are those left where it runs straight on.
  constexpr std::size_t largestBentOutline = 4096;
  auto const bent = [&](Face const& face) {
    if (face.members.empty()) return false;  // a polygon as given
    std::size_t corners = 0;
    for (auto const& loop : face.loops)
      corners += static_cast<std::size_t>(
          std::count_if(loop.begin(), loop.end(), [&](std::uint32_t c) { return !dropped[c]; }));
    if (corners <= largestBentOutline) return false;
    if (face.loops.size() > 1) return true;
    PlaneCoordinates const flat(face.plane);
    std::vector<Flat> outline;
    for (std::uint32_t const c : face.loops.front())
      if (!dropped[c]) outline.push_back(flat(point(c)));
    return !convex(outline, m_tolerance);
  };
  bool any = false;
  for (auto& group : faces) {
    if (std::none_of(group.begin(), group.end(), bent)) continue;
    std::vector<Face> kept;
    for (auto& face : group) {
      if (!bent(face)) {
        kept.push_back(std::move(face));
        continue;
      }
      for (std::uint32_t const f : face.members) kept.push_back(oriented(f, turned));
    }
    group = std::move(kept);
    any = true;
  }
  return any;
}

void PolygonJoiner::dropCorners(std::vector<std::vector<Face>>& faces, std::vector<bool> const& dropped) {
  for (auto& group : faces)
    for (auto& face : group)
      for (auto& loop : face.loops) std::erase_if(loop, [&](std::uint32_t c) { return dropped[c]; });
}

void PolygonJoiner::reachPlanes(std::vector<std::vector<Face>> const& faces) {
  // A corner joined to a face within the tolerance of its plane (a corner
  // split into a neighbour's edge lies up to twice the tolerance from it)
  // needs a tolerance that reaches the plane, and so do its edges.
  m_planeDistance.assign(m_points.size(), 0.0);
  for (auto const& group : faces)
    for (auto const& face : group) {
      gp_Pln const surface(face.plane);
      for (auto const& loop : face.loops)
        for (std::uint32_t const c : loop) {
          Point const& p = point(c);
          m_planeDistance[c] = std::max(m_planeDistance[c], surface.Distance(gp_Pnt(p.x, p.y, p.z)));
        }
    }
  for (auto const& group : faces)
    for (auto const& face : group)
      for (auto const& loop : face.loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
          double const reach = std::max({m_tolerance, m_planeDistance[a], m_planeDistance[b]});
          m_vertexTolerance[a] = std::max(m_vertexTolerance[a], reach);
          m_vertexTolerance[b] = std::max(m_vertexTolerance[b], reach);
        }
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
  // An edge the faces were recorded along, or one left where straight
  // corners were dropped.
  EdgeRecord& record = m_edges[edgeKey(from, to)];
  if (!record.made) {
    // Made once, from the lower vertex to the higher; faces use it either way.
    record.made = true;
    std::uint32_t const low = std::min(from, to), high = std::max(from, to);
    BRepLib_MakeEdge made(vertex(low), vertex(high));
    if (made.IsDone()) {
      record.edge = made.Edge();
      // Corners lie within the joining's tolerance of their faces' planes
      // (split corners within twice it), so the edges on those planes are as
      // far from them.
      m_builder.UpdateEdge(record.edge, std::max({m_tolerance, m_planeDistance[low], m_planeDistance[high]}));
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
  double sixTimes = 0.0, twiceArea = 0.0, twiceKept = 0.0, twiceTurned = 0.0;
  for (std::uint32_t const f : group.faces) {
    for (auto const& loop : m_faces[f].loops)
      for (std::uint32_t const c : loop) {
        Point const& p = point(c);
        group.low = {std::min(group.low.x, p.x), std::min(group.low.y, p.y), std::min(group.low.z, p.z)};
        group.high = {std::max(group.high.x, p.x), std::max(group.high.y, p.y), std::max(group.high.z, p.z)};
      }
    double area = 0.0;
    double const six = moments(f, base, area);
    sixTimes += turned[f] ? -six : six;
    twiceArea += area;
    (turned[f] ? twiceTurned : twiceKept) += area;
  }
  group.volume = sixTimes / 6.0;
  // The volume the faces enclose as given means nothing where some were
  // wound against their neighbours: the group faces as given as most of its
  // area does. Sums of the same areas in another order differ in their last
  // digits, so areas that agree to far more than that are as much given
  // either way, and such a group counts as given facing outwards.
  bool const keptMost = twiceKept - twiceTurned > 1e-9 * twiceArea;
  bool const turnedMost = twiceTurned - twiceKept > 1e-9 * twiceArea;
  group.givenOutwards = turnedMost || keptMost ? (group.volume > 0.0) == keptMost : true;
  // Faces that enclose no more than their area times the tolerance (a flat
  // mesh seen from both sides) bound nothing.
  if (std::abs(group.volume) <= 0.5 * twiceArea * m_tolerance) group.closed = false;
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
    m_vertexTolerance[v] = std::max(m_vertexTolerance[v], m_tolerance + distance(point(i), point(v)));
  }
  m_faces.reserve(m_polygons.size());
  m_facesByCorners.reserve(m_polygons.size());
  for (auto const& polygon : m_polygons) addPolygon(polygon);
  m_polygons = {};
  m_facesByCorners = {};
  recordEdges();
  if (joinSlivers()) recordEdges();
  // A split corner's new edges may meet further corners; a few rounds settle
  // what a mesh's T-junctions need.
  for (int round = 0; round < 4 && splitAtCorners(); ++round) recordEdges();

  pairFaces();
  std::vector<bool> turned;
  std::vector<Group> groups = joinGroups(turned);
  // A closed group inside another and given facing the other way is a void
  // of it; one inside a void is a solid of its own again, as is one given
  // facing as its holder does or crossing its surface.
  std::vector<std::uint32_t> const holder = holders(groups, turned);

  std::vector<std::vector<Face>> faces(groups.size());
  std::vector<std::uint32_t> regionOf(m_faces.size(), none);
  std::uint32_t regions = 0;
  for (std::uint32_t g = 0; g < groups.size(); ++g) faces[g] = mergedFaces(groups[g], turned, regionOf, regions);
  std::vector<bool> dropped = straightCorners(faces);
  if (keepLargeBentRegions(faces, dropped, turned)) dropped = straightCorners(faces);
  dropCorners(faces, dropped);
  reachPlanes(faces);

  std::vector<TopoDS_Shell> shells(groups.size());
  std::vector<bool> usable(groups.size(), true);
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    m_builder.MakeShell(shells[g]);
    for (auto const& face : faces[g]) {
      TopoDS_Face const made = face.loops.front().size() < 3 ? TopoDS_Face() : makeFace(face);
      if (made.IsNull()) {
        reports::report(m_site, texts::invalidPolygon);
        groups[g].closed = false;
        continue;
      }
      m_builder.Add(shells[g], made);
    }
    faces[g] = {};
    usable[g] = TopoDS_Iterator(shells[g]).More();
    shells[g].Closed(groups[g].closed);
    // Outwards when the faces enclose a positive volume: the divergence
    // theorem over the polygons themselves, linear in their corners, where
    // the kernel's own orientation would classify a point against every face.
    if (groups[g].closed && groups[g].volume < 0.0) shells[g].Reverse();
  }
  // Holders are larger than what they hold: looked at from the largest down,
  // each holder is known to be a void or not before what it holds.
  std::vector<std::uint32_t> order(groups.size());
  for (std::uint32_t g = 0; g < groups.size(); ++g) order[g] = g;
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::abs(groups[a].volume) > std::abs(groups[b].volume);
  });
  std::vector<bool> isVoid(groups.size(), false);
  for (std::uint32_t const g : order) {
    std::uint32_t const h = holder[g];
    isVoid[g] = usable[g] && groups[g].closed && h != none && usable[h] && groups[h].closed && !isVoid[h] &&
                groups[g].givenOutwards != groups[h].givenOutwards;
  }
  std::vector<TopoDS_Solid> solids(groups.size());
  std::vector<TopoDS_Shape> shapes;
  for (std::uint32_t g = 0; g < groups.size(); ++g) {
    if (!usable[g] || isVoid[g]) continue;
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
    if (isVoid[g]) m_builder.Add(solids[holder[g]], shells[g].Reversed());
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
