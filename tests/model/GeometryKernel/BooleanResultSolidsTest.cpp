// The check that every solid of a boolean's result is a solid: one outer
// shell about voids lying inside it, no shell folded flat or turned inside
// out; and the measure of a shell it rests on.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <map>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <TopoDS_Wire.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Edge.hxx>
#include <Geom_Plane.hxx>
#include <BRep_Tool.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include "CutCases.h"
#include "PlainCut.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ResultSolids.h"
#include "zol/Core/Assert/Assert.h"

#if defined(__SANITIZE_ADDRESS__)
#define IFCKX_LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IFCKX_LEAKS_CHECKED 1
#endif
#endif
#if defined(IFCKX_LEAKS_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace kernel = zol::kx::geometrykernel;

/// Where the leak checker runs, the allocations of its scope on this thread
/// are not counted. The kernel's boolean builder, classifying split solids
/// that hold voids, loads a solid explorer whose parts it never frees
/// (Open CASCADE 7.6, BRepClass3d_SolidExplorer::InitShape under
/// BOPAlgo_BuilderSolid::PerformAreas): a leak of the kernel's, not this
/// library's to free.
struct KernelLeaksUncounted {
#if defined(IFCKX_LEAKS_CHECKED)
  __lsan::ScopedDisabler disabler;
#endif
};
using testsupport::compoundOf;
using testsupport::operator+;
using zol::assert::ScopedRecorder;

TopoDS_Shell boxShell(gp_Pnt const& corner, double x, double y, double z) {
  return BRepPrimAPI_MakeBox(corner, x, y, z).Shell();
}

/// A solid of the given shells, each as given.
TopoDS_Shape solidOf(std::vector<TopoDS_Shape> const& shells) {
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  for (auto const& shell : shells) builder.Add(solid, shell);
  return solid;
}

/// A rectangle of the plane z = `z` inside the unit box given twice, facing
/// both ways: a closed shell folded flat.
TopoDS_Shape flatShell(double z) {
  BRepBuilderAPI_MakePolygon polygon(gp_Pnt(0.25, 0.25, z), gp_Pnt(0.75, 0.25, z), gp_Pnt(0.75, 0.75, z),
                                     gp_Pnt(0.25, 0.75, z), true);
  TopoDS_Face const face = BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  builder.Add(shell, face);
  builder.Add(shell, face.Reversed());
  shell.Closed(true);
  return shell;
}

TEST(GeometryKernelBooleanResultSolids, AShellIsMeasuredInClosedFormWhereItIsFlatAndByTheKernelElsewhere) {
  TopoDS_Shape const cylinder = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1)), 0.5, 2).Shell();
  double const pi = 3.14159265358979323846;
  struct Row {
    char const* name;
    TopoDS_Shape shell;
    double volume, area, within;
  };
  Row const rows[] = {
      {"a box", boxShell(gp_Pnt(0, 0, 0), 2, 1, 3), 6, 22, 1e-12},
      {"a box turned round (a void)", boxShell(gp_Pnt(0, 0, 0), 2, 1, 3).Reversed(), -6, 22, 1e-12},
      {"a box 1e6 from the origin", boxShell(gp_Pnt(1e6, -1e6, 1e6), 2, 1, 3), 6, 22, 1e-8},
      {"the door of touching parts' frame",
       testsupport::joinedShape(testsupport::polygonsOf(testsupport::door().frame)),
       (0.885 * 2.01 - 0.785 * 1.96) * 0.1, 0, 1e-12},
      {"a cylinder", cylinder, pi * 0.25 * 2, 2 * pi * 0.25 + 2 * pi * 0.5 * 2, 1e-9},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.name);
    TopoDS_Shape shell = row.shell;
    if (shell.ShapeType() != TopAbs_SHELL) {
      TopExp_Explorer first(shell, TopAbs_SHELL);
      ASSERT_TRUE(first.More());
      shell = first.Current();
    }
    auto const measure = kernel::measureShell(shell);
    EXPECT_NEAR(measure.volume, row.volume, row.within);
    if (row.area > 0) EXPECT_NEAR(measure.area, row.area, row.within);
  }
}

TEST(GeometryKernelBooleanResultSolids, ASolidIsOneOuterShellAboutVoidsLyingInsideIt) {
  // What the kernel lost on touching parts gave: the bottom box of a stack
  // as one solid of two shells, the box above it added as a void lying
  // outside it. The checker accepts it and its volume is the bottom box's
  // less the one above.
  TopoDS_Shape const box = boxShell(gp_Pnt(0, 0, 0), 1, 1, 1);
  TopoDS_Shape const inner = boxShell(gp_Pnt(0.25, 0.25, 0.25), 0.5, 0.5, 0.5).Reversed();
  TopoDS_Shape const above = boxShell(gp_Pnt(0.1, 0.1, 1), 0.8, 0.8, 0.5).Reversed();
  TopoDS_Shape const beside = boxShell(gp_Pnt(2, 0, 0), 1, 1, 1).Reversed();
  // A cavity whose face lies a few tolerances past the box's face (out of
  // it, farther than the edges' tolerance of 1e-7, well within the
  // tolerance bound): what the kernel gave for a niche flush with a wall's
  // face, its mouth rounded out past the face; and the same a few
  // tolerances under the face, a skin of 5 um left over it.
  TopoDS_Shape const pastFace = boxShell(gp_Pnt(0.25, -5e-6, 0.25), 0.5, 0.5, 0.5).Reversed();
  TopoDS_Shape const underFace = boxShell(gp_Pnt(0.25, 5e-6, 0.25), 0.5, 0.5, 0.5).Reversed();
  using Fault = kernel::ResultFault;
  struct Row {
    char const* name;
    TopoDS_Shape result;
    Fault fault;
    double volume = 0.0;  // what its shells enclose, where bounded
  };
  Row const rows[] = {
      {"a box", solidOf({box}), Fault::none, 1.0},
      {"a box holding a void", solidOf({box, inner}), Fault::none, 1.0 - 0.125},
      {"two boxes apart", compoundOf({solidOf({box}), solidOf({boxShell(gp_Pnt(2, 0, 0), 1, 1, 1)})}), Fault::none,
       2.0},
      {"a box whose void is the box on top of it, on its top face", solidOf({box, above}),
       Fault::voidReachesSurface},
      {"a box whose void stands apart beside it", solidOf({box, beside}), Fault::invalid},
      {"a box whose void's face lies a few tolerances past its face", solidOf({box, pastFace}),
       Fault::voidReachesSurface},
      {"the same, the void's shell first", solidOf({pastFace, box}), Fault::voidReachesSurface},
      {"a box holding a void a few tolerances under its face", solidOf({box, underFace}), Fault::none,
       1.0 - 0.125},
      {"a box holding a shell folded flat", solidOf({box, flatShell(0.5)}), Fault::invalid},
      {"a shell folded flat alone", solidOf({flatShell(0.5)}), Fault::invalid},
      {"a box turned inside out", solidOf({box.Reversed()}), Fault::invalid},
      {"two outer shells", solidOf({box, boxShell(gp_Pnt(2, 0, 0), 1, 1, 1)}), Fault::invalid},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.name);
    bool const bounded = row.fault == Fault::none;
    kernel::ResultMeasure bounds;
    bounds.volume = -1.0;
    EXPECT_EQ(kernel::solidsFault(row.result, 1e-6, &bounds), row.fault);
    // Nothing the kernel's checker finds invalid is bounded.
    if (bounded) EXPECT_TRUE(BRepCheck_Analyzer(row.result).IsValid());
    std::optional<double> const& volume = bounds.volume;
    // A bounded result's volume comes with the answer, as its shells enclose
    // it; none comes with a refusal.
    EXPECT_EQ(volume.has_value(), bounded);
    if (bounded && volume) EXPECT_NEAR(*volume, row.volume, 1e-12);
    // The result's check refuses it as the solids' check does.
    auto const limits = kernel::resultLimits({box}, 1e-6);
    kernel::ResultMeasure measure;
    measure.readSolids = true;
    EXPECT_EQ(kernel::resultFault(row.result, limits, &measure), row.fault);
    EXPECT_EQ(measure.volume.has_value(), bounded);
    if (bounded && measure.volume) EXPECT_NEAR(*measure.volume, row.volume, 1e-12);
    // The solids read on the way, handed on to the checks that place points
    // in them, are every solid of it with all its shells' faces.
    EXPECT_EQ(measure.solids.has_value(), bounded);
    if (bounded && measure.solids) {
      double read = 0.0;
      for (auto const& solid : *measure.solids) {
        ASSERT_TRUE(solid.flat);
        read += kernel::measureFaces(solid.flat->faces(), solid.box.low).volume;
      }
      EXPECT_NEAR(read, row.volume, 1e-12);
    }
  }
}

TEST(GeometryKernelBooleanResultSolids, VoidsAreHeldApartFromTheSurfaceAndFromEachOtherFlatOrCurved) {
  // A unit box (the kernel's tolerance, 1e-7, on every part) about voids:
  // cubes of side 0.3 apart from each other, touching each other at a face,
  // or one inside the other's cavity; a ball of radius 0.3 in the middle,
  // 5 um under the box's front, or 5 um past it. Voids apart from the
  // surface and each other are kept, and valid to the kernel's checker, of
  // the box's volume less theirs; one touching another or crossing the
  // surface reaches it; one inside another void is none of the solid's.
  using Fault = kernel::ResultFault;
  double const pi = 3.14159265358979323846;
  TopoDS_Shape const box = boxShell(gp_Pnt(0, 0, 0), 1, 1, 1);
  auto const cube = [](double x, double y, double z, double side) {
    return boxShell(gp_Pnt(x, y, z), side, side, side).Reversed();
  };
  auto const ball = [](double y) { return BRepPrimAPI_MakeSphere(gp_Pnt(0.5, y, 0.5), 0.3).Shell().Reversed(); };
  double const cubeVolume = 0.027, ballVolume = 4.0 / 3.0 * pi * 0.027;
  struct Row {
    char const* name;
    TopoDS_Shape result;
    Fault fault;
    double volume, within;
  };
  Row const rows[] = {
      {"two cubes apart", solidOf({box, cube(0.1, 0.1, 0.1, 0.3), cube(0.6, 0.6, 0.6, 0.3)}), Fault::none,
       1 - 2 * cubeVolume, 1e-12},
      {"three cubes apart, the outer shell last",
       solidOf({cube(0.1, 0.1, 0.1, 0.3), cube(0.6, 0.6, 0.6, 0.3), cube(0.6, 0.1, 0.1, 0.3), box}), Fault::none,
       1 - 3 * cubeVolume, 1e-12},
      {"two cubes touching at a face", solidOf({box, cube(0.1, 0.1, 0.1, 0.3), cube(0.4, 0.1, 0.1, 0.3)}),
       Fault::voidReachesSurface},
      {"two cubes a few tolerances apart", solidOf({box, cube(0.1, 0.1, 0.1, 0.3), cube(0.4 + 1e-7, 0.1, 0.1, 0.3)}),
       Fault::voidReachesSurface},
      {"two cubes 5 um apart", solidOf({box, cube(0.1, 0.1, 0.1, 0.3), cube(0.4 + 5e-6, 0.1, 0.1, 0.3)}),
       Fault::none, 1 - 2 * cubeVolume, 1e-12},
      {"a cube inside another's cavity", solidOf({box, cube(0.1, 0.1, 0.1, 0.6), cube(0.3, 0.3, 0.3, 0.1)}),
       Fault::invalid},
      {"a ball in the middle", solidOf({box, ball(0.5)}), Fault::none, 1 - ballVolume, 1e-6},
      {"a ball 5 um under the front", solidOf({box, ball(0.3 + 5e-6)}), Fault::none, 1 - ballVolume, 1e-6},
      {"a ball 5 um past the front", solidOf({box, ball(0.3 - 5e-6)}), Fault::voidReachesSurface},
      {"a ball and a cube apart", solidOf({box, ball(0.6), cube(0.05, 0.05, 0.05, 0.1)}), Fault::none,
       1 - ballVolume - 0.001, 1e-6},
      {"a ball and a cube crossing", solidOf({box, ball(0.5), cube(0.15, 0.15, 0.15, 0.2)}),
       Fault::voidReachesSurface},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.name);
    kernel::ResultMeasure measure;
    EXPECT_EQ(kernel::solidsFault(row.result, 1e-6, &measure), row.fault);
    if (row.fault != Fault::none) continue;
    EXPECT_TRUE(BRepCheck_Analyzer(row.result).IsValid());
    ASSERT_TRUE(measure.volume.has_value());
    EXPECT_NEAR(*measure.volume, row.volume, row.within);
  }
}

/// The closed shell of the box from `l` to `h` as 12 triangles, its corners
/// placed (and rounded) as `placement` says, built with the kernel's own
/// tolerance (1e-7) on every part, its faces facing out.
TopoDS_Shape triangleBoxShell(zol::math::_3d::Point const& l, zol::math::_3d::Point const& h,
                              testsupport::Placement const& placement) {
  std::array<TopoDS_Vertex, 8> corners;
  std::array<gp_Pnt, 8> points;
  for (int i = 0; i < 8; ++i) {
    auto const p = placement({i & 1 ? h.x : l.x, i & 2 ? h.y : l.y, i & 4 ? h.z : l.z});
    points[i] = gp_Pnt(p.x, p.y, p.z);
    corners[i] = BRepBuilderAPI_MakeVertex(points[i]).Vertex();
  }
  std::map<std::pair<int, int>, TopoDS_Edge> edges;
  auto const edge = [&](int a, int b) {
    auto const key = std::minmax(a, b);
    auto found = edges.find(key);
    if (found == edges.end())
      found = edges.emplace(key, BRepBuilderAPI_MakeEdge(corners[key.first], corners[key.second]).Edge()).first;
    return found->second;
  };
  // Each side of the box as two triangles wound to face out.
  int const sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (auto const& side : sides)
    for (auto const& t : {std::array{side[0], side[1], side[2]}, std::array{side[0], side[2], side[3]}}) {
      TopoDS_Wire const wire = BRepBuilderAPI_MakeWire(edge(t[0], t[1]), edge(t[1], t[2]), edge(t[2], t[0])).Wire();
      TopoDS_Face face = BRepBuilderAPI_MakeFace(wire, true).Face();
      gp_Vec const out = gp_Vec(points[t[0]], points[t[1]]).Crossed(gp_Vec(points[t[0]], points[t[2]]));
      gp_Dir normal = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face))->Axis().Direction();
      if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
      if (gp_Vec(normal).Dot(out) < 0) face.Reverse();
      builder.Add(shell, face);
    }
  shell.Closed(true);
  return shell;
}

TEST(GeometryKernelBooleanResultSolids, AVoidUnderAFaceIsKeptAndOnePastItRefusedAsTheKernelsCheckerWouldNeverDisagree) {
  // A wall [0, 4] x [0, 0.3] x [0, 2] about a void 0.9 x 0.1 x 1 (0.09)
  // whose face lies under the wall's front, top or end, 1e-6 to 1e-3 deep,
  // or past it by 0.2 to 5 um: each box 12 triangles of the kernel's own
  // tolerance, turned about any axis, moved up to 1e4 and rounded to 1e-9
  // or 1e-7, the two shells one solid. A void under the face is kept, valid to the kernel's
  // checker, its volume the wall's less the void's; one past it reaches its
  // solid's surface and is refused as that; none the checks keep is invalid
  // to the kernel's checker.
  namespace _3d = zol::math::_3d;
  using Fault = kernel::ResultFault;
  std::uint64_t const seed = testsupport::testSeed(20270311);
  std::optional<std::uint64_t> const only = testsupport::testCase();
  constexpr std::uint64_t cases = 96;
  for (std::uint64_t index = 0; index < cases; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    bool const past = index % 2 == 1;
    double const by = past ? draws.between(0.2e-6, 5e-6) : std::pow(10.0, draws.between(-6.0, -3.0));
    double const s = past ? -by : by;  // how far inside the wall the void's face lies
    std::size_t const face = draws.below(3);
    _3d::Point low{1, 0.1, 0.5}, high{1.9, 0.2, 1.5};
    if (face == 0) low.y = s;                     // the front, y = 0
    if (face == 1) low.z = 1.0, high.z = 2 - s;   // the top, z = 2
    if (face == 2) low.x = 3.1, high.x = 4 - s;   // the end, x = 4
    double const voidVolume = (high.x - low.x) * (high.y - low.y) * (high.z - low.z);
    auto const placement = testsupport::randomPlacement(draws, 1e4, draws.coin() ? 1e-9 : 1e-7);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": face " +
                 std::to_string(face) + (past ? ", past by " : ", under by ") + std::to_string(by) + ", " +
                 placement.name);
    TopoDS_Shape const wall = triangleBoxShell({0, 0, 0}, {4, 0.3, 2}, placement);
    TopoDS_Shape const cavity = triangleBoxShell(low, high, placement);
    TopoDS_Shape const solid = solidOf({wall, cavity.Reversed()});
    kernel::ResultMeasure measure;
    measure.readSolids = true;
    Fault const fault = kernel::solidsFault(solid, 1e-6, &measure);
    bool const valid = BRepCheck_Analyzer(solid).IsValid();
    EXPECT_FALSE(fault == Fault::none && !valid) << "kept, and invalid to the kernel's checker";
    if (past) {
      EXPECT_EQ(fault, Fault::voidReachesSurface);
      continue;
    }
    EXPECT_EQ(fault, Fault::none);
    EXPECT_TRUE(valid);
    ASSERT_TRUE(measure.volume.has_value());
    EXPECT_NEAR(*measure.volume, 2.4 - voidVolume, 1e-6);
  }
}

TEST(GeometryKernelBooleanResultSolids, FourStackedBoxesWhoseBottomTheKernelGaveAVoidOutsideItAreCutRightOrReported) {
  // Drawn by the seeded test of parts sharing faces under seed 39 (stack
  // case 1155): four stacked boxes under an opening, turned, moved and
  // rounded to 1e-6; the kernel gave the bottom box, which the opening does
  // not touch, as one solid of two shells, the box above it a void outside
  // it (0.598250796 left for 0.652574887), which every other check let
  // through.
  struct Row {
    std::uint64_t seed, index;
  };
  for (auto const& row : {Row{39, 1155}}) {
    testsupport::Draws draws(row.seed, row.index);
    auto const [mesh, opening, left] = testsupport::stackOfBoxes(draws);
    testsupport::Placement const placement = testsupport::seededCutPlacement(draws, row.index);
    SCOPED_TRACE("seed " + std::to_string(row.seed) + ", case " + std::to_string(row.index) + ": " + placement.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(testsupport::joinedShape(testsupport::placed(mesh, placement)), std::nullopt));
    ASSERT_TRUE(tools.add(testsupport::joinedShape(testsupport::placed(opening, placement)), std::nullopt));
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools, 1e-6));
    if (result.IsNull())
      EXPECT_EQ(recorder.reports().size(), 1u);
    else
      EXPECT_NEAR(testsupport::volumeOf(result), left, 1e-5);
  }
}

/// A box 3 x 3 x 4 whose cube cavity of side 1 is filled by two halves
/// sharing a face, split across `axis`, as one mesh: 3 solids, 36. Each box
/// as quadrilaterals, triangles or either drawn for each face (`style`);
/// the mesh given as it is or turned round; the box with its cavity first,
/// the halves first, or all faces in one of two drawn orders (`order`).
testsupport::Polygons filledCavity(int axis, int style, bool turned, int order, testsupport::Draws& draws) {
  namespace _3d = zol::math::_3d;
  auto const mesh = [&](_3d::Point const& l, _3d::Point const& h) {
    if (style == 0) return testsupport::polygonsOf(testsupport::boxQuads(l, h));
    if (style == 1) return testsupport::boxTriangles(l, h);
    testsupport::Polygons out;
    for (auto const& q : testsupport::boxQuads(l, h))
      testsupport::addQuad(out, {q[0], q[1], q[2], q[3]}, testsupport::Style::mixed, draws);
    return out;
  };
  _3d::Point const low{1, 1, 1.5}, high{2, 2, 2.5};
  _3d::Point middleHigh = high, middleLow = low;
  double _3d::Point::*const coordinate = axis == 0 ? &_3d::Point::x : axis == 1 ? &_3d::Point::y : &_3d::Point::z;
  middleHigh.*coordinate = middleLow.*coordinate = 0.5 * (low.*coordinate + high.*coordinate);
  auto const outer = mesh({0, 0, 0}, {3, 3, 4}) + testsupport::reversed(mesh(low, high));
  auto const halves = mesh(low, middleHigh) + mesh(middleLow, high);
  testsupport::Polygons all = order == 1 ? halves + outer : outer + halves;
  if (order >= 2) draws.shuffle(all);
  return turned ? testsupport::reversed(all) : all;
}

TEST(GeometryKernelBooleanResultSolids, ACavityFilledByTwoHalvesUnderAnOpeningThroughThemIsCutRight) {
  // An operand of several solids sharing faces: the box with its cavity and
  // the two halves filling it, under an opening 0.2 x 0.2 through the box
  // and the halves' shared face, which takes 0.12 (35.88 left). In one
  // operation the kernel split the touching solids wrongly on most of the
  // 72 variants (orders, windings, triangulations), whose results the
  // checks refused; the solids are cut one at a time, and each is cut
  // right, along the axes, turned 30 degrees about (1, 2, 3), and turned,
  // moved and rounded to 1e-6.
  namespace _3d = zol::math::_3d;
  std::uint64_t const drawn = testsupport::testSeed(20261217);
  auto const opening = testsupport::boxTriangles({1.4, -0.1, 1.9}, {1.6, 3.1, 2.1});
  struct Row {
    std::uint64_t seed;
    int placing, variant;
  };
  std::vector<Row> rows;
  for (int placing = 0; placing < 3; ++placing)
    for (int variant = 0; variant < 72; ++variant) rows.push_back({drawn, placing, variant});
  // Drawn under seed 10: a half was taken as lying inside the box, its
  // corners on the cavity's faces and its middle placed in the box's
  // material by a ray passing by the cavity's corner, and left out
  // (35.40 for 35.88).
  rows.push_back({10, 2, 5});
  for (Row const& row : rows) {
      int const placing = row.placing, variant = row.variant;
      std::uint64_t const seed = row.seed;
      testsupport::Draws draws(seed, static_cast<std::uint64_t>(variant));
      int const axis = variant % 3, style = variant / 3 % 3, order = variant / 9 % 4;
      bool const turned = variant / 36 == 1;
      auto const mesh = filledCavity(axis, style, turned, order, draws);
      testsupport::Placement placement{"along the axes", gp_Trsf(), 0.0};
      if (placing == 1)
        placement = {"turned 30 degrees about (1, 2, 3)",
                     testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 3.14159265358979323846 / 6), 0.0};
      if (placing == 2) placement = testsupport::randomPlacement(draws, 10.0, 1e-6);
      SCOPED_TRACE("variant " + std::to_string(variant) + " (axis " + std::to_string(axis) + ", style " +
                   std::to_string(style) + ", order " + std::to_string(order) + (turned ? ", turned" : "") +
                   "), seed " + std::to_string(seed) + ": " + placement.name);
      TopoDS_Shape const argument = testsupport::joinedShape(testsupport::placed(mesh, placement));
      int solids = 0;
      for (TopExp_Explorer solid(argument, TopAbs_SOLID); solid.More(); solid.Next()) ++solids;
      ASSERT_EQ(solids, 3);
      ASSERT_NEAR(testsupport::volumeOf(argument), 36.0, 1e-4);
      kernel::CutOperands arguments, tools;
      ASSERT_TRUE(arguments.add(argument, std::nullopt));
      ASSERT_TRUE(tools.add(testsupport::joinedShape(testsupport::placed(opening, placement)), std::nullopt));
      ScopedRecorder recorder;
      KernelLeaksUncounted const uncounted;
      // Under no time budget: how the cut ends depends on the operands
      // alone, not on how loaded the machine is (a row ran past the
      // default minute in the address build beside other builds).
      kernel::BooleanOptions options = kernel::cutOptions(arguments, tools, 1e-6);
      options.budget = std::chrono::milliseconds::max();
      TopoDS_Shape const result = kernel::cut(arguments, tools, options);
      ASSERT_FALSE(result.IsNull()) << (recorder.reports().empty() ? std::string("nothing reported")
                                                                    : std::string(recorder.reports().front().message));
      EXPECT_NEAR(testsupport::volumeOf(result), 35.88, 1e-4);
      EXPECT_TRUE(recorder.reports().empty());
    }
}

/// An axis-aligned box of the tests' meshes, from `l` to `h`.
struct Block {
  zol::math::_3d::Point l, h;
};

/// What a box from `l` to `h` takes from the blocks, in closed form.
double takenFrom(std::vector<Block> const& blocks, zol::math::_3d::Point const& l, zol::math::_3d::Point const& h) {
  auto const along = [](double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
  };
  double taken = 0.0;
  for (auto const& b : blocks)
    taken += along(b.l.x, b.h.x, l.x, h.x) * along(b.l.y, b.h.y, l.y, h.y) * along(b.l.z, b.h.z, l.z, h.z);
  return taken;
}

TEST(GeometryKernelBooleanResultSolids, DoorsOfTouchingPartsAndWallMeshesTurnedAboutASlantedAxisAreCutNotRefused) {
  // Exporters turn doors and walls about slanted axes and round their
  // coordinates finely: the door of touching parts (frame and leaf) under
  // openings through the leaf, through a jamb, and across both; a wall
  // given as triangles under a window. Turned 30 degrees about (1, 2, 3)
  // and rounded to 1e-9 or 1e-6, each is cut right, not refused: it leaves
  // the parts less what the opening's box holds of each, in closed form.
  testsupport::Door const door = testsupport::door();
  auto const doorMesh = testsupport::polygonsOf(door.frame) + testsupport::polygonsOf(door.leaf);
  // The door's frame (two jambs and a head) and its leaf, as blocks.
  std::vector<Block> const doorBlocks{{{0, 0, 0}, {0.05, 0.1, 2.01}},
                                      {{0.835, 0, 0}, {0.885, 0.1, 2.01}},
                                      {{0.05, 0, 1.96}, {0.835, 0.1, 2.01}},
                                      {{0.05, 0, 0}, {0.835, 0.04, 1.96}}};
  std::vector<Block> const wallBlocks{{{0, 0, 0}, {4, 0.2, 3}}};
  auto const wall = testsupport::boxTriangles({0, 0, 0}, {4, 0.2, 3});
  struct Case {
    char const* name;
    testsupport::Polygons mesh;
    std::vector<Block> const& blocks;
    double volume;
    Block opening;
  };
  std::vector<Case> const cases{
      {"a door under an opening through its leaf", doorMesh, doorBlocks, door.volume, {{0.3, -0.1, 0.5}, {0.5, 0.2, 0.9}}},
      {"a door under an opening through a jamb", doorMesh, doorBlocks, door.volume, {{-0.1, -0.1, 1.0}, {0.03, 0.2, 1.3}}},
      {"a door under an opening across a jamb and the leaf", doorMesh, doorBlocks, door.volume,
       {{0.02, -0.1, 1.0}, {0.3, 0.2, 1.3}}},
      {"a wall of triangles under a window", wall, wallBlocks, 2.4, {{1, -0.1, 1}, {2.2, 0.3, 2.1}}}};
  for (double const grid : {1e-9, 1e-6})
    for (auto const& c : cases) {
      testsupport::Placement const placement{"turned 30 degrees about (1, 2, 3), rounded to " + std::to_string(grid),
                                             testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 3.14159265358979323846 / 6),
                                             grid};
      SCOPED_TRACE(std::string(c.name) + ", " + placement.name);
      double const left = c.volume - takenFrom(c.blocks, c.opening.l, c.opening.h);
      auto const cutOf = [](testsupport::Polygons const& mesh, testsupport::Polygons const& opening) {
        kernel::CutOperands arguments, tools;
        arguments.add(testsupport::joinedShape(mesh), std::nullopt);
        tools.add(testsupport::joinedShape(opening), std::nullopt);
        return kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
      };
      auto const opening = testsupport::boxTriangles(c.opening.l, c.opening.h);
      ScopedRecorder recorder;
      TopoDS_Shape const along = cutOf(c.mesh, opening);
      ASSERT_FALSE(along.IsNull());
      EXPECT_NEAR(testsupport::volumeOf(along), left, 1e-9);
      TopoDS_Shape const turned = cutOf(testsupport::placed(c.mesh, placement), testsupport::placed(opening, placement));
      ASSERT_FALSE(turned.IsNull()) << ::testing::PrintToString(recorder.reports().size());
      EXPECT_NEAR(testsupport::volumeOf(turned), left, 1e-5);
      EXPECT_TRUE(recorder.reports().empty());
    }
}

}  // namespace

namespace {

/// A solid's shells; its outer shell first where it holds one void.
std::vector<TopoDS_Shape> shellsOf(TopoDS_Shape const& solid) {
  std::vector<TopoDS_Shape> shells;
  for (TopoDS_Iterator part(solid); part.More(); part.Next())
    if (part.Value().ShapeType() == TopAbs_SHELL) shells.push_back(part.Value());
  return shells;
}

}  // namespace

TEST(GeometryKernelBooleanResultSolids, TheVoidRuleAgreesWithTheKernelsDistanceBetweenTheShellsOfRoundedMeshVoids) {
  // A mesh wall 4 x 0.3 x 2 (quadrilaterals, or triangles) about a mesh
  // niche [1, 1.9] x [front, 0.15] x [0.5, 1.5] of 12 triangles 1 to 20 um
  // under the front, turned about any axis, moved up to 1e6 and rounded to
  // 1e-5: the two joined meshes as the two shells of one solid, or the
  // kernel's cut of the wall by the niche. The rounding moves the faces by
  // up to 9 um, and the joining widens the tolerances of a quadrilateral
  // (the wall's two triangles of a side are joined as one) to cover how
  // far off its plane its corners come: the kernel measures the edges
  // between the corners as they lie. Where the kernel's
  // distance between the void and the outer shell passes the sum of their
  // largest tolerances by a clear margin the void is held (and the
  // solid's volume the wall's less the niche's); where it falls short of
  // the sum by the margin, it reaches its solid's surface.
  using Fault = kernel::ResultFault;
  namespace _3d = zol::math::_3d;
  std::uint64_t const seed = testsupport::testSeed(20270702);
  auto const only = testsupport::testCase();
  constexpr double margin = 0.1e-6;
  struct Row {
    std::uint64_t seed, index;
    bool cut;
  };
  std::vector<Row> rows;
  // The cases of two shells, then again every tenth as the kernel's cut.
  for (std::uint64_t case_ = 0; case_ < 704; ++case_)
    rows.push_back({seed, case_ < 640 ? case_ : 10 * (case_ - 640) + 3, case_ >= 640});
  // Drawn under seed 23 as two shells. Case 497 (triangles): the void
  // 4.73 um from the outer shell, their tolerances' sum 5.20 um, nearest
  // where the front's diagonal edge passes over the void's corner, inside
  // the void's face, whose edges lie off its plane and farther; it was
  // held. Case 268 (quadrilaterals): 6.67 um against 5.32 um, held, though
  // the sides of the outer faces' loops in their planes, which the kernel
  // does not measure from, come within the sum.
  for (std::uint64_t const index : {497, 268}) rows.push_back({23, index, false});
  int farther = 0, within = 0;
  for (std::size_t case_ = 0; case_ < rows.size(); ++case_) {
    if (only && *only != case_) continue;
    std::uint64_t const index = rows[case_].index;
    bool const cut = rows[case_].cut;
    testsupport::Draws draws(rows[case_].seed, index);
    bool const quads = index % 2 == 0;
    double const front = draws.between(1e-6, 20e-6);
    testsupport::Placement const placement = testsupport::randomPlacement(draws, 1e6, 1e-5);
    SCOPED_TRACE("case " + std::to_string(case_) + " (seed " + std::to_string(rows[case_].seed) + ", draw " +
                 std::to_string(index) + "): " +
                 (quads ? "quadrilaterals" : "triangles") + (cut ? ", cut" : ", two shells") + ", " +
                 std::to_string(front * 1e6) + " um under the front, " + placement.name);
    _3d::Point const low{0, 0, 0}, high{4, 0.3, 2};
    testsupport::Polygons const wallMesh =
        quads ? testsupport::polygonsOf(testsupport::boxQuads(low, high)) : testsupport::boxTriangles(low, high);
    TopoDS_Shape const wall = testsupport::joinedShape(testsupport::placed(wallMesh, placement));
    TopoDS_Shape const niche = testsupport::joinedShape(
        testsupport::placed(testsupport::boxTriangles({1, front, 0.5}, {1.9, 0.15, 1.5}), placement));
    TopoDS_Shape solid;
    if (cut) {
      kernel::CutOperands arguments, tools;
      arguments.add(wall, std::nullopt);
      tools.add(niche, std::nullopt);
      TopoDS_Shape const result =
          testsupport::kernelCut({wall}, {niche}, kernel::cutOptions(arguments, tools).fuzzyValue);
      for (TopExp_Explorer part(result, TopAbs_SOLID); part.More(); part.Next())
        if (shellsOf(part.Current()).size() == 2) solid = part.Current();
      if (solid.IsNull()) continue;  // the kernel joined the void to the front
    } else {
      solid = solidOf({TopExp_Explorer(wall, TopAbs_SHELL).Current(),
                       TopExp_Explorer(niche, TopAbs_SHELL).Current().Reversed()});
    }
    std::vector<TopoDS_Shape> shells = shellsOf(solid);
    ASSERT_EQ(shells.size(), 2u);
    BRepExtrema_DistShapeShape const distance(shells[0], shells[1]);
    ASSERT_TRUE(distance.IsDone());
    double const sum = kernel::largestTolerance(shells[0]) + kernel::largestTolerance(shells[1]);
    kernel::ResultMeasure measure;
    Fault const fault = kernel::solidsFault(solid, 1e-6, &measure);
    SCOPED_TRACE("the kernel's distance " + std::to_string(distance.Value() * 1e6) + " um, the tolerances' sum " +
                 std::to_string(sum * 1e6) + " um");
    if (distance.Value() > sum + margin) {
      ++farther;
      EXPECT_EQ(fault, Fault::none);
      ASSERT_TRUE(measure.volume.has_value());
      EXPECT_NEAR(*measure.volume, 2.4 - 0.9 * (0.15 - front), 1e-4);
    } else if (distance.Value() < sum - margin) {
      ++within;
      // The kernel's cut may leave tolerances past any bound (a shell's of
      // 0.8): that is invalid first.
      if (cut) EXPECT_NE(fault, Fault::none);
      else EXPECT_EQ(fault, Fault::voidReachesSurface);
    }
  }
  // Both sides of the rule are met (of the first 600 two-shell cases, 350
  // and 240; measured from the faces' planes, three of those farther, 102,
  // 283 and 549, and the cut of 283, came within the sum).
  if (!only) {
    EXPECT_GE(farther, 300);
    EXPECT_GE(within, 200);
  }
}
