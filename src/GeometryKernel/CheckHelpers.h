#pragma once
// What several checks of a result share: a point inside a face as the
// kernel finds one, whether the statuses of the kernel's checker hold no
// error, and how near a distance may lie to the checker's bound for the
// checker's own rounding to decide. Small, and inline where they are used.

#include <algorithm>
#include <limits>
#include <optional>

#include <BOPTools_AlgoTools3D.hxx>
#include <Geom_Curve.hxx>
#include <BRep_Tool.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepTools.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <IntTools_Context.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

/// A point inside the face: the middle of its parameters' box where that
/// lies in it (a convex face, as most are), else where the kernel finds one
/// (which costs it a hatching of the face); none where it finds none.
inline std::optional<gp_Pnt> pointInside(TopoDS_Face const& face, Handle(IntTools_Context) const& context) {
  double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  gp_Pnt2d const middle(0.5 * (u0 + u1), 0.5 * (v0 + v1));
  if (Handle(Geom_Surface) const surface = BRep_Tool::Surface(face);
      !surface.IsNull() && context->IsPointInFace(face, middle))
    return surface->Value(middle.X(), middle.Y());
  gp_Pnt point;
  gp_Pnt2d parameters;
  if (BOPTools_AlgoTools3D::PointInFace(face, point, parameters, context) != 0) return std::nullopt;
  return point;
}

/// Whether the statuses hold no error.
inline bool clean(BRepCheck_ListOfStatus const& statuses) {
  for (auto const status : statuses)
    if (status != BRepCheck_NoError) return false;
  return true;
}

/// How near a distance may lie to the bound the kernel's checker holds it
/// to for the checker's own rounding of the same points to decide, the
/// coordinates of the size `size` (that of the farthest point looked at).
inline double checkerRounding(double size) { return 64.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, size); }

/// Whether `visit(edge, start, end, widest)` answers true for an edge of the
/// shell (not degenerated, with both vertices) whose own tolerance or one
/// of its vertices', the widest of the three, passes `reach`; the walk ends
/// at the first such answer. The result's checks hold a curve's ends
/// within that widest tolerance, so where none passes `reach` the curve
/// cannot end off its vertex by more, and is not visited. Walked without an
/// explorer (whose stack it allocates), as every result whose tolerances
/// were widened is.
template <class Visit>
bool anyWidenedEdge(TopoDS_Shape const& shell, double reach, Visit const& visit) {
  bool found = false;
  forEachPart(shell, TopAbs_EDGE, [&](TopoDS_Shape const& part) {
    if (found) return;
    TopoDS_Edge const& edge = TopoDS::Edge(part);
    if (BRep_Tool::Degenerated(edge)) return;
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end);
    if (start.IsNull() || end.IsNull()) return;
    double const widest =
        std::max({BRep_Tool::Tolerance(edge), BRep_Tool::Tolerance(start), BRep_Tool::Tolerance(end)});
    if (widest > reach) found = visit(edge, start, end, widest);
  });
  return found;
}

/// Whether the curve's ends lie farther than `reach` from the vertices.
inline bool curveEndsOff(Handle(Geom_Curve) const& curve, double first, double last, TopoDS_Vertex const& start,
                         TopoDS_Vertex const& end, double reach) {
  return curve->Value(first).Distance(BRep_Tool::Pnt(start)) > reach ||
         curve->Value(last).Distance(BRep_Tool::Pnt(end)) > reach;
}

}  // namespace zol::kx::geometrykernel
