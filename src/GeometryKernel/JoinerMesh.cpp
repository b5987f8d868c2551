// The polygons of a mesh as faces on shared vertices: which points are one
// vertex, which polygons are faces (split within their outline where they
// are not planar, slivers joined to their neighbours, repeats counted), and
// which faces run along each edge.
#include "GeometryKernel/JoinerMesh.h"

#include <bit>
#include <tuple>
#include <numbers>

#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/JoinerOverlaps.h"
#include "GeometryKernel/PointTolerance.h"
#include "GeometryKernel/PolygonTriangulation.h"

namespace zol::kx::geometrykernel::joining {

using planar::Flat;
using planar::PlaneCoordinates;
using planar::Side;
using planar::sideOfLoop;

std::optional<gp_Ax3> Mesh::planeOf(Loop const& loop, double* width) const {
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
  // Twice the area over the longest side is a triangle's height across that
  // side, and about the narrowest width of other polygons: one narrower than
  // twice the tolerance (which rounding its corners can close) is no face.
  if (!(length > 2.0 * tolerance * longest)) return std::nullopt;
  if (width) *width = 0.5 * length / longest;
  double const n = static_cast<double>(loop.size());
  gp_Pnt const centre(base.x + cx / n, base.y + cy / n, base.z + cz / n);
  return gp_Ax3(centre, gp_Dir(nx / length, ny / length, nz / length));
}

bool Mesh::onPlane(std::vector<Loop> const& loops, gp_Ax3 const& plane) const {
  gp_Pln const surface(plane);
  for (auto const& loop : loops)
    for (std::uint32_t const index : loop) {
      Point const& p = point(index);
      if (!(surface.Distance(gp_Pnt(p.x, p.y, p.z)) <= offPlane())) return false;
    }
  return true;
}

gp_Ax3 Mesh::fittedPlane(std::vector<std::uint32_t> const& members) const {
  PlaneFit fit(*this, members.front());
  for (std::size_t i = 1; i < members.size(); ++i) fit.add(members[i]);
  return fit.plane();
}

PlaneFit::PlaneFit(Mesh const& mesh, std::uint32_t first)
    : m_mesh(mesh), m_firstFace(first), m_first(mesh.faces[first].plane.Direction()), m_origin(mesh.faces[first].plane.Location()) {
  add(first);
}

void PlaneFit::weigh(std::uint32_t f, gp_Vec& normal, gp_Vec& centre, double& area) const {
  Face const& face = m_mesh.faces[f];
  double twiceArea = 0.0;
  m_mesh.moments(f, m_mesh.point(face.loops.front().front()), twiceArea);
  gp_Dir const d = face.plane.Direction();
  normal = gp_Vec(d.Dot(m_first) < 0.0 ? d.Reversed() : d) * twiceArea;
  // About the first face's centre, so that far from the origin the sums keep their digits.
  centre = gp_Vec(m_origin, face.plane.Location()) * twiceArea;
  area = twiceArea;
}

void PlaneFit::add(std::uint32_t f) {
  gp_Vec normal, centre;
  double area = 0.0;
  weigh(f, normal, centre, area);
  m_normal += normal;
  m_centre += centre;
  m_area += area;
}

gp_Ax3 PlaneFit::plane(std::uint32_t with) const {
  gp_Vec normal = m_normal, centre = m_centre;
  double area = m_area;
  if (with != none) {
    gp_Vec n, c;
    double a = 0.0;
    weigh(with, n, c, a);
    normal += n, centre += c, area += a;
  }
  if (!(area > 0.0) || !(normal.Magnitude() > 0.0)) return m_mesh.faces[m_firstFace].plane;
  return gp_Ax3(m_origin.Translated(centre / area), gp_Dir(normal));
}

void Mesh::reportRepeat() {
  if (reportedRepeat) return;
  reports::report(site, texts::repeatedPolygon);
  reportedRepeat = true;
}

std::uint32_t Mesh::across(std::uint32_t f, std::uint32_t a, std::uint32_t b) const {
  auto const& uses = edges.at(edgeKey(a, b)).uses;
  for (EdgeUse const& use : uses)
    if (use.face == f && use.forward == (a < b)) return use.partner;
  return none;
}

double Mesh::moments(std::uint32_t f, Point const& base, double& twiceArea) const {
  double sixTimes = 0.0;
  gp_Vec vectorArea;  // twice the face's vector area: holes run against the outer loop
  for (auto const& loop : faces[f].loops) {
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

std::optional<std::vector<Loop>> Mesh::loopsRound(std::unordered_map<std::uint32_t, std::uint32_t> next,
                                                  gp_Dir const& normal) const {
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

namespace {

/// A hash of a sorted list of numbers, by which lists equal to it are found.
template <typename Number>
std::uint64_t hashOf(std::vector<Number> const& sorted) {
  std::uint64_t hash = sorted.size();
  for (Number const n : sorted) hash = (hash ^ n) * 0x100000001b3ULL;
  return hash;
}

/// Whether a loop passes through one vertex twice.
bool touchesItself(Loop const& loop) {
  Loop sorted = loop;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

/// A polygon's corners in its plane, filed in a grid about as fine as its
/// runs are long (at least eight tolerances), so that the corners lying on
/// each run are found in about linear work.
class RunCorners {
public:
  RunCorners(Mesh const& mesh, std::vector<Loop> const& loops, gp_Ax3 const& plane)
      : m_near(2.0 * mesh.tolerance) {
    PlaneCoordinates const flat(plane);
    double total = 0.0;
    std::size_t edges = 0;
    for (auto const& loop : loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        m_at.try_emplace(loop[i], flat(mesh.point(loop[i])));
        total += distance(mesh.point(loop[i]), mesh.point(loop[(i + 1) % loop.size()]));
        ++edges;
      }
    m_cell = std::max(total / static_cast<double>(std::max<std::size_t>(edges, 1)), 8.0 * mesh.tolerance);
    if (!finite()) return;
    for (auto const& [v, p] : m_at)
      m_grid[{static_cast<std::int64_t>(std::floor(p[0] / m_cell)), static_cast<std::int64_t>(std::floor(p[1] / m_cell)), 0}]
          .push_back(v);
    // The same corners found in the same order whatever the order of the map.
    for (auto& cornersHere : m_grid) std::sort(cornersHere.second.begin(), cornersHere.second.end());
  }

  /// Whether the corners could be filed (a polygon of no finite size cannot).
  bool finite() const { return std::isfinite(m_cell); }
  Flat const& at(std::uint32_t v) const { return m_at.at(v); }
  /// The corners lying on the run from `a` to `b` strictly between its ends,
  /// as near as splitAtCorners takes corners to lie on an edge (twice the
  /// tolerance), each with its place along the run, added to `on`.
  void along(std::uint32_t a, std::uint32_t b, std::vector<std::pair<double, std::uint32_t>>& on) const {
    planar::cornersAlong<2>(m_grid, at(a), at(b), a, b, m_cell, m_near, [&](std::uint32_t v) { return at(v); }, on);
  }

private:
  double m_near, m_cell = 0.0;
  std::unordered_map<std::uint32_t, Flat> m_at;
  PointGrid m_grid;
};

/// The loop round two loops that share the edge `key`, without it: each
/// taken from one end of the edge round to the other.
Loop joinedAlong(Loop const& first, Loop second, std::uint64_t key) {
  auto const [a, b] = ends(key);
  auto const from = [](Loop const& loop, std::uint32_t v) {
    return static_cast<std::size_t>(std::find(loop.begin(), loop.end(), v) - loop.begin());
  };
  std::size_t const i = from(first, a), n = first.size();
  if (i == n || from(first, b) == n || from(second, a) == second.size() || from(second, b) == second.size()) return {};
  // The first runs from a to b or from b to a; the second must run the other way.
  bool const firstForward = first[(i + 1) % n] == b;
  std::size_t const j = from(second, a), m = second.size();
  if ((second[(j + 1) % m] == b) == firstForward) std::reverse(second.begin(), second.end());
  // Round the first from the end the edge leaves to the end it enters, then
  // round the second back.
  std::uint32_t const start = firstForward ? b : a, stop = firstForward ? a : b;
  Loop loop;
  for (std::size_t k = from(first, start), c = 0; c < n; k = (k + 1) % n, ++c) {
    loop.push_back(first[k]);
    if (first[k] == stop) break;
  }
  for (std::size_t k = (from(second, stop) + 1) % m, c = 0; c + 1 < m && second[k] != start; k = (k + 1) % m, ++c)
    loop.push_back(second[k]);
  return loop;
}

/// Builds a mesh from polygons: numbers their points, welds chains of them
/// into vertices, adds the polygons as faces and records their edges.
class Indexer {
public:
  Indexer(double tolerance, reports::ReportSite const& site) : m_mesh(tolerance, site) {}

  void add(PolygonLoops const& loops);
  Mesh index() &&;

private:
  /// The vertices of a loop without repeats of a neighbour (the closing point included).
  Loop weld(Loop const& raw) const;
  /// Whether the hole lies strictly inside the outline `rim` (filed within
  /// twice the tolerance), both in `plane`.
  bool holeInside(Loop const& hole, planar::LoopBands const& rim, gp_Ax3 const& plane) const;
  void addPolygon(std::vector<Loop> const& raw);
  /// A polygon's loops, its holes running against its outline, added as a
  /// face in `plane`, or cut within its outline where its corners lie off it.
  void addPlanarLoops(std::vector<Loop> loops, gp_Ax3 const& plane, bool count = true);
  /// Whether a polygon's loops touch themselves or each other: a corner met
  /// twice (an outline through one corner twice, a bridge run both ways, a
  /// hole sharing a corner with the outline or another hole).
  bool touches(std::vector<Loop> const& raw, Loop const& outer) const;
  /// Whether a hole lies within the outline, some corner of it on the
  /// outline (within twice the tolerance) and some strictly inside.
  bool holeTouches(Loop const& hole, planar::LoopBands const& rim, gp_Ax3 const& plane) const;
  /// Whether a corner of a polygon's loops lies on one of their runs that
  /// does not end at it (within twice the tolerance, in `plane`): an
  /// outline whose corner lies on another of its runs (a U whose bar has no
  /// width), a hole's corner on another hole's run.
  bool cornerOnARun(std::vector<Loop> const& loops, gp_Ax3 const& plane) const;
  /// A polygon whose loops touch themselves or each other cut within its
  /// outline like any other: corners on another loop's edge split it, a
  /// bridge's two runs cancel, the loops are traced again about each corner
  /// met twice into the pieces they bound (each outline with the holes in
  /// it), and each piece is a face; a piece whose hole still touches its
  /// outline is cut into triangles within it.
  void addTouching(std::vector<Loop> const& raw, Loop outer);
  /// The same for the polygon's loops welded, its holes running against its
  /// outline in `plane`.
  /// `thinAsGiven`: where every piece is too thin to be one (a polygon
  /// narrower than twice the tolerance, each corner then near a run across
  /// from it), the loops are added as given instead, as any such polygon.
  void cutTouching(std::vector<Loop> loops, gp_Ax3 const& plane, bool thinAsGiven = false);
  /// A polygon off its plane as triangles within its outline and about its
  /// holes; one whose loops bound no polygon (an outline crossing itself) as
  /// none. A polygon of few corners without holes is cut ear by ear (work
  /// growing with the square of its corners, so bounded; where no ear is
  /// left it is swept), any other swept into monotone pieces.
  static constexpr std::size_t mostEarCorners = 512;
  std::vector<Loop> splitWithin(std::vector<Loop> const& loops, gp_Ax3 const& plane) const;
  /// The triangles of a polygon's cut, ear by ear or swept, as faces: joined
  /// again into pieces each in one plane, so that triangles too thin to be
  /// faces alone (an ear across a straight run whose corners were pushed off
  /// the plane) lie within a face; those that lie in none are slivers of the cut.
  void addCut(std::vector<Loop> const& triangles);
  /// A triangle of a polygon's cut as a face of its own; one too thin to be
  /// a face as a sliver that may still fill the gap it leaves between its
  /// neighbours.
  enum class SliverOf : std::uint8_t { given, cut, splitRun };
  void addCutTriangle(Loop const& triangle) {
    if (auto const plane = m_mesh.planeOf(triangle)) addFace({triangle}, *plane);
    else addCutSliver(triangle);
  }
  void addCutSliver(Loop const& triangle, SliverOf of = SliverOf::cut) {
    m_slivers.push_back(triangle);
    m_sliverOf.push_back(of);
  }
  void addFace(std::vector<Loop> loops, gp_Ax3 const& plane);
  /// Records which faces run along each edge and in which direction.
  void recordEdges();
  /// Joins polygons too thin to be faces (the slivers a fan leaves near its
  /// corner) to the face along whose otherwise free edge they lie, in its
  /// plane; reports and leaves out the rest. False when none was joined.
  bool joinSlivers();
  /// Which edges splitAtCorners splits, at which corners.
  enum class Split {
    freeEdges,          // free edges, at the corners of free edges
    everyEdge,          // every edge, at every corner
    atCornersOfFreeEdges,  // every edge, at the corners of free edges
  };
  /// Splits the edges `which` names at the corners it names that lie on
  /// them; false when there was nothing to split.
  bool splitAtCorners(Split which);
  /// Whether parts touch: more than two faces run along an edge (`meet`
  /// says whether any does), or faces joined through no edge meet at a corner.
  bool partsTouch(bool meet) const;
  /// Counts the edges of a polygon's loops as given (those it keeps).
  void countGiven(std::vector<Loop> const& loops) {
    for (auto const& loop : loops)
      for (std::size_t i = 0; i < loop.size(); ++i) ++m_givenRuns[edgeKey(loop[i], loop[(i + 1) % loop.size()])];
  }
  /// How many loops as given run along each edge between two vertices.
  std::unordered_map<std::uint64_t, std::uint32_t> m_givenRuns;
  /// Counts a flat patch given again on the patch given first and leaves it
  /// out; false when there was none.
  bool mergeRepeatedPatches();
  /// The number of a point; equal points (to the bit) get one number.
  std::uint32_t indexOf(Point const& point);

  Mesh m_mesh;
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
  /// Polygons too thin to be faces, waiting to be joined to a neighbour.
  std::vector<Loop> m_slivers;
  /// Of each sliver, where it came from: a polygon given (reported where it
  /// fills no gap), the joining's cut of one, or a run of one split at the
  /// corners lying on it (neither reported; such a run only lends its
  /// corners to a face along it, never makes a face with another sliver).
  std::vector<SliverOf> m_sliverOf;
  /// The sorted corners of each face, to find a face given again.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_facesByCorners;
};

Loop Indexer::weld(Loop const& raw) const {
  Loop loop;
  loop.reserve(raw.size());
  for (std::uint32_t const index : raw) {
    std::uint32_t const v = m_mesh.vertexOf[index];
    if (loop.empty() || loop.back() != v) loop.push_back(v);
  }
  while (loop.size() > 1 && loop.back() == loop.front()) loop.pop_back();
  return loop;
}

bool Indexer::holeInside(Loop const& hole, planar::LoopBands const& rim, gp_Ax3 const& plane) const {
  PlaneCoordinates const flat(plane);
  std::vector<Flat> inner;
  for (std::uint32_t const index : hole) inner.push_back(flat(m_mesh.point(index)));
  // Strictly inside: every corner inside and off the rim.
  for (auto const& p : inner)
    if (rim.side(p, m_mesh.tolerance) != Side::inside) return false;
  // Every corner inside, yet an edge may still leave the rim and come back.
  for (std::size_t h = 0; h < inner.size(); ++h) {
    auto const& c = inner[h];
    auto const& d = inner[(h + 1) % inner.size()];
    if (rim.anySegmentNear(c, d, [&](Flat const& a, Flat const& b) {
          return (cross(a, b, c) > 0.0) != (cross(a, b, d) > 0.0) && (cross(c, d, a) > 0.0) != (cross(c, d, b) > 0.0);
        }))
      return false;
  }
  return true;
}

void Indexer::add(PolygonLoops const& polygon) {
  if (polygon.empty()) return;
  auto& loops = m_polygons.emplace_back();
  loops.reserve(polygon.size());
  for (auto const& points : polygon) {
    auto& loop = loops.emplace_back();
    loop.reserve(points.size());
    for (auto const& p : points) loop.push_back(indexOf(p));
  }
}

std::uint32_t Indexer::indexOf(Point const& p) {
  auto const [found, added] = m_pointNumbers.try_emplace(
      PointBits{std::bit_cast<std::uint64_t>(p.x), std::bit_cast<std::uint64_t>(p.y), std::bit_cast<std::uint64_t>(p.z)},
      static_cast<std::uint32_t>(m_mesh.points.size()));
  if (added) m_mesh.points.push_back(p);
  return found->second;
}

void Indexer::addPolygon(std::vector<Loop> const& raw) {
  Loop outer = weld(raw.front());
  if (outer.size() < 3) {
    reports::report(m_mesh.site, texts::invalidPolygon);
    return;
  }
  if (touches(raw, outer)) {
    addTouching(raw, std::move(outer));
    return;
  }
  auto const plane = m_mesh.planeOf(outer);
  if (!plane) {
    // Too thin to be a face: it may still fill the gap it leaves between
    // its neighbours (a fan's slivers near its corner), once they are known.
    if (raw.size() == 1) {
      countGiven({outer});
      m_slivers.push_back(std::move(outer));
      m_sliverOf.push_back(SliverOf::given);
    }
    else reports::report(m_mesh.site, texts::notPlanar);
    return;
  }
  std::vector<Loop> loops{outer};
  // The outline filed once for all its holes, within the widest tolerance
  // they are tried with (twice the tolerance, by holeTouches).
  std::optional<planar::LoopBands> rim;
  if (raw.size() > 1) {
    PlaneCoordinates const flat(*plane);
    std::vector<Flat> corners;
    corners.reserve(outer.size());
    for (std::uint32_t const index : outer) corners.push_back(flat(m_mesh.point(index)));
    rim.emplace(std::move(corners), 4.0 * m_mesh.tolerance);
  }
  for (std::size_t l = 1; l < raw.size(); ++l) {
    Loop hole = weld(raw[l]);
    auto const holePlane = hole.size() < 3 ? std::nullopt : m_mesh.planeOf(hole);
    bool const inside = holePlane && holeInside(hole, *rim, *plane);
    if (holePlane && !inside && holeTouches(hole, *rim, *plane)) {
      // A hole touching the outline (a corner on it), or crossing it where
      // it touches: cut within the outline as a polygon touching itself.
      addTouching(raw, std::move(outer));
      return;
    }
    // A hole that is not inside its face (outside, equal to it or crossing
    // its boundary) cannot make a face with it.
    if (!inside) {
      reports::report(m_mesh.site, texts::invalidPolygonHole);
      continue;
    }
    // A hole must run against its face's boundary.
    if (holePlane->Direction().Dot(plane->Direction()) > 0.0) std::reverse(hole.begin(), hole.end());
    loops.push_back(std::move(hole));
  }
  // A corner on a run of the loops without sharing a vertex with it (a U
  // whose bar has no width, cut into pieces apart from its legs' corners)
  // touches it all the same: cut there, whatever the polygon's size.
  if (cornerOnARun(loops, *plane)) {
    cutTouching(std::move(loops), *plane, true);
    return;
  }
  addPlanarLoops(std::move(loops), *plane);
}

void Indexer::addPlanarLoops(std::vector<Loop> loops, gp_Ax3 const& plane, bool count) {
  if (count) countGiven(loops);
  Loop const& outer = loops.front();
  if (m_mesh.onPlane(loops, plane)) {
    addFace(std::move(loops), plane);
    return;
  }
  // A polygon off its plane (the side of a twisted loft, a cap whose
  // corners were rounded) still closes the shell as triangles within its
  // outline and about its holes; one that bounds none with holes cannot.
  std::vector<Loop> const triangles = outer.size() == 3 ? std::vector<Loop>{} : splitWithin(loops, plane);
  if (triangles.empty()) {
    reports::report(m_mesh.site, texts::notPlanar);
    return;
  }
  addCut(triangles);
}

bool Indexer::touches(std::vector<Loop> const& raw, Loop const& outer) const {
  // A triangle alone meets no corner twice (welded, a repeat leaves two).
  if (raw.size() == 1 && outer.size() <= 3) return false;
  std::vector<std::uint32_t> corners(outer.begin(), outer.end()), rim(outer.begin(), outer.end());
  std::sort(rim.begin(), rim.end());
  for (std::size_t l = 1; l < raw.size(); ++l) {
    Loop hole = weld(raw[l]);
    // A hole equal to the outline is no hole of it (reported as such).
    std::sort(hole.begin(), hole.end());
    if (hole == rim) continue;
    corners.insert(corners.end(), hole.begin(), hole.end());
  }
  std::sort(corners.begin(), corners.end());
  return std::adjacent_find(corners.begin(), corners.end()) != corners.end();
}

bool Indexer::holeTouches(Loop const& hole, planar::LoopBands const& rim, gp_Ax3 const& plane) const {
  PlaneCoordinates const flat(plane);
  bool on = false, in = false;
  for (std::uint32_t const index : hole) {
    Side const side = rim.side(flat(m_mesh.point(index)), 2.0 * m_mesh.tolerance);
    if (side == Side::outside) return false;
    (side == Side::boundary ? on : in) = true;
  }
  return on && in;
}

void Indexer::addTouching(std::vector<Loop> const& raw, Loop outer) {
  auto const plane = m_mesh.planeOf(outer);
  if (!plane) {
    reports::report(m_mesh.site, texts::invalidPolygon);
    return;
  }
  std::vector<Loop> loops{std::move(outer)};
  for (std::size_t l = 1; l < raw.size(); ++l) {
    Loop hole = weld(raw[l]);
    if (hole.size() < 3) {
      reports::report(m_mesh.site, texts::invalidPolygonHole);
      continue;
    }
    // A hole runs against the outline.
    if (auto const holePlane = m_mesh.planeOf(hole); holePlane && holePlane->Direction().Dot(plane->Direction()) > 0.0)
      std::reverse(hole.begin(), hole.end());
    loops.push_back(std::move(hole));
  }
  cutTouching(std::move(loops), *plane);
}

bool Indexer::cornerOnARun(std::vector<Loop> const& loops, gp_Ax3 const& plane) const {
  PlaneCoordinates const flat(plane);
  std::vector<Flat> at;
  std::vector<std::uint32_t> vertex;
  for (auto const& loop : loops)
    for (std::uint32_t const v : loop) {
      at.push_back(flat(m_mesh.point(v)));
      vertex.push_back(v);
    }
  std::size_t const corners = at.size();
  // A triangle alone has no run that does not end at each of its corners.
  if (corners <= 3) return false;
  double const near = 2.0 * m_mesh.tolerance;
  // Whether a corner of `candidates` lies on the run from position i to j,
  // as the cut's split takes it (RunCorners::along).
  auto const onRun = [&](std::size_t i, std::size_t j, auto&& candidates) {
    Flat const along{at[j][0] - at[i][0], at[j][1] - at[i][1]};
    double const length2 = along[0] * along[0] + along[1] * along[1];
    if (!(length2 > 0.0) || !std::isfinite(length2)) return false;
    return candidates([&](std::size_t k) {
      return vertex[k] != vertex[i] && vertex[k] != vertex[j] && planar::placeAlong<2>(at[k], at[i], along, length2, near);
    });
  };
  // Each run with the positions of its ends.
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  runs.reserve(corners);
  double total = 0.0;
  for (std::size_t first = 0; auto const& loop : loops) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      std::size_t const a = first + i, b = first + (i + 1) % loop.size();
      runs.emplace_back(a, b);
      total += std::hypot(at[b][0] - at[a][0], at[b][1] - at[a][1]);
    }
    first += loop.size();
  }
  if (corners <= 16) {
    // Few corners: each against each run.
    for (auto const& [i, j] : runs)
      if (onRun(i, j, [&](auto&& lies) {
            for (std::size_t k = 0; k < corners; ++k)
              if (lies(k)) return true;
            return false;
          }))
        return true;
    return false;
  }
  // Many: filed by the cell of a grid about as fine as the runs are long
  // (at least eight tolerances), in a list sorted by cell, so that each run
  // looks only at the corners of the cells about each of its stretches a
  // cell long, found by halving the list: work about linear in the corners.
  double const cell = std::max(total / static_cast<double>(corners), 8.0 * m_mesh.tolerance);
  if (!std::isfinite(cell)) return false;
  auto const cellOf = [cell](double c) { return static_cast<std::int64_t>(std::floor(c / cell)); };
  struct Filed {
    std::int64_t x, y;
    std::size_t at;
    bool operator<(Filed const& other) const { return std::tie(x, y, at) < std::tie(other.x, other.y, other.at); }
  };
  std::vector<Filed> filed;
  filed.reserve(corners);
  for (std::size_t k = 0; k < corners; ++k) filed.push_back({cellOf(at[k][0]), cellOf(at[k][1]), k});
  std::sort(filed.begin(), filed.end());
  for (auto const& run : runs) {
    // Named apart: not every compiler lets a lambda capture structured bindings.
    std::size_t const i = run.first, j = run.second;
    double const length = std::hypot(at[j][0] - at[i][0], at[j][1] - at[i][1]);
    double const stretches = std::ceil(length / cell);
    if (!std::isfinite(stretches)) continue;
    auto const count = std::max<std::size_t>(1, static_cast<std::size_t>(stretches));
    // A run that many corners lie near (a soup of them) is given up once
    // those looked at outnumber its cells many times over, as the cut's
    // split gives it up.
    std::size_t budget = 256;
    bool const found = onRun(i, j, [&](auto&& lies) {
      for (std::size_t s = 0; s < count; ++s) {
        double const t0 = static_cast<double>(s) / static_cast<double>(count), t1 = static_cast<double>(s + 1) / static_cast<double>(count);
        Flat const p{at[i][0] + t0 * (at[j][0] - at[i][0]), at[i][1] + t0 * (at[j][1] - at[i][1])};
        Flat const q{at[i][0] + t1 * (at[j][0] - at[i][0]), at[i][1] + t1 * (at[j][1] - at[i][1])};
        std::int64_t const y0 = cellOf(std::min(p[1], q[1]) - near), y1 = cellOf(std::max(p[1], q[1]) + near);
        for (std::int64_t x = cellOf(std::min(p[0], q[0]) - near), x1 = cellOf(std::max(p[0], q[0]) + near); x <= x1; ++x) {
          budget += 16;
          for (auto it = std::lower_bound(filed.begin(), filed.end(), Filed{x, y0, 0}); it != filed.end() && it->x == x && it->y <= y1;
               ++it) {
            if (budget-- == 0) return false;
            if (lies(it->at)) return true;
          }
        }
      }
      return false;
    });
    if (found) return true;
  }
  return false;
}

void Indexer::cutTouching(std::vector<Loop> loops, gp_Ax3 const& plane, bool thinAsGiven) {
  countGiven(loops);
  // Corners on another run of the loops (a hole's corner on the outline)
  // split it.
  RunCorners const filed(m_mesh, loops, plane);
  if (!filed.finite()) {
    reports::report(m_mesh.site, texts::invalidPolygon);
    return;
  }
  auto const at = [&](std::uint32_t v) -> Flat const& { return filed.at(v); };
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // directed, the inside to their left
  std::vector<std::pair<double, std::uint32_t>> on;
  for (auto const& loop : loops)
    for (std::size_t i = 0; i < loop.size(); ++i) {
      std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
      on.clear();
      filed.along(a, b, on);
      std::sort(on.begin(), on.end());
      std::uint32_t previous = a;
      Loop split{a};
      on.emplace_back(1.0, b);
      for (auto const& [t, v] : on) {
        if (v == previous) continue;
        runs.emplace_back(previous, v);
        split.push_back(v);
        previous = v;
      }
      // The run with the corners it was split at, a sliver of the cut: a
      // face given along the run whole (a side along a bar of no width,
      // whose corners were pushed off the plane apart from the bar's) takes
      // those corners where they lie in its plane, so that it still meets
      // the pieces.
      if (split.size() > 2) addCutSliver(split, SliverOf::splitRun);
    }
  // A run given both ways (a bridge from the outline to a hole, run there
  // and back) bounds nothing: the two runs cancel.
  std::unordered_map<std::uint64_t, std::int64_t> net;
  auto const directed = [](std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; };
  for (auto const& [a, b] : runs) ++net[directed(a, b)];
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> out;
  std::vector<std::uint32_t> starts;
  for (auto const& [a, b] : runs) {
    std::int64_t& forth = net[directed(a, b)];
    std::int64_t& back = net[directed(b, a)];
    if (forth <= 0) continue;
    if (back > 0) {
      --forth, --back;
      continue;
    }
    --forth;
    auto& from = out[a];
    if (from.empty()) starts.push_back(a);
    from.push_back(b);
  }
  // The loops traced again, each corner met twice left by the run that
  // turns least to the left of the one come by: the pieces the runs bound,
  // an outline a hole touches as one loop through that corner twice. Only
  // runs not yet walked are taken (and the first, to close the loop): where
  // runs lie along each other split at corners near but apart (a bar of no
  // width, rounded), two runs coming in may turn least towards the same run
  // out, and each run is still walked once, the slivers between them being
  // loops without area.
  std::unordered_map<std::uint32_t, std::vector<bool>> walked;
  for (auto const& [v, to] : out) walked[v].assign(to.size(), false);
  auto const turn = [&](std::uint32_t from, std::uint32_t via, std::uint32_t to) {
    Flat const& o = at(via);
    double const rx = at(from)[0] - o[0], ry = at(from)[1] - o[1];
    double const dx = at(to)[0] - o[0], dy = at(to)[1] - o[1];
    double angle = std::atan2(dx * ry - dy * rx, dx * rx + dy * ry);
    if (!(angle > 0.0)) angle += 2.0 * std::numbers::pi;
    return angle;
  };
  std::vector<Loop> traced;
  for (std::uint32_t const v : starts)
    for (std::size_t k = 0; k < out[v].size(); ++k) {
      if (walked[v][k]) continue;
      Loop loop;
      std::uint32_t from = v;
      std::size_t slot = k;
      bool closed = false;
      for (std::size_t steps = 0; steps <= runs.size(); ++steps) {
        walked[from][slot] = true;
        loop.push_back(from);
        std::uint32_t const to = out[from][slot];
        auto const found = out.find(to);
        if (found == out.end()) break;
        std::size_t best = SIZE_MAX;
        std::vector<bool> const& taken = walked[to];
        for (std::size_t j = 0; j < found->second.size(); ++j)
          if ((!taken[j] || (to == v && j == k)) &&
              (best == SIZE_MAX || turn(from, to, found->second[j]) < turn(from, to, found->second[best])))
            best = j;
        if (best == SIZE_MAX || taken[best]) {
          closed = to == v && best == k;
          break;
        }
        from = to;
        slot = best;
      }
      if (!closed) {
        reports::report(m_mesh.site, texts::invalidPolygon);
        return;
      }
      traced.push_back(std::move(loop));
    }
  // Loops turning as the outline did are outlines, the others holes, each
  // in the smallest outline holding it; loops without area (spikes) none.
  auto const areaOf = [&](Loop const& loop) {
    std::vector<Flat> points;
    for (std::uint32_t const v : loop) points.push_back(at(v));
    double twice = 0.0, rim = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      Flat const& a = points[i];
      Flat const& b = points[(i + 1) % points.size()];
      twice += (a[0] - points[0][0]) * (b[1] - points[0][1]) - (a[1] - points[0][1]) * (b[0] - points[0][0]);
      rim += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    return std::pair{twice, rim};
  };
  std::vector<std::vector<Loop>> pieces;
  std::vector<double> areas;
  std::vector<Loop> holes;
  for (Loop& loop : traced) {
    auto const [twice, rim] = areaOf(loop);
    if (!(std::abs(twice) > 2.0 * m_mesh.tolerance * rim)) continue;
    if (twice > 0.0) {
      pieces.push_back({std::move(loop)});
      areas.push_back(twice);
    } else {
      holes.push_back(std::move(loop));
    }
  }
  for (Loop& hole : holes) {
    std::size_t best = SIZE_MAX;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      Loop const& rim = pieces[p].front();
      auto const inner = std::find_if(hole.begin(), hole.end(), [&](std::uint32_t c) {
        return std::find(rim.begin(), rim.end(), c) == rim.end();
      });
      if (inner == hole.end()) continue;
      if (sideOfLoop(at(*inner), rim.size(), [&](std::size_t i) { return at(rim[i]); }, 0.0) != Side::inside) continue;
      if (best == SIZE_MAX || areas[p] < areas[best]) best = p;
    }
    if (best != SIZE_MAX) pieces[best].push_back(std::move(hole));
    else reports::report(m_mesh.site, texts::invalidPolygonHole);
  }
  if (pieces.empty()) {
    if (thinAsGiven) addPlanarLoops(std::move(loops), plane, false);
    else reports::report(m_mesh.site, texts::invalidPolygon);
    return;
  }
  for (auto& piece : pieces) {
    if (!touches(piece, piece.front())) {
      auto const piecePlane = m_mesh.planeOf(piece.front());
      if (!piecePlane) continue;
      addPlanarLoops(std::move(piece), *piecePlane, false);
      continue;
    }
    // An outline a hole touches, or holes touching each other: no face of
    // the kernel's, so cut into triangles within it.
    std::vector<std::vector<Flat>> points;
    std::vector<std::uint32_t> vertices;
    for (auto const& loop : piece) {
      auto& flatLoop = points.emplace_back();
      for (std::uint32_t const v : loop) {
        flatLoop.push_back(at(v));
        vertices.push_back(v);
      }
    }
    auto const cut = triangulation::triangulate(points);
    if (cut.empty()) {
      reports::report(m_mesh.site, texts::notPlanar);
      continue;
    }
    std::vector<Loop> triangles;
    triangles.reserve(cut.size());
    for (auto const& t : cut) triangles.push_back({vertices[t[0]], vertices[t[1]], vertices[t[2]]});
    addCut(triangles);
  }
}

void Indexer::addCut(std::vector<Loop> const& triangles) {
  // The triangles along each edge of the cut.
  std::unordered_map<std::uint64_t, std::array<std::uint32_t, 2>> along;
  along.reserve(2 * triangles.size());
  for (std::uint32_t t = 0; t < triangles.size(); ++t)
    for (std::size_t k = 0; k < triangles[t].size(); ++k) {
      auto& sides = along.try_emplace(edgeKey(triangles[t][k], triangles[t][(k + 1) % triangles[t].size()]), std::array{none, none})
                        .first->second;
      sides[sides[0] == none ? 0 : 1] = t;
    }
  auto const across = [&](std::uint32_t t, std::size_t k) {
    auto const& sides = along.at(edgeKey(triangles[t][k], triangles[t][(k + 1) % triangles[t].size()]));
    return sides[0] == t ? sides[1] : sides[0];
  };
  // Twice a piece's vector area (all of the cut turn alike) and its centre.
  auto const twiceArea = [&](Loop const& t) {
    Point const& o = m_mesh.point(t[0]);
    gp_Vec sum;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
      Point const &b = m_mesh.point(t[i]), &c = m_mesh.point(t[i + 1]);
      sum += gp_Vec(b.x - o.x, b.y - o.y, b.z - o.z).Crossed(gp_Vec(c.x - o.x, c.y - o.y, c.z - o.z));
    }
    return sum;
  };
  auto const centre = [&](Loop const& t) {
    double x = 0.0, y = 0.0, z = 0.0;
    for (std::uint32_t const v : t) x += m_mesh.point(v).x, y += m_mesh.point(v).y, z += m_mesh.point(v).z;
    double const count = static_cast<double>(t.size());
    return gp_Pnt(x / count, y / count, z / count);
  };
  // Pieces grown from each triangle wide enough to be a face, taking the
  // neighbours that lie in the plane fitted through the piece and them: the
  // triangles too thin to be faces alone (a fan from a corner across a
  // straight run of others) lie within a piece, and a piece is one face.
  std::vector<std::uint32_t> piece(triangles.size(), none), members, waiting;
  // The growth each corner was last taken into, where a piece is regrown
  // keeping its outline simple.
  std::unordered_map<std::uint32_t, std::uint32_t> grownWith;
  std::uint32_t growth = 0;
  for (std::uint32_t seed = 0; seed < triangles.size(); ++seed) {
    if (piece[seed] != none) continue;
    auto const own = m_mesh.planeOf(triangles[seed]);
    if (!own) continue;
    gp_Pnt const origin = own->Location();
    gp_Vec normal, moment;
    double area = 0.0;
    auto const fitted = [&](gp_Vec const& n, gp_Vec const& m, double a) {
      return a > 0.0 && n.Magnitude() > 0.0 ? gp_Ax3(origin.Translated(m / a), gp_Dir(n)) : *own;
    };
    bool keepSimple = false;
    auto const take = [&](std::uint32_t t) {
      gp_Vec const twice = twiceArea(triangles[t]);
      normal += twice;
      moment += gp_Vec(origin, centre(triangles[t])) * twice.Magnitude();
      area += twice.Magnitude();
      piece[t] = seed;
      members.push_back(t);
      if (keepSimple)
        for (std::uint32_t const v : triangles[t]) grownWith[v] = growth;
    };
    auto const fits = [&](std::uint32_t t) {
      gp_Vec const twice = twiceArea(triangles[t]);
      gp_Ax3 const plane =
          fitted(normal + twice, moment + gp_Vec(origin, centre(triangles[t])) * twice.Magnitude(), area + twice.Magnitude());
      return m_mesh.onPlane({triangles[t]}, plane);
    };
    // Whether taking a triangle keeps the piece's outline from meeting a
    // corner twice: each of its corners the piece holds already is one it
    // reaches along an edge of it there that the piece runs along.
    auto const keepsSimple = [&](std::uint32_t t) {
      Loop const& corners = triangles[t];
      std::size_t const n = corners.size();
      auto const held = [&](std::size_t k) {
        std::uint32_t const other = across(t, k);
        return other != none && piece[other] == seed;
      };
      for (std::size_t k = 0; k < n; ++k) {
        auto const found = grownWith.find(corners[k]);
        if (found != grownWith.end() && found->second == growth && !held(k) && !held((k + n - 1) % n)) return false;
      }
      return true;
    };
    auto const grow = [&] {
      normal = gp_Vec();
      moment = gp_Vec();
      area = 0.0;
      members.clear();
      waiting.clear();
      ++growth;
      take(seed);
      std::size_t i = 0;
      // Triangles held back to keep the outline simple are tried again once
      // the piece has grown about them, a few times over.
      for (int round = 0;; ++round) {
        for (; i < members.size(); ++i)
          for (std::size_t k = 0; k < triangles[members[i]].size(); ++k) {
            std::uint32_t const other = across(members[i], k);
            if (other == none || piece[other] != none || !fits(other)) continue;
            if (keepSimple && !keepsSimple(other)) waiting.push_back(other);
            else take(other);
          }
        if (!keepSimple || waiting.empty() || round == 8) break;
        std::vector<std::uint32_t> const retried = std::exchange(waiting, {});
        for (std::uint32_t const t : retried)
          if (piece[t] == none && fits(t) && keepsSimple(t)) take(t);
        if (i == members.size()) break;
      }
    };
    // The piece's outline: the edges of its triangles no other of it runs
    // along, round the piece as its triangles turn, the outer loop first;
    // none where it meets a corner twice.
    auto const outline = [&](gp_Ax3 const& plane) -> std::optional<std::vector<Loop>> {
      std::unordered_map<std::uint32_t, std::uint32_t> next;
      for (std::uint32_t const t : members)
        for (std::size_t k = 0; k < triangles[t].size(); ++k) {
          std::uint32_t const other = across(t, k);
          if (other != none && piece[other] == seed) continue;
          if (!next.emplace(triangles[t][k], triangles[t][(k + 1) % triangles[t].size()]).second) return std::nullopt;
        }
      return m_mesh.loopsRound(std::move(next), plane.Direction());
    };
    grow();
    if (members.size() == 1) {
      addFace({triangles[seed]}, *own);
      continue;
    }
    gp_Ax3 plane = fitted(normal, moment, area);
    auto loops = outline(plane);
    if (!loops) {
      // A piece whose outline meets a corner twice (a hole touching the
      // outline there) is no face: grown again from its seed, taking only
      // triangles that keep its outline simple, it is one, and the rest
      // are grown into others.
      for (std::uint32_t const t : members) piece[t] = none;
      keepSimple = true;
      grow();
      plane = fitted(normal, moment, area);
      loops = members.size() == 1 ? std::optional<std::vector<Loop>>(std::vector<Loop>{triangles[seed]}) : outline(plane);
      if (members.size() == 1) plane = *own;
    }
    if (!loops) {
      for (std::uint32_t const t : members) addCutTriangle(triangles[t]);
      continue;
    }
    addFace(std::move(*loops), plane);
  }
  // Triangles no piece took: those too thin to be faces (a fan across a
  // straight run whose corners were pushed off the plane) may each still
  // fill the gap they leave between their neighbours, as slivers given
  // alone; one held back from a piece to keep its outline simple is a face.
  for (std::uint32_t t = 0; t < triangles.size(); ++t)
    if (piece[t] == none) addCutTriangle(triangles[t]);
}

std::vector<Loop> Indexer::splitWithin(std::vector<Loop> const& loops, gp_Ax3 const& plane) const {
  // Cut in the polygon's plane (the one fitted through its corners), each
  // triangle within the outline, so a U stays a U (a fan from one corner
  // would cover its opening).
  PlaneCoordinates const flat(plane);
  std::vector<std::vector<Flat>> at;
  at.reserve(loops.size());
  for (auto const& loop : loops) {
    auto& points = at.emplace_back();
    points.reserve(loop.size());
    for (std::uint32_t const index : loop) points.push_back(flat(m_mesh.point(index)));
  }
  std::vector<Loop> triangles;
  if (loops.size() == 1 && loops[0].size() <= mostEarCorners) {
    // Ears cut off one by one, walked round from the last ear cut: its
    // triangles lie along the outline, so that where rounding left a
    // straight run of corners a little crooked, those too thin to be faces
    // lie between neighbours, whose corners close the gap.
    // The walk starts at the least corner (by its coordinates) and runs on
    // towards the lesser of its neighbours, about the normal the outline
    // then turns about: the same triangles whichever corner the polygon was
    // given from and whichever way round, so that a face two parts each
    // give (a cavity's wall and its filling's) stays one face given twice
    // off its plane as well, and is not cut along two diagonals into faces
    // that cross each other by the corners' bend.
    Loop outer = loops[0];
    std::size_t const corners = outer.size();
    auto const lesser = [&](std::uint32_t a, std::uint32_t b) {
      Point const& p = m_mesh.point(a);
      Point const& q = m_mesh.point(b);
      return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
    };
    std::size_t least = 0;
    for (std::size_t i = 1; i < corners; ++i)
      if (lesser(outer[i], outer[least])) least = i;
    std::rotate(outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(least), outer.end());
    bool const turned = lesser(outer[corners - 1], outer[1]);
    if (turned) std::reverse(outer.begin() + 1, outer.end());
    PlaneCoordinates const about(turned ? gp_Ax3(plane.Location(), plane.Direction().Reversed()) : plane);
    std::vector<Flat> points;
    points.reserve(corners);
    for (std::uint32_t const index : outer) points.push_back(about(m_mesh.point(index)));
    // Each triangle wound as the polygon was given.
    auto const add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      triangles.push_back(turned ? Loop{c, b, a} : Loop{a, b, c});
    };
    // As near as splitAtCorners takes corners to lie on an edge.
    double const near = 2.0 * m_mesh.tolerance;
    std::vector<std::size_t> left(outer.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    auto const ear = [&](std::size_t k) {
      std::size_t const n = left.size();
      Flat const& a = points[left[(k + n - 1) % n]];
      Flat const& b = points[left[k]];
      Flat const& c = points[left[(k + 1) % n]];
      if (!(cross(a, b, c) > 0.0)) return false;  // the outline turns against the plane's normal here
      // A corner within the tolerance of the ear's sides lies on them: the
      // ear would cover it (so a run of the outline touching itself, bent a
      // little across by rounding, cuts no ear across the opening it bounds).
      double const ab = near * std::hypot(b[0] - a[0], b[1] - a[1]), bc = near * std::hypot(c[0] - b[0], c[1] - b[1]),
                   ca = near * std::hypot(a[0] - c[0], a[1] - c[1]);
      for (std::size_t j = 0; j < n; ++j) {
        if (j == k || j == (k + 1) % n || j == (k + n - 1) % n) continue;
        Flat const& p = points[left[j]];
        if (cross(a, b, p) >= -ab && cross(b, c, p) >= -bc && cross(c, a, p) >= -ca) return false;
      }
      return true;
    };
    // A corner that was no ear becomes one only when a neighbour is cut, so
    // a whole round without one ends; where no ear is left (an outline
    // crossing itself, or rounding bending it so), the sweep cuts it.
    for (std::size_t k = 0, misses = 0; left.size() > 3 && misses < left.size();) {
      if (!ear(k)) {
        k = (k + 1) % left.size();
        ++misses;
        continue;
      }
      std::size_t const n = left.size();
      add(outer[left[(k + n - 1) % n]], outer[left[k]], outer[left[(k + 1) % n]]);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
      k = (k + left.size() - 1) % left.size();
      misses = 0;
    }
    if (left.size() == 3) {
      add(outer[left[0]], outer[left[1]], outer[left[2]]);
      return triangles;
    }
    // What is left without an ear may enclose nothing: runs of the outline
    // run there and back along each other, just beyond where addPolygon
    // takes a corner to lie on a run. Its triangles, too thin to be faces,
    // are slivers that close the gap between the faces along its runs, as
    // the polygon gave them.
    double twice = 0.0, rim = 0.0;
    for (std::size_t i = 0; i < left.size(); ++i) {
      Flat const& a = points[left[i]];
      Flat const& b = points[left[(i + 1) % left.size()]];
      twice += cross(points[left[0]], a, b);
      rim += std::hypot(b[0] - a[0], b[1] - a[1]);
    }
    if (std::abs(twice) <= near * rim) {
      for (std::size_t i = 1; i + 1 < left.size(); ++i) add(outer[left[0]], outer[left[i]], outer[left[i + 1]]);
      return triangles;
    }
    triangles.clear();
  }
  // More corners, or holes: swept into monotone pieces, in work growing as
  // n log n with the corners.
  std::vector<std::uint32_t> vertices;
  for (auto const& loop : loops) vertices.insert(vertices.end(), loop.begin(), loop.end());
  auto const cut = triangulation::triangulate(at);
  triangles.reserve(cut.size());
  for (auto const& t : cut) triangles.push_back({vertices[t[0]], vertices[t[1]], vertices[t[2]]});
  // An outline crossing itself bounds no polygon: none, for the caller to
  // report (no polygon is fanned across its outline).
  return triangles;
}

void Indexer::addFace(std::vector<Loop> loops, gp_Ax3 const& plane) {
  // The same corners again, either way round, are the same face: the face
  // two closed parts share, each giving it as its own, or a repeat. Which
  // way round it was given tells nothing where faces are wound both ways,
  // so it is kept once; the regions it bounds tell later whether it is a
  // face of two parts.
  std::vector<std::uint32_t> corners;
  for (auto const& loop : loops) corners.insert(corners.end(), loop.begin(), loop.end());
  std::sort(corners.begin(), corners.end());
  auto& sameHash = m_facesByCorners[hashOf(corners)];
  std::vector<std::uint32_t> otherCorners;
  for (std::uint32_t const other : sameHash) {
    otherCorners.clear();
    for (auto const& loop : m_mesh.faces[other].loops) otherCorners.insert(otherCorners.end(), loop.begin(), loop.end());
    std::sort(otherCorners.begin(), otherCorners.end());
    if (otherCorners != corners) continue;
    Face& first = m_mesh.faces[other];
    ++first.given;
    if (plane.Direction().Dot(first.plane.Direction()) < 0.0) ++first.against;
    return;
  }
  sameHash.push_back(static_cast<std::uint32_t>(m_mesh.faces.size()));
  double width = 0.0;
  m_mesh.planeOf(loops.front(), &width);
  m_mesh.faces.push_back({std::move(loops), plane, 1, {}, width});
}

void Indexer::recordEdges() {
  m_mesh.edges.clear();
  std::size_t corners = 0;
  for (auto const& face : m_mesh.faces)
    for (auto const& loop : face.loops) corners += loop.size();
  m_mesh.edges.reserve(corners / 2 + 1);  // in a closed mesh two faces run along each edge
  for (std::uint32_t f = 0; f < m_mesh.faces.size(); ++f)
    for (auto const& loop : m_mesh.faces[f].loops)
      for (std::size_t i = 0; i < loop.size(); ++i) {
        std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
        m_mesh.edges[edgeKey(a, b)].uses.push_back({f, a < b});
      }
}

bool Indexer::joinSlivers() {
  if (m_slivers.empty()) return false;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> slivers;  // by the edges they run along
  for (std::uint32_t s = 0; s < m_slivers.size(); ++s) {
    Loop const& loop = m_slivers[s];
    for (std::size_t i = 0; i < loop.size(); ++i) slivers[edgeKey(loop[i], loop[(i + 1) % loop.size()])].push_back(s);
  }
  // A free edge of a face that a sliver runs along: the face may take it.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> pending;
  for (auto const& [key, list] : slivers) {
    auto const found = m_mesh.edges.find(key);
    if (found != m_mesh.edges.end() && found->second.uses.size() == 1) pending.emplace_back(key, found->second.uses[0].face);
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
      Face& face = m_mesh.faces[f];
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
      Point const& p = m_mesh.point(from);
      Point const& q = m_mesh.point(to);
      gp_Vec const along(q.x - p.x, q.y - p.y, q.z - p.z);
      bool const fits = std::all_of(inserted.begin(), inserted.end(), [&](std::uint32_t c) {
        Point const& r = m_mesh.point(c);
        double const t = gp_Vec(r.x - p.x, r.y - p.y, r.z - p.z).Dot(along) / along.SquareMagnitude();
        if (!(t > 0.0 && t < 1.0) || !(surface.Distance(gp_Pnt(r.x, r.y, r.z)) <= m_mesh.offPlane())) return false;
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
        if (!m_mesh.edges.contains(edge) && slivers.contains(edge)) pending.emplace_back(edge, f);
        previous = c;
      }
      break;
    }
  }
  // Two slivers left that alone run along an edge (a thin slab's side
  // given as two triangles) may together be wide enough to be a face.
  for (auto const& [key, list] : slivers) {
    if (list.size() != 2 || joined[list[0]] || joined[list[1]] || m_mesh.edges.contains(key) ||
        m_sliverOf[list[0]] == SliverOf::splitRun || m_sliverOf[list[1]] == SliverOf::splitRun)
      continue;
    Loop both = joinedAlong(m_slivers[list[0]], m_slivers[list[1]], key);
    if (both.size() < 4 || touchesItself(both)) continue;
    auto const plane = m_mesh.planeOf(both);
    if (!plane || !m_mesh.onPlane({both}, *plane)) continue;
    addFace({std::move(both)}, *plane);
    joined[list[0]] = joined[list[1]] = true;
    any = true;
  }
  for (std::uint32_t s = 0; s < m_slivers.size(); ++s)
    if (!joined[s] && m_sliverOf[s] == SliverOf::given) reports::report(m_mesh.site, texts::notPlanar);
  m_slivers = {};
  m_sliverOf = {};
  return any;
}

bool Indexer::partsTouch(bool meet) const {
  if (meet) return true;
  Components const joined = m_mesh.manifoldPatches();
  std::vector<std::uint32_t> partAt(m_mesh.points.size(), none);
  for (std::uint32_t f = 0; f < m_mesh.faces.size(); ++f)
    for (auto const& loop : m_mesh.faces[f].loops)
      for (std::uint32_t const v : loop) {
        if (partAt[v] == none) partAt[v] = joined.of[f];
        else if (partAt[v] != joined.of[f]) return true;
      }
  return false;
}

/// The loop without what runs from a corner to another and straight back
/// (a, b, a becomes a), nor a corner given twice in a row, as often as
/// dropping one leaves another, round the loop's start too.
void dropSpikes(Loop& loop) {
  for (bool changed = true; changed && loop.size() >= 3;) {
    changed = false;
    Loop kept;
    kept.reserve(loop.size());
    for (std::uint32_t const v : loop) {
      if (!kept.empty() && kept.back() == v) {
        changed = true;
      } else if (kept.size() >= 2 && kept[kept.size() - 2] == v) {
        kept.pop_back();
        changed = true;
      } else {
        kept.push_back(v);
      }
    }
    // Round the start.
    while (kept.size() >= 3) {
      std::size_t const n = kept.size();
      if (kept[n - 1] == kept[0]) {
        kept.pop_back();
      } else if (kept[n - 2] == kept[0]) {
        kept.resize(n - 2);
      } else if (kept[n - 1] == kept[1]) {
        kept.erase(kept.begin(), kept.begin() + 2);
      } else {
        break;
      }
      changed = true;
    }
    loop = std::move(kept);
  }
}

bool Indexer::splitAtCorners(Split which) {
  std::vector<std::uint64_t> splitting;
  std::vector<std::uint32_t> corners;
  for (auto const& [key, record] : m_mesh.edges) {
    bool const isFree = record.uses.size() == 1;
    if (isFree || which != Split::freeEdges) splitting.push_back(key);
    if (isFree || which == Split::everyEdge) {
      corners.push_back(ends(key).first);
      corners.push_back(ends(key).second);
    }
  }
  if (splitting.size() < 2 || corners.empty()) return false;
  std::sort(splitting.begin(), splitting.end());  // the same splits whatever the order of the map
  // The corners, in a grid of cells about as wide as an edge split is long.
  double total = 0.0;
  for (std::uint64_t const key : splitting) total += distance(m_mesh.point(ends(key).first), m_mesh.point(ends(key).second));
  std::sort(corners.begin(), corners.end());
  corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
  double const cell = std::max(total / static_cast<double>(splitting.size()), 8.0 * m_mesh.tolerance);
  if (!std::isfinite(cell)) return false;
  auto const cellOf = [cell](double c) { return static_cast<std::int64_t>(std::floor(c / cell)); };
  PointGrid grid;
  for (std::uint32_t const c : corners) {
    Point const& p = m_mesh.point(c);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    grid[{cellOf(p.x), cellOf(p.y), cellOf(p.z)}].push_back(c);
  }
  // A corner as near an edge as a polygon too thin to be a face puts it (its
  // width at most twice the tolerance) lies on the edge: so a sliver left
  // out of a fan still leaves its neighbours closed.
  double const near = 2.0 * m_mesh.tolerance;
  std::unordered_map<std::uint64_t, Loop> splits;  // corners on each edge, from its lower vertex up
  std::vector<std::pair<double, std::uint32_t>> on;
  for (std::uint64_t const key : splitting) {
    // Named apart: not every compiler lets a lambda capture structured bindings.
    std::uint32_t const a = ends(key).first, b = ends(key).second;
    auto const coordinates = [&](std::uint32_t v) {
      Point const& p = m_mesh.point(v);
      return std::array<double, 3>{p.x, p.y, p.z};
    };
    // An edge that many corners lie near is left as it is.
    on.clear();
    if (!planar::cornersAlong<3>(grid, coordinates(a), coordinates(b), a, b, cell, near, coordinates, on) || on.empty())
      continue;
    std::sort(on.begin(), on.end());
    Loop& split = splits[key];
    for (auto const& entry : on) split.push_back(entry.second);
  }
  if (splits.empty()) return false;
  bool emptied = false;
  for (auto& face : m_mesh.faces) {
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
      // A face thinner than the tolerance across a corner (a triangle cut
      // from a bent straight run to a corner lifted off it) has that corner
      // on two of its edges: the loop runs to it, on, and back. What runs
      // back and forth encloses nothing, and its edges would be run along
      // once more than the faces beside them close.
      if (longer.size() > loop.size()) dropSpikes(longer);
      loop = std::move(longer);
    }
    std::erase_if(face.loops, [](Loop const& loop) { return loop.size() < 3; });
    emptied = emptied || face.loops.empty();
  }
  if (emptied) std::erase_if(m_mesh.faces, [](Face const& face) { return face.loops.empty(); });
  return true;
}
bool Indexer::mergeRepeatedPatches() {
  // A patch whose outline runs along the same edges as one given
  // before, in its plane, covers the same part of it: it is that patch given
  // again, split along other diagonals or not at all (a cavity's face and
  // its filling's), and counts on it as a face given again does.
  // Two patches in one plane meet along their outlines only where more than
  // two faces run along an edge (or else they are one patch).
  if (!m_mesh.facesMeetAlongAnEdge()) return false;
  auto& faces = m_mesh.faces;
  std::size_t const count = faces.size();
  Components const patches = m_mesh.flatPatches();
  std::vector<std::uint32_t> const& patchOf = patches.of;
  std::vector<std::vector<std::uint32_t>> const& members = patches.faces;
  auto const innerEdgesMet = [&](std::uint32_t patch) {
    for (std::uint32_t const f : members[patch])
      for (auto const& loop : faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          auto const& uses = m_mesh.edges.at(edgeKey(loop[i], loop[(i + 1) % loop.size()])).uses;
          bool const inner = std::count_if(uses.begin(), uses.end(), [&](EdgeUse const& u) { return patchOf[u.face] == patch; }) > 1;
          if (inner && std::any_of(uses.begin(), uses.end(), [&](EdgeUse const& u) { return patchOf[u.face] != patch; }))
            return true;
        }
    return false;
  };
  // Each patch's outline: the edges along which it meets no face of its own.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byOutline;
  std::vector<std::vector<std::uint64_t>> outlines(members.size());
  std::vector<bool> repeat(count, false);
  bool any = false;
  for (std::uint32_t id = 0; id < members.size(); ++id) {
    auto& outline = outlines[id];
    for (std::uint32_t const f : members[id])
      for (auto const& loop : faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint64_t const key = edgeKey(loop[i], loop[(i + 1) % loop.size()]);
          auto const& uses = m_mesh.edges.at(key).uses;
          if (std::count_if(uses.begin(), uses.end(), [&](EdgeUse const& u) { return patchOf[u.face] == id; }) != 2)
            outline.push_back(key);
        }
    // A closed patch has no outline to know it by.
    if (outline.empty()) continue;
    std::sort(outline.begin(), outline.end());
    auto& alike = byOutline[hashOf(outline)];
    auto const widest = [&](std::uint32_t patch) {
      return *std::max_element(members[patch].begin(), members[patch].end(),
                               [&](std::uint32_t a, std::uint32_t b) { return faces[a].width < faces[b].width; });
    };
    auto first = std::find_if(alike.begin(), alike.end(), [&](std::uint32_t earlier) {
      return outlines[earlier] == outline && m_mesh.onPlane(faces[widest(id)].loops, faces[widest(earlier)].plane);
    });
    if (first == alike.end()) {
      alike.push_back(id);
      continue;
    }
    // The patch kept is the one whose inner edges other faces meet (the
    // face two halves of a filling share ends on theirs), the first where
    // both or neither.
    std::uint32_t kept = *first, again = id;
    if (innerEdgesMet(again) && !innerEdgesMet(kept)) std::swap(kept, again), *first = kept;
    // Each face of the patch kept takes the copies of the other, facing as
    // it faces there (its faces turned alike): as many as its faces were
    // given at most, so a face of it given again is counted too.
    gp_Vec facing;
    std::uint32_t copies = 0, copiesAgainst = 0;  // against the patch's facing
    for (std::uint32_t const f : members[again]) {
      double twiceArea = 0.0;
      m_mesh.moments(f, m_mesh.point(faces[f].loops.front().front()), twiceArea);
      facing += gp_Vec(faces[f].plane.Direction()) * (patches.turned[f] ? -twiceArea : twiceArea);
      if (faces[f].given <= copies) continue;
      copies = faces[f].given;
      copiesAgainst = patches.turned[f] ? faces[f].given - faces[f].against : faces[f].against;
    }
    for (std::uint32_t const f : members[kept]) {
      faces[f].given += copies;
      faces[f].against += facing.Dot(gp_Vec(faces[f].plane.Direction())) < 0.0 ? copies - copiesAgainst : copiesAgainst;
    }
    for (std::uint32_t const f : members[again]) repeat[f] = true;
    any = true;
  }
  if (!any) return false;
  std::size_t kept = 0;
  for (std::size_t f = 0; f < count; ++f) {
    if (repeat[f]) continue;
    if (kept != f) faces[kept] = std::move(faces[f]);
    ++kept;
  }
  faces.resize(kept);
  return true;
}

Mesh Indexer::index() && {
  // Points of one chain are one vertex, placed at the chain's first point
  // with a tolerance that reaches the others.
  m_pointNumbers = {};
  m_mesh.vertexOf = pointChains(m_mesh.points, m_mesh.tolerance);
  m_mesh.vertexTolerance.assign(m_mesh.vertexOf.size(), m_mesh.tolerance);
  for (std::uint32_t i = 0; i < m_mesh.vertexOf.size(); ++i) {
    std::uint32_t const v = m_mesh.vertexOf[i];
    if (v == i) continue;
    m_mesh.vertexTolerance[v] =
        std::max(m_mesh.vertexTolerance[v], m_mesh.tolerance + distance(m_mesh.point(i), m_mesh.point(v)));
  }
  m_mesh.faces.reserve(m_polygons.size());
  m_facesByCorners.reserve(m_polygons.size());
  for (auto const& polygon : m_polygons) addPolygon(polygon);
  // Whether the polygons as given (what of them was kept) close on
  // themselves: then whatever of them the joining leaves open, it failed.
  m_mesh.givenCloses = !m_givenRuns.empty() && std::all_of(m_givenRuns.begin(), m_givenRuns.end(),
                                                           [](auto const& run) { return run.second >= 2; });
  m_givenRuns = {};
  m_polygons = {};
  m_facesByCorners = {};
  recordEdges();
  if (joinSlivers()) recordEdges();
  // A split corner's new edges may meet further corners; a few rounds settle
  // what a mesh's T-junctions need.
  for (int round = 0; round < 4 && splitAtCorners(Split::freeEdges); ++round) recordEdges();
  // Where parts still touch (more than two faces run along an edge, or
  // faces joined through no edge share a corner), a part's corners may lie
  // within another's closed edges (the halves that fill a cavity, on its
  // edges): the faces along such an edge meet them too, so that faces
  // given for both parts can be compared.
  // Where they do not, a corner of a free edge may still lie on another
  // part's edge (a box open below resting on another's top, its corners on
  // the top's edges): that part's faces along the edge meet it too, so that
  // the top can be cut along the box's walls standing on it.
  Mesh::EdgeKinds const kinds = m_mesh.edgeKinds();
  if (partsTouch(kinds.meet)) {
    for (int round = 0; round < 4 && splitAtCorners(Split::everyEdge); ++round) recordEdges();
  } else if (kinds.free) {
    for (int round = 0; round < 4 && splitAtCorners(Split::atCornersOfFreeEdges); ++round) recordEdges();
  }
  if (mergeRepeatedPatches()) recordEdges();
  // Faces lying on each other in part in one plane (a filling's face on part
  // of a cavity's wall given whole) are cut along each other's outlines, so
  // that each piece is given as often, and each way round, as the faces over
  // it were; the corners where outlines cross split the faces beside them.
  // A second round finds the edges that the first one freed: the side two
  // boxes standing side by side on a third each gave, along other
  // diagonals or of other heights, is one face once cut along itself, and
  // its lower edge, then free, cuts the face below them.
  for (int round = 0; round < 2 && cutOverlaps(m_mesh); ++round) {
    recordEdges();
    for (int split = 0; split < 4 && splitAtCorners(Split::everyEdge); ++split) recordEdges();
    if (mergeRepeatedPatches()) recordEdges();
  }
  return std::move(m_mesh);
}

}  // namespace

Mesh indexPolygons(std::vector<PolygonLoops> const& polygons, double tolerance, reports::ReportSite const& site) {
  Indexer indexer(tolerance, site);
  for (auto const& polygon : polygons) indexer.add(polygon);
  return std::move(indexer).index();
}

}  // namespace zol::kx::geometrykernel::joining
