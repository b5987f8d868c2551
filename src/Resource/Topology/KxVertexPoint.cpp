// KxVertexPoint: a vertex at a point.

#include "Resource/Topology/KxVertexPoint.h"

#include <BRep_Builder.hxx>
#include <BRep_TVertex.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>

#include "Resource/Geometry/KxPoint.h"
#include "Resource/Topology/TopologyReportTexts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::topology {

std::shared_ptr<TopoDS_Vertex> KxVertexPoint::ocVertex(ocMemoizer&) const {
  if (!VertexGeometry()) {
    reports::report(reports::topologyitems::vertexWithoutGeometry);
    return nullptr;
  }
  auto const at = VertexGeometry()->getPoint();
  auto vertex = std::make_shared<TopoDS_Vertex>();
  vertex->TShape(new BRep_TVertex());
  BRep_Builder().UpdateVertex(*vertex, gp_Pnt(at.x, at.y, at.z), zol::math::Epsilon::current().point());
  return vertex;
}

}  // namespace zol::kx::resource::topology
