// Right cuts whose result the check of curves straying from their vertices
// must not refuse: that check measures a shell by the closed form of its
// vertices' polygons laid on its faces' planes, which is a measure only of
// a shell of planes bounded by lines. A wall less a round window whose top
// lies a hair under the wall's head (a cylinder face) and a rounded mesh
// comb less a slot along its gaps' floor (its faces' corners off their
// planes by the rounding) are drawn, here and in a worker, with the volume
// of their closed forms.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "CutCases.h"
#include "CutEndings.h"
#include "CutFamilies.h"
#include "ElevationPrisms.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::placementOf;

/// The cut on the calling thread and in a worker (every operation of it run
/// there), each with no budget: drawn in both, each valid, with no report,
/// volumes within 1e-7 of each other, or refused in both, each reported
/// once. The volume drawn, where drawn; `refusals`, where given, gets
/// what each refusal reported.
std::optional<double> drawnAlike(kernel::CutOperands const& arguments, kernel::CutOperands const& tools,
                                 std::vector<std::string>* refusals = nullptr) {
  std::optional<double> volumes[2];
  for (bool const apart : {false, true}) {
    SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
    testsupport::CutEnding const ending = testsupport::cutEnding(arguments, tools, apart);
    if (!ending.volume) {
      EXPECT_EQ(ending.reports.size(), 1u) << ::testing::PrintToString(ending.reports);
      if (refusals) refusals->push_back(ending.reports.empty() ? std::string() : ending.reports.front());
      continue;
    }
    volumes[apart] = ending.volume;
    EXPECT_TRUE(ending.valid);
    EXPECT_TRUE(ending.reports.empty()) << ::testing::PrintToString(ending.reports);
  }
  EXPECT_EQ(volumes[0].has_value(), volumes[1].has_value());
  if (!volumes[0] || !volumes[1]) return std::nullopt;
  EXPECT_NEAR(*volumes[0], *volumes[1], 1e-7);
  return volumes[0];
}

/// The radius of the round window and how far its top lies under the
/// wall's head.
constexpr double windowRadius = 0.4, underHead = 2e-7;

/// What a right cut of the wall 4 x 0.3 x 2 less the round window leaves:
/// the window passes through the wall whole.
constexpr double roundWindowLeft = 4 * 0.3 * 2 - std::numbers::pi * windowRadius * windowRadius * 0.3;

/// The wall [0, 4] x [0, 0.3] x [0, 2] as a mesh of triangles or as a
/// kernel box less a kernel cylinder of radius 0.4 as thick as the wall,
/// along y from 0 to 0.3 about (2, ., 1.6 - 2e-7), its top 0.2 um under the
/// wall's head and its caps on the wall's front and back, placed alike (the
/// cylinder's axis through its placed and rounded point, the box's corner
/// placed and rounded, its axes turned).
std::pair<kernel::CutOperands, kernel::CutOperands> wallLessRoundWindow(testsupport::Placement const& placement,
                                                                        bool mesh) {
  kernel::CutOperands wall, window;
  if (mesh) {
    wall.add(
        testsupport::joinedShape(testsupport::placed(testsupport::boxTriangles({0, 0, 0}, {4, 0.3, 2}), placement)),
        std::nullopt);
  } else {
    auto const box = testsupport::familydetail::placedKernelBox({{0, 0, 0}, {4, 0.3, 2}}, placement);
    wall.add(kernel::makeBox(box), box);
  }
  auto const start = placement({2, 0, 2 - underHead - windowRadius});
  gp_Dir const along = gp_Dir(0, 1, 0).Transformed(placement.move), x = gp_Dir(1, 0, 0).Transformed(placement.move);
  window.add(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(start.x, start.y, start.z), along, x), windowRadius, 0.3).Solid(),
             std::nullopt);
  return {std::move(wall), std::move(window)};
}

}  // namespace

TEST(GeometryKernelStrayCurves, AWallLessARoundWindowUnderItsHeadIsDrawnHereAndInAWorker) {
  // The kernel's plain cut holds a cylinder face, whose shell the closed
  // form of its vertices' polygons does not measure, and the right cut was
  // refused as straying from its vertices. At the placement it was refused
  // at, the plain cut is right and the library draws it in both places,
  // the wall a mesh or a kernel box; at placements drawn from a seed
  // (turned about any axis, moved up to 10 and 1e5, rounded to 1e-6) no
  // cut whose plain cut is right and valid is refused so, and each drawn
  // has the closed form's volume, within what the try that drew it may
  // stray by. (Two such mesh cuts are refused by other checks, for the
  // bounds of the operands' volumes and for their tolerances.) Where the
  // plain cut is invalid to the kernel's checker or off the closed form (by
  // 2e-5 to 5e-5 at four of the seeded mesh cuts), this check has nothing
  // to say of it, and the verdict is only asked to be one in both places.
  struct Row {
    testsupport::Placement placement;
    bool plainRight;  ///< the plain cut is known right there
  };
  std::vector<Row> rows{
      {placementOf(gp_Dir(0.230930, -0.281214, -0.931445), 2.320735766, gp_Vec(1.432, -6.415, 9.970), 1e-6), true}};
  std::uint64_t const seed = testsupport::testSeed(20271230);
  for (std::uint64_t index = 0; index < 16; ++index) {
    testsupport::Draws draws(seed, index);
    rows.push_back({testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e5, 1e-6), false});
  }
  // The rounding moves each of the wall's corners up to half the grid along
  // each axis, and its faces (19.6 square metres) with them; the cylinder's
  // axis moves, the window whole within the wall.
  double const within = 0.5 * std::sqrt(3.0) * 1e-6 * 19.6;
  // A plain cut within that bound of the closed form may still be refused,
  // rightly: where the window's top grazes the rounded head, the kernel's
  // exact cuts of a mesh wall come out with edges 0.5 to 1.2 mm tolerant
  // there and a cylinder face bounded past the window's top line, their
  // volume up to 1.6e-5 under what the wall as rounded less the whole
  // window leaves (below the bounds of the operands' volumes), or their
  // tolerances past the bound. The cut is then drawn by the last try, at a
  // fuzzy value a hundred times the distance tolerance, which merges the
  // window's caps with the wall's front and back (a rounding apart): its
  // result may differ from the right one by that value times the caps'
  // area (drawn 2e-5 to 4.3e-5 over it at seeded placements). The fixed
  // row's plain cut is drawn as it is.
  double const lastTry =
      100.0 * zol::math::Epsilon::current().point() * 2.0 * std::numbers::pi * windowRadius * windowRadius;
  int plainRightCount = 0;
  for (Row const& row : rows)
    for (bool const mesh : {true, false}) {
      SCOPED_TRACE(row.placement.name + (mesh ? ", the wall a mesh" : ", the wall a kernel box"));
      auto const [wall, window] = wallLessRoundWindow(row.placement, mesh);
      TopoDS_Shape const plain = testsupport::kernelCut(wall.shapes, window.shapes);
      bool const plainRight = !plain.IsNull() && BRepCheck_Analyzer(plain).IsValid() &&
                              std::abs(testsupport::volumeOf(plain) - roundWindowLeft) <= within;
      if (row.plainRight) ASSERT_TRUE(plainRight);
      std::vector<std::string> refusals;
      auto const drawn = drawnAlike(wall, window, &refusals);
      if (!plainRight) continue;
      ++plainRightCount;
      // A right cut is never refused as straying from its vertices; the
      // placement it was refused at is drawn.
      for (std::string const& refusal : refusals) EXPECT_NE(refusal, kernel::texts::booleanCurvesStray);
      if (row.plainRight) EXPECT_TRUE(drawn) << "a right cut refused: " << ::testing::PrintToString(refusals);
      if (drawn) EXPECT_NEAR(*drawn, roundWindowLeft, row.plainRight ? within : within + lastTry);
    }
  // Most placements' plain cuts are right: the table asks the check of
  // them.
  EXPECT_GE(plainRightCount, 12);
}

TEST(GeometryKernelStrayCurves, ARoundedMeshCombLessASlotAlongItsGapsFloorIsDrawnHereAndInAWorker) {
  // A comb 4 x 2 of 20 teeth, the 19 gaps between them 0.5 deep and 0.5 or
  // 1 mm wide, 0.3 thick, a mesh of one polygon a face, less a slot mesh
  // [0.5, 3.5] x [-0.1, 0.4] x [1.2, 1.5] whose top lies along the gaps'
  // floor, so that the teeth over it stand apart on it. Placed and rounded
  // to 1e-6, the gaps' floors lie a rounding off the slot's top, tilted to
  // it: the kernel places a vertex at a tooth's foot where they meet, a
  // third of a millimetre along the foot's line from where the line ends,
  // and the teeth's vertices' polygons stray from what their lines bound by
  // 2e-6 each. The kernel's cut is right, and was refused for that in both
  // places.
  testsupport::Placement const placement =
      placementOf(gp_Dir(0.471888, -0.627292, 0.619537), 0.111516512, gp_Vec(-9567.869, 5364.041, 5041.832), 1e-6);
  int const teeth = 20;
  double const length = 4.0, depth = 0.5;
  for (double const gap : {0.5e-3, 1e-3}) {
    SCOPED_TRACE("gaps " + std::to_string(gap * 1e3) + " mm wide, " + placement.name);
    testsupport::Loop const comb = testsupport::combOutline(teeth, length, depth, gap);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(testsupport::joinedShape(testsupport::meshPrism({comb}, placement)), std::nullopt));
    ASSERT_TRUE(tools.add(testsupport::joinedShape(testsupport::placed(
                              testsupport::boxTriangles({0.5, -0.1, 1.2}, {length - 0.5, 0.4, 1.5}), placement)),
                          std::nullopt));
    double const whole = (length * 2 - (teeth - 1) * gap * depth) * 0.3;
    double const right = whole - (length - 1.0) * 0.3 * 0.3;
    // The rounding moves each corner up to half the grid along each axis,
    // and the faces of the comb and the slot (some 30 square metres) with
    // them.
    double const within = 0.5 * std::sqrt(3.0) * 1e-6 * 30.0;
    ASSERT_NEAR(testsupport::volumeOf(arguments.shapes.front()), whole, within);
    ASSERT_NEAR(testsupport::volumeOf(testsupport::kernelCut(arguments.shapes, tools.shapes)), right, within);
    std::vector<std::string> refusals;
    auto const drawn = drawnAlike(arguments, tools, &refusals);
    ASSERT_TRUE(drawn) << "a right cut refused: " << ::testing::PrintToString(refusals);
    EXPECT_NEAR(*drawn, right, within);
  }
}
