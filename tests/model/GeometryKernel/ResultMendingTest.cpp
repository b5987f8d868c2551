// A boolean's result whose edges and vertices hold tolerances that do not
// cover what they hold is mended before it is refused: a box whose edge's
// line lies off its faces' planes, or whose corner lies off its edges'
// ends, is refused by the kernel's checker as it is, and passes once
// mended, on a copy; where the tolerances would have to pass the bound it
// stays refused. And a sphere mesh of 200 meridians and 101 parallels,
// whose kernel cut leaves such edges, less a box that takes its part in the
// positive octant. A box whose edge, vertices and faces the kernel left with
// tolerances far above the bound, although its geometry lies within it, is
// set back to what its parts hold and passes; where its geometry lies off by
// more than the bound it stays refused.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include "CutCases.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ResultMending.h"
#include "GeometryKernel/ScopedBooleanBudget.h"
#include "GeometryKernel/WritableCopy.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;

/// How a box is spoilt: nothing; the line of its edge from (2, 1, 0) to
/// (2, 1, 1) moved out by `offset` along the bisector of its two faces (off
/// both planes, its curves on them where they were); its corner (2, 1, 1)
/// moved out by `offset` along the diagonal (off the ends of its three edges'
/// lines and curves, which stay where they were).
enum class Spoilt { edgeOffItsFaces, vertexOffItsEdges };

/// The box [0,2] x [0,1] x [0,1] with its tolerances as made (1e-7), spoilt
/// as `how` says on a copy of its own.
TopoDS_Shape spoiltBox(Spoilt how, double offset) {
  TopoDS_Shape const box = kernel::writableCopy(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2, 1, 1).Solid());
  BRep_Builder builder;
  TopTools_IndexedMapOfShape parts;
  if (how == Spoilt::edgeOffItsFaces) {
    TopExp::MapShapes(box, TopAbs_EDGE, parts);
    for (int i = 1; i <= parts.Extent(); ++i) {
      TopoDS_Edge const& edge = TopoDS::Edge(parts(i));
      TopoDS_Vertex first, last;
      TopExp::Vertices(edge, first, last);
      gp_Pnt const a = BRep_Tool::Pnt(first), b = BRep_Tool::Pnt(last);
      if (std::abs(a.X() - 2) > 1e-9 || std::abs(b.X() - 2) > 1e-9 || std::abs(a.Y() - 1) > 1e-9 ||
          std::abs(b.Y() - 1) > 1e-9)
        continue;
      double f = 0.0, l = 0.0;
      Handle(Geom_Curve) const line = BRep_Tool::Curve(edge, f, l);
      gp_Vec const out = gp_Vec(1, 1, 0).Normalized() * offset;
      builder.UpdateEdge(edge, Handle(Geom_Curve)::DownCast(line->Translated(out)), BRep_Tool::Tolerance(edge));
      builder.Range(edge, f, l);
    }
  } else {
    TopExp::MapShapes(box, TopAbs_VERTEX, parts);
    for (int i = 1; i <= parts.Extent(); ++i) {
      TopoDS_Vertex const& vertex = TopoDS::Vertex(parts(i));
      gp_Pnt const p = BRep_Tool::Pnt(vertex);
      if (p.Distance(gp_Pnt(2, 1, 1)) > 1e-9) continue;
      builder.UpdateVertex(vertex, p.Translated(gp_Vec(1, 1, 1).Normalized() * offset), BRep_Tool::Tolerance(vertex));
    }
  }
  return box;
}

/// The limits of a result that no operand's face is spared in.
kernel::ResultLimits limitsOf(double bound) {
  kernel::ResultLimits limits;
  limits.toleranceBound = bound;
  return limits;
}

/// What the operation that gives its argument back, its result checked and
/// mended as a kernel's is, answers for `shape` under the tolerance bound
/// `bound`, in a worker or on the calling thread, and what it reported.
struct GivenBack {
  TopoDS_Shape result;
  std::vector<std::string> messages;
};

GivenBack givenBack(TopoDS_Shape const& shape, double bound, bool apart) {
  kernel::BooleanRun run;
  run.kind = kernel::BooleanKind::giveFirstForTest;
  run.arguments.push_back(shape);
  run.limits = limitsOf(bound);
  kernel::BooleanOptions options;
  options.apart = apart;
  options.budget = std::chrono::milliseconds::max();
  zol::assert::ScopedRecorder const recorder;
  GivenBack given;
  given.result = kernel::runKernelOperation(run, options, "failed", "null");
  for (auto const& report : recorder.reports()) given.messages.push_back(report.message);
  return given;
}

struct MendingCase {
  std::string name;
  Spoilt how;
  double offset, bound;
  bool mended;
};

std::vector<MendingCase> mendingCases() {
  return {{"an edge's line 1e-5 off its faces", Spoilt::edgeOffItsFaces, 1e-5, 1e-3, true},
          {"an edge's line 2e-4 off its faces", Spoilt::edgeOffItsFaces, 2e-4, 1e-3, true},
          {"a corner 1e-5 off its edges", Spoilt::vertexOffItsEdges, 1e-5, 1e-3, true},
          {"an edge's line 2e-3 off its faces, the bound 1e-3", Spoilt::edgeOffItsFaces, 2e-3, 1e-3, false},
          {"a corner 2e-3 off its edges, the bound 1e-3", Spoilt::vertexOffItsEdges, 2e-3, 1e-3, false}};
}

}  // namespace

TEST(GeometryKernelResultMending, TolerancesThatDoNotCoverWhatTheyHoldAreWidenedOnACopyWithinTheBound) {
  for (auto const& c : mendingCases()) {
    SCOPED_TRACE(c.name);
    TopoDS_Shape const spoilt = spoiltBox(c.how, c.offset);
    kernel::ResultLimits const limits = limitsOf(c.bound);
    ASSERT_FALSE(BRepCheck_Analyzer(spoilt).IsValid());
    ASSERT_EQ(kernel::resultFault(spoilt, limits), kernel::ResultFault::invalid);
    double const before = kernel::largestTolerance(spoilt);
    auto const mended = kernel::mendedTolerances(spoilt, c.bound, {});
    EXPECT_EQ(mended.has_value(), c.mended);
    // The shape handed in is as it was, whatever came of it.
    EXPECT_EQ(kernel::largestTolerance(spoilt), before);
    EXPECT_EQ(kernel::resultFault(spoilt, limits), kernel::ResultFault::invalid);
    if (!mended) continue;
    EXPECT_TRUE(BRepCheck_Analyzer(mended->shape).IsValid());
    EXPECT_EQ(kernel::resultFault(mended->shape, limits, mended->spared), kernel::ResultFault::none);
    // Widened to what the shape holds, and no more than a hair past it: the
    // line lies `offset` off its curves on both faces, the corner `offset`
    // off its edges' ends.
    EXPECT_GE(kernel::largestTolerance(mended->shape), c.offset);
    EXPECT_LE(kernel::largestTolerance(mended->shape), c.offset * 1.001);
    EXPECT_NEAR(testsupport::volumeOf(mended->shape), 2.0, 10 * c.offset);
    // One edge, or one corner, is widened: the corner on the moved line lies
    // off it as far as the line lies off its curves, which the edge's
    // tolerance then covers.
    EXPECT_EQ(mended->widened, 1);
  }
}

TEST(GeometryKernelResultMending, AResultTheCheckerRefusesForItsTolerancesIsMendedWhereverTheOperationRuns) {
  // The operation that gives its first argument back as the kernel's result
  // gives the spoilt box: mended where the tolerances can cover what its
  // edges hold within the bound, on a worker and on the calling thread
  // alike; refused where they cannot. The box handed in stays as it was.
  struct Place {
    char const* name;
    bool apart;
  };
  for (Place const place : {Place{"in a worker", true}, Place{"on the calling thread", false}})
    for (auto const& c : mendingCases()) {
      SCOPED_TRACE(std::string(place.name) + ": " + c.name);
      TopoDS_Shape const spoilt = spoiltBox(c.how, c.offset);
      double const before = kernel::largestTolerance(spoilt);
      auto const [result, messages] = givenBack(spoilt, c.bound, place.apart);
      if (c.mended) {
        ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(messages);
        EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
        EXPECT_TRUE(BRepCheck_Analyzer(result).IsValid());
        EXPECT_NEAR(testsupport::volumeOf(result), 2.0, 10 * c.offset);
      } else {
        EXPECT_TRUE(result.IsNull());
        EXPECT_EQ(messages, std::vector<std::string>{std::string(kernel::texts::booleanResultInvalid)});
      }
      EXPECT_EQ(kernel::largestTolerance(spoilt), before);
      EXPECT_FALSE(BRepCheck_Analyzer(spoilt).IsValid());
    }
}

namespace {

/// The box [0,2] x [0,1] x [0,1] whose edge from (2, 1, 0) to (2, 1, 1) and
/// its two vertices (and, where `facesToo`, its two faces) were given the
/// tolerance `raised`, its line moved out `offset` off its faces' planes as
/// spoiltBox moves it (0: the box's geometry exact).
TopoDS_Shape raisedBox(double offset, double raised, bool facesToo) {
  TopoDS_Shape const box = spoiltBox(Spoilt::edgeOffItsFaces, offset);
  TopTools_IndexedDataMapOfShapeListOfShape facesOfEdges;
  TopExp::MapShapesAndAncestors(box, TopAbs_EDGE, TopAbs_FACE, facesOfEdges);
  BRep_Builder builder;
  for (int i = 1; i <= facesOfEdges.Extent(); ++i) {
    TopoDS_Edge const& edge = TopoDS::Edge(facesOfEdges.FindKey(i));
    TopoDS_Vertex first, last;
    TopExp::Vertices(edge, first, last);
    if (BRep_Tool::Pnt(first).Distance(gp_Pnt(2, 1, 0)) > 1e-9 || BRep_Tool::Pnt(last).Distance(gp_Pnt(2, 1, 1)) > 1e-9)
      continue;
    builder.UpdateEdge(edge, raised);
    builder.UpdateVertex(first, raised);
    builder.UpdateVertex(last, raised);
    if (facesToo)
      for (TopoDS_Shape const& face : facesOfEdges(i)) builder.UpdateFace(TopoDS::Face(face), raised);
  }
  return box;
}

struct RaisedCase {
  std::string name;
  double offset, raised;
  bool facesToo, mended;
};

std::vector<RaisedCase> raisedCases() {
  // The bound 1e-3 throughout.
  return {{"an exact box, an edge and its vertices raised to 5e-2", 0.0, 5e-2, false, true},
          {"an exact box, an edge, its vertices and faces raised to 5e-2", 0.0, 5e-2, true, true},
          {"an exact box, an edge and its vertices raised to 10", 0.0, 10.0, false, true},
          {"an edge's line 2e-4 off its faces, raised to 5e-2", 2e-4, 5e-2, true, true},
          {"an edge's line 2e-3 off its faces, raised to 5e-2", 2e-3, 5e-2, false, false},
          {"an edge's line 2e-3 off its faces, its faces too raised to 5e-2", 2e-3, 5e-2, true, false}};
}

}  // namespace

TEST(GeometryKernelResultMending, TolerancesAboveTheBoundAreSetToWhatThePartsHoldWhereThatLiesWithinIt) {
  // The kernel may leave an edge, its vertices and faces with tolerances far
  // above what they hold: set back to what they hold, on a copy, the box
  // passes the checks with every tolerance under the bound and its volume
  // as made; where the edge's line truly lies farther off its faces than
  // the bound, it stays refused.
  double const bound = 1e-3;
  kernel::ResultLimits const limits = limitsOf(bound);
  for (auto const& c : raisedCases()) {
    SCOPED_TRACE(c.name);
    TopoDS_Shape const raised = raisedBox(c.offset, c.raised, c.facesToo);
    ASSERT_EQ(kernel::resultFault(raised, limits), kernel::ResultFault::looseTolerance);
    double const before = kernel::largestTolerance(raised);
    ASSERT_EQ(before, c.raised);
    auto const mended = kernel::mendedTolerances(raised, bound, {});
    EXPECT_EQ(mended.has_value(), c.mended);
    EXPECT_EQ(kernel::largestTolerance(raised), before);
    EXPECT_EQ(kernel::resultFault(raised, limits), kernel::ResultFault::looseTolerance);
    if (!mended) continue;
    EXPECT_TRUE(BRepCheck_Analyzer(mended->shape).IsValid());
    EXPECT_EQ(kernel::resultFault(mended->shape, limits, mended->spared), kernel::ResultFault::none);
    // What the edge holds, a hair past it: its line `offset` off its curves
    // on both faces, and no less than the kernel's least tolerance.
    double const largest = kernel::largestTolerance(mended->shape);
    EXPECT_GE(largest, std::max(c.offset, 1e-7));
    EXPECT_LE(largest, std::max(c.offset, 1e-7) * 1.001);
    // The kernel's invariants: each vertex's tolerance at least its edges',
    // each edge's at least its faces'.
    TopTools_IndexedDataMapOfShapeListOfShape edgesOfVertices, facesOfEdges;
    TopExp::MapShapesAndAncestors(mended->shape, TopAbs_VERTEX, TopAbs_EDGE, edgesOfVertices);
    TopExp::MapShapesAndAncestors(mended->shape, TopAbs_EDGE, TopAbs_FACE, facesOfEdges);
    for (int i = 1; i <= edgesOfVertices.Extent(); ++i)
      for (TopoDS_Shape const& edge : edgesOfVertices(i))
        EXPECT_GE(BRep_Tool::Tolerance(TopoDS::Vertex(edgesOfVertices.FindKey(i))),
                  BRep_Tool::Tolerance(TopoDS::Edge(edge)));
    for (int i = 1; i <= facesOfEdges.Extent(); ++i)
      for (TopoDS_Shape const& face : facesOfEdges(i))
        EXPECT_GE(BRep_Tool::Tolerance(TopoDS::Edge(facesOfEdges.FindKey(i))),
                  BRep_Tool::Tolerance(TopoDS::Face(face)));
    // The box as made, its edge's line moved out by `offset` along the
    // bisector of its faces, which changes the volume by less than it.
    EXPECT_NEAR(testsupport::volumeOf(mended->shape), 2.0, 1e-9 + c.offset);
  }
}

TEST(GeometryKernelResultMending, AResultRefusedForTolerancesAboveTheBoundIsMendedWhereverTheOperationRuns) {
  // The operation that gives its first argument back gives the raised box:
  // drawn, mended, in a worker and on the calling thread alike where the
  // box holds its parts within the bound, refused for its tolerances where
  // it does not. The box handed in stays as it was.
  for (bool const apart : {true, false})
    for (auto const& c : raisedCases()) {
      SCOPED_TRACE(std::string(apart ? "in a worker: " : "on the calling thread: ") + c.name);
      TopoDS_Shape const raised = raisedBox(c.offset, c.raised, c.facesToo);
      auto const [result, messages] = givenBack(raised, 1e-3, apart);
      if (c.mended) {
        ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(messages);
        EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
        EXPECT_TRUE(BRepCheck_Analyzer(result).IsValid());
        EXPECT_LE(kernel::largestTolerance(result), 1e-3);
        EXPECT_NEAR(testsupport::volumeOf(result), 2.0, 1e-9 + c.offset);
      } else {
        EXPECT_TRUE(result.IsNull());
        EXPECT_EQ(messages, std::vector<std::string>{std::string(kernel::texts::booleanResultTolerance)});
      }
      EXPECT_EQ(kernel::largestTolerance(raised), c.raised);
    }
}

namespace {

/// A sphere of radius 1 about the origin as a mesh of `meridians` meridians
/// (a multiple of 4) and `parallels` parallels (the poles among them, an
/// odd number, the equator among them): each quadrilateral of latitude and
/// longitude cut into two triangles along the diagonal that mirrors its
/// neighbours' across each coordinate plane, so that the mesh is symmetric
/// about all three; the poles' fans of triangles. Its volume is that of the
/// tetrahedra of its triangles with the centre; the positive octant holds an
/// eighth of it.
struct SphereMesh {
  testsupport::Polygons triangles;
  double volume = 0.0;
};

SphereMesh sphereMesh(int meridians, int parallels) {
  using Point = zol::math::_3d::Point;
  int const bands = parallels - 1;
  auto const at = [&](int i, int j) {
    if (i == 0) return Point{0, 0, 1};
    if (i == bands) return Point{0, 0, -1};
    double const theta = std::numbers::pi * i / bands, phi = 2.0 * std::numbers::pi * (j % meridians) / meridians;
    return Point{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
  };
  SphereMesh mesh;
  auto const add = [&](Point const& a, Point const& b, Point const& c) {
    mesh.triangles.push_back({{a, b, c}});
    mesh.volume += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x)) / 6.0;
  };
  for (int i = 0; i < bands; ++i)
    for (int j = 0; j < meridians; ++j) {
      // Corners of the quadrilateral, facing out: (i, j), (i + 1, j),
      // (i + 1, j + 1), (i, j + 1) run counter-clockwise seen from outside.
      Point const a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      if (i == 0) {
        add(a, b, c);
        continue;
      }
      if (i + 1 == bands) {
        add(a, b, d);
        continue;
      }
      // Mirrored across a coordinate plane, a quadrilateral's diagonal turns
      // to the other one: the diagonal alternates with the quarter of the
      // meridians and the hemisphere it lies in.
      int const quarter = j / (meridians / 4);
      bool const upper = 2 * i < bands;
      if ((quarter + (upper ? 0 : 1)) % 2 == 0) {
        add(a, b, d);
        add(b, c, d);
      } else {
        add(a, b, c);
        add(a, c, d);
      }
    }
  return mesh;
}

}  // namespace

TEST(GeometryKernelResultMending, ASphereMeshLessTheBoxOverItsPositiveOctantIsCutRight) {
  // 200 meridians and 101 parallels, 39,600 triangles joined into one solid
  // as the library joins meshes, less the box [0,2]^3: the kernel's cut
  // leaves edges whose tolerances do not cover how far their lines lie off
  // their faces' planes, which are mended; the cut is right, as at 120
  // meridians and 61 parallels, which the kernel cuts right as it is. The
  // cut runs in a worker under no budget: it takes seconds, which a loaded
  // machine may stretch past any.
  struct Case {
    int meridians, parallels;
  };
  for (Case const c : {Case{120, 61}, Case{200, 101}}) {
    SCOPED_TRACE(std::to_string(c.meridians) + " meridians, " + std::to_string(c.parallels) + " parallels");
    SphereMesh const mesh = sphereMesh(c.meridians, c.parallels);
    TopoDS_Shape const sphere = testsupport::joinedShape(mesh.triangles);
    ASSERT_FALSE(sphere.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(sphere), mesh.volume, 1e-6);
    testsupport::ScopedBooleanBudget const budget(std::chrono::milliseconds::max());
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(sphere, std::nullopt));
    ASSERT_TRUE(tools.add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(2, 2, 2)).Solid(), std::nullopt));
    zol::assert::ScopedRecorder const recorder;
    TopoDS_Shape const cut = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    std::vector<std::string> messages;
    for (auto const& report : recorder.reports()) messages.push_back(report.message);
    ASSERT_FALSE(cut.IsNull()) << ::testing::PrintToString(messages);
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
    EXPECT_NEAR(testsupport::volumeOf(cut), mesh.volume * 7.0 / 8.0, 1e-6);
  }
}
