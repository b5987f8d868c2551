#include "Resource/Topology/KxEdge.h"

#include <typeinfo>

#include <TopoDS_Edge.hxx>

#include "KxReportTexts.h"

namespace zol::kx::resource::topology {

std::shared_ptr<TopoDS_Edge> KxEdge::ocEdge(ocMemoizer&) const {
  reports::reportForType(reports::topology::ocEdge, reports::topology::ocEdgeMessage, typeid(*this));
  return nullptr;
}

}  // namespace zol::kx::resource::topology
