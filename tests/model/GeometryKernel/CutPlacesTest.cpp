// A cut gives the same wherever it runs: on the calling thread or in a
// worker, where the result travels back as bytes and the host holds it to
// its operands' volumes. A niche a hair in or out of a mesh wall's front
// sends the cut to a worker (their faces lie nearly on each other), and there
// it must be drawn, or refused, as the calling thread draws or refuses it;
// a refusal is remembered for the place it ran in alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRep_Builder.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "CutCases.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using Polygons = std::vector<kernel::PolygonLoops>;

Polygons boxMesh(_3d::Point const& low, _3d::Point const& high) {
  Polygons mesh;
  for (auto const& triangle : testsupport::boxTriangles(low, high)) mesh.push_back(triangle);
  return mesh;
}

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

/// How one cut ended in one place: the volume drawn, or the one report.
struct Ending {
  std::optional<double> volume;
  std::vector<std::string> reports;
};

Ending cutIn(kernel::CutOperands const& wall, kernel::CutOperands const& niche, bool apart) {
  kernel::BooleanOptions options = kernel::cutOptions(wall, niche);
  options.apart = apart;
  zol::assert::ScopedRecorder const recorder;
  auto const operations = kernel::kernelOperations();
  auto const runsApart = kernel::booleanRunsApart();
  TopoDS_Shape const result = kernel::cut(wall, niche, options);
  // Every operation of the cut ran where it was asked to.
  EXPECT_EQ(kernel::booleanRunsApart() - runsApart, apart ? kernel::kernelOperations() - operations : 0u);
  Ending ending;
  if (!result.IsNull()) ending.volume = testsupport::volumeOf(result);
  for (auto const& report : recorder.reports()) ending.reports.push_back(report.message);
  return ending;
}

/// A wall mesh of triangles 4 x 0.3 x 2 less a niche mesh over
/// [1, 1.9] x [front, 0.15] x [0.5, 1.5] placed alike, cut on the calling
/// thread and in a worker: drawn in both, each with what a right cut leaves
/// (the wall less the niche's part inside it), or refused in both, once each.
void expectAlikeHereAndApart(testsupport::Placement const& placement, double front, double least) {
  kernel::CutOperands wall, niche;
  ASSERT_TRUE(wall.add(joined(boxMesh({0, 0, 0}, {4, 0.3, 2}), placement, least), std::nullopt));
  ASSERT_TRUE(niche.add(joined(boxMesh({1, front, 0.5}, {1.9, 0.15, 1.5}), placement, least), std::nullopt));
  double const left = 4 * 0.3 * 2 - 0.9 * (0.15 - std::max(front, 0.0)) * 1.0;
  Ending const here = cutIn(wall, niche, false);
  Ending const apart = cutIn(wall, niche, true);
  EXPECT_EQ(here.volume.has_value(), apart.volume.has_value())
      << "here: " << ::testing::PrintToString(here.reports) << ", in a worker: "
      << ::testing::PrintToString(apart.reports);
  for (Ending const* ending : {&here, &apart}) {
    SCOPED_TRACE(ending == &here ? "on the calling thread" : "in a worker");
    // The rounding moves each corner by up to 1e-5: the faces by as much.
    if (ending->volume) {
      EXPECT_NEAR(*ending->volume, left, 1e-4);
      EXPECT_TRUE(ending->reports.empty()) << ::testing::PrintToString(ending->reports);
    } else {
      EXPECT_EQ(ending->reports.size(), 1u) << ::testing::PrintToString(ending->reports);
    }
  }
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
      Ending const ending = cutIn(wall, niche, apart);
      ASSERT_TRUE(ending.volume) << ::testing::PrintToString(ending.reports);
      EXPECT_NEAR(*ending.volume, left, 1e-4);
      EXPECT_TRUE(ending.reports.empty()) << ::testing::PrintToString(ending.reports);
    }
  }
}

TEST(GeometryKernelCutPlaces, NichesAHairInOrOutOfAMeshWallsFrontAreDrawnOrRefusedAlikeHereAndInAWorker) {
  // Niches whose back lies 1e-7 to 1e-5 inside the wall's front or beyond
  // it, the operands' tolerances as the joining made them or every vertex
  // widened to 1e-5, placed anyhow (turned about any axis, moved up to 10)
  // and rounded to 1e-5: wherever the cut runs it ends alike.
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
