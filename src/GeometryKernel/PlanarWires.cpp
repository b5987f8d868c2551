#include "GeometryKernel/PlanarWires.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include <BRepAdaptor_Curve.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Ax3.hxx>
#include <gp_XYZ.hxx>

namespace zol::kx::geometrykernel {

std::vector<TopoDS_Vertex> wireCorners(TopoDS_Wire const& wire) {
  struct End {
    TopoDS_Vertex from, to;
  };
  std::vector<End> edges;
  bool inOrder = true, plain = true;
  for (TopoDS_Iterator part(wire); part.More() && plain; part.Next()) {
    if (part.Value().ShapeType() != TopAbs_EDGE) {
      plain = false;
      break;
    }
    TopoDS_Edge const& edge = TopoDS::Edge(part.Value());
    End end{TopExp::FirstVertex(edge, true), TopExp::LastVertex(edge, true)};
    plain = !end.from.IsNull() && !end.to.IsNull();
    if (!edges.empty() && !end.from.IsSame(edges.back().to)) inOrder = false;
    edges.push_back(std::move(end));
  }
  constexpr std::size_t mostMatchedByEnds = 16;
  if (plain && !edges.empty() && (inOrder || edges.size() <= mostMatchedByEnds)) {
    // Each next edge is the one that starts where the walk stands.
    std::vector<TopoDS_Vertex> starts{edges.front().from};
    TopoDS_Vertex at = edges.front().to;
    std::vector<bool> walked(edges.size(), false);
    walked.front() = true;
    for (std::size_t step = 1; step < edges.size(); ++step) {
      std::size_t next = edges.size();
      if (inOrder) next = step;
      else
        for (std::size_t i = 0; i < edges.size() && next == edges.size(); ++i)
          if (!walked[i] && edges[i].from.IsSame(at)) next = i;
      if (next == edges.size()) break;
      walked[next] = true;
      starts.push_back(edges[next].from);
      at = edges[next].to;
    }
    if (starts.size() == edges.size() && at.IsSame(starts.front())) return starts;
  }
  std::vector<TopoDS_Vertex> starts;
  for (BRepTools_WireExplorer explorer(wire); explorer.More(); explorer.Next()) starts.push_back(explorer.CurrentVertex());
  return starts;
}

namespace {

bool straight(TopoDS_Edge const& edge) {
  double first = 0.0, last = 0.0;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return false;
  if (auto const trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  return !Handle(Geom_Line)::DownCast(curve).IsNull();
}

}  // namespace

std::optional<gp_Pln> planeOfClosedWire(TopoDS_Wire const& wire, double tolerance) {
  // Points along the walk: each edge's start, and where an edge is not
  // straight, points along it that follow its bend.
  constexpr int pointsAlongACurve = 16;
  std::vector<gp_XYZ> points;
  std::size_t edges = 0, walked = 0;
  for (TopoDS_Iterator part(wire); part.More(); part.Next()) ++edges;
  for (BRepTools_WireExplorer explorer(wire); explorer.More(); explorer.Next(), ++walked) {
    TopoDS_Edge const& edge = explorer.Current();
    if (BRep_Tool::Degenerated(edge)) return std::nullopt;
    points.push_back(BRep_Tool::Pnt(explorer.CurrentVertex()).XYZ());
    if (straight(edge)) continue;
    BRepAdaptor_Curve const curve(edge);
    double const first = curve.FirstParameter(), last = curve.LastParameter();
    bool const reversed = edge.Orientation() == TopAbs_REVERSED;
    for (int i = 1; i < pointsAlongACurve; ++i) {
      double const t = static_cast<double>(i) / pointsAlongACurve;
      points.push_back(curve.Value(reversed ? last - t * (last - first) : first + t * (last - first)).XYZ());
    }
  }
  if (walked != edges || points.size() < 3 || !BRep_Tool::IsClosed(wire)) return std::nullopt;
  gp_XYZ normal(0, 0, 0), centre(0, 0, 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    normal += points[i].Crossed(points[(i + 1) % points.size()]);
    centre += points[i];
  }
  centre /= static_cast<double>(points.size());
  double const twiceArea = normal.Modulus();
  double scale = 0.0;
  for (auto const& p : points) scale = std::max(scale, (p - centre).Modulus());
  if (!(twiceArea > 1e-12 * scale * scale) || !std::isfinite(twiceArea)) return std::nullopt;
  normal /= twiceArea;
  for (auto const& p : points)
    if (!(std::abs(normal.Dot(p - centre)) <= tolerance)) return std::nullopt;
  return gp_Pln(gp_Ax3(gp_Pnt(centre), gp_Dir(normal)));
}

}  // namespace zol::kx::geometrykernel
