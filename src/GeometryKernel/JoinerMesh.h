#pragma once
// The corners and edges of polygons being joined: which points are one
// vertex, each polygon as a face in its plane (a repeat counted, not added
// again), and which faces run along each edge and in which direction. The
// later stages of the joining (the regions the faces bound, the outlines of
// faces in one plane, the kernel shapes) all read it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <TopoDS_Edge.hxx>
#include <gp_Ax3.hxx>

#include "GeometryKernel/PlanarLoops.h"
#include "GeometryKernel/Sewing.h"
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

  /// Reports a polygon given more often than the parts it bounds need, once.
  void reportRepeat();

  Point const& point(std::uint32_t index) const { return points[index]; }
  /// The plane of a loop: its Newell normal at its centre, and in `width`
  /// its area over its longest side. None for a loop whose area vanishes.
  std::optional<gp_Ax3> planeOf(Loop const& loop, double* width = nullptr) const;
  /// Whether every vertex of the loops lies within the tolerance of `plane`.
  bool onPlane(std::vector<Loop> const& loops, gp_Ax3 const& plane) const;
  /// The face across the edge from `a` to `b` of face `f`; none when no face is.
  std::uint32_t across(std::uint32_t f, std::uint32_t a, std::uint32_t b) const;
  /// Six times the volume face `f` as given spans with `base`, and twice its area.
  double moments(std::uint32_t f, Point const& base, double& twiceArea) const;
};

/// The polygons numbered and welded: points of one chain are one vertex, each
/// polygon a face (a repeat counted on the face given first; polygons too
/// thin to be faces joined to the face along whose free edge they lie, or
/// reported), free edges split at the corners of other free edges on them,
/// and the edges recorded. What cannot be a face is reported from `site`.
Mesh indexPolygons(std::vector<PolygonLoops> const& polygons, double tolerance, reports::ReportSite const& site);

}  // namespace zol::kx::geometrykernel::joining
