// KxEdgeCurve: an edge along a curve, trimmed at its two vertex points.

#include "Resource/Topology/KxEdgeCurve.h"

#include <optional>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxTrimmingSelect.h"
#include "Resource/Topology/KxTopologySupport.h"
#include "Resource/Topology/KxVertex.h"
#include "Resource/Topology/TopologyReportTexts.h"

namespace zol::kx::resource::topology {

namespace {

// Gathers a curve's points between an edge's two vertex points and builds the matching kernel
// edge. The point walks wrap the end points as trimming selects through this helper and leave the
// cutting to the curve. The kernel path fetches vertices and curve from the memoizer and trims by
// vertex. SameSense enters both: as part of a flag in the point walks, as a swap and a reversal in
// the kernel edge.
template <typename Point>
geometry::KxTrimmingSelect edgeCurveTrimAt(Point const& point) {
  return geometry::KxTrimmingSelect(std::make_shared<geometry::KxCartesianPoint>(point));
}

}  // namespace

bool KxEdgeCurve::getPoints2d(std::vector<zol::math::_2d::Point>& points, bool forward, KxParams const& params) const {
  auto const ends = support::edgeWalkEnds(*this, forward, reports::topologyitems::edgeCurvePoints2d);
  if (!ends) return false;
  if (!EdgeGeometry()) {
    reports::report(reports::topologyitems::edgeCurvePoints2d, reports::topologyitems::missingEdgeGeometry);
    return false;
  }
  // A missing dimension is no error and is not reported: a caller such as KxFace::draw falls back
  // to 3D on false.
  if (!ends->start->is2d() || !ends->end->is2d() || !EdgeGeometry()->is2d()) return false;
  // The trims stand in walking order, and the last argument is true when the walk runs against the
  // curve's own sense. With SameSense true, a backward walk gives true; with SameSense false, the
  // backward walk follows the curve and gives false.
  auto const curve = EdgeGeometry()->curve2d(params, edgeCurveTrimAt(ends->start->getPoint2d()),
                                             edgeCurveTrimAt(ends->end->getPoint2d()), forward != SameSense());
  if (!curve) return false;
  support::appendJoined(points, *curve);
  return true;
}

void KxEdgeCurve::getPoints3d(std::vector<zol::math::_3d::Point>& points, bool forward, KxParams const& params) const {
  auto const ends = support::edgeWalkEnds(*this, forward, reports::topologyitems::edgeCurvePoints3d);
  if (!ends) return;
  if (!EdgeGeometry()) {
    reports::report(reports::topologyitems::edgeCurvePoints3d, reports::topologyitems::missingEdgeGeometry);
    return;
  }
  support::appendJoined(points, EdgeGeometry()->curveGet(params, edgeCurveTrimAt(ends->start->getPoint()),
                                                         edgeCurveTrimAt(ends->end->getPoint()), forward != SameSense()));
}

std::shared_ptr<TopoDS_Edge> KxEdgeCurve::ocEdge(ocMemoizer& memoizer) const {
  namespace texts = reports::topologyitems;
  if (!EdgeStart()) {
    reports::report(texts::edgeCurveShape, texts::missingEdgeStart);
    return nullptr;
  }
  if (!EdgeEnd()) {
    reports::report(texts::edgeCurveShape, texts::missingEdgeEnd);
    return nullptr;
  }
  if (!EdgeGeometry()) {
    reports::report(texts::edgeCurveShape, texts::missingEdgeGeometry);
    return nullptr;
  }
  auto start = memoizer.getVertex(*EdgeStart());
  auto end = memoizer.getVertex(*EdgeEnd());
  auto const curve = memoizer.getCurve(*EdgeGeometry());
  if (!start || start->IsNull() || !end || end->IsNull() || !curve || curve->IsNull()) return nullptr;

  gp_Pnt const startPoint = BRep_Tool::Pnt(*start);
  gp_Pnt const endPoint = BRep_Tool::Pnt(*end);
  // IsSame catches one vertex used at both ends; the distance test catches two separate vertices
  // lying at the same place.
  bool const closed = start->IsSame(*end) || support::withinPointTolerance(
                                                 zol::math::_3d::Point{startPoint.X(), startPoint.Y(), startPoint.Z()},
                                                 zol::math::_3d::Point{endPoint.X(), endPoint.Y(), endPoint.Z()});
  // Against the curve's sense the edge is the curve's stretch from the end to
  // the start, walked backwards.
  if (!SameSense()) std::swap(start, end);
  // The builder is made by one of two constructors, so it waits in an optional until the case is
  // known.
  std::optional<BRepBuilderAPI_MakeEdge> builder;
  // Coinciding ends mark no stretch to cut out: an edge on a circle that starts and ends at (1, 0,
  // 0) becomes the full circle.
  if (closed)
    builder.emplace(*curve);
  else
    builder.emplace(*curve, *start, *end);
  // Asking an unfinished builder for its edge throws, so a failed build, such as a vertex lying
  // off the curve, ends here with an empty result.
  if (!builder->IsDone()) return nullptr;
  auto edge = std::make_shared<TopoDS_Edge>(builder->Edge());
  // Together with the swap above this restores the direction from EdgeStart to EdgeEnd. On a line
  // running from x = 0 to x = 5, an edge from 5 to 0 is built as 0 to 5 and then turned.
  if (!SameSense()) edge->Reverse();
  return edge;
}

}  // namespace zol::kx::resource::topology
