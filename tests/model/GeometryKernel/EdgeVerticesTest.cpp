// The ends of an edge as the checks read them without the kernel's walk:
// the same vertices, held the same way, as the kernel gives, however the
// edge is held, turned or placed.

#include <gtest/gtest.h>

#include <string>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/FlatSolids.h"

namespace kernel = zol::kx::geometrykernel;

TEST(GeometryKernelEdgeVertices, AnEdgesEndsAreTheKernelsHoweverTheEdgeIsHeldTurnedOrPlaced) {
  gp_Trsf turn;
  turn.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(1, 2, 3)), 0.7);
  gp_Trsf move;
  move.SetTranslation(gp_Vec(5, -4, 3));
  TopLoc_Location const placed(move * turn);
  // An edge with a vertex inside it besides its ends.
  TopoDS_Edge withInside = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(2, 0, 0));
  withInside.Free(true);
  BRep_Builder builder;
  TopoDS_Vertex inside;
  builder.MakeVertex(inside, gp_Pnt(1, 0, 0), 1e-7);
  builder.Add(withInside, inside.Oriented(TopAbs_INTERNAL));
  auto const check = [&](TopoDS_Edge const& edge, std::string const& how) {
    for (bool const turned : {false, true}) {
      SCOPED_TRACE(how + (turned ? ", turned" : ", as held"));
      TopoDS_Vertex first, last, kernelFirst, kernelLast;
      kernel::edgeVertices(edge, first, last, turned);
      TopExp::Vertices(edge, kernelFirst, kernelLast, turned);
      ASSERT_EQ(first.IsNull(), kernelFirst.IsNull());
      ASSERT_EQ(last.IsNull(), kernelLast.IsNull());
      EXPECT_TRUE(first.IsEqual(kernelFirst));
      EXPECT_TRUE(last.IsEqual(kernelLast));
    }
  };
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 2, 3).Shape();
  int index = 0;
  // Every edge as each face holds it (forward in one, reversed in the other).
  for (TopExp_Explorer edge(box, TopAbs_EDGE); edge.More(); edge.Next(), ++index) {
    TopoDS_Edge const& held = TopoDS::Edge(edge.Current());
    std::string const name = "edge " + std::to_string(index);
    check(held, name);
    check(TopoDS::Edge(held.Reversed()), name + " reversed");
    check(TopoDS::Edge(held.Moved(placed)), name + " placed");
    check(TopoDS::Edge(held.Moved(placed).Reversed()), name + " placed and reversed");
    check(TopoDS::Edge(held.Oriented(TopAbs_INTERNAL)), name + " inside a face");
  }
  check(withInside, "with a vertex inside");
  check(TopoDS::Edge(withInside.Reversed()), "with a vertex inside, reversed");
  check(TopoDS::Edge(withInside.Moved(placed)), "with a vertex inside, placed");
}
