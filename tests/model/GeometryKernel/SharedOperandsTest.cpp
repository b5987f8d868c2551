// Shapes the kernel is given are only read: a boolean and the meshing of a
// shape leave every face, edge and vertex of it as it was (the same parts, the
// same tolerances, no curve, point or triangulation added), so that a shape
// may be cut and drawn by several threads at once, and what one call gives
// does not depend on what another did with the shape before.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>
#include <gp_Vec2d.hxx>

#include "FaceSetMeasures.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/OperandFaces.h"
#include "GeometryKernel/Sewing.h"
#include "GeometryKernel/Tessellation.h"
#include "GeometryKernel/WritableCopy.h"
#include "MeshFixtures.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using zol::assert::ScopedRecorder;

/// What a kernel algorithm could write into a shape: which parts it holds,
/// their tolerances, the curves and polygons on each edge, the points on
/// curves and surfaces of each vertex, the triangulation of each face.
struct ShapeState {
  std::vector<TopAbs_ShapeEnum> kinds;
  std::vector<void const*> parts;
  std::vector<double> tolerances;
  std::vector<int> representations;
  std::vector<void const*> triangulations;

  bool operator==(ShapeState const&) const = default;
};

ShapeState stateOf(TopoDS_Shape const& shape) {
  TopTools_IndexedMapOfShape parts;
  TopExp::MapShapes(shape, parts);
  ShapeState state;
  for (int i = 1; i <= parts.Extent(); ++i) {
    TopoDS_Shape const& part = parts(i);
    state.kinds.push_back(part.ShapeType());
    state.parts.push_back(part.TShape().get());
    switch (part.ShapeType()) {
      case TopAbs_VERTEX: {
        state.tolerances.push_back(BRep_Tool::Tolerance(TopoDS::Vertex(part)));
        auto const vertex = Handle(BRep_TVertex)::DownCast(part.TShape());
        state.representations.push_back(vertex->Points().Size());
        break;
      }
      case TopAbs_EDGE: {
        state.tolerances.push_back(BRep_Tool::Tolerance(TopoDS::Edge(part)));
        auto const edge = Handle(BRep_TEdge)::DownCast(part.TShape());
        state.representations.push_back(edge->Curves().Size());
        break;
      }
      case TopAbs_FACE: {
        state.tolerances.push_back(BRep_Tool::Tolerance(TopoDS::Face(part)));
        TopLoc_Location location;
        state.triangulations.push_back(BRep_Tool::Triangulation(TopoDS::Face(part), location).get());
        break;
      }
      default:
        break;
    }
  }
  return state;
}

/// The kernel shape of polygons joined as a face set joins them.
TopoDS_Shape joined(std::vector<kernel::PolygonLoops> const& polygons) {
  return kernel::shapeFromPolygons(polygons, zol::kx::reports::geometrychecks::tessellation);
}

using testsupport::boxTriangles;

/// A regular prism of `sides` sides of radius `radius` to its corners, its
/// axis along y through (x, z), from y = y0 to y1: an opening as a mesh.
std::vector<kernel::PolygonLoops> prismAlongY(std::size_t sides, double radius, double x, double z, double y0,
                                              double y1) {
  std::vector<_3d::Point> front, back;
  for (std::size_t i = 0; i < sides; ++i) {
    double const angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(sides);
    front.push_back({x + radius * std::cos(angle), y0, z + radius * std::sin(angle)});
    back.push_back({x + radius * std::cos(angle), y1, z + radius * std::sin(angle)});
  }
  std::vector<kernel::PolygonLoops> polygons;
  polygons.push_back({front});
  polygons.push_back({std::vector<_3d::Point>(back.rbegin(), back.rend())});
  for (std::size_t i = 0; i < sides; ++i) {
    std::size_t const j = (i + 1) % sides;
    polygons.push_back({{front[i], back[i], back[j], front[j]}});
  }
  return polygons;
}

TopoDS_Shape cylinderAlongY(double x, double z, double radius) {
  return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, -0.1, z), gp_Dir(0, 1, 0)), radius, 0.45).Solid();
}

zol::math::CurveDiscretization const discretization{0.001, 8, 64};

/// The options of the cut on the calling thread, where whatever the kernel
/// writes into its operands stays in this process.
kernel::BooleanOptions here(kernel::CutOperands const& arguments, kernel::CutOperands const& tools) {
  kernel::BooleanOptions options = kernel::cutOptions(arguments, tools, 1e-6);
  options.apart = false;
  return options;
}

}  // namespace

TEST(GeometryKernelSharedOperands, ACutAndTheMeshingOfItsResultLeaveTheOperandsAsTheyWere) {
  // A wall 4 x 0.25 x 3 and what is cut from it. The kernel, left to itself,
  // adds curves on the faces of the joined meshes (which have none) and
  // widens the tolerances of parts that lie within the fuzzy value of the
  // other operand.
  double const pi = std::numbers::pi;
  struct Case {
    char const* name;
    TopoDS_Shape wall, tool;
    double volume;  // of the cut
    double tolerance;
  };
  double const wallVolume = 4 * 0.25 * 3;
  double const polygonArea = 0.5 * 32 * 0.4 * 0.4 * std::sin(2 * pi / 32);
  Case const cases[] = {
      {"a box less a cylinder", BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.25, 3).Solid(), cylinderAlongY(1, 1.5, 0.4),
       wallVolume - pi * 0.4 * 0.4 * 0.25, 1e-9},
      {"a wall mesh less a prism mesh of 32 sides", joined(boxTriangles({0, 0, 0}, {4, 0.25, 3})),
       joined(prismAlongY(32, 0.4, 1, 1.5, -0.1, 0.35)), wallVolume - polygonArea * 0.25, 1e-9},
      {"a wall mesh less a cylinder", joined(boxTriangles({0, 0, 0}, {4, 0.25, 3})), cylinderAlongY(2, 1, 0.4),
       wallVolume - pi * 0.4 * 0.4 * 0.25, 1e-9},
      // The tool's back face lies within the fuzzy value behind the wall's.
      {"a box less a box flush within the fuzzy value", BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.25, 3).Solid(),
       BRepPrimAPI_MakeBox(gp_Pnt(1, -0.1, 0.5), 1, 0.35 + 4e-7, 2).Solid(), wallVolume - 1 * 0.25 * 2, 1e-5},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.wall.IsNull());
    ASSERT_FALSE(c.tool.IsNull());
    ShapeState const wallBefore = stateOf(c.wall), toolBefore = stateOf(c.tool);
    ScopedRecorder recorder;
    kernel::CutOperands arguments, tools;
    arguments.add(c.wall, std::nullopt);
    tools.add(c.tool, std::nullopt);
    TopoDS_Shape const result = kernel::cut(arguments, tools, here(arguments, tools));
    ASSERT_FALSE(result.IsNull());
    EXPECT_NEAR(testsupport::volumeOf({result}), c.volume, c.tolerance);
    EXPECT_TRUE(stateOf(c.wall) == wallBefore) << "the cut wrote into the wall";
    EXPECT_TRUE(stateOf(c.tool) == toolBefore) << "the cut wrote into the tool";

    // Meshing the result, or the wall itself, writes into neither.
    ShapeState const resultBefore = stateOf(result);
    auto const drawn = kernel::faceSetsFromShapes({result}, discretization);
    EXPECT_NEAR(testsupport::enclosedVolume(drawn), c.volume, 0.01 * c.volume);
    EXPECT_GT(kernel::faceSetsFromShapes({c.wall, c.tool}, discretization).size(), 1u);
    EXPECT_TRUE(stateOf(result) == resultBefore) << "meshing wrote into the result";
    EXPECT_TRUE(stateOf(c.wall) == wallBefore) << "meshing wrote into the wall";
    EXPECT_TRUE(stateOf(c.tool) == toolBefore) << "meshing wrote into the tool";

    // The common part and the union leave their operands alike.
    kernel::BooleanOptions pairOptions = here(arguments, tools);
    EXPECT_FALSE(kernel::common(c.wall, c.tool, pairOptions, "common failed", "common null").IsNull());
    EXPECT_FALSE(kernel::fuse(c.wall, c.tool, pairOptions, "fuse failed", "fuse null").IsNull());
    EXPECT_TRUE(stateOf(c.wall) == wallBefore) << "a common part or union wrote into the wall";
    EXPECT_TRUE(stateOf(c.tool) == toolBefore) << "a common part or union wrote into the tool";
    EXPECT_TRUE(recorder.reports().empty());
  }
}

TEST(GeometryKernelSharedOperands, AWritableCopyHasPartsOfItsOwnAndTheSameGeometry) {
  TopoDS_Shape const wall = joined(boxTriangles({0, 0, 0}, {4, 0.25, 3}));
  TopoDS_Shape const copy = kernel::writableCopy(wall);
  ShapeState const original = stateOf(wall), copied = stateOf(copy);
  ASSERT_EQ(copied.kinds, original.kinds);
  for (std::size_t i = 0; i < original.parts.size(); ++i) EXPECT_NE(copied.parts[i], original.parts[i]) << i;
  EXPECT_EQ(copied.tolerances, original.tolerances);
  EXPECT_NEAR(testsupport::volumeOf({copy}), testsupport::volumeOf({wall}), 1e-12);
  EXPECT_TRUE(kernel::writableCopy(TopoDS_Shape()).IsNull());
}

TEST(GeometryKernelSharedOperands, AFaceTheKernelWroteIntoIsNotTakenAsTheOperandsAsItWas) {
  // The kernel, given operands of the operation's own, widens tolerances in
  // place; a face of the result that is an operand's face with a part so
  // widened is checked as one the operation made. So is one with a point or
  // a curve changed, which the checks then refuse. The lines of a face's
  // edges on its plane, which the kernel stores as it would compute them,
  // leave it as it was; one stored off its edge does not. A box's corner
  // lies on three faces, an edge on two.
  enum class Write { nothing, vertex, edge, face, edgeFlag, corner, curve, range, onPlane, offPlane };
  struct Case {
    char const* name;
    Write write;
    int kept;
    // What the checks find of the box, where they are asked.
    std::optional<kernel::ResultFault> fault;
  };
  using kernel::ResultFault;
  Case const cases[] = {
      {"nothing written", Write::nothing, 6, ResultFault::none},
      {"a corner's tolerance widened", Write::vertex, 3, ResultFault::none},
      {"an edge's tolerance widened", Write::edge, 4, ResultFault::none},
      {"a face's tolerance widened", Write::face, 5, ResultFault::none},
      {"an edge no longer of the same parameter", Write::edgeFlag, 4, std::nullopt},
      {"a corner moved 0.017", Write::corner, 3, ResultFault::invalid},
      {"an edge's curve moved 1 off its faces", Write::curve, 4, ResultFault::invalid},
      {"an edge's range cut short by 0.5", Write::range, 4, ResultFault::invalid},
      {"a face's edges given their lines on its plane", Write::onPlane, 6, ResultFault::none},
      {"an edge given a line on a face's plane 1 off it", Write::offPlane, 4, ResultFault::invalid},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    kernel::WritableCopies copies;
    BRep_Builder builder;
    TopoDS_Shape const made = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.25, 3).Solid();
    // A box whose edges hold no lines on its planes, as a face set's, to
    // store them on.
    if (c.write == Write::onPlane || c.write == Write::offPlane)
      for (TopExp_Explorer face(made, TopAbs_FACE); face.More(); face.Next())
        for (TopExp_Explorer part(face.Current(), TopAbs_EDGE); part.More(); part.Next())
          builder.UpdateEdge(TopoDS::Edge(part.Current()), Handle(Geom2d_Curve)(), TopoDS::Face(face.Current()),
                             BRep_Tool::Tolerance(TopoDS::Edge(part.Current())));
    TopoDS_Shape const box = copies(made);
    kernel::OperandFaces const before({box}, copies);
    TopTools_IndexedMapOfShape vertices, edges, faces;
    TopExp::MapShapes(box, TopAbs_VERTEX, vertices);
    TopExp::MapShapes(box, TopAbs_EDGE, edges);
    TopExp::MapShapes(box, TopAbs_FACE, faces);
    TopoDS_Vertex const& vertex = TopoDS::Vertex(vertices(1));
    TopoDS_Edge const& edge = TopoDS::Edge(edges(1));
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
    TopoDS_Face onEdge;
    for (int i = 1; i <= faces.Extent() && onEdge.IsNull(); ++i)
      for (TopExp_Explorer part(faces(i), TopAbs_EDGE); part.More(); part.Next())
        if (part.Current().IsSame(edge)) onEdge = TopoDS::Face(faces(i));
    ASSERT_FALSE(onEdge.IsNull());
    switch (c.write) {
      case Write::nothing: break;
      case Write::vertex: builder.UpdateVertex(vertex, 1e-4); break;
      case Write::edge: builder.UpdateEdge(edge, 1e-4); break;
      case Write::face: builder.UpdateFace(TopoDS::Face(faces(1)), 1e-4); break;
      case Write::edgeFlag: builder.SameParameter(edge, false); break;
      case Write::corner:
        builder.UpdateVertex(vertex, BRep_Tool::Pnt(vertex).Translated(0.017 * gp_Vec(gp_Dir(1, 1, 1))),
                             BRep_Tool::Tolerance(vertex));
        break;
      case Write::curve: {
        // Across the edge, off both its faces.
        gp_Vec const across = gp_Vec(curve->DN(first, 1)).Crossed(gp_Vec(1, 1, 1)).Normalized();
        builder.UpdateEdge(edge, Handle(Geom_Curve)::DownCast(curve->Translated(across)), BRep_Tool::Tolerance(edge));
        break;
      }
      case Write::range: builder.Range(edge, first, last - 0.5); break;
      case Write::onPlane: {
        TopTools_ListOfShape onFace;
        for (TopExp_Explorer part(onEdge, TopAbs_EDGE); part.More(); part.Next()) onFace.Append(part.Current());
        BRepLib::BuildPCurveForEdgesOnPlane(onFace, onEdge);
        double from = 0.0, to = 0.0;
        bool stored = false;
        BRep_Tool::CurveOnSurface(edge, onEdge, from, to, &stored);
        ASSERT_TRUE(stored);
        break;
      }
      case Write::offPlane: {
        double from = 0.0, to = 0.0;
        bool stored = true;
        Handle(Geom2d_Curve) const line = BRep_Tool::CurveOnSurface(edge, onEdge, from, to, &stored);
        ASSERT_FALSE(stored);
        builder.UpdateEdge(edge, Handle(Geom2d_Curve)::DownCast(line->Translated(gp_Vec2d(0.6, 0.8))), onEdge,
                           BRep_Tool::Tolerance(edge));
        break;
      }
    }
    TopTools_IndexedMapOfShape const kept = before.keptAsTheyWere();
    EXPECT_EQ(kept.Extent(), c.kept);
    // A face kept is told by what it is, wherever the result places it; a
    // face the kernel made (no copy) never is.
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1)), 0.3);
    int movedKept = 0;
    for (int i = 1; i <= faces.Extent(); ++i) movedKept += before.keptAsItWas(faces(i).Moved(TopLoc_Location(turn)));
    EXPECT_EQ(movedKept, c.kept);
    EXPECT_FALSE(before.keptAsItWas(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.25, 3).TopFace()));
    // Widened tolerances alone leave the faces valid, checked or not; a
    // point or a curve moved off where it belongs is refused.
    if (c.fault) {
      kernel::ResultLimits const limits = kernel::resultLimits({box}, 1e-6);
      EXPECT_EQ(kernel::resultFault(box, limits, kept), *c.fault);
      EXPECT_EQ(kernel::resultFault(box, limits, before), *c.fault);
    }
  }
}
