// The operands' faces told as they were (OperandFaces.h).

#include "GeometryKernel/OperandFaces.h"

#include <array>
#include <typeinfo>
#include <utility>
#include <vector>

#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_Tool.hxx>
#include <BRep_TVertex.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <gp_Lin.hxx>
#include <gp_Lin2d.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/CheckHelpers.h"
#include "GeometryKernel/ShapeParts.h"
#include "GeometryKernel/WritableCopy.h"

namespace zol::kx::geometrykernel {

OperandFaces::OperandFaces(std::vector<TopoDS_Shape> operands, WritableCopies const& copies)
    : m_operands(std::move(operands)), m_copies(copies) {}

TopTools_IndexedMapOfShape OperandFaces::keptAsTheyWere() const {
  TopTools_IndexedMapOfShape kept;
  EdgesAsTheyWere same;
  for (auto const& operand : m_operands)
    forEachPart(operand, TopAbs_FACE, [&](TopoDS_Shape const& face) {
      walkStep();
      if (keptAsItWas(face, same)) kept.Add(face);
    });
  return kept;
}

namespace {

/// Whether a curve of an edge's copy is the one of the edge it copies: of
/// one kind, on the same curves and surfaces (the copy's are the
/// original's, which no algorithm of the kernel changes; one the kernel
/// gave the copy is another), placed alike, over the same range.
bool sameCurve(BRep_CurveRepresentation const& copy, BRep_CurveRepresentation const& was) {
  if (typeid(copy) != typeid(was) || !copy.Location().IsEqual(was.Location())) return false;
  // A curve in space or on a surface has a range (a BRep_GCurve).
  auto const sameRange = [&] {
    auto const& curve = static_cast<BRep_GCurve const&>(copy);
    auto const& wasCurve = static_cast<BRep_GCurve const&>(was);
    return curve.First() == wasCurve.First() && curve.Last() == wasCurve.Last();
  };
  if (copy.IsCurve3D()) return copy.Curve3D() == was.Curve3D() && sameRange();
  if (copy.IsCurveOnSurface()) {
    if (copy.PCurve() != was.PCurve() || copy.Surface() != was.Surface() || !sameRange()) return false;
    return !copy.IsCurveOnClosedSurface() ||
           (copy.PCurve2() == was.PCurve2() && copy.Continuity() == was.Continuity());
  }
  // How smoothly two surfaces meet along the edge.
  return copy.Surface() == was.Surface() && copy.Surface2() == was.Surface2() &&
         copy.Location2().IsEqual(was.Location2()) && copy.Continuity() == was.Continuity();
}

/// The next curve of an edge from `curve` on that the checker reads (no
/// polygons, which a copy does not take along), `curve` moved past it; null
/// where there is none.
BRep_CurveRepresentation const* nextCurve(BRep_ListIteratorOfListOfCurveRepresentation& curve) {
  for (; curve.More(); curve.Next()) {
    BRep_CurveRepresentation const& each = *curve.Value();
    if (each.IsCurve3D() || each.IsCurveOnSurface() || each.IsRegularity()) {
      curve.Next();
      return &each;
    }
  }
  return nullptr;
}

/// Whether `stored`, a curve the kernel stored on an edge's copy, is its
/// line on a plane as the kernel would compute it on every look at the
/// edge on that plane (it stores such curves on the edges of plane faces
/// it meets): a line on the plane over the range of `line`, the edge's
/// line, the two apart by less than `tolerance` at both ends, as the
/// checker asks (two lines agreeing at their ends agree between them: both
/// are measured by length, and so is the plane).
bool lineOnPlane(BRep_CurveRepresentation const& stored, BRep_CurveRepresentation const& line, double tolerance) {
  if (!stored.IsCurveOnSurface() || stored.IsCurveOnClosedSurface() || !line.IsCurve3D()) return false;
  Handle(Geom_Surface) const& surface = stored.Surface();
  Handle(Geom2d_Curve) const& onPlane = stored.PCurve();
  Handle(Geom_Curve) const& curve = line.Curve3D();
  if (surface.IsNull() || onPlane.IsNull() || curve.IsNull()) return false;
  Geom_Surface const& onSurface = *surface;
  Geom2d_Curve const& inPlane = *onPlane;
  Geom_Curve const& inSpace = *curve;
  if (typeid(onSurface) != typeid(Geom_Plane) || typeid(inPlane) != typeid(Geom2d_Line) ||
      typeid(inSpace) != typeid(Geom_Line))
    return false;
  auto const& range = static_cast<BRep_GCurve const&>(stored);
  auto const& lineRange = static_cast<BRep_GCurve const&>(line);
  if (range.First() != lineRange.First() || range.Last() != lineRange.Last() ||
      Precision::IsInfinite(range.First()) || Precision::IsInfinite(range.Last()))
    return false;
  gp_Pln const plane = static_cast<Geom_Plane const&>(onSurface).Pln().Transformed(stored.Location().Transformation());
  gp_Lin const along = static_cast<Geom_Line const&>(inSpace).Lin().Transformed(line.Location().Transformation());
  gp_Lin2d const& alongPlane = static_cast<Geom2d_Line const&>(inPlane).Lin2d();
  // By the checker's rule (as flatFaceAccepted reads it): the two apart by
  // less than the edge's tolerance at both ends; one so near that bound
  // that the checker's own rounding decides is left to the checker.
  for (double const t : {range.First(), range.Last()}) {
    gp_Pnt2d const uv = ElCLib::Value(t, alongPlane);
    gp_Pnt const onLine = ElCLib::Value(t, along);
    double const rounding = checkerRounding(onLine.XYZ().Modulus());
    if (!(onLine.Distance(ElSLib::Value(uv.X(), uv.Y(), plane)) < tolerance - rounding)) return false;
  }
  return true;
}

}  // namespace

bool OperandFaces::keptAsItWas(TopoDS_Shape const& face) const {
  EdgesAsTheyWere same;
  return keptAsItWas(face, same);
}

bool OperandFaces::keptAsItWas(TopoDS_Shape const& face, EdgesAsTheyWere& same) const {
  TopoDS_Shape const original = m_copies.faceCopied(face.TShape().get());
  if (original.IsNull()) return false;
  // The copy and the face it copies walked side by side: the same
  // tolerances, flags, points, curves and surface, each part the copy of the
  // original's, in its order, placed and turned as there. Where the face
  // itself lies does not matter: the result may place a face of an operand
  // anywhere the operand is placed.
  auto const copied = [&](TopoDS_Shape const& part, TopoDS_Shape const& was) {
    return part.ShapeType() == was.ShapeType() && part.Orientation() == was.Orientation() &&
           part.Location().IsEqual(was.Location()) && part.TShape().get() == m_copies.copyOf(was.TShape().get());
  };
  auto const flags = [](TopoDS_Edge const& edge) {
    return std::array{BRep_Tool::SameParameter(edge), BRep_Tool::SameRange(edge), BRep_Tool::Degenerated(edge)};
  };
  // A copy is made with no points of its vertices on curves or surfaces
  // (the kernel's empty copy of a vertex takes its point alone), so any it
  // holds the kernel wrote.
  auto const sameVertex = [](TopoDS_Shape const& part, TopoDS_Shape const& was) {
    auto const& vertex = static_cast<BRep_TVertex const&>(*part.TShape());
    auto const& wasVertex = static_cast<BRep_TVertex const&>(*was.TShape());
    gp_Pnt const& point = vertex.Pnt();
    gp_Pnt const& wasPoint = wasVertex.Pnt();
    return vertex.Tolerance() == wasVertex.Tolerance() && point.X() == wasPoint.X() && point.Y() == wasPoint.Y() &&
           point.Z() == wasPoint.Z() && vertex.Points().IsEmpty();
  };
  auto const sameEdge = [&](TopoDS_Shape const& part, TopoDS_Shape const& was) {
    if (!copied(part, was)) return false;
    if (part.ShapeType() != TopAbs_EDGE) return part.ShapeType() != TopAbs_VERTEX || sameVertex(part, was);
    if (same.holds(part.TShape().get())) return true;
    TopoDS_Edge const& edge = TopoDS::Edge(part);
    TopoDS_Edge const& wasEdge = TopoDS::Edge(was);
    if (BRep_Tool::Tolerance(edge) != BRep_Tool::Tolerance(wasEdge) || flags(edge) != flags(wasEdge)) return false;
    // The curves side by side: one the kernel took away or changed (its
    // curve, its place or its range) is a change; of those it added, only
    // lines on planes it would compute on every look are not. A copy holds
    // no polygon of its own (none is copied), so any it holds is one added.
    BRep_ListIteratorOfListOfCurveRepresentation curve(static_cast<BRep_TEdge const&>(*edge.TShape()).Curves());
    BRep_ListIteratorOfListOfCurveRepresentation wasCurve(static_cast<BRep_TEdge const&>(*wasEdge.TShape()).Curves());
    BRep_CurveRepresentation const* line = nullptr;
    while (BRep_CurveRepresentation const* const wasOne = nextCurve(wasCurve)) {
      if (!curve.More()) return false;
      BRep_CurveRepresentation const& one = *curve.Value();
      if (!sameCurve(one, *wasOne)) return false;
      if (one.IsCurve3D()) line = &one;
      curve.Next();
    }
    for (; curve.More(); curve.Next())
      if (!line || !BRep_Tool::SameParameter(edge) || !lineOnPlane(*curve.Value(), *line, BRep_Tool::Tolerance(edge)))
        return false;
    TopoDS_Iterator vertex(edge, false, false), wasVertex(wasEdge, false, false);
    for (; vertex.More() && wasVertex.More(); vertex.Next(), wasVertex.Next()) {
      if (!copied(vertex.Value(), wasVertex.Value())) return false;
      if (vertex.Value().ShapeType() == TopAbs_VERTEX && !sameVertex(vertex.Value(), wasVertex.Value())) return false;
    }
    if (vertex.More() || wasVertex.More()) return false;
    same.add(part.TShape().get());
    return true;
  };
  auto const& tface = static_cast<BRep_TFace const&>(*face.TShape());
  auto const& wasTFace = static_cast<BRep_TFace const&>(*original.TShape());
  if (tface.Tolerance() != wasTFace.Tolerance() || tface.Surface() != wasTFace.Surface() ||
      !tface.Location().IsEqual(wasTFace.Location()) || tface.NaturalRestriction() != wasTFace.NaturalRestriction())
    return false;
  TopoDS_Iterator part(face, false, false), was(original, false, false);
  for (; part.More() && was.More(); part.Next(), was.Next()) {
    if (part.Value().ShapeType() != TopAbs_WIRE) {
      if (!sameEdge(part.Value(), was.Value())) return false;
      continue;
    }
    if (!copied(part.Value(), was.Value())) return false;
    TopoDS_Iterator edge(part.Value(), false, false), wasEdge(was.Value(), false, false);
    for (; edge.More() && wasEdge.More(); edge.Next(), wasEdge.Next())
      if (!sameEdge(edge.Value(), wasEdge.Value())) return false;
    if (edge.More() || wasEdge.More()) return false;
  }
  return !part.More() && !was.More();
}

}  // namespace zol::kx::geometrykernel
