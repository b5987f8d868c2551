#include "Resource/Topology/KxVertex.h"

#include <TopoDS_Vertex.hxx>

#include "Resource/Topology/TopologyReportTexts.h"


namespace zol::kx::resource::topology {

std::shared_ptr<TopoDS_Vertex> KxVertex::ocVertex(ocMemoizer&) const {
  reports::report(reports::topology::plainVertex);
  return nullptr;
}

}  // namespace zol::kx::resource::topology
