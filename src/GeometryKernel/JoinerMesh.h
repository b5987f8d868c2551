#pragma once
// The corners and edges of polygons being joined: which points are one
// vertex, each polygon as a face in its plane (a repeat counted, not added
// again), and which faces run along each edge and in which direction. The
// later stages of the joining (the regions the faces bound, the outlines of
// faces in one plane, the kernel shapes) all read it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <TopoDS_Edge.hxx>
#include <gp_Ax3.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/PlanarLoops.h"
#include "GeometryKernel/PolygonLoops.h"
#include "KxReportSite.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::geometrykernel::joining {

using zol::math::_3d::Point;
using Loop = std::vector<std::uint32_t>;
constexpr std::uint32_t none = UINT32_MAX;

inline double cross(planar::Flat const& a, planar::Flat const& b, planar::Flat const& c) {
  return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

inline double distance(Point const& a, Point const& b) { return std::hypot(b.x - a.x, b.y - a.y, b.z - a.z); }

struct Face {
  std::vector<Loop> loops;  // outer loop first, counter-clockwise about the normal; holes clockwise
  gp_Ax3 plane;
  std::uint32_t given = 1;  // how often its corners were given, either way round
  std::vector<std::uint32_t> members;  // of a merged face: the faces it was merged from
  /// Its area over its longest side: about how far it reaches from an edge,
  /// so how far rounding its corners by the tolerance can tilt it there.
  double width = 0.0;
  /// Whether it bounds the outside of a closed surface given for a cavity:
  /// it is then a face of a void of the part that holds that surface.
  bool cavity = false;
  /// Of the times it was given, how often facing against its plane's normal.
  std::uint32_t against = 0;
  /// Of a face bounding parts on both sides, the face for the other side.
  std::uint32_t twin = none;
  /// Given as often each way round with one part on both sides of it (the
  /// side of a keyhole's bridge, extruded): it bounds nothing, as the
  /// bridge's two runs in the cap cancel, and is left out unreported.
  bool slit = false;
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

inline std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
  return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}
inline std::pair<std::uint32_t, std::uint32_t> ends(std::uint64_t key) {
  return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffU)};
}

/// The polygons as faces on numbered vertices, and their edges.
struct Mesh {
  Mesh(double tolerance, reports::ReportSite const& site) : tolerance(tolerance), site(site) {}

  double tolerance;
  reports::ReportSite const& site;
  /// Every point given, once; points within the tolerance are joined later
  /// as chains, so that no point in the middle of a chain is lost.
  std::vector<Point> points;
  /// Each point's vertex: the first point of its chain.
  std::vector<std::uint32_t> vertexOf;
  /// Each vertex's tolerance: the joining's, widened to reach every point of
  /// its chain and the planes of its faces.
  std::vector<double> vertexTolerance;
  std::vector<Face> faces;
  std::unordered_map<std::uint64_t, EdgeRecord> edges;
  bool reportedRepeat = false;
  /// Whether faces overlap in part in one plane where no closed part tells
  /// which side of them is which (set by the pairing of faces).
  bool overlapUnsettled = false;
  /// Whether the polygons as given close on themselves: every edge between
  /// their corners run along by two of them or more.
  bool givenCloses = false;

  /// Reports a polygon given more often than the parts it bounds need, once.
  void reportRepeat();

  Point const& point(std::uint32_t index) const { return points[index]; }
  /// The plane of a loop: its Newell normal at its centre, and in `width`
  /// its area over its longest side. None for a loop whose area vanishes.
  std::optional<gp_Ax3> planeOf(Loop const& loop, double* width = nullptr) const;
  /// How far a corner may lie off a plane and still be taken to lie in it:
  /// rounding each coordinate to the tolerance moves a corner by up to
  /// 0.87 times it, which leaves a planar polygon's corners up to about
  /// twice the tolerance off the plane taken through them, and a plane
  /// taken through a few rounded corners as far again off the others.
  double offPlane() const { return 4.0 * tolerance; }
  /// The plane of faces lying in one: their normals (taken one way) and
  /// centres weighed by their areas, so that rounding tilts it least.
  gp_Ax3 fittedPlane(std::vector<std::uint32_t> const& members) const;
  /// Whether more than two faces run along some edge: parts meet there.
  bool facesMeetAlongAnEdge() const {
    return std::any_of(edges.begin(), edges.end(), [](auto const& edge) { return edge.second.uses.size() > 2; });
  }
  /// Whether more than two faces run along some edge (`meet`), and whether
  /// one alone runs along some edge (`free`): one pass over the edges,
  /// which a large mesh has many of.
  struct EdgeKinds {
    bool meet = false, free = false;
  };
  EdgeKinds edgeKinds() const {
    EdgeKinds kinds;
    for (auto const& [key, record] : edges) {
      kinds.meet = kinds.meet || record.uses.size() > 2;
      kinds.free = kinds.free || record.uses.size() == 1;
      if (kinds.meet && kinds.free) break;
    }
    return kinds;
  }
  /// Whether every vertex of the loops lies within `offPlane` of `plane`.
  bool onPlane(std::vector<Loop> const& loops, gp_Ax3 const& plane) const;
  /// Whether loops whose normal is `normal` lie in `plane`: their corners
  /// within `offPlane` of it, and the normals within 60 degrees of each
  /// other either way: a face hardly wider than `offPlane` lies that near
  /// every plane through its long edge, the one it stands across as well,
  /// while rounding tilts it by less. The one rule of faces in one plane.
  bool inPlane(std::vector<Loop> const& loops, gp_Dir const& normal, gp_Ax3 const& plane) const {
    return std::abs(normal.Dot(plane.Direction())) >= inPlaneCosine && onPlane(loops, plane);
  }
  /// The cosine of the widest turn between the normals of faces in one plane: 60 degrees.
  static constexpr double inPlaneCosine = 0.5;
  /// Whether faces `f` and `g` lie in one plane: the narrower in the
  /// wider's plane, which rounding tilts least.
  bool onePlane(std::uint32_t f, std::uint32_t g) const {
    if (faces[f].width < faces[g].width) std::swap(f, g);
    return inPlane(faces[g].loops, faces[g].plane.Direction(), faces[f].plane);
  }
  /// Faces joined through the edges exactly two faces run along, each turned
  /// to face as the first of its patch.
  struct Components manifoldPatches() const;
  /// The flat patches: faces in one plane joined through the edges exactly
  /// two faces run along, each turned to face as the first of its patch.
  struct Components flatPatches() const;
  /// The face across the edge from `a` to `b` of face `f`; none when no face is.
  std::uint32_t across(std::uint32_t f, std::uint32_t a, std::uint32_t b) const;
  /// Six times the volume face `f` as given spans with `base`, and twice its area.
  double moments(std::uint32_t f, Point const& base, double& twiceArea) const;
  /// The loops the directed edges `next` (each corner to the one after it)
  /// run round, the one turning about `normal` first and the others holes;
  /// none where one does not close, is no polygon, or more than one turns
  /// about `normal`.
  std::optional<std::vector<Loop>> loopsRound(std::unordered_map<std::uint32_t, std::uint32_t> next,
                                              gp_Dir const& normal) const;
};

/// The plane of faces lying in one, fitted as they are taken: their normals
/// (each taken the way of the first's) and centres weighed by their areas,
/// so that rounding tilts it least, and the more the more faces it has.
class PlaneFit {
public:
  PlaneFit(Mesh const& mesh, std::uint32_t first);
  void add(std::uint32_t f);
  /// The plane fitted through the faces taken, and through `f` too where it
  /// is not none; the first face's plane where they have no area.
  gp_Ax3 plane(std::uint32_t with = none) const;

private:
  /// Face f's area-weighed normal and centre (about the first face's centre), and area.
  void weigh(std::uint32_t f, gp_Vec& normal, gp_Vec& centre, double& area) const;

  Mesh const& m_mesh;
  std::uint32_t m_firstFace;
  gp_Dir m_first;
  gp_Pnt m_origin;
  gp_Vec m_normal, m_centre;
  double m_area = 0.0;
};

/// The face across an edge from a face, and whether it runs along the edge
/// from the lower vertex to the higher; face none where there is none.
struct Neighbour {
  std::uint32_t face;
  bool forward;
};

/// Faces joined through their neighbours across their edges, component by
/// component from the lowest face not yet in one, breadth first.
struct Components {
  std::vector<std::uint32_t> of;                  // each face's component
  std::vector<bool> turned;                       // each face's, to face as the first of its component
  std::vector<std::vector<std::uint32_t>> faces;  // of each component, in the order they were reached
  std::vector<bool> twisted;                      // no way to face one side throughout
  std::vector<bool> unpaired;                     // an edge of a face has no neighbour
};

/// The components of faces joined through the neighbours `neighbour(f, a, b)`
/// gives across the edge from `a` to `b` of face `f`. Faces that meet along
/// an edge run along it in opposite directions when they face the same side;
/// a face found running with its neighbour is turned.
template <typename NeighbourOf>
Components components(Mesh const& mesh, NeighbourOf&& neighbour) {
  std::size_t const count = mesh.faces.size();
  Components result;
  result.of.assign(count, none);
  result.turned.assign(count, false);
  std::deque<std::uint32_t> pending;
  for (std::uint32_t start = 0; start < count; ++start) {
    if (result.of[start] != none) continue;
    auto const id = static_cast<std::uint32_t>(result.faces.size());
    auto& faces = result.faces.emplace_back();
    result.twisted.push_back(false);
    result.unpaired.push_back(false);
    result.of[start] = id;
    pending.assign({start});
    while (!pending.empty()) {
      std::uint32_t const f = pending.front();
      pending.pop_front();
      faces.push_back(f);
      for (auto const& loop : mesh.faces[f].loops)
        for (std::size_t i = 0; i < loop.size(); ++i) {
          std::uint32_t const a = loop[i], b = loop[(i + 1) % loop.size()];
          Neighbour const other = neighbour(f, a, b);
          if (other.face == none) {
            result.unpaired[id] = true;
            continue;
          }
          bool const turn = result.turned[f] != ((a < b) == other.forward);
          if (result.of[other.face] == none) {
            result.of[other.face] = id;
            result.turned[other.face] = turn;
            pending.push_back(other.face);
          } else if (result.turned[other.face] != turn) {
            result.twisted[id] = true;
          }
        }
    }
  }
  return result;
}

inline Components Mesh::manifoldPatches() const {
  return components(*this, [&](std::uint32_t f, std::uint32_t a, std::uint32_t b) {
    auto const& uses = edges.at(edgeKey(a, b)).uses;
    if (uses.size() != 2) return Neighbour{none, false};
    EdgeUse const& other = uses[0].face == f ? uses[1] : uses[0];
    return Neighbour{other.face, other.forward};
  });
}

inline Components Mesh::flatPatches() const {
  return components(*this, [&](std::uint32_t f, std::uint32_t a, std::uint32_t b) {
    auto const& uses = edges.at(edgeKey(a, b)).uses;
    if (uses.size() == 2) {
      EdgeUse const& other = uses[0].face == f ? uses[1] : uses[0];
      if (other.face == f || !onePlane(f, other.face)) return Neighbour{none, false};
      return Neighbour{other.face, other.forward};
    }
    // Where more faces run along the edge (other parts meet it), the one
    // face in the plane across from `f`, with none over `f` on its side.
    gp_Vec const along(point(a).x - point(b).x, point(a).y - point(b).y, point(a).z - point(b).z);
    auto const into = [&](EdgeUse const& use) {
      // The way into the face from the edge, whichever way it was wound.
      gp_Vec const normal(faces[use.face].plane.Direction());
      return normal.Crossed(use.forward == (a < b) ? -along : along);
    };
    gp_Vec const own = into(EdgeUse{f, a < b});
    Neighbour across{none, false};
    for (EdgeUse const& use : uses) {
      if (use.face == f || !onePlane(f, use.face)) continue;
      if (into(use).Dot(own) > 0.0) return Neighbour{none, false};
      if (across.face != none) return Neighbour{none, false};
      across = {use.face, use.forward};
    }
    return across;
  });
}

/// The polygons numbered and welded: points of one chain are one vertex, each
/// polygon a face (a repeat counted on the face given first; polygons too
/// thin to be faces joined to the face along whose free edge they lie, or
/// reported), free edges split at the corners of other free edges on them,
/// and the edges recorded. What cannot be a face is reported from `site`.
Mesh indexPolygons(std::vector<PolygonLoops> const& polygons, double tolerance, reports::ReportSite const& site);

}  // namespace zol::kx::geometrykernel::joining
