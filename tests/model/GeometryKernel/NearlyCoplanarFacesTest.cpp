// Faces of different solids lying nearly on each other, which run the
// kernel's steps that never ask whether to go on for seconds however few
// faces there are: told from the faces' planes wherever the operands are
// placed, and sent to a worker, where the cut returns within its budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/NearlyCoplanarFaces.h"
#include "GeometryKernel/ScopedBooleanBudget.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using Polygons = std::vector<kernel::PolygonLoops>;

TopoDS_Shape joined(Polygons const& polygons) {
  return kernel::shapeFromPolygons(polygons, zol::kx::reports::geometrychecks::tessellation);
}

Polygons wallMesh() {
  Polygons wall;
  for (auto const& polygon : testsupport::boxTriangles({0, 0, 0}, {4, 0.3, 2})) wall.push_back(polygon);
  return wall;
}

/// The meeting caps' two prisms apart: the first's polygons, then the second's.
std::pair<Polygons, Polygons> twoPrisms(testsupport::CapsMeeting const& caps) {
  Polygons const both = testsupport::prismsMeetingInFannedCaps(caps);
  // The first: its sides, its end cap and its fanned cap.
  std::size_t const half = caps.sides + 1 + (caps.sides - 2);
  return {Polygons(both.begin(), both.begin() + static_cast<std::ptrdiff_t>(half)),
          Polygons(both.begin() + static_cast<std::ptrdiff_t>(half), both.end())};
}

/// A round opening of `sides` sides, radius 0.4 about x = 2, z = 1, through
/// the whole wall along y and a tenth beyond each face: one prism mesh, its
/// sides quadrilaterals, its caps one polygon each.
Polygons roundOpening(std::size_t sides) {
  auto const corner = [&](std::size_t i, double y) {
    double const angle = 2 * std::numbers::pi * static_cast<double>(i % sides) / static_cast<double>(sides);
    return zol::math::_3d::Point{2 + 0.4 * std::cos(angle), y, 1 + 0.4 * std::sin(angle)};
  };
  Polygons prism;
  std::vector<zol::math::_3d::Point> bottom, top;
  for (std::size_t i = 0; i < sides; ++i) {
    prism.push_back({{corner(i, -0.1), corner(i, 0.4), corner(i + 1, 0.4), corner(i + 1, -0.1)}});
    bottom.push_back(corner(i, -0.1));
    top.push_back(corner(sides - i, 0.4));
  }
  prism.push_back({bottom});
  prism.push_back({top});
  return prism;
}

/// How many faces the shapes hold, each once.
std::size_t faceCount(std::vector<TopoDS_Shape> const& shapes) {
  TopTools_IndexedMapOfShape faces;
  for (auto const& shape : shapes) TopExp::MapShapes(shape, TopAbs_FACE, faces);
  return static_cast<std::size_t>(faces.Extent());
}

/// The faces of `shape` whose corners all lie within 1e-4 of the plane
/// through `point` normal to `normal` (a cap there, its corners lifted and
/// rounded by less), each as the set of its corners' coordinates.
std::set<std::vector<std::array<double, 3>>> facesIn(TopoDS_Shape const& shape, gp_Pnt const& point, gp_Dir const& normal) {
  std::set<std::vector<std::array<double, 3>>> faces;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
    std::vector<std::array<double, 3>> corners;
    bool in = true;
    for (TopExp_Explorer vertex(face.Current(), TopAbs_VERTEX); vertex.More(); vertex.Next()) {
      gp_Pnt const p = BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current()));
      in = in && std::abs(gp_Vec(point, p).Dot(gp_Vec(normal))) <= 1e-4;
      corners.push_back({p.X(), p.Y(), p.Z()});
    }
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    if (in) faces.insert(std::move(corners));
  }
  return faces;
}

std::vector<std::string> messagesOf(zol::assert::ScopedRecorder const& recorder) {
  std::vector<std::string> messages;
  for (auto const& report : recorder.reports()) messages.push_back(report.message);
  return messages;
}

/// Every operation of a cut asked to run apart ran in a worker (`apart` of
/// its `operations`), but one whose budget was spent before a worker took
/// it up, which is stopped unstarted and runs in none: which of them that
/// is hangs on the machine's load, so where the cut ended stopped (null,
/// its one report the stop) no more ran apart than the cut ran.
void expectRanInWorkers(std::uint64_t apart, std::uint64_t operations, TopoDS_Shape const& result,
                        zol::assert::ScopedRecorder const& recorder) {
  bool const stopped = result.IsNull() && recorder.reports().size() == 1u &&
                       recorder.reports().front().message == kernel::texts::booleanStopped;
  if (stopped) EXPECT_LE(apart, operations);
  else EXPECT_EQ(apart, operations);
}

}  // namespace

TEST(GeometryKernelNearlyCoplanarFaces, TwoPrismsMeetingInCapsFannedApartAreCutInAWorkerRightOrStoppedOrRefused) {
  // A wall mesh 4 x 0.3 x 2 cut by two prism meshes of 34 sides meeting cap
  // to cap at its mid-plane, the caps fanned from opposite corners and every
  // even corner of them lifted 1e-5: 140 faces and 278 edges, few enough for
  // the calling thread, whose kernel ran 8 to 13 s past a budget of 1 s. The
  // caps lie nearly on each other, so the cut runs in a worker, as given and
  // turned and rounded, and returns the wall less the opening's part in it,
  // or is stopped at its budget: the kernel needs seconds for these caps.
  // A try the kernel ends within the budget may give a shape the checks
  // refuse (its tolerances widened past the bound, as given and turned and
  // rounded alike), the rest of the budget too short for another way:
  // refused and reported so, never drawn. Which of these comes depends on
  // how far the kernel gets within the budget, in this build and under
  // the machine's load; never a wrong shape, nor a second report. (Under a
  // budget of 30 s every placement is cut right.)
  double const pi = std::numbers::pi;
  testsupport::CapsMeeting const caps;
  double const left = 4 * 0.3 * 2 - caps.volumeBetween(0.0, 0.3);
  testsupport::Placement const placements[] = {
      {"as given", gp_Trsf(), 0.0},
      {"turned 17 degrees about (1, 1, 1), rounded to 1e-6", testsupport::turnedAndMoved(gp_Dir(1, 1, 1), 17 * pi / 180),
       1e-6},
      {"turned 0.3 rad about (1, 2, 3), moved 100 km, rounded to 1e-6",
       testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 0.3, gp_Vec(7e4, -6e4, 3e4)), 1e-6},
  };
  auto const [first, second] = twoPrisms(caps);
  for (auto const& placement : placements) {
    SCOPED_TRACE(placement.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(joined(testsupport::placed(wallMesh(), placement)), std::nullopt));
    ASSERT_TRUE(tools.add(joined(testsupport::placed(first, placement)), std::nullopt));
    ASSERT_TRUE(tools.add(joined(testsupport::placed(second, placement)), std::nullopt));
    std::vector<TopoDS_Shape> all = arguments.shapes;
    all.insert(all.end(), tools.shapes.begin(), tools.shapes.end());
    ASSERT_EQ(faceCount(all), 140u);
    EXPECT_TRUE(kernel::nearlyCoplanarFacesMeet(all, 1e-6));
    auto options = kernel::cutOptions(arguments, tools, 1e-6);
    EXPECT_TRUE(options.apart);
    options.budget = std::chrono::milliseconds(1'000) * testsupport::slowdown;
    kernel::forgetBooleanStops();
    zol::assert::ScopedRecorder const recorder;
    auto const operations = kernel::kernelOperations();
    auto const apart = kernel::booleanRunsApart();
    TopoDS_Shape const result = kernel::cut(arguments, tools, options);
    // Every operation the cut ran, ran in a worker; at least one ran unless
    // the budget was spent before a worker took it up (on a loaded machine).
    expectRanInWorkers(kernel::booleanRunsApart() - apart, kernel::kernelOperations() - operations, result, recorder);
    if (!result.IsNull() || recorder.reports().size() != 1u ||
        recorder.reports().front().message != kernel::texts::booleanStopped)
      EXPECT_GE(kernel::kernelOperations() - operations, 1u);
    if (result.IsNull()) {
      // Reported once, as stopped or as one of the refusals of what the
      // kernel gave: which comes depends on how far the kernel got within
      // the budget, which depends on the build and the machine's load.
      ASSERT_EQ(recorder.reports().size(), 1u) << ::testing::PrintToString(messagesOf(recorder));
      std::string const message = recorder.reports().front().message;
      std::vector<std::string_view> const refusals{kernel::texts::booleanStopped,
                                                   kernel::texts::booleanResultInvalid,
                                                   kernel::texts::booleanResultTolerance,
                                                   kernel::texts::booleanVolumeImpossible,
                                                   kernel::texts::cutResultInsideTool,
                                                   kernel::texts::cutResultKeepsTool,
                                                   kernel::texts::cutResultLacksArgument,
                                                   kernel::texts::cutResultBeyondArgument,
                                                   kernel::texts::cutEmptyUnexplained};
      EXPECT_NE(std::find(refusals.begin(), refusals.end(), message), refusals.end()) << message;
    } else {
      EXPECT_NEAR(testsupport::volumeOf(result), left, 1e-4);
      EXPECT_TRUE(recorder.reports().empty()) << ::testing::PrintToString(messagesOf(recorder));
    }
  }
}

TEST(GeometryKernelNearlyCoplanarFaces, FacesLyingNearlyOnEachOtherAreToldWhereverPlaced) {
  // Drawn placements (turned about any axis, moved up to 100 km, rounded to
  // 1e-6, the polygons and the tools in drawn orders): the fanned caps of 30
  // to 36 sides (at most 150 faces with the wall) lifted 1e-5 to 2e-5 lie
  // nearly on each other and go to a worker; a wall with a round opening of
  // 128 sides through it (the gable's kind of cut), and the same caps with
  // the second prism moved a tenth along its axis, have no such faces and
  // stay on the calling thread. A cap fanned on one polygon, of 30 to 36
  // sides lifted 1e-6 to 5e-6 and rounded to 1e-5, which the joining takes
  // as a few faces each whose vertices reach corners off their fitted planes
  // (their faces' own tolerances do not), lies nearly on the other too, and
  // goes to a worker. (Lifted less, the joining takes some of a
  // cap's triangles as one face whose tolerance covers its corners: to the
  // kernel those caps coincide. So they do, and stay on the calling thread,
  // where the joining took both caps as the same faces, each of one with the
  // very corners of one of the other: a rounding coarser than the lift can
  // leave both caps' corners falling into the same few planes, and the
  // kernel merges each such face with its twin. One such draw, 36 sides
  // lifted 4.6e-6, was cut right here in a tenth of a second, where caps
  // joined apart took 0.7 to 3.7 s.)
  std::uint64_t const seed = testsupport::testSeed(20261219);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 32; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    int const kind = static_cast<int>(index % 4);
    testsupport::Placement const placement = testsupport::randomPlacement(draws, 1e5, kind == 3 ? 1e-5 : 1e-6);
    testsupport::CapsMeeting caps;
    caps.sides = 30 + draws.below(7);
    caps.secondApex = caps.sides / 2;
    caps.phase = draws.between(0.0, 1.0);
    caps.lift = kind == 3 ? draws.between(1e-6, 5e-6) : draws.between(1e-5, 2e-5);
    if (kind == 3) caps.secondApex = std::nullopt;
    std::vector<Polygons> toolMeshes;
    if (kind != 2) {
      auto const [first, second] = twoPrisms(caps);
      Polygons lifted = second;
      if (kind == 1)
        for (auto& polygon : lifted)
          for (auto& loop : polygon)
            for (auto& p : loop) p.y += 0.1;
      toolMeshes = {first, lifted};
    } else {
      toolMeshes = {roundOpening(128)};
    }
    for (auto& mesh : toolMeshes) draws.shuffle(mesh);
    draws.shuffle(toolMeshes);
    Polygons wall = wallMesh();
    draws.shuffle(wall);
    SCOPED_TRACE("case " + std::to_string(index) + " under seed " + std::to_string(seed) + ": " +
                 (kind == 0 ? "fanned caps lifted " + std::to_string(caps.lift * 1e6) + "e-6"
                  : kind == 1 ? "fanned caps a tenth apart"
                  : kind == 3 ? "a fanned cap on one polygon lifted " + std::to_string(caps.lift * 1e6) + "e-6"
                              : "a round opening of 128 sides") +
                 " of " + std::to_string(caps.sides) + " sides, " + placement.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(joined(testsupport::placed(wall, placement)), std::nullopt));
    for (auto const& mesh : toolMeshes) ASSERT_TRUE(tools.add(joined(testsupport::placed(mesh, placement)), std::nullopt));
    std::vector<TopoDS_Shape> all = arguments.shapes;
    all.insert(all.end(), tools.shapes.begin(), tools.shapes.end());
    bool apart = kind == 0;
    if (kind == 3) {
      // Apart unless both caps were joined as the same faces (see above).
      ASSERT_EQ(tools.shapes.size(), 2u);
      gp_Pnt const middle = gp_Pnt(caps.x, caps.y1, caps.z).Transformed(placement.move);
      gp_Dir const axis = gp_Dir(0, 1, 0).Transformed(placement.move);
      auto const one = facesIn(tools.shapes[0], middle, axis), other = facesIn(tools.shapes[1], middle, axis);
      ASSERT_FALSE(one.empty());
      ASSERT_FALSE(other.empty());
      apart = one != other;
    }
    EXPECT_EQ(kernel::nearlyCoplanarFacesMeet(all, 1e-6), apart);
    EXPECT_EQ(kernel::cutOptions(arguments, tools, 1e-6).apart, apart);
  }
}

TEST(GeometryKernelNearlyCoplanarFaces, BoxesMeetingAtATinyAngleLieNearlyOnEachOtherAndOnlyThey) {
  // A box on a box, the upper turned about a horizontal line through the
  // middle of the face they meet in: by 1e-4 or 1e-3 rad its face crosses
  // the lower's at a tiny angle, and so it does 1e-6 above it turned by
  // 1e-9 rad (within the distance tolerance, beyond the kernel's own); by
  // 0.1 rad at an ordinary one. Lying exactly on it, 1e-3 above it or beside
  // it with a gap, they have no faces to intersect at a tiny angle. Each
  // the same turned and moved far.
  struct Row {
    char const* name;
    double angle, rise, beside;
    bool nearly;
  };
  Row const rows[] = {
      {"turned 1e-4 rad", 1e-4, 0.0, 0.0, true},
      {"turned 1e-3 rad", 1e-3, 0.0, 0.0, true},
      {"turned 1e-4 rad, 1e-5 above", 1e-4, 1e-5, 0.0, true},
      {"turned 0.1 rad", 0.1, 0.0, 0.0, false},
      {"lying on it", 0.0, 0.0, 0.0, false},
      {"1e-3 above it", 0.0, 1e-3, 0.0, false},
      {"1e-6 above it, turned 1e-9 rad", 1e-9, 1e-6, 0.0, true},
      {"beside it, 0.01 apart, turned 1e-4 rad", 1e-4, 0.0, 0.76, false},
  };
  std::uint64_t const seed = testsupport::testSeed(20261220);
  for (auto const& row : rows) {
    for (std::uint64_t index = 0; index < 4; ++index) {
      testsupport::Draws draws(seed, index);
      gp_Trsf const place = index == 0 ? gp_Trsf()
                                       : testsupport::turnedAndMoved(draws.direction(), draws.between(0.0, 6.28),
                                                                     gp_Vec(draws.direction()) * draws.between(0.0, 1e5));
      SCOPED_TRACE(std::string(row.name) + ", placement " + std::to_string(index) + " under seed " + std::to_string(seed));
      TopoDS_Shape const lower = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 1, 1).Solid();
      gp_Trsf turn, lift;
      turn.SetRotation(gp_Ax1(gp_Pnt(0.5, 0.5, 1), gp_Dir(1, 0, 0)), row.angle);
      lift.SetTranslation(gp_Vec(row.beside, 0, row.rise));
      TopoDS_Shape const upper =
          BRepBuilderAPI_Transform(BRepPrimAPI_MakeBox(gp_Pnt(0.25, 0.25, 1), 0.5, 0.5, 0.5).Solid(), lift * turn, true)
              .Shape();
      std::vector<TopoDS_Shape> const shapes{BRepBuilderAPI_Transform(lower, place, true).Shape(),
                                             BRepBuilderAPI_Transform(upper, place, true).Shape()};
      EXPECT_EQ(kernel::nearlyCoplanarFacesMeet(shapes, 0.0), row.nearly);
      EXPECT_EQ(kernel::nearlyCoplanarFacesMeet({shapes[1], shapes[0]}, 0.0), row.nearly);
    }
  }
}

TEST(GeometryKernelNearlyCoplanarFaces, AFannedCapOnAPolygonCapOfFortySidesGoesToAWorkerAndIsCutRight) {
  // A wall mesh 4 x 0.3 x 2 cut by two prism meshes of 40 sides meeting cap
  // to cap at its mid-plane, the first's cap fanned, the second's one
  // polygon, every even corner of them lifted 1e-6 or 5e-6, turned 17
  // degrees about (1, 2, 3) and rounded to 1e-5: few enough faces and edges
  // for the calling thread, where the kernel's steps that never ask whether
  // to go on ran half a second past budgets of 200 to 300 ms. The joining
  // takes each cap as a few faces whose vertices reach the rounded corners,
  // their planes tilted by up to a thousandth against the other cap's and
  // apart by more than the faces' own tolerances: they lie nearly on each
  // other, so the cut runs in a worker, stopped at each budget or cut right
  // (or a kernel's result refused, reported once), and under no budget at
  // all never stopped, cut right where the kernel's own result is right.
  double const pi = std::numbers::pi;
  testsupport::Placement const placement{"turned 17 degrees about (1, 2, 3), rounded to 1e-5",
                                         testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 17 * pi / 180), 1e-5};
  // Lifted 5e-6, the kernel's own result widens tolerances past the bound
  // however long it runs: refused and reported. Lifted 1e-6, its result
  // mended holds a shell that encloses less than the distance tolerance
  // (the fuzzy value the cut runs with) times its area, folded flat:
  // refused as on the calling thread (a worker that checked it by the
  // kernel's own tolerance alone, not handed the cut's, drew it).
  struct Row {
    double lift;
    bool kernelRight;
  };
  for (Row const row : {Row{1e-6, false}, Row{5e-6, false}}) {
    double const lift = row.lift;
    testsupport::CapsMeeting caps;
    caps.sides = 40;
    caps.lift = lift;
    caps.secondApex = std::nullopt;
    double const left = 4 * 0.3 * 2 - caps.volumeBetween(0.0, 0.3);
    auto const [first, second] = twoPrisms(caps);
    double shift = 0.0;
    // The last: no budget, so that its ending depends on no machine's load.
    for (int const milliseconds : {200, 250, 300, 0}) {
      bool const longBudget = milliseconds == 0;
      SCOPED_TRACE("lifted " + std::to_string(lift * 1e6) + "e-6, " +
                   (longBudget ? std::string("no budget") : "budget " + std::to_string(milliseconds) + " ms"));
      // A fresh arrangement for each budget, a refusal being remembered
      // under any budget: all of it moved along x by a quarter more each
      // time once placed (a quarter is exact in binary: the same cut but for
      // the last bit of a coordinate).
      shift += 0.25;
      auto const moved = [&](Polygons polygons) {
        polygons = testsupport::placed(std::move(polygons), placement);
        for (auto& polygon : polygons)
          for (auto& loop : polygon)
            for (auto& p : loop) p.x += shift;
        return joined(polygons);
      };
      kernel::CutOperands arguments, tools;
      ASSERT_TRUE(arguments.add(moved(wallMesh()), std::nullopt));
      ASSERT_TRUE(tools.add(moved(first), std::nullopt));
      ASSERT_TRUE(tools.add(moved(second), std::nullopt));
      std::vector<TopoDS_Shape> all = arguments.shapes;
      all.insert(all.end(), tools.shapes.begin(), tools.shapes.end());
      // Few enough for the calling thread by their count alone.
      ASSERT_LE(faceCount(all), kernel::largestFlatFaceCountHere);
      EXPECT_TRUE(kernel::nearlyCoplanarFacesMeet(all, 1e-6));
      auto options = kernel::cutOptions(arguments, tools, 1e-6);
      EXPECT_TRUE(options.apart);
      // Scaled in a sanitizer's build, where a worker's start alone may take
      // longer than the shortest budget: the cut would then be left
      // unstarted and reported stopped, run in no worker.
      options.budget =
          longBudget ? std::chrono::milliseconds::max() : std::chrono::milliseconds(milliseconds) * testsupport::slowdown;
      kernel::forgetBooleanStops();
      zol::assert::ScopedRecorder const recorder;
      auto const operations = kernel::kernelOperations();
      auto const apart = kernel::booleanRunsApart();
      TopoDS_Shape const result = kernel::cut(arguments, tools, options);
      expectRanInWorkers(kernel::booleanRunsApart() - apart, kernel::kernelOperations() - operations, result,
                         recorder);
      if (result.IsNull()) {
        // Stopped, or a kernel's result refused; under no budget never
        // stopped, and cut right where the kernel's result is right.
        ASSERT_EQ(recorder.reports().size(), 1u) << ::testing::PrintToString(messagesOf(recorder));
        if (longBudget) {
          EXPECT_FALSE(row.kernelRight) << recorder.reports().front().message;
          EXPECT_NE(recorder.reports().front().message, kernel::texts::booleanStopped);
        }
      } else {
        EXPECT_NEAR(testsupport::volumeOf(result), left, 1e-4);
        EXPECT_TRUE(recorder.reports().empty()) << ::testing::PrintToString(messagesOf(recorder));
      }
    }
  }
}
