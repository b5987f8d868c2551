#pragma once
// Small helpers shared by the hand-written members of several topology
// classes. Helpers, not members: each class's members live in its own
// Kx<Name>.cpp.

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "GeometryKernel/PointTolerance.h"
#include "KxBase.h"
#include "Resource/Geometry/KxPoint.h"
#include "Resource/Topology/KxEdge.h"
#include "Resource/Topology/KxVertexPoint.h"
#include "Resource/Topology/TopologyReportTexts.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::resource::geometry {
class KxCartesianPoint;
}

namespace zol::kx::resource::topology::support {

/// Whether `object` is of class T itself, not of a subclass.
template <typename T>
bool isExactly(KxBase const& object) {
  return object.sortIndexFirst() == T::classIndexFirst;
}

/// The state of one transform call over faces and loops that share points,
/// loops and bounds: each distinct object is moved once, however often it is
/// referenced, and a point shared by several loops becomes one new point
/// shared by the same loops.
struct MoveOnce {
  /// The new point of each old one, by whether it was made two-dimensional.
  std::map<std::pair<geometry::KxCartesianPoint const*, bool>, std::shared_ptr<geometry::KxCartesianPoint>> points;
  std::unordered_set<KxBase const*> moved;
  /// The points replaced, held until the call ends so that no address in
  /// `points` can be taken by a point made meanwhile.
  std::vector<std::shared_ptr<KxBase const>> replaced;

  /// True the first time an object is asked for in this call.
  bool first(KxBase const& object) { return moved.insert(&object).second; }
};

// --- Points along edges ----------------------------------------------------------------

/// Whether two points are within the point tolerance of each other on every coordinate.
using geometrykernel::withinPointTolerance;

/// Appends `more` to `points`, its first point left out when it repeats the
/// last point already there.
template <typename Point>
void appendJoined(std::vector<Point>& points, std::vector<Point> const& more) {
  auto from = more.begin();
  if (from != more.end() && !points.empty() && withinPointTolerance(points.back(), *from)) ++from;
  points.insert(points.end(), from, more.end());
}

/// The geometry points at which the walk of an edge starts and ends (EdgeEnd
/// first when not `forward`). None, reported from `site`, when a vertex is
/// missing or is no vertex point with a geometry.
struct EdgeWalkEnds {
  geometry::KxPoint const* start;
  geometry::KxPoint const* end;
};
inline std::optional<EdgeWalkEnds> edgeWalkEnds(KxEdge const& edge, bool forward, reports::ReportSite const& site) {
  namespace texts = reports::topologyitems;
  auto geometryOf = [&](std::shared_ptr<KxVertex> const& vertex) -> geometry::KxPoint const* {
    auto const* point = vertex->isOfClass<KxVertexPoint>()
                            ? static_cast<KxVertexPoint const&>(*vertex).VertexGeometry().get()
                            : nullptr;
    if (!point) reports::report(site, texts::missingVertexGeometry);
    return point;
  };
  if (!edge.EdgeStart()) {
    reports::report(site, texts::missingEdgeStart);
    return std::nullopt;
  }
  if (!edge.EdgeEnd()) {
    reports::report(site, texts::missingEdgeEnd);
    return std::nullopt;
  }
  auto const* start = geometryOf(edge.EdgeStart());
  auto const* end = start ? geometryOf(edge.EdgeEnd()) : nullptr;
  if (!start || !end) return std::nullopt;
  if (!forward) std::swap(start, end);
  return EdgeWalkEnds{start, end};
}

}  // namespace zol::kx::resource::topology::support
