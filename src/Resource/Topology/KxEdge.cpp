// KxEdge: the points of a straight edge between two vertex points, and the
// solid-kernel edge between its two vertices.

#include "Resource/Topology/KxEdge.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <TopoDS_Edge.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Topology/KxTopologySupport.h"
#include "Resource/Topology/KxVertex.h"
#include "Resource/Topology/TopologyReportTexts.h"

namespace zol::kx::resource::topology {

// Turns an edge into its two end points, or into a kernel edge built on its two vertices. The
// point walks get their ends from a shared helper, which puts them in walking order, and append
// through appendJoined so that the edges of a loop can fill one list in turn. The kernel path
// ignores walking direction and takes its vertices from the memoizer.
bool KxEdge::getPoints2d(std::vector<zol::math::_2d::Point>& points, bool forward, KxParams const&) const {
  auto const ends = support::edgeWalkEnds(*this, forward, reports::topologyitems::edgePoints2d);
  // Both ends are tested before the append, so a false return leaves the caller's list as it was.
  if (!ends || !ends->start->is2d() || !ends->end->is2d()) return false;
  support::appendJoined(points, {ends->start->getPoint2d(), ends->end->getPoint2d()});
  return true;
}

void KxEdge::getPoints3d(std::vector<zol::math::_3d::Point>& points, bool forward, KxParams const&) const {
  auto const ends = support::edgeWalkEnds(*this, forward, reports::topologyitems::edgePoints3d);
  if (!ends) return;
  support::appendJoined(points, {ends->start->getPoint(), ends->end->getPoint()});
}

std::shared_ptr<TopoDS_Edge> KxEdge::ocEdge(ocMemoizer& memoizer) const {
  namespace texts = reports::topologyitems;
  if (!EdgeStart()) {
    reports::report(texts::edgeShape, texts::missingEdgeStart);
    return nullptr;
  }
  if (!EdgeEnd()) {
    reports::report(texts::edgeShape, texts::missingEdgeEnd);
    return nullptr;
  }
  // The checks above must come first, since the memoizer is handed references and both pointers
  // are dereferenced here.
  auto const start = memoizer.getVertex(*EdgeStart());
  auto const end = memoizer.getVertex(*EdgeEnd());
  if (!start || start->IsNull() || !end || end->IsNull()) return nullptr;
  return std::make_shared<TopoDS_Edge>(BRepBuilderAPI_MakeEdge(*start, *end).Edge());
}

}  // namespace zol::kx::resource::topology
