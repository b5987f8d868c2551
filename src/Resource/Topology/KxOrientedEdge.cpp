// KxOrientedEdge: a view of an edge in a given direction.

#include "Resource/Topology/KxOrientedEdge.h"

#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Topology/TopologyReportTexts.h"

namespace zol::kx::resource::topology {

// Fetches the underlying edge from the memoizer and gives it out in the direction this use of it
// needs.
std::shared_ptr<TopoDS_Edge> KxOrientedEdge::ocEdge(ocMemoizer& memoizer) const {
  if (!EdgeElement()) {
    reports::report(reports::topologyitems::orientedEdgeWithoutElement);
    return nullptr;
  }
  auto edge = memoizer.getEdge(*EdgeElement());
  if (!edge || edge->IsNull()) return nullptr;
  if (Orientation()) return edge;
  // Reversed returns a turned copy; turning the fetched edge in place would turn it for its other
  // users too.
  return std::make_shared<TopoDS_Edge>(TopoDS::Edge(edge->Reversed()));
}

}  // namespace zol::kx::resource::topology
