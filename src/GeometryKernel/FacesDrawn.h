#pragma once
// Whether a boolean's result can be drawn: a face about a vertex widened
// well past the operands' tolerances that the kernel's mesher leaves
// without triangles, which no host can draw. It looks at such faces only,
// and only where the result is drawn by meshing; the gate reports one as an
// undrawable face.

#include <algorithm>
#include <array>
#include <vector>

#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ShapeParts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

/// Whether a face of `result` about a vertex widened past ten times the
/// largest tolerance of `operands` (and the point tolerance) gets no
/// triangles from the kernel's mesher where the result is drawn by meshing:
/// the check of undrawableFace, for a result judged elsewhere (near the
/// origin) and moved back to where it is drawn, as the mesher's answer
/// changes with where a face lies.
bool undrawableFace(TopoDS_Shape const& result, std::vector<TopoDS_Shape> const& operands);

/// How far past the operands' tolerances (and the point tolerance) a vertex
/// of a result may be widened before the faces about it are meshed to see
/// that they can be drawn: right cuts with no fuzzy value widen a vertex to
/// a few of them where pieces meet at a slant. A fuzzy value does not raise
/// it: the kernel's wrong faces at a graze are widened to the same gap
/// whatever the fuzzy value, so right cuts at a fuzzy value pay for the
/// meshing of the faces about the vertices they widen.
inline constexpr double mostWideningUnmeshed = 10.0;

/// The deflections a face about a widened vertex is meshed at: a host's
/// drawing meshes at its own length tolerance, never finer than a share of
/// the shape's size (meshDeflection), and where the face's loops cross
/// within the vertex whether the mesher notices depends on where its points
/// along the curves fall: a grazed wall's face meshed at 0.01 and 0.005 and
/// was left bare at 0.02, 0.002 and 0.001. A right face meshes at every one.
inline constexpr std::array<double, 3> deflectionsTried{0.02, 0.005, 0.001};

/// Whether the kernel's mesher gives the face triangles at each of
/// deflectionsTried and at the finest a drawing of its size meshes at,
/// meshing a copy of it (the result may be read by another thread
/// meanwhile) each time afresh.
bool meshable(TopoDS_Face const& face);

/// Whether a face of the result the operation made or changed (not `kept`)
/// holds a vertex widened past mostWideningUnmeshed times the operands'
/// largest tolerance and the point tolerance, and the mesher gives it no
/// triangles. Where the kernel takes a curved tool that grazes a face
/// within the tolerances as touching it on one side of an argument and
/// crossing it on the other (a round window whose top pokes a micrometre
/// past a wall's head), it widens the vertex between to cover the gap: its
/// checker accepts the face, whose loops cross within that vertex, but the
/// mesher leaves it without triangles, and the host would draw the wall's
/// faces missing. Only a result the drawing meshes is looked at, one
/// holding a face that is no plane or an edge that is no line: a shape of
/// planes bounded by lines is drawn from its faces' loops. `largest` is the
/// result's largest tolerance: where it lies within the bound no face is
/// looked at, and the operands' tolerances are read only past it.
template <typename Kept>
bool undrawableFaceAtWidenedVertex(TopTools_IndexedMapOfShape const& faces, std::vector<TopoDS_Shape> const& operands,
                                   double largest, Kept const& kept) {
  double const point = std::max(zol::math::Epsilon::current().point(), Precision::Confusion());
  if (!(largest > mostWideningUnmeshed * point)) return false;
  double const widened = mostWideningUnmeshed * std::max(point, largestTolerance(operands));
  if (!(largest > widened)) return false;
  bool drawnByMeshing = false;
  for (int i = 1; i <= faces.Extent() && !drawnByMeshing; ++i) {
    TopoDS_Face const& face = TopoDS::Face(faces(i));
    TopLoc_Location location;
    Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
    drawnByMeshing = surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane);
    forEachEdgeOfFace(face, [&](TopoDS_Edge const& edge) {
      if (drawnByMeshing || BRep_Tool::Degenerated(edge)) return;
      TopLoc_Location edgeLocation;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, edgeLocation, first, last);
      drawnByMeshing = curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line);
    });
  }
  if (!drawnByMeshing) return false;
  for (int i = 1; i <= faces.Extent(); ++i) {
    walkStep();
    if (kept(faces(i))) continue;
    bool wide = false;
    for (TopExp_Explorer vertex(faces(i), TopAbs_VERTEX); vertex.More() && !wide; vertex.Next())
      wide = BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Current())) > widened;
    if (wide && !meshable(TopoDS::Face(faces(i)))) return true;
  }
  return false;
}

}  // namespace zol::kx::geometrykernel
