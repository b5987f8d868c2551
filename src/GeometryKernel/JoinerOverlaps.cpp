// Faces lying on each other in part in one plane cut along each other's
// outlines: the outlines of the faces of one plane split where corners lie on
// them and where they cross, the pieces of the plane they bound traced, and
// each piece given to the faces that cover it.
#include "GeometryKernel/JoinerOverlaps.h"

#include "GeometryKernel/JoinerRegions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

#include <gp_Vec.hxx>
#include <gp_XY.hxx>

#include "GeometryKernel/PlanePolygons.h"
#include "GeometryKernel/PointTolerance.h"
#include "GeometryKernel/PolygonTriangulation.h"

namespace zol::kx::geometrykernel::joining {

namespace {

using planar::cellsAlong;
using planar::Flat;
using planar::PlaneCoordinates;
using planar::Side;
using planar::sideOfLoop;

/// Where a point lies against face `f` in the plane coordinates `in`: on
/// its outline or a hole's within `near`, else inside or outside.
Side sideOfFace(Mesh const& mesh, std::uint32_t f, PlaneCoordinates const& in, Point const& point, double near) {
  Flat const q = in(point);
  auto const& loops = mesh.faces[f].loops;
  auto const of = [&](Loop const& loop) {
    return sideOfLoop(q, loop.size(), [&](std::size_t i) { return in(mesh.point(loop[i])); }, near);
  };
  Side const outer = of(loops.front());
  for (std::size_t h = 1; h < loops.size() && outer != Side::outside; ++h) {
    Side const hole = of(loops[h]);
    if (hole == Side::inside) return Side::outside;
    if (hole == Side::boundary) return Side::boundary;
  }
  return outer;
}

/// The faces of the flat patches in which two faces run along an edge on
/// the same side of it, in one plane: each set of patches so met, its faces
/// in ascending order.
std::vector<std::vector<std::uint32_t>> overlappingPlanes(Mesh const& mesh, std::optional<Components>& flat) {
  std::vector<std::uint64_t> keys;
  for (auto const& [key, record] : mesh.edges)
    if (record.uses.size() > 2) keys.push_back(key);
  if (keys.empty()) return {};
  std::sort(keys.begin(), keys.end());  // the same cut whatever the order of the map
  // A face narrower than the distance corners may lie off a plane lies
  // within it of every plane through its long edge, and rounding its
  // corners may tilt it by tens of degrees (a sliver of a shared face leaning
  // towards the side that stands across it): it faces as the flat patch it
  // lies in, whose plane its wider faces fix, where it has any.
  std::unordered_map<std::uint32_t, gp_Dir> patchNormal;
  auto const normalOf = [&](std::uint32_t f) {
    gp_Dir const own = mesh.faces[f].plane.Direction();
    if (!(mesh.faces[f].width < mesh.offPlane())) return own;
    if (!flat) flat = mesh.flatPatches();
    std::uint32_t const p = flat->of[f];
    if (flat->faces[p].size() < 2) return own;
    auto found = patchNormal.find(p);
    if (found == patchNormal.end()) found = patchNormal.emplace(p, mesh.fittedPlane(flat->faces[p]).Direction()).first;
    return found->second.Dot(own) < 0.0 ? found->second.Reversed() : found->second;
  };
  auto const onePlane = [&](std::uint32_t f, std::uint32_t g) {
    if (mesh.faces[f].width < mesh.faces[g].width) std::swap(f, g);
    gp_Ax3 const wider(mesh.faces[f].plane.Location(), normalOf(f));
    return mesh.inPlane(mesh.faces[g].loops, normalOf(g), wider);
  };
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  for (std::uint64_t const key : keys) {
    auto const& uses = mesh.edges.at(key).uses;
    auto const [low, high] = ends(key);
    Point const& p = mesh.point(low);
    Point const& q = mesh.point(high);
    gp_Vec const along(q.x - p.x, q.y - p.y, q.z - p.z);
    if (!(along.SquareMagnitude() > 0.0)) continue;
    // The way into each face from the edge: its normal across the way it runs.
    auto const into = [&](EdgeUse const& use) {
      gp_Vec const n(normalOf(use.face));
      return n.Crossed(use.forward ? along : -along);
    };
    for (std::size_t i = 0; i < uses.size(); ++i)
      for (std::size_t j = i + 1; j < uses.size(); ++j) {
        std::uint32_t const f = uses[i].face, g = uses[j].face;
        if (f == g || !onePlane(f, g)) continue;
        if (into(uses[i]).Dot(into(uses[j])) > 0.0) pairs.emplace_back(f, g);
      }
  }
  if (pairs.empty()) return {};
  // Where a face belongs to a closed patch, its side is known (a part
  // crossing another, a box turned into its neighbour, is a solid of its
  // own, settled as given): faces of which neither knows its side, of
  // different patches, lie on each other in a way no order settles. So do
  // faces of two closed patches wound different ways, one enclosing its
  // volume facing outwards and the other facing into it, given facing
  // opposite ways, where the box of one holds the other's: a filling resting
  // on part of the wall of the cavity it lies in, whose material lies beyond
  // that wall. What the two share is a face of both, the rest of the wall
  // bounding what lies beside the filling. (Parts wound different ways
  // turned into each other, neither within the other, stay as given.)
  std::vector<std::uint32_t> patchOf;
  std::vector<std::int8_t> const material = closedPatchMaterial(mesh, patchOf);
  std::vector<std::array<double, 6>> box;  // each closed patch's lowest and highest coordinates
  auto const boxOf = [&](std::uint32_t p) -> std::array<double, 6>& {
    if (box.empty()) {
      double const inf = std::numeric_limits<double>::infinity();
      box.assign(mesh.faces.size(), {inf, inf, inf, -inf, -inf, -inf});
      for (std::uint32_t f = 0; f < mesh.faces.size(); ++f) {
        if (material[f] == 0) continue;
        auto& b = box[patchOf[f]];
        for (auto const& loop : mesh.faces[f].loops)
          for (std::uint32_t const v : loop) {
            Point const& q = mesh.point(v);
            b = {std::min(b[0], q.x), std::min(b[1], q.y), std::min(b[2], q.z),
                 std::max(b[3], q.x), std::max(b[4], q.y), std::max(b[5], q.z)};
          }
      }
    }
    return box[p];
  };
  auto const within = [&](std::uint32_t inner, std::uint32_t outer) {
    auto const& a = boxOf(inner);
    auto const& b = boxOf(outer);
    double const reach = 2.0 * mesh.tolerance;
    return a[0] >= b[0] - reach && a[1] >= b[1] - reach && a[2] >= b[2] - reach && a[3] <= b[3] + reach &&
           a[4] <= b[4] + reach && a[5] <= b[5] + reach;
  };
  // A loose face of no closed patch (its patch has an edge it alone runs
  // along) lying wholly on the flat patch of one that knows its side (a
  // piece of a box's face given again, either way round) is cut along it
  // too: the piece it covers is then that face given again. One reaching
  // beyond it (a slab's face running on past a box standing on it) tells
  // nothing of the part and stays as given. A face of a patch open only
  // where more than two faces run along its edges is no piece given again
  // but a part's, touching others (a door's frame layers, casings and leaf,
  // their faces lying on each other where they touch): the closed patch's
  // side orders the two about their edges as they stand, and cutting them
  // would make pieces of neither patch's side, unordered.
  std::vector<bool> loose;
  auto const liesOn = [&](std::uint32_t piece, std::uint32_t face) {
    if (loose.empty()) {
      loose.assign(mesh.faces.size(), false);
      for (auto const& [key, record] : mesh.edges)
        if (record.uses.size() == 1) loose[patchOf[record.uses.front().face]] = true;
    }
    if (!loose[patchOf[piece]]) return false;
    if (!flat) flat = mesh.flatPatches();
    auto const& under = flat->faces[flat->of[face]];
    PlaneCoordinates const in(mesh.faces[face].plane);
    auto const& corners = mesh.faces[piece].loops.front();
    return std::all_of(corners.begin(), corners.end(), [&](std::uint32_t v) {
      return std::any_of(under.begin(), under.end(), [&](std::uint32_t u) {
        return sideOfFace(mesh, u, in, mesh.point(v), 2.0 * mesh.tolerance) != Side::outside;
      });
    });
  };
  std::erase_if(pairs, [&](auto const& pair) {
    auto const [f, g] = pair;
    if (patchOf[f] == patchOf[g]) return true;
    if (material[f] == 0 && material[g] == 0) return false;
    if (material[f] == 0 && material[g] != 0) return !liesOn(f, g);
    if (material[g] == 0 && material[f] != 0) return !liesOn(g, f);
    if (material[f] == material[g] ||
        mesh.faces[f].plane.Direction().Dot(mesh.faces[g].plane.Direction()) > 0.0)
      return true;
    return !within(patchOf[f], patchOf[g]) && !within(patchOf[g], patchOf[f]);
  });
  if (pairs.empty()) return {};
  if (!flat) flat = mesh.flatPatches();
  Components const& patches = *flat;
  std::vector<std::uint32_t> parent(patches.faces.size());
  std::iota(parent.begin(), parent.end(), 0U);
  auto const root = [&](std::uint32_t p) {
    while (parent[p] != p) p = parent[p] = parent[parent[p]];
    return p;
  };
  std::vector<bool> met(patches.faces.size(), false);
  for (auto const& [f, g] : pairs) {
    std::uint32_t const a = root(patches.of[f]), b = root(patches.of[g]);
    met[patches.of[f]] = met[patches.of[g]] = true;
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
  std::vector<std::vector<std::uint32_t>> planes;
  std::vector<std::uint32_t> planeOf(patches.faces.size(), none);
  for (std::uint32_t p = 0; p < patches.faces.size(); ++p) {
    if (!met[p]) continue;
    std::uint32_t const r = root(p);
    if (planeOf[r] == none) {
      planeOf[r] = static_cast<std::uint32_t>(planes.size());
      planes.emplace_back();
    }
    auto& faces = planes[planeOf[r]];
    faces.insert(faces.end(), patches.faces[p].begin(), patches.faces[p].end());
  }
  for (auto& faces : planes) std::sort(faces.begin(), faces.end());
  return planes;
}

/// Whether every face along an edge runs from it into one side in one
/// plane: the surface ends there as it does at a free edge (the lower edge
/// of the side two boxes open below standing side by side each gave, along
/// other diagonals or of other heights).
bool endsAlong(Mesh const& mesh, std::uint64_t key, std::vector<EdgeUse> const& uses) {
  if (uses.size() < 2) return uses.size() == 1;
  Point const& p = mesh.point(ends(key).first);
  Point const& q = mesh.point(ends(key).second);
  gp_Vec const along(q.x - p.x, q.y - p.y, q.z - p.z);
  auto const into = [&](EdgeUse const& use) {
    return gp_Vec(mesh.faces[use.face].plane.Direction()).Crossed(use.forward ? along : -along);
  };
  gp_Vec const first = into(uses.front());
  return std::all_of(uses.begin() + 1, uses.end(), [&](EdgeUse const& use) {
    return into(use).Dot(first) > 0.0 && mesh.onePlane(uses.front().face, use.face);
  });
}

/// Edges where the surface ends (free ones, or every face along them on one
/// side in one plane) lying in the plane of a flat patch within it: of faces
/// standing across it (the bottom edges of the walls of a box open below,
/// resting on another's top, and of the side two such boxes share), or of
/// a face lying wholly on it (a piece of it given again, touching none of
/// its edges). Each with the patch, sorted. The search is given up past a
/// bound linear in the faces and such edges.
std::vector<std::pair<std::uint32_t, std::uint64_t>> chordsAcross(Mesh const& mesh, std::optional<Components>& flat) {
  struct Free {
    std::uint64_t key;
    std::uint32_t face;
    Point middle;
  };
  std::vector<Free> free;
  for (auto const& [key, record] : mesh.edges) {
    if (!endsAlong(mesh, key, record.uses)) continue;
    Point const& a = mesh.point(ends(key).first);
    Point const& b = mesh.point(ends(key).second);
    free.push_back({key, record.uses[0].face, {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}});
  }
  if (free.empty()) return {};
  std::sort(free.begin(), free.end(), [](Free const& a, Free const& b) {
    return a.middle.x != b.middle.x ? a.middle.x < b.middle.x : a.key < b.key;
  });
  if (!flat) flat = mesh.flatPatches();
  double const near = 2.0 * mesh.tolerance;
  std::int64_t budget = 64 * static_cast<std::int64_t>(mesh.faces.size() + free.size()) + 10'000;
  std::vector<std::pair<std::uint32_t, std::uint64_t>> found;
  for (std::uint32_t f = 0; f < mesh.faces.size() && budget >= 0; ++f) {
    Face const& face = mesh.faces[f];
    double const inf = std::numeric_limits<double>::infinity();
    std::array<double, 6> box{inf, inf, inf, -inf, -inf, -inf};
    for (std::uint32_t const v : face.loops.front()) {
      Point const& q = mesh.point(v);
      box = {std::min(box[0], q.x), std::min(box[1], q.y), std::min(box[2], q.z),
             std::max(box[3], q.x), std::max(box[4], q.y), std::max(box[5], q.z)};
    }
    auto at = std::lower_bound(free.begin(), free.end(), box[0] - near,
                               [](Free const& e, double x) { return e.middle.x < x; });
    std::optional<PlaneCoordinates> in;
    for (; at != free.end() && at->middle.x <= box[3] + near && --budget >= 0; ++at) {
      Point const& m = at->middle;
      if (m.y < box[1] - near || m.y > box[4] + near || m.z < box[2] - near || m.z > box[5] + near) continue;
      if (flat->of[at->face] == flat->of[f]) continue;
      auto const [a, b] = ends(at->key);
      if (!mesh.onPlane({{a, b}}, face.plane)) continue;
      if (!in) in.emplace(face.plane);
      // Across the flat patch: through this face, neither end beyond the
      // faces of the patch (the top of a box may be given in pieces).
      auto const& patch = flat->faces[flat->of[f]];
      auto const onPatch = [&](std::uint32_t v) {
        return std::any_of(patch.begin(), patch.end(), [&](std::uint32_t g) {
          return --budget >= 0 && sideOfFace(mesh, g, *in, mesh.point(v), near) != Side::outside;
        });
      };
      if (sideOfFace(mesh, f, *in, m, near) == Side::outside || !onPatch(a) || !onPatch(b)) continue;
      // A face in the patch's plane is a piece of it given again only where
      // it lies wholly on it; one reaching beyond it stays as given.
      if (mesh.onePlane(at->face, f)) {
        auto const& corners = mesh.faces[at->face].loops.front();
        if (!std::all_of(corners.begin(), corners.end(), onPatch)) continue;
      }
      found.emplace_back(flat->of[f], at->key);
    }
  }
  if (budget < 0) return {};
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

/// Cuts the faces of one plane along each other's outlines.
class PlaneCut {
public:
  /// The faces of a plane, and edges standing across them to cut them along too.
  PlaneCut(Mesh& mesh, std::vector<std::uint32_t> faces, std::vector<std::uint64_t> chords)
      : m_mesh(mesh), m_faces(std::move(faces)), m_chords(std::move(chords)), m_plane(mesh.fittedPlane(m_faces)),
        m_flat(m_plane) {}

  /// The pieces, as faces; none where nothing lies on anything else and no
  /// chord cuts a face, or the plane is left as it was. New corners are
  /// added to the mesh only then.
  std::optional<std::vector<Face>> cut();

private:
  std::uint32_t local(std::uint32_t vertex);
  /// Splits each outline segment at the corners on it and where it crosses another.
  bool split();
  /// The pieces of the plane the split outlines bound, each outer loop
  /// counter-clockwise with its holes; false where they cannot be traced.
  bool trace();
  /// A point inside each piece; false where a piece is thinner than the tolerance.
  bool insidePoints();

  Mesh& m_mesh;
  std::vector<std::uint32_t> m_faces;
  std::vector<std::uint64_t> m_chords;
  gp_Ax3 m_plane;
  PlaneCoordinates m_flat;
  std::unordered_map<std::uint32_t, std::uint32_t> m_localOf;
  std::vector<std::uint32_t> m_vertex;  // local to the mesh's (new corners past its points)
  std::vector<Flat> m_at;
  std::vector<Point> m_newPoints;
  std::vector<double> m_newTolerance;
  struct Segment {
    std::uint32_t a, b;  // local, a < b by the mesh's numbers
    std::vector<std::pair<double, std::uint32_t>> on;  // corners on it, by their place along it
  };
  std::vector<Segment> m_segments;
  std::vector<std::vector<std::uint32_t>> m_around;  // each corner's neighbours, counter-clockwise
  struct Piece {
    std::vector<std::vector<std::uint32_t>> loops;  // local; outer first
    double twiceArea = 0.0;
    Flat inside{};
  };
  std::vector<Piece> m_pieces;
};

std::uint32_t PlaneCut::local(std::uint32_t vertex) {
  auto const [found, added] = m_localOf.try_emplace(vertex, static_cast<std::uint32_t>(m_vertex.size()));
  if (added) {
    m_vertex.push_back(vertex);
    m_at.push_back(m_flat(m_mesh.point(vertex)));
  }
  return found->second;
}

bool PlaneCut::split() {
  std::unordered_map<std::uint64_t, std::uint32_t> segmentOf;
  double total = 0.0;
  auto const addSegment = [&](std::uint32_t a, std::uint32_t b) {
    if (a == b) return;
    auto const [found, added] = segmentOf.try_emplace(edgeKey(a, b), static_cast<std::uint32_t>(m_segments.size()));
    if (!added) return;
    std::uint32_t const la = local(std::min(a, b)), lb = local(std::max(a, b));
    m_segments.push_back({la, lb, {}});
    total += std::hypot(m_at[lb][0] - m_at[la][0], m_at[lb][1] - m_at[la][1]);
  };
  for (std::uint32_t const f : m_faces)
    for (auto const& loop : m_mesh.faces[f].loops)
      for (std::size_t i = 0; i < loop.size(); ++i) addSegment(loop[i], loop[(i + 1) % loop.size()]);
  for (std::uint64_t const key : m_chords) addSegment(ends(key).first, ends(key).second);
  double const tolerance = m_mesh.tolerance;
  // As near a segment as splitAtCorners takes corners to lie on an edge.
  double const near = 2.0 * tolerance;
  double const cell = std::max(total / static_cast<double>(std::max<std::size_t>(m_segments.size(), 1)), 8.0 * tolerance);
  if (!std::isfinite(cell)) return false;
  auto const cellOf = [cell](Flat const& p) {
    return GridCell{static_cast<std::int64_t>(std::floor(p[0] / cell)), static_cast<std::int64_t>(std::floor(p[1] / cell)), 0};
  };
  // Corners and segments in a grid of cells about as wide as a segment is long.
  PointGrid corners, segments;
  for (std::uint32_t v = 0; v < m_at.size(); ++v) corners[cellOf(m_at[v])].push_back(v);
  std::int64_t budget = 64 * static_cast<std::int64_t>(m_segments.size()) + 10'000;
  for (std::uint32_t s = 0; s < m_segments.size(); ++s) {
    Segment const& seg = m_segments[s];
    bool ok = true;
    cellsAlong<2>(m_at[seg.a], m_at[seg.b], cell, near, [&](GridCell const& c) {
      segments[c].push_back(s);
      ok = --budget >= 0;
      return ok;
    });
    if (!ok) return false;
  }
  // Corners on segments.
  for (auto const& [c, list] : segments) {
    auto const found = corners.find(c);
    if (found == corners.end()) continue;
    for (std::uint32_t const s : list)
      for (std::uint32_t const v : found->second) {
        if (--budget < 0) return false;
        Segment& seg = m_segments[s];
        if (v == seg.a || v == seg.b) continue;
        Flat const& p = m_at[seg.a];
        Flat const& q = m_at[seg.b];
        double const dx = q[0] - p[0], dy = q[1] - p[1], length2 = dx * dx + dy * dy;
        double const t = ((m_at[v][0] - p[0]) * dx + (m_at[v][1] - p[1]) * dy) / length2;
        if (!(t > 0.0 && t < 1.0) || planar::segmentDistance(m_at[v], p, q) > near) continue;
        if (std::none_of(seg.on.begin(), seg.on.end(), [&](auto const& e) { return e.second == v; })) seg.on.emplace_back(t, v);
      }
  }
  // Segments crossing each other: a corner of both where they cross.
  PointGrid crossings;
  for (auto const& [c, list] : segments)
    for (std::size_t i = 0; i < list.size(); ++i)
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        if (--budget < 0) return false;
        Segment& s = m_segments[list[i]];
        Segment& t = m_segments[list[j]];
        if (s.a == t.a || s.a == t.b || s.b == t.a || s.b == t.b) continue;
        Flat const &p = m_at[s.a], &q = m_at[s.b], &r = m_at[t.a], &u = m_at[t.b];
        // A corner on the other segment splits it already.
        if (planar::segmentDistance(p, r, u) <= near || planar::segmentDistance(q, r, u) <= near ||
            planar::segmentDistance(r, p, q) <= near || planar::segmentDistance(u, p, q) <= near)
          continue;
        double const o1 = triangulation::orientation(p, q, r), o2 = triangulation::orientation(p, q, u);
        double const o3 = triangulation::orientation(r, u, p), o4 = triangulation::orientation(r, u, q);
        if (!((o1 > 0.0) != (o2 > 0.0) && o1 != 0.0 && o2 != 0.0 && (o3 > 0.0) != (o4 > 0.0) && o3 != 0.0 && o4 != 0.0))
          continue;
        double const along = o3 / (o3 - o4), across = o1 / (o1 - o2);  // places along s and t
        Point const& sa = m_mesh.point(m_vertex[s.a]);
        Point const& sb = m_mesh.point(m_vertex[s.b]);
        Point const& ta = m_mesh.point(m_vertex[t.a]);
        Point const& tb = m_mesh.point(m_vertex[t.b]);
        gp_Vec const onS = gp_Vec(sa.x, sa.y, sa.z) + gp_Vec(sb.x - sa.x, sb.y - sa.y, sb.z - sa.z) * along;
        gp_Vec const onT = gp_Vec(ta.x, ta.y, ta.z) + gp_Vec(tb.x - ta.x, tb.y - ta.y, tb.z - ta.z) * across;
        gp_Vec const mid = (onS + onT) * 0.5;
        Point const point{mid.X(), mid.Y(), mid.Z()};
        Flat const at = m_flat(point);
        // One corner where crossings meet within the tolerance.
        std::uint32_t v = none;
        auto& here = crossings[cellOf(at)];
        for (std::uint32_t const w : here)
          if (std::hypot(m_at[w][0] - at[0], m_at[w][1] - at[1]) <= tolerance) v = w;
        if (v == none) {
          v = static_cast<std::uint32_t>(m_vertex.size());
          m_vertex.push_back(static_cast<std::uint32_t>(m_mesh.points.size() + m_newPoints.size()));
          m_at.push_back(at);
          m_newPoints.push_back(point);
          m_newTolerance.push_back(m_mesh.tolerance + 0.5 * (onS - onT).Magnitude());
          here.push_back(v);
        }
        for (auto [seg, place] : {std::pair{&s, along}, std::pair{&t, across}})
          if (std::none_of(seg->on.begin(), seg->on.end(), [&](auto const& e) { return e.second == v; }))
            seg->on.emplace_back(place, v);
      }
  // Each segment a chain of pieces; the corners' neighbours.
  m_around.assign(m_at.size(), {});
  for (Segment& seg : m_segments) {
    std::sort(seg.on.begin(), seg.on.end());
    std::uint32_t previous = seg.a;
    seg.on.emplace_back(1.0, seg.b);
    for (auto const& [place, v] : seg.on) {
      if (v == previous) continue;
      m_around[previous].push_back(v);
      m_around[v].push_back(previous);
      previous = v;
    }
  }
  for (auto& around : m_around) {
    std::sort(around.begin(), around.end());
    around.erase(std::unique(around.begin(), around.end()), around.end());
  }
  // A chord that ends inside a face, on nothing, cuts nothing: such ends
  // are dropped, as often as that leaves another.
  if (!m_chords.empty()) {
    std::vector<std::uint32_t> loose;
    for (std::uint32_t v = 0; v < m_around.size(); ++v)
      if (m_around[v].size() == 1) loose.push_back(v);
    while (!loose.empty()) {
      std::uint32_t const v = loose.back();
      loose.pop_back();
      if (m_around[v].size() != 1) continue;
      std::uint32_t const w = m_around[v].front();
      m_around[v].clear();
      auto& other = m_around[w];
      other.erase(std::find(other.begin(), other.end(), v));
      if (other.size() == 1) loose.push_back(w);
    }
  }
  for (std::uint32_t v = 0; v < m_around.size(); ++v) {
    auto& around = m_around[v];
    Flat const o = m_at[v];
    std::sort(around.begin(), around.end(), [&](std::uint32_t a, std::uint32_t b) {
      double const x = std::atan2(m_at[a][1] - o[1], m_at[a][0] - o[0]), y = std::atan2(m_at[b][1] - o[1], m_at[b][0] - o[0]);
      return x != y ? x < y : a < b;
    });
  }
  return true;
}

bool PlaneCut::trace() {
  // Each corner's place among its neighbour's neighbours, and whether the
  // way from it to each was walked.
  std::vector<std::uint32_t> first(m_around.size() + 1, 0);
  for (std::uint32_t v = 0; v < m_around.size(); ++v) first[v + 1] = first[v] + static_cast<std::uint32_t>(m_around[v].size());
  std::vector<bool> walked(first.back(), false);
  auto const place = [&](std::uint32_t v, std::uint32_t w) {
    auto const& around = m_around[v];
    return static_cast<std::uint32_t>(std::find(around.begin(), around.end(), w) - around.begin());
  };
  // The loops with the pieces to their left: from each way not yet walked,
  // at each corner on by the neighbour clockwise next to the one come from.
  std::vector<std::vector<std::uint32_t>> loops;
  std::vector<double> areas;
  for (std::uint32_t v = 0; v < m_around.size(); ++v)
    for (std::uint32_t k = 0; k < m_around[v].size(); ++k) {
      if (walked[first[v] + k]) continue;
      std::vector<std::uint32_t> loop;
      std::uint32_t at = v, step = k;
      while (!walked[first[at] + step]) {
        walked[first[at] + step] = true;
        loop.push_back(at);
        std::uint32_t const to = m_around[at][step];
        auto const& around = m_around[to];
        std::uint32_t const back = place(to, at);
        if (back == around.size()) return false;
        step = (back + static_cast<std::uint32_t>(around.size()) - 1) % static_cast<std::uint32_t>(around.size());
        at = to;
      }
      if (at != v || step != k) return false;
      std::vector<gp_XY> flat;
      for (std::uint32_t const c : loop) flat.emplace_back(m_at[c][0], m_at[c][1]);
      areas.push_back(twiceArea(flat));
      loops.push_back(std::move(loop));
    }
  // Loops turning counter-clockwise bound pieces; the others are the
  // outlines of groups of pieces, each a hole of the smallest piece of
  // another group it lies in (none where it lies in none).
  std::vector<std::uint32_t> pieceOf(loops.size(), none);
  for (std::uint32_t l = 0; l < loops.size(); ++l) {
    if (!(areas[l] > 0.0)) continue;
    pieceOf[l] = static_cast<std::uint32_t>(m_pieces.size());
    m_pieces.push_back({{loops[l]}, areas[l], {}});
  }
  for (std::uint32_t l = 0; l < loops.size(); ++l) {
    if (pieceOf[l] != none) continue;
    Flat const& p = m_at[loops[l].front()];
    std::uint32_t best = none;
    for (std::uint32_t q = 0; q < m_pieces.size(); ++q) {
      auto const& outer = m_pieces[q].loops.front();
      if (std::find(outer.begin(), outer.end(), loops[l].front()) != outer.end()) continue;
      if (sideOfLoop(p, outer.size(), [&](std::size_t i) { return m_at[outer[i]]; }, 0.0) != Side::inside) continue;
      if (best == none || m_pieces[q].twiceArea < m_pieces[best].twiceArea) best = q;
    }
    if (best != none) {
      m_pieces[best].loops.push_back(loops[l]);
      m_pieces[best].twiceArea += areas[l];
    }
  }
  return !m_pieces.empty();
}

bool PlaneCut::insidePoints() {
  double const tolerance = m_mesh.tolerance;
  for (Piece& piece : m_pieces) {
    std::vector<std::vector<Flat>> loops;
    double longest = 0.0;
    for (auto const& loop : piece.loops) {
      auto& flat = loops.emplace_back();
      for (std::size_t i = 0; i < loop.size(); ++i) {
        flat.push_back(m_at[loop[i]]);
        Flat const& a = m_at[loop[i]];
        Flat const& b = m_at[loop[(i + 1) % loop.size()]];
        longest = std::max(longest, std::hypot(b[0] - a[0], b[1] - a[1]));
      }
    }
    // As a polygon is no face: narrower than twice the tolerance.
    if (!(piece.twiceArea > 2.0 * tolerance * longest)) return false;
    auto const triangles = triangulation::triangulate(loops);
    if (triangles.empty()) return false;
    std::vector<Flat> corners;
    for (auto const& flat : loops) corners.insert(corners.end(), flat.begin(), flat.end());
    double widest = -1.0;
    for (auto const& t : triangles) {
      double const twice = triangulation::orientation(corners[t[0]], corners[t[1]], corners[t[2]]);
      if (twice <= widest) continue;
      widest = twice;
      piece.inside = {(corners[t[0]][0] + corners[t[1]][0] + corners[t[2]][0]) / 3.0,
                      (corners[t[0]][1] + corners[t[1]][1] + corners[t[2]][1]) / 3.0};
    }
  }
  return true;
}

std::optional<std::vector<Face>> PlaneCut::cut() {
  if (!split() || !trace() || !insidePoints()) return std::nullopt;
  // The faces covering each piece, by the faces' loops in the plane.
  std::size_t work = 0;
  for (std::uint32_t const f : m_faces)
    for (auto const& loop : m_mesh.faces[f].loops) work += loop.size();
  if (work * m_pieces.size() > 4'000'000) return std::nullopt;
  std::vector<std::vector<std::vector<Flat>>> faceLoops;
  for (std::uint32_t const f : m_faces) {
    auto& loops = faceLoops.emplace_back();
    for (auto const& loop : m_mesh.faces[f].loops) {
      auto& flat = loops.emplace_back();
      for (std::uint32_t const v : loop) flat.push_back(m_at[m_localOf.at(v)]);
    }
  }
  auto const covers = [&](std::size_t k, Flat const& p) {
    auto const& loops = faceLoops[k];
    auto const side = [&](std::vector<Flat> const& loop) {
      return sideOfLoop(p, loop.size(), [&](std::size_t i) { return loop[i]; }, 0.0);
    };
    if (side(loops.front()) != Side::inside) return false;
    return std::none_of(loops.begin() + 1, loops.end(), [&](auto const& hole) { return side(hole) != Side::outside; });
  };
  std::vector<std::vector<std::uint32_t>> owners(m_pieces.size());
  bool overlap = false;
  std::size_t covered = 0;
  for (std::uint32_t p = 0; p < m_pieces.size(); ++p) {
    for (std::size_t k = 0; k < m_faces.size(); ++k)
      if (covers(k, m_pieces[p].inside)) owners[p].push_back(m_faces[k]);
    overlap = overlap || owners[p].size() > 1;
    covered += owners[p].empty() ? 0 : 1;
  }
  // Without overlaps, cut only where a chord cut a face: more pieces than faces.
  if (!overlap && (m_chords.empty() || covered <= m_faces.size())) return std::nullopt;
  // The corners where outlines cross join the mesh.
  for (std::size_t i = 0; i < m_newPoints.size(); ++i) {
    auto const index = static_cast<std::uint32_t>(m_mesh.points.size());
    m_mesh.points.push_back(m_newPoints[i]);
    m_mesh.vertexOf.push_back(index);
    m_mesh.vertexTolerance.push_back(m_newTolerance[i]);
  }
  std::vector<Face> pieces;
  gp_Dir const normal = m_plane.Direction();
  for (std::uint32_t p = 0; p < m_pieces.size(); ++p) {
    if (owners[p].empty()) continue;
    Face const& lead = m_mesh.faces[owners[p].front()];
    bool const turned = lead.plane.Direction().Dot(normal) < 0.0;
    Face piece;
    for (auto const& loop : m_pieces[p].loops) {
      auto& out = piece.loops.emplace_back();
      for (std::uint32_t const v : loop) out.push_back(m_vertex[v]);
      if (turned) std::reverse(out.begin(), out.end());
    }
    gp_Dir const facing = turned ? normal.Reversed() : normal;
    piece.given = 0;
    for (std::uint32_t const f : owners[p]) {
      Face const& owner = m_mesh.faces[f];
      piece.given += owner.given;
      piece.against += owner.plane.Direction().Dot(facing) < 0.0 ? owner.given - owner.against : owner.against;
    }
    // Through the piece's corners, its normal the plane's.
    double x = 0.0, y = 0.0, z = 0.0;
    for (std::uint32_t const v : piece.loops.front()) {
      Point const& c = m_mesh.point(v);
      x += c.x, y += c.y, z += c.z;
    }
    double const n = static_cast<double>(piece.loops.front().size());
    piece.plane = gp_Ax3(gp_Pnt(x / n, y / n, z / n), facing);
    if (!m_mesh.planeOf(piece.loops.front(), &piece.width)) piece.width = 0.0;
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

bool cutOverlaps(Mesh& mesh) {
  Mesh::EdgeKinds const kinds = mesh.edgeKinds();
  std::optional<Components> flat;
  std::vector<std::vector<std::uint32_t>> planes;
  if (kinds.meet) planes = overlappingPlanes(mesh, flat);
  std::vector<std::vector<std::uint64_t>> chords(planes.size());
  auto const across =
      kinds.free || kinds.meet ? chordsAcross(mesh, flat) : std::vector<std::pair<std::uint32_t, std::uint64_t>>{};
  if (!across.empty()) {
    // Each crossed patch cut with the plane it is cut in already, or alone.
    std::vector<std::uint32_t> planeOf(flat->faces.size(), none);
    for (std::uint32_t p = 0; p < planes.size(); ++p)
      for (std::uint32_t const f : planes[p]) planeOf[flat->of[f]] = p;
    for (auto const& [patch, key] : across) {
      if (planeOf[patch] == none) {
        planeOf[patch] = static_cast<std::uint32_t>(planes.size());
        auto& faces = planes.emplace_back(flat->faces[patch]);
        std::sort(faces.begin(), faces.end());
        chords.emplace_back();
      }
      chords[planeOf[patch]].push_back(key);
    }
  }
  if (planes.empty()) return false;
  std::vector<bool> replaced(mesh.faces.size(), false);
  std::vector<Face> added;
  for (std::size_t p = 0; p < planes.size(); ++p) {
    auto const& faces = planes[p];
    auto pieces = PlaneCut(mesh, faces, std::move(chords[p])).cut();
    if (!pieces) continue;
    for (std::uint32_t const f : faces) replaced[f] = true;
    for (Face& piece : *pieces) added.push_back(std::move(piece));
  }
  if (added.empty()) return false;
  std::size_t kept = 0;
  for (std::size_t f = 0; f < replaced.size(); ++f) {
    if (replaced[f]) continue;
    if (kept != f) mesh.faces[kept] = std::move(mesh.faces[f]);
    ++kept;
  }
  mesh.faces.resize(kept);
  for (Face& piece : added) mesh.faces.push_back(std::move(piece));
  return true;
}

}  // namespace zol::kx::geometrykernel::joining
