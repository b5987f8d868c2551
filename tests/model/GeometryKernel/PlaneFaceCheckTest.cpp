// The check of a result's plane faces, which stands in for the kernel's
// checker where it can decide in closed form, is never looser than that
// checker: a box, turned and moved, whose one edge is spoiled on one face
// as far as the checker allows or a little beyond it is refused by the
// result's checks exactly where the checker refuses it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec2d.hxx>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/ResultLimits.h"

namespace {

namespace kernel = zol::kx::geometrykernel;

/// A box 2 x 1 x 1 turned about (1, 2, 3) and moved to about 1,000 from the
/// origin, its tolerances the kernel's least (1e-7).
TopoDS_Shape placedBox() {
  gp_Trsf turn, move;
  turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 2, 3)), 0.7);
  move.SetTranslation(gp_Vec(610.0, -480.0, 630.0));
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2, 1, 1).Solid();
  return BRepBuilderAPI_Transform(box, move * turn, true).Shape();
}

/// The first face of a shape and the first edge of that face.
struct Spoiled {
  TopoDS_Shape shape;
  TopoDS_Face face;
  TopoDS_Edge edge;
};

Spoiled spoiled() {
  Spoiled made;
  made.shape = BRepBuilderAPI_Copy(placedBox()).Shape();
  made.face = TopoDS::Face(TopExp_Explorer(made.shape, TopAbs_FACE).Current());
  made.edge = TopoDS::Edge(TopExp_Explorer(made.face, TopAbs_EDGE).Current());
  return made;
}

/// The edge's line on the face moved across itself by `across` at its first
/// end and by `acrossLast` at its last, its range moved by `shift` with the
/// line moved back along itself as far (the same points at other
/// parameters), and the edge's tolerance set to `tolerance`.
void moveLineOnFace(Spoiled const& s, double across, double acrossLast, double shift, double tolerance) {
  double first = 0.0, last = 0.0;
  Handle(Geom2d_Curve) const curve = BRep_Tool::CurveOnSurface(s.edge, s.face, first, last);
  gp_Pnt2d const a = curve->Value(first), b = curve->Value(last);
  gp_Vec2d const along(a, b);
  gp_Vec2d const side = gp_Vec2d(-along.Y(), along.X()).Normalized();
  gp_Pnt2d const from = a.Translated(across * side), to = b.Translated(acrossLast * side);
  gp_Dir2d const direction(gp_Vec2d(from, to));
  // The line passes `from` at the parameter first + shift.
  gp_Pnt2d const origin = from.Translated(-(first + shift) * gp_Vec2d(direction));
  BRep_Builder builder;
  builder.UpdateEdge(s.edge, new Geom2d_Line(origin, direction), s.face, tolerance);
  if (shift != 0.0) builder.Range(s.edge, s.face, first + shift, last + shift);
}

TEST(GeometryKernelPlaneFaceCheck, AFaceIsRefusedExactlyWhereTheKernelsCheckerRefusesItsEdge) {
  double const least = 1e-7;
  struct Row {
    std::string name;
    std::function<void(Spoiled const&)> spoil;
    bool valid;
  };
  std::vector<Row> const rows{
      {"as made", [](Spoiled const&) {}, true},
      {"the line on the face moved by 0.99 of the edge's tolerance",
       [&](Spoiled const& s) { moveLineOnFace(s, 0.99 * least, 0.99 * least, 0.0, least); }, true},
      {"moved by 1.01 of it", [&](Spoiled const& s) { moveLineOnFace(s, 1.01 * least, 1.01 * least, 0.0, least); },
       false},
      {"moved by 1.5 of it, less than it and the kernel's least tolerance together",
       [&](Spoiled const& s) { moveLineOnFace(s, 1.5 * least, 1.5 * least, 0.0, least); }, false},
      {"turned about its first end, its last moved by 1.5 of it",
       [&](Spoiled const& s) { moveLineOnFace(s, 0.0, 1.5 * least, 0.0, least); }, false},
      {"moved by 0.9 of an edge's tolerance of 1e-5",
       [&](Spoiled const& s) { moveLineOnFace(s, 0.9e-5, 0.9e-5, 0.0, 1e-5); }, true},
      {"moved by 1.1 of an edge's tolerance of 1e-5",
       [&](Spoiled const& s) { moveLineOnFace(s, 1.1e-5, 1.1e-5, 0.0, 1e-5); }, false},
      {"its range on the face moved by 1e-6, the same points",
       [&](Spoiled const& s) { moveLineOnFace(s, 0.0, 0.0, 1e-6, least); }, false},
      {"not marked as walking its curves alike", [](Spoiled const& s) { BRep_Builder().SameParameter(s.edge, false); },
       false},
      {"its first vertex moved 1.5 of its tolerance off the lines' ends",
       [&](Spoiled const& s) {
         TopoDS_Vertex const vertex = TopExp::FirstVertex(s.edge);
         gp_Pnt const point = BRep_Tool::Pnt(vertex).Translated(gp_Vec(1.5 * least / std::sqrt(3.0),
                                                                         1.5 * least / std::sqrt(3.0),
                                                                         1.5 * least / std::sqrt(3.0)));
         BRep_Builder().UpdateVertex(vertex, point, least);
       },
       false},
  };
  TopoDS_Shape const operand = placedBox();
  for (Row const& row : rows) {
    SCOPED_TRACE(row.name);
    Spoiled const s = spoiled();
    row.spoil(s);
    // The fixture shows what it says: the kernel's checker's own verdict.
    ASSERT_EQ(BRepCheck_Analyzer(s.shape).IsValid(), row.valid);
    // Nothing of the result is an operand's face as it was: each is checked.
    kernel::ResultLimits const limits = kernel::resultLimits({operand}, 1e-6);
    EXPECT_EQ(kernel::resultFault(s.shape, limits),
              row.valid ? kernel::ResultFault::none : kernel::ResultFault::invalid);
  }
}

}  // namespace
