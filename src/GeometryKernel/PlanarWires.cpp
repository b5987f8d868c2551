/*
 * Tests a closed wire for flatness by turning its walk into a ring of points, taking the ring's
 * area vector as the normal and measuring each point against the plane through their mean.
 * isStraight decides which edges add only their start and which are sampled along their length.
 */
#include "GeometryKernel/PlanarWires.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Ax3.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

bool isStraight(TopoDS_Edge const& edge) {
  double first = 0.0, last = 0.0;
  Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull()) return false;
  // A trimmed line is not itself a Geom_Line, so the cast below has to see the basis curve.
  if (auto const trimmed = Handle(Geom_TrimmedCurve)::DownCast(curve)) curve = trimmed->BasisCurve();
  return !Handle(Geom_Line)::DownCast(curve).IsNull() || BRepAdaptor_Curve(edge).GetType() == GeomAbs_Line;
}

std::optional<gp_Pln> planeOfClosedWire(TopoDS_Wire const& wire, double tolerance) {
  // Points along the walk: each edge's start, and where an edge is not
  // straight, points along it that follow its bend.
  constexpr int pointsAlongACurve = 16;
  std::vector<gp_XYZ> points;
  std::size_t edges = 0, walked = 0;
  for (TopoDS_Iterator part(wire); part.More(); part.Next()) ++edges;
  for (auto const& [edge, start] : walkOfWire(wire)) {
    ++walked;
    if (BRep_Tool::Degenerated(edge)) return std::nullopt;
    points.push_back(BRep_Tool::Pnt(start).XYZ());
    if (isStraight(edge)) continue;
    BRepAdaptor_Curve const curve(edge);
    double const first = curve.FirstParameter(), last = curve.LastParameter();
    bool const reversed = edge.Orientation() == TopAbs_REVERSED;
    // Starts at 1 because the edge's start is already in; its end comes in as the next edge's
    // start. A full circle as the only edge gives 1 + 15 = 16 points.
    for (int i = 1; i < pointsAlongACurve; ++i) {
      double const t = static_cast<double>(i) / pointsAlongACurve;
      // A reversed edge is walked from its last parameter to its first; sampled the other way, its
      // points would double back and spoil the normal.
      points.push_back(curve.Value(reversed ? last - t * (last - first) : first + t * (last - first)).XYZ());
    }
  }
  if (walked != edges || points.size() < 3 || !BRep_Tool::IsClosed(wire)) return std::nullopt;
  gp_XYZ normal(0, 0, 0), centre(0, 0, 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Round a closed ring the sum does not depend on the origin: a unit square from (0,0) adds 0 +
    // 1 + 1 + 0 = 2, twice its area.
    normal += points[i].Crossed(points[(i + 1) % points.size()]);
    centre += points[i];
  }
  centre /= static_cast<double>(points.size());
  double const twiceArea = normal.Modulus();
  double scale = 0.0;
  for (auto const& p : points) scale = std::max(scale, (p - centre).Modulus());
  // Measured against the squared extent, so the test is the same at any size; the negated form
  // also refuses NaN, and the division below never meets zero.
  if (!(twiceArea > 1e-12 * scale * scale) || !std::isfinite(twiceArea)) return std::nullopt;
  normal /= twiceArea;
  for (auto const& p : points)
    if (!(std::abs(normal.Dot(p - centre)) <= tolerance)) return std::nullopt;
  return gp_Pln(gp_Ax3(gp_Pnt(centre), gp_Dir(normal)));
}

}  // namespace zol::kx::geometrykernel
