// A cut gives the same wherever it runs: on the calling thread or in a
// worker, where the operands travel as bytes, the result travels back so
// and the host holds it to its operands' volumes. A niche a hair in or out
// of a mesh wall's front sends the cut to a worker (their faces lie nearly
// on each other), and there it must be drawn, or refused, as the calling
// thread draws or refuses it; a refusal is remembered for the place it ran
// in alone. The seeded families, a stair wall less a door along its riser
// and a wall of two layers less a niche ending at their contact give one
// verdict and one volume in either place: the volume of the closed form,
// or a refusal only where the kernel's own cut is wrong. A cut of several
// arguments lacking one of them whole is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/OperandSurvey.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "CutFamilies.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::boxMesh;
using testsupport::placementOf;
using testsupport::Polygons;
using testsupport::stairLeft;
using testsupport::stairWall;
using Ending = testsupport::CutEnding;

/// The shape joined, every vertex's tolerance widened to at least `least`
/// (0: as the joining made it), as an exporter's or a healer's shape
/// may come.
TopoDS_Shape joined(Polygons const& polygons, testsupport::Placement const& placement, double least) {
  TopoDS_Shape const shape = testsupport::joinedShape(testsupport::placed(polygons, placement));
  if (least > 0.0)
    for (TopExp_Explorer vertex(shape, TopAbs_VERTEX); vertex.More(); vertex.Next())
      if (BRep_Tool::Tolerance(TopoDS::Vertex(vertex.Current())) < least)
        BRep_Builder().UpdateVertex(TopoDS::Vertex(vertex.Current()), least);
  return shape;
}

/// The stair wall placed as a mesh less its door as a kernel box placed
/// alike (its corner placed and rounded, its axes turned).
std::pair<kernel::CutOperands, kernel::CutOperands> stairLessDoor(testsupport::Placement const& placement) {
  kernel::CutOperands wall, door;
  wall.add(testsupport::joinedShape(testsupport::placed(stairWall(), placement)), std::nullopt);
  auto const box = testsupport::familydetail::placedKernelBox({{1.8, -0.1, 0}, {2.4, 0.4, 1.4}}, placement);
  door.add(kernel::makeBox(box), box);
  return {std::move(wall), std::move(door)};
}

/// The radius of the round window of the stair wall, and what a right cut
/// of the wall less its door and that window leaves: the window passes
/// through the wall whole, apart from the door.
constexpr double stairWindowRadius = 0.25;
constexpr double stairWindowLeft = stairLeft - std::numbers::pi * stairWindowRadius * stairWindowRadius * 0.3;

/// The stair wall less its door (stairLessDoor) and a kernel cylinder of
/// radius 0.25 about (0.8, -0.1, 1.0) along y, 0.5 long, through the wall
/// beside the door, placed alike (its axis through its placed and rounded
/// point).
std::pair<kernel::CutOperands, kernel::CutOperands> stairLessDoorAndWindow(testsupport::Placement const& placement) {
  auto [wall, tools] = stairLessDoor(placement);
  auto const start = placement({0.8, -0.1, 1.0});
  gp_Dir const along = gp_Dir(0, 1, 0).Transformed(placement.move), x = gp_Dir(1, 0, 0).Transformed(placement.move);
  tools.add(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(start.x, start.y, start.z), along, x), stairWindowRadius, 0.5)
                .Solid(),
            std::nullopt);
  return {std::move(wall), std::move(tools)};
}

/// What a right cut of the two layers less their niche leaves: the niche
/// takes 0.9 x 0.15 x 1 of the first.
constexpr double layersLeft = 4 * 0.3 * 2 - 0.9 * 0.15 * 1;

/// A wall of two layers [0, 4] x [0, 0.15] x [0, 2] and [0, 4] x [0.15, 0.3]
/// x [0, 2], each a mesh of 12 triangles, given as two arguments, less a
/// niche mesh [1, 1.9] x [-0.1, 0.15] x [0.5, 1.5] ending at their contact,
/// all placed alike. The layers' touching faces are triangulated along
/// crossing diagonals.
std::pair<kernel::CutOperands, kernel::CutOperands> layersLessNiche(testsupport::Placement const& placement) {
  kernel::CutOperands layers, niche;
  layers.add(joined(boxMesh({0, 0, 0}, {4, 0.15, 2}), placement, 0.0), std::nullopt);
  layers.add(joined(boxMesh({0, 0.15, 0}, {4, 0.3, 2}), placement, 0.0), std::nullopt);
  niche.add(joined(boxMesh({1, -0.1, 0.5}, {1.9, 0.15, 1.5}), placement, 0.0), std::nullopt);
  return {std::move(layers), std::move(niche)};
}

/// A wall mesh of triangles 4 x 0.3 x 2 less a niche mesh over
/// [1, 1.9] x [front, 0.15] x [0.5, 1.5] placed alike, cut on the calling
/// thread and in a worker: drawn in both, each with what a right cut leaves
/// (the wall less the niche's part inside it), or refused in both, once each,
/// where the kernel's plain cut is wrong too.
void expectAlikeHereAndApart(testsupport::Placement const& placement, double front, double least) {
  kernel::CutOperands wall, niche;
  ASSERT_TRUE(wall.add(joined(boxMesh({0, 0, 0}, {4, 0.3, 2}), placement, least), std::nullopt));
  ASSERT_TRUE(niche.add(joined(boxMesh({1, front, 0.5}, {1.9, 0.15, 1.5}), placement, least), std::nullopt));
  double const left = 4 * 0.3 * 2 - 0.9 * (0.15 - std::max(front, 0.0)) * 1.0;
  // The rounding moves each corner by up to 1e-5: the faces by as much. A
  // niche whose back lies inside the wall leaves a skin as thin as that.
  testsupport::expectRightOrRefusedAlike(wall, niche, left, 1e-4,
                                         front > 0.0 ? front : std::numeric_limits<double>::infinity());
}

}  // namespace

TEST(GeometryKernelCutPlaces, AFlushNicheInATurnedMeshWallIsDrawnRightHereAndInAWorker) {
  // The niche's back lies 1e-6 inside the wall's front, turned and rounded
  // to 1e-5: the two faces lie nearly on each other, so the cut goes to a
  // worker, where the kernel gives what it gives here. Held by the distance
  // of its vertices from a corner, the result's volume strays by their
  // distance off their planes (up to the rounding, and the tolerances
  // widened to cover it) and is refused; held by its planes, as here, it is
  // right. Turned 17 degrees about (1, 2, 3) with the tolerances as the
  // joining made them; turned about a slanted axis and moved, every vertex
  // widened to 1e-5 (the worker refused it so).
  testsupport::Draws draws(20270412, 3);
  struct Row {
    testsupport::Placement placement;
    double least;
  };
  Row const rows[] = {
      {{"turned 17 degrees about (1, 2, 3), rounded to 1e-5",
        testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 17 * std::numbers::pi / 180), 1e-5},
       0.0},
      {testsupport::randomPlacement(draws, 10.0, 1e-5), 1e-5},
  };
  for (Row const& row : rows) {
    kernel::CutOperands wall, niche;
    ASSERT_TRUE(wall.add(joined(boxMesh({0, 0, 0}, {4, 0.3, 2}), row.placement, row.least), std::nullopt));
    ASSERT_TRUE(niche.add(joined(boxMesh({1, 1e-6, 0.5}, {1.9, 0.15, 1.5}), row.placement, row.least), std::nullopt));
    EXPECT_TRUE(kernel::cutOptions(wall, niche).apart);
    double const left = 4 * 0.3 * 2 - 0.9 * (0.15 - 1e-6) * 1.0;
    // In a worker first, then here, then in a worker again: neither place
    // is answered from the other's memory.
    for (bool const apart : {true, false, true}) {
      SCOPED_TRACE(row.placement.name + (apart ? ", in a worker" : ", on the calling thread"));
      Ending const ending = testsupport::cutEnding(wall, niche, apart);
      ASSERT_TRUE(ending.volume) << ::testing::PrintToString(ending.reports);
      EXPECT_NEAR(*ending.volume, left, 1e-4);
      EXPECT_TRUE(ending.reports.empty()) << ::testing::PrintToString(ending.reports);
    }
  }
}

TEST(GeometryKernelCutPlaces, ANicheAHairBeyondAMeshWallsFrontCutAtAHundredTolerancesIsDrawnRight) {
  // The niche's back 1e-7 beyond the wall's front, turned about a slanted
  // axis, moved and rounded to 1e-5, the tolerances as the joining made
  // them or every vertex widened to 1e-5: at a hundred times the distance
  // tolerance the kernel cuts right (within 3e-6 of 2.265 by its own
  // integration), its niche's corners up to 5.5e-6 off their planes (at the
  // finer fuzzy values it widens tolerances to a quarter of a metre).
  // Measured from its box's least corner, the result's faces enclosed 8e-6
  // less than that, below what its operands' volumes allow, and the cut was
  // refused everywhere; measured from its middle, it passes the gate, and
  // is drawn here and in a worker.
  testsupport::Draws draws(55, 6);
  testsupport::Placement const placement = testsupport::randomPlacement(draws, 10.0, 1e-5);
  double const left = 4 * 0.3 * 2 - 0.9 * 0.15 * 1.0;
  for (double const least : {0.0, 1e-5}) {
    SCOPED_TRACE(least > 0.0 ? "vertices widened to 1e-5" : "tolerances as made");
    kernel::CutOperands wall, niche;
    ASSERT_TRUE(wall.add(joined(boxMesh({0, 0, 0}, {4, 0.3, 2}), placement, least), std::nullopt));
    ASSERT_TRUE(niche.add(joined(boxMesh({1, -1e-7, 0.5}, {1.9, 0.15, 1.5}), placement, least), std::nullopt));
    TopoDS_Shape const plain = testsupport::kernelCut(wall.shapes, niche.shapes, 1e-4);
    ASSERT_FALSE(plain.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(plain), left, 1e-5);
    EXPECT_TRUE(kernel::cutResultPasses(wall, niche, plain, 1e-4));
    for (bool const apart : {false, true}) {
      SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
      Ending const ending = testsupport::cutEnding(wall, niche, apart);
      ASSERT_TRUE(ending.volume) << ::testing::PrintToString(ending.reports);
      EXPECT_NEAR(*ending.volume, left, 1e-4);
      EXPECT_TRUE(ending.valid);
      EXPECT_TRUE(ending.reports.empty()) << ::testing::PrintToString(ending.reports);
    }
  }
}

TEST(GeometryKernelCutPlaces, NichesAHairInOrOutOfAMeshWallsFrontAreDrawnOrRefusedAlikeHereAndInAWorker) {
  // Niches whose back lies 1e-7 to 1e-5 inside the wall's front or beyond
  // it, the operands' tolerances as the joining made them or every vertex
  // widened to 1e-5, placed anyhow (turned about any axis, moved up to 10)
  // and rounded to 1e-5: wherever the cut runs it ends alike, and it is
  // refused only where the kernel's own cut is wrong too (agreeing is not
  // enough: refusing every cut would agree too).
  std::uint64_t const seed = testsupport::testSeed(20270412);
  auto const only = testsupport::testCase();
  double const fronts[] = {1e-7, 5e-7, 1e-6, 5e-6, 1e-5, -1e-7, -5e-7, -1e-6, -5e-6, -1e-5};
  for (std::uint64_t index = 0; index < 8; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    testsupport::Placement const placement = testsupport::randomPlacement(draws, 10.0, 1e-5);
    for (double const front : fronts)
      for (double const least : {0.0, 1e-5}) {
        SCOPED_TRACE("case " + std::to_string(index) + " under seed " + std::to_string(seed) + ": front " +
                     std::to_string(front * 1e6) + "e-6, " +
                     (least > 0.0 ? "vertices widened to 1e-5, " : "tolerances as made, ") + placement.name);
        expectAlikeHereAndApart(placement, front, least);
      }
  }
}

TEST(GeometryKernelCutPlaces, ARefusalIsRememberedForThePlaceItRanInAlone) {
  // A wall 2e9 long, beyond what the kernel's tolerance resolves, is refused
  // before the kernel runs, wherever it is asked to run: refused in a worker,
  // it is remembered for a worker, and asked for on the calling thread it is
  // refused there in its turn, not from the worker's memory.
  kernel::CutOperands wall, opening;
  ASSERT_TRUE(wall.add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2e9, 0.3, 2).Solid(), std::nullopt));
  ASSERT_TRUE(opening.add(BRepPrimAPI_MakeBox(gp_Pnt(1, -0.1, 0.5), 0.9, 0.5, 1).Solid(), std::nullopt));
  kernel::BooleanOptions apart = kernel::cutOptions(wall, opening), here = apart;
  apart.apart = true;
  here.apart = false;
  ASSERT_FALSE(kernel::cutIsRemembered(wall, opening, apart));
  ASSERT_FALSE(kernel::cutIsRemembered(wall, opening, here));
  for (kernel::BooleanOptions const* options : {&apart, &here}) {
    SCOPED_TRACE(options == &apart ? "in a worker" : "on the calling thread");
    EXPECT_FALSE(kernel::cutIsRemembered(wall, opening, *options));
    zol::assert::ScopedRecorder const recorder;
    EXPECT_TRUE(kernel::cut(wall, opening, *options).IsNull());
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports().front().message, kernel::texts::booleanOperandTooLarge);
    EXPECT_TRUE(kernel::cutIsRemembered(wall, opening, *options));
  }
}

TEST(GeometryKernelCutPlaces, AStairWallLessADoorAlongItsRiserIsDrawnAlikeHereAndInAWorker) {
  // The stair wall's mesh less a door whose side and head lie on the riser's
  // and the tread's planes, turned, moved far and rounded to 1e-5. A worker
  // read the operands with the directions of their planes and lines
  // normalised again, their last bits moved, and the kernel, deciding the
  // riser's faces a rounding apart as touching or not, cut them otherwise
  // there: the volumes drawn here and there differed by up to 3e-7 (refused
  // in a worker for its tolerances, where a tester's placement was drawn
  // right here). The rounding moves the wall's faces by up to 1e-5. Placed
  // as the last row, the kernel's plain cut is invalid, and cut with a fuzzy
  // value it joins a vertex at the door's foot to one 0.38 mm from it: the
  // edge along the foot keeps its line from where that lay, the vertex's
  // tolerance covers it, and the volume its curves bound (1.71614) strays
  // from what its vertices bound (1.715997). It is drawn right.
  // Placed as the two rows drawn from seeds, the kernel writing into its
  // operands left the door uncut (1.968) or gave a face its checker refuses,
  // where its non-destructive run is right: refused for a face inside the
  // door and as invalid, they are drawn right.
  auto const drawnAt = [](std::uint64_t seed, std::uint64_t index) {
    testsupport::Draws draws(seed, index);
    bool const far = draws.coin();
    return testsupport::randomPlacement(draws, far ? 1e6 : 1e5, far ? 1e-6 : 1e-5);
  };
  testsupport::Placement const placements[] = {
      placementOf(gp_Dir(0.2557, 0.7769, 0.5754), 1.590179, gp_Vec(-69742.2, -72938.2, 47970.3), 1e-5),
      placementOf(gp_Dir(-0.92313117520047938, -0.32115070170124627, -0.21140260208847717), 4.6448580986579078,
                  gp_Vec(28146.413727007901, -2099.2277597609454, -237.96637162254012), 1e-5),
      placementOf(gp_Dir(-0.044006934044144526, -0.99903047155197167, -0.0012274635145343993), 5.9279711695947457,
                  gp_Vec(-31562.887606575801, 10336.433315618198, 56861.594247538298), 1e-5),
      drawnAt(6, 570),
      drawnAt(10, 612),
      drawnAt(47, 526),
  };
  for (auto const& placement : placements) {
    SCOPED_TRACE(placement.name);
    auto const [wall, door] = stairLessDoor(placement);
    auto const drawn = testsupport::expectRightOrRefusedAlike(wall, door, stairLeft, 1e-4);
    ASSERT_TRUE(drawn) << "a right cut refused";
    EXPECT_NEAR(*drawn, stairLeft, 1e-4);
  }
}

TEST(GeometryKernelCutPlaces, AStairWallLessItsDoorAndARoundWindowIsDrawnRightOrRefusedAlikeHereAndInAWorker) {
  // The stair wall less its door and a round window beside it. Placed as
  // the first row, the kernel's cut joins a vertex at the door's foot to
  // one near it and the foot's edge keeps its line from where that lay, as
  // the door alone is cut there: the volume the lines bound strays from
  // what the vertices bound, now in a shell that holds a cylinder face too.
  // It was drawn 1.65725022 for 1.65709514, valid and unreported, in both
  // places. Placed as drawn from a seed, each cut is drawn right or refused
  // alike where the kernel's plain cut is wrong too.
  auto const drawnAt = [](std::uint64_t seed, std::uint64_t index) {
    testsupport::Draws draws(seed, index);
    bool const far = draws.coin();
    return testsupport::randomPlacement(draws, far ? 1e6 : 1e5, far ? 1e-6 : 1e-5);
  };
  std::vector<testsupport::Placement> placements{drawnAt(6, 570)};
  std::uint64_t const seed = testsupport::testSeed(20271231);
  for (std::uint64_t index = 0; index < 8; ++index) placements.push_back(drawnAt(seed, index));
  for (auto const& placement : placements) {
    SCOPED_TRACE(placement.name);
    auto const [wall, tools] = stairLessDoorAndWindow(placement);
    testsupport::expectRightOrRefusedAlike(wall, tools, stairWindowLeft, 1e-4);
  }
}

TEST(GeometryKernelCutPlaces, AWallOfTwoLayersLessANicheEndingAtTheirContactIsNeverDrawnInvalid) {
  // Cut together, the kernel splits the layers' touching faces along both
  // triangulations and gave the first layer, besides its shell holed by the
  // niche, a void of the faces between them folded flat (2 um thick on
  // average, its tolerances 8 um): invalid to the kernel's checker, which
  // finds it on the outer shell, and passed here and in a worker alike. It
  // is refused, and each layer is cut alone: drawn valid and right, or
  // refused with one report where the kernel's own cut is wrong too. The
  // rounding moves the faces by up to 1e-5 over some 20 square metres.
  testsupport::Placement const placements[] = {
      placementOf(gp_Dir(0.31016441828778374, 0.38731829270602208, 0.86820652713711666), 5.5817977165762702,
                  gp_Vec(0, 0, 0), 1e-5),
      placementOf(gp_Dir(-0.15288100109979358, -0.83886116658519982, 0.52243596995042618), 3.1911996816880537,
                  gp_Vec(0, 0, 0), 1e-5),
      placementOf(gp_Dir(0.84504159443895299, 0.51200721588102305, 0.15412110353172181), 0.35340352898987193,
                  gp_Vec(125.45787434020993, 5296.597157269056, -8129.8933827865358), 1e-5),
      placementOf(gp_Dir(0.835507, -0.475622, -0.275158), 0.341538416, gp_Vec(0, 0, 0), 1e-5),
  };
  for (auto const& placement : placements) {
    SCOPED_TRACE(placement.name);
    auto const [layers, niche] = layersLessNiche(placement);
    auto const drawn = testsupport::expectRightOrRefusedAlike(layers, niche, layersLeft, 1e-4);
    EXPECT_TRUE(drawn) << "a right cut refused";
    if (drawn) EXPECT_NEAR(*drawn, layersLeft, 1e-4);
  }
}

TEST(GeometryKernelCutPlaces, AWallOfTwoLayersLessANicheEndingAtTheirContactKeepsBothLayersHereAndInAWorker) {
  // Placed as the first two rows, the kernel's plain cut of the two layers
  // less the niche is the first layer less the niche and a sliver, the
  // second layer (1.2) lost whole, invalid to its checker; mended, it was
  // drawn valid, 1.065 for 2.265, in both places: with two arguments the
  // result's volume has no lower bound, and no point looked for from the
  // niche's faces lay in the second layer. Each layer's own material away
  // from the niche is looked for too: the cut together is refused, and the
  // layers cut one at a time are drawn right. Placed as the last two, the
  // niche's back, pushed past the first layer's back face by a try that
  // pushes a tool's faces out of an argument's, took a slab 1e-4 deep off
  // the second layer (2.2649 drawn, both places): a face another argument
  // meets is not pushed past. Those operands' own volumes are within 1.3e-5
  // of their closed forms, and so must the cut be. Placed as the fourth and
  // the fifth, the right cut was refused for a face inside its tool: the
  // point inside the second layer's face under the niche lies on the
  // diagonal of the niche's back (the fifth), where the kernel's classifier
  // finds it inside the niche whatever its tolerance. Placed as the last,
  // the kernel writing into its operands kept the niche uncut with
  // tolerances of 0.68, and the second layer cut alone 0.79, where its
  // non-destructive run of both layers together is right: it was refused
  // for its tolerances and is drawn.
  struct Row {
    testsupport::Placement placement;
    bool layerLost;  ///< the kernel's plain cut loses the second layer
    bool drawn;      ///< the cut must be drawn
    double tolerance;
  };
  auto const drawnAt = [](std::uint64_t seed, std::uint64_t index, bool far) {
    testsupport::Draws draws(seed, index);
    if (far) {
      bool const farther = draws.coin();
      return testsupport::randomPlacement(draws, farther ? 1e6 : 1e5, farther ? 1e-6 : 1e-5);
    }
    return testsupport::randomPlacement(draws, 1e4, 1e-5);
  };
  Row const rows[] = {
      {drawnAt(20270601, 243, false), true, true, 1e-4},
      {drawnAt(20270601, 647, false), true, true, 1e-4},
      {drawnAt(2, 707, true), false, true, 3e-5},
      {drawnAt(5, 661, true), false, true, 3e-5},
      {drawnAt(9, 714, true), false, true, 3e-5},
      {drawnAt(7, 657, true), false, true, 3e-5},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.placement.name);
    auto const [layers, niche] = layersLessNiche(row.placement);
    if (row.layerLost) {
      // The row still meets what it is for: the kernel's own cut loses a
      // layer.
      TopoDS_Shape const plain = testsupport::plainCut(layers, niche);
      ASSERT_FALSE(plain.IsNull());
      EXPECT_LT(testsupport::volumeOf(plain), layersLeft - 1.0);
    }
    auto const drawn = testsupport::expectRightOrRefusedAlike(layers, niche, layersLeft, row.tolerance);
    if (row.drawn) ASSERT_TRUE(drawn) << "a right cut refused";
    if (drawn) EXPECT_NEAR(*drawn, layersLeft, row.tolerance);
  }
}

TEST(GeometryKernelCutPlaces, ACutOfSeveralArgumentsLackingOneOfThemWholeIsTold) {
  // Two layers as two arguments less the niche ending at their contact, as
  // kernel boxes or as meshes, placed anyhow and moved far: the points a
  // right cut keeps hold each layer's own material away from the niche, so
  // a result that lacks either layer whole (the second, which no face of
  // the niche looks into, or the first less the niche) lacks one of them,
  // and the right cut (each layer cut alone) lacks none and keeps nothing
  // the niche takes.
  std::uint64_t const seed = testsupport::testSeed(20270607);
  auto const only = testsupport::testCase();
  double const depth = 1e-4;
  for (std::uint64_t index = 0; index < 16; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    bool const meshes = draws.coin();
    testsupport::Placement const placement = testsupport::randomPlacement(draws, 1e4, 0.0);
    SCOPED_TRACE("case " + std::to_string(index) + " under seed " + std::to_string(seed) +
                 (meshes ? ": meshes, " : ": kernel boxes, ") + placement.name);
    auto const shape = [&](_3d::Point const& low, _3d::Point const& high) {
      if (meshes) return joined(boxMesh(low, high), placement, 0.0);
      return kernel::makeBox(testsupport::familydetail::placedKernelBox({low, high}, placement));
    };
    TopoDS_Shape const front = shape({0, 0, 0}, {4, 0.15, 2}), back = shape({0, 0.15, 0}, {4, 0.3, 2});
    TopoDS_Shape const niche = shape({1, -0.1, 0.5}, {1.9, 0.15, 1.5});
    TopoDS_Shape const frontLeft = testsupport::kernelCut({front}, {niche});
    auto const witnesses =
        kernel::cutWitnesses(testsupport::operandsRead({front, back}), testsupport::operandsRead({niche}), depth);
    struct Case {
      char const* name;
      TopoDS_Shape result;
      double volume;
      kernel::WitnessFault fault;
    };
    Case const cases[] = {
        {"the right cut", testsupport::compoundOf({frontLeft, back}), layersLeft, kernel::WitnessFault::none},
        {"the second layer lost", frontLeft, layersLeft - 1.2, kernel::WitnessFault::lacksKept},
        {"the first layer lost", back, 1.2, kernel::WitnessFault::lacksKept},
    };
    for (auto const& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_FALSE(c.result.IsNull());
      // The kernel's cut and its operands place each face within its
      // tolerances of where the closed form puts it: their volume within
      // the largest tolerance times their area (the meshes' cut, its
      // tolerances 2e-6, lay 1.15e-7 off placed 280 from the origin).
      EXPECT_NEAR(testsupport::volumeOf(c.result), c.volume,
                  kernel::largestTolerance(c.result) * testsupport::areaOf(c.result));
      EXPECT_EQ(kernel::witnessFault(c.result, witnesses, depth), c.fault);
    }
  }
}

TEST(GeometryKernelCutPlaces, TheSeededFamiliesGiveOneVerdictAndVolumeHereAndInAWorker) {
  // Every case of the cut families (CutFamilies.h), then stair walls less a
  // door along their riser and walls of two layers less a niche ending at
  // their contact, turned about any axis, moved up to 1e5 and rounded to
  // 1e-5 or moved up to 1e6 and rounded to 1e-6: each cut here and in a
  // worker, with one verdict and one volume. A cut drawn is right, within
  // the tolerance of its closed form (a layer lost, a sliver left along the
  // door are wrong); a cut refused is refused only where the kernel's plain
  // cut is wrong too (null, invalid to its checker, or off the closed form).
  std::uint64_t const seed = testsupport::testSeed(20270601);
  auto const only = testsupport::testCase();
  constexpr std::uint64_t stairs = 128, layerCases = 64;
  int cases = 0, right = 0;
  for (std::uint64_t index = 0; index < testsupport::cutFamilyCases + stairs + layerCases; ++index) {
    if (only && *only != index) continue;
    ++cases;
    std::optional<testsupport::FamilyCut> drawn;
    if (index < testsupport::cutFamilyCases) {
      drawn = testsupport::familyCut(seed, index);
    } else {
      testsupport::Draws draws(seed, index);
      bool const far = draws.coin();
      testsupport::Placement const placement =
          testsupport::randomPlacement(draws, far ? 1e6 : 1e5, far ? 1e-6 : 1e-5);
      bool const stair = index < testsupport::cutFamilyCases + stairs;
      auto [arguments, tools] = stair ? stairLessDoor(placement) : layersLessNiche(placement);
      // The rounding moves the walls' faces by up to 1e-5.
      drawn = testsupport::FamilyCut{"case " + std::to_string(index) + " under seed " + std::to_string(seed) +
                                         (stair ? ": a stair wall less a door, " : ": two layers less a niche, ") +
                                         placement.name,
                                     std::move(arguments), std::move(tools), stair ? stairLeft : layersLeft, 1e-4};
    }
    testsupport::FamilyCut const& cut = *drawn;
    SCOPED_TRACE(cut.name);
    // Refused only where the kernel's own cut is wrong: null, off the
    // closed form, invalid to its checker, or holding tolerances past the
    // bound its result is held to.
    auto const volume = testsupport::expectRightOrRefusedAlike(cut.arguments, cut.tools, cut.left, cut.tolerance);
    if (!volume) continue;
    EXPECT_NEAR(*volume, cut.left, cut.tolerance) << "drawn off its closed form";
    if (std::abs(*volume - cut.left) <= cut.tolerance) ++right;
  }
  // Were every cut refused alike in both places, nothing would be shown.
  EXPECT_GE(right, cases - cases / 10) << right << " of " << cases << " drawn right";
}
