// Voids of a cut's result, on the calling thread and in a worker alike. A
// part held inside its holder, the two one argument cut together: the
// kernel gives the holder the part's room as a void and the part as a
// solid of its own, which the checks keep however the room lies on the
// holder's surface, and count once; where the kernel leaves the part whole
// inside its holder, that is refused, and cut one solid at a time, where the
// two would count the room twice, the part is left out. A void under a
// rounded mesh wall's front farther from it than their tolerances is kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <sstream>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include "CutEndings.h"
#include "CutFamilies.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::operator+;
using testsupport::boxMesh;
using testsupport::placementOf;
using testsupport::Polygons;

/// The arguments and tools of a cut.
struct Operands {
  kernel::CutOperands arguments, tools;
};

/// The cube [0, 3]^3 and the unit box [1, 2] x [1, 2] x [0, 1] resting on
/// its floor, one argument of two solids, less the opening [1.2, 1.8] x
/// [-1, 4] x [1.2, 1.8] through the cube above the box, all placed alike:
/// as kernel boxes (the argument a compound of the two), or as meshes of
/// triangles (the argument one joined mesh).
Operands heldCut(bool meshes, testsupport::Placement const& placement) {
  testsupport::familydetail::LocalBox const cube{{0, 0, 0}, {3, 3, 3}}, part{{1, 1, 0}, {2, 2, 1}},
      opening{{1.2, -1, 1.2}, {1.8, 4, 1.8}};
  Operands cut;
  if (meshes) {
    cut.arguments.add(testsupport::joinedShape(testsupport::placed(boxMesh(cube.l, cube.h) + boxMesh(part.l, part.h),
                                                                   placement)),
                      std::nullopt);
    cut.tools.add(testsupport::joinedShape(testsupport::placed(boxMesh(opening.l, opening.h), placement)),
                  std::nullopt);
    return cut;
  }
  BRep_Builder builder;
  TopoDS_Compound both;
  builder.MakeCompound(both);
  for (auto const& box : {cube, part})
    builder.Add(both, kernel::makeBox(testsupport::familydetail::placedKernelBox(box, placement)));
  cut.arguments.add(both, std::nullopt);
  auto const hole = testsupport::familydetail::placedKernelBox(opening, placement);
  cut.tools.add(kernel::makeBox(hole), hole);
  return cut;
}

/// What a right cut leaves: the cube less the opening's part of it (the part
/// lies in the cube, counted once).
constexpr double heldLeft = 27.0 - 0.6 * 3.0 * 0.6;

/// How far a right cut of heldCut's operands placed by `placement` lies off
/// heldLeft: what rounding their corners may move the volume by, over the
/// cube's surface (54), the part's (6) and the opening's (12.72), and a
/// margin for the kernel's own arithmetic. (Rounded to 1e-6, the cube alone
/// may measure 27 - 9.4e-6 and a right cut 25.92 - 1.0e-5.)
double heldWithin(testsupport::Placement const& placement) {
  return 1e-7 + testsupport::roundingVolumeBound(placement.grid, 54.0 + 6.0 + 2 * 0.6 * 0.6 + 4 * 0.6 * 5.0);
}

}  // namespace

TEST(GeometryKernelVoidPlaces, AVoidUnderARoundedMeshWallsFrontFartherThanTheirTolerancesIsKeptHereAndInAWorker) {
  // The wall 4 x 0.3 x 2, 12 triangles, less the niche [1, 1.9] x [1e-5,
  // 0.15] x [0.5, 1.5], 12 triangles, 10 um under the front, placed and
  // rounded to 1e-5: the kernel's cut is the wall about a void, farther from
  // the outer shell (5.95, 5.89 and 7.17 um) than the sum of the two
  // shells' largest tolerances (4.61, 4.71 and 6.76 um), valid to the
  // kernel's checker. Measured from the faces' planes, with the corners
  // moved onto them, the void came within that sum and was refused. (Placed
  // by the digits given, the first three rows round a little otherwise and
  // were drawn so before; the three drawn by a seed were refused.)
  testsupport::Placement const placements[] = {
      placementOf(gp_Dir(-0.284629, -0.143143, -0.947891), 3.894998071,
                  gp_Vec(-823073.636, -553012.911, -770478.085), 1e-5),
      placementOf(gp_Dir(0.585685, -0.776429, -0.232661), 1.656796059, gp_Vec(97302.029, -651184.106, -357320.509),
                  1e-5),
      placementOf(gp_Dir(-0.587661, -0.150697, 0.794950), 3.647032131, gp_Vec(-637328.552, -641080.212, -159053.375),
                  1e-5),
  };
  struct Row {
    testsupport::Placement placement;
    double front;
    bool quads;
  };
  std::vector<Row> rows;
  for (auto const& placement : placements) rows.push_back({placement, 1e-5, false});
  // Drawn by the differential table of the void rule (seed 20270702): the
  // void 7.10, 5.47 and 6.05 um from the outer shell, the tolerances'
  // sum 7.00, 5.36 and 5.50 um, which the planes' corners came within.
  for (std::uint64_t const index : {283, 549, 102}) {
    testsupport::Draws draws(20270702, index);
    double const front = draws.between(1e-6, 20e-6);
    rows.push_back({testsupport::randomPlacement(draws, 1e6, 1e-5), front, index % 2 == 0});
  }
  for (Row const& row : rows) {
    SCOPED_TRACE(row.placement.name + ", " + std::to_string(row.front * 1e6) + " um under the front" +
                 (row.quads ? ", the wall of quadrilaterals" : ""));
    Operands cut;
    _3d::Point const low{0, 0, 0}, high{4, 0.3, 2};
    Polygons const wall = row.quads ? testsupport::polygonsOf(testsupport::boxQuads(low, high)) : boxMesh(low, high);
    cut.arguments.add(testsupport::joinedShape(testsupport::placed(wall, row.placement)), std::nullopt);
    cut.tools.add(
        testsupport::joinedShape(testsupport::placed(boxMesh({1, row.front, 0.5}, {1.9, 0.15, 1.5}), row.placement)),
        std::nullopt);
    for (bool const apart : {false, true}) {
      SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
      testsupport::CutEnding const ending = testsupport::cutEnding(cut.arguments, cut.tools, apart);
      EXPECT_TRUE(ending.volume) << ::testing::PrintToString(ending.reports);
      if (!ending.volume) continue;
      EXPECT_NEAR(*ending.volume, 2.4 - 0.9 * (0.15 - row.front), 1e-4);
      EXPECT_TRUE(ending.valid);
      EXPECT_TRUE(ending.reports.empty()) << ::testing::PrintToString(ending.reports);
    }
  }
}

TEST(GeometryKernelVoidPlaces, APartRestingOnItsHoldersFloorIsCountedOnceHereAndInAWorker) {
  // Cut together the kernel gives the cube with the box's room as a void
  // lying on its floor and the box as a solid, valid to its checker: the
  // void is the box's room, no cavity reaching the surface. Drawn right
  // (25.92, not 26.92) in both places, as kernel boxes and as meshes,
  // along the axes and turned about any axis, moved up to 1e4 and rounded
  // to 1e-6.
  std::uint64_t const seed = testsupport::testSeed(20270701);
  auto const only = testsupport::testCase();
  for (bool const meshes : {false, true})
    for (std::uint64_t index = 0; index < 16; ++index) {
      if (only && *only != index) continue;
      testsupport::Draws draws(seed, index);
      testsupport::Placement const placement =
          index == 0 ? testsupport::Placement{"along the axes", gp_Trsf(), 0.0}
                     : testsupport::randomPlacement(draws, 1e4, 1e-6);
      SCOPED_TRACE(std::string(meshes ? "meshes" : "kernel boxes") + ", case " + std::to_string(index) + ", seed " +
                   std::to_string(seed) + ": " + placement.name);
      Operands const cut = heldCut(meshes, placement);
      for (bool const apart : {false, true}) {
        SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
        testsupport::CutEnding const ending = testsupport::cutEnding(cut.arguments, cut.tools, apart);
        EXPECT_TRUE(ending.volume) << ::testing::PrintToString(ending.reports);
        if (!ending.volume) continue;
        EXPECT_NEAR(*ending.volume, heldLeft, heldWithin(placement));
        EXPECT_TRUE(ending.valid);
        EXPECT_TRUE(ending.reports.empty()) << ::testing::PrintToString(ending.reports);
      }
    }
}

TEST(GeometryKernelVoidPlaces, CutOneSolidAtATimeAPartRestingOnItsHoldersFloorCountsOnce) {
  // Cut apart, the cube less the opening keeps the box's room, and the box,
  // which the opening misses, would be kept as it is: 26.92, the room
  // twice. The box lies inside the cube, on its floor: it is left out, as
  // the cube holds it, and the cut is 25.92.
  std::uint64_t const seed = testsupport::testSeed(20270701);
  for (bool const meshes : {false, true})
    for (std::uint64_t index = 0; index < 4; ++index) {
      testsupport::Draws draws(seed, index);
      testsupport::Placement const placement =
          index == 0 ? testsupport::Placement{"along the axes", gp_Trsf(), 0.0}
                     : testsupport::randomPlacement(draws, 1e4, 1e-6);
      SCOPED_TRACE(std::string(meshes ? "meshes" : "kernel boxes") + ", case " + std::to_string(index) + ": " +
                   placement.name);
      {
        Operands const cut = heldCut(meshes, placement);
        zol::assert::ScopedRecorder const recorder;
        TopoDS_Shape const apart =
            kernel::cutSolidBySolid(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools));
        ASSERT_FALSE(apart.IsNull()) << ::testing::PrintToString(recorder.reports().size());
        EXPECT_NEAR(testsupport::volumeOf(apart), heldLeft, heldWithin(placement));
        EXPECT_TRUE(recorder.reports().empty());
      }
    }
}
