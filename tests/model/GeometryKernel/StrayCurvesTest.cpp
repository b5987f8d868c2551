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

#include "CutEndings.h"
#include "ElevationPrisms.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::placementOf;

/// The cut drawn on the calling thread and in a worker (every operation of
/// it run there), each with no budget, valid, with no report, of the volume
/// `right` within `within`.
void expectDrawnInBothPlaces(kernel::CutOperands const& arguments, kernel::CutOperands const& tools, double right,
                             double within) {
  for (bool const apart : {false, true}) {
    SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
    kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
    options.apart = apart;
    options.budget = std::chrono::milliseconds::max();
    zol::assert::ScopedRecorder const recorder;
    auto const operations = kernel::kernelOperations();
    auto const runsApart = kernel::booleanRunsApart();
    TopoDS_Shape const result = kernel::cut(arguments, tools, options);
    EXPECT_EQ(kernel::booleanRunsApart() - runsApart, apart ? kernel::kernelOperations() - operations : 0u);
    std::vector<std::string> reports;
    for (auto const& report : recorder.reports()) reports.push_back(report.message);
    ASSERT_FALSE(result.IsNull()) << ::testing::PrintToString(reports);
    EXPECT_NEAR(testsupport::volumeOf(result), right, within);
    EXPECT_TRUE(BRepCheck_Analyzer(result).IsValid());
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
  }
}

/// The radius of the round window and how far its top lies under the
/// wall's head.
constexpr double windowRadius = 0.4, underHead = 2e-7;

/// What a right cut of the wall 4 x 0.3 x 2 less the round window leaves:
/// the window passes through the wall whole.
constexpr double roundWindowLeft = 4 * 0.3 * 2 - std::numbers::pi * windowRadius * windowRadius * 0.3;

/// The wall [0, 4] x [0, 0.3] x [0, 2] as a mesh of triangles less a kernel
/// cylinder of radius 0.4 along y from -0.1 to 0.4 about (2, ., 1.6 - 2e-7),
/// its top 0.2 um under the wall's head, placed alike (the cylinder's axis
/// through its placed and rounded point).
std::pair<kernel::CutOperands, kernel::CutOperands> wallLessRoundWindow(testsupport::Placement const& placement) {
  kernel::CutOperands wall, window;
  wall.add(testsupport::joinedShape(testsupport::placed(testsupport::boxTriangles({0, 0, 0}, {4, 0.3, 2}), placement)),
           std::nullopt);
  auto const start = placement({2, -0.1, 2 - underHead - windowRadius});
  gp_Dir const along = gp_Dir(0, 1, 0).Transformed(placement.move), x = gp_Dir(1, 0, 0).Transformed(placement.move);
  window.add(
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(start.x, start.y, start.z), along, x), windowRadius, 0.5).Solid(),
      std::nullopt);
  return {std::move(wall), std::move(window)};
}

}  // namespace

TEST(GeometryKernelStrayCurves, AWallLessARoundWindowUnderItsHeadIsDrawnHereAndInAWorker) {
  // The kernel's plain cut is right; its result holds a cylinder face,
  // whose shell the closed form of its vertices' polygons does not
  // measure, and which was refused as straying from its vertices. The
  // placement the window was refused at, and placements drawn from a seed:
  // turned about any axis, moved up to 10 and 1e5, rounded to 1e-6.
  std::vector<testsupport::Placement> placements{placementOf(gp_Dir(0.230930, -0.281214, -0.931445), 2.320735766,
                                                             gp_Vec(1.432, -6.415, 9.970), 1e-6)};
  std::uint64_t const seed = testsupport::testSeed(20271230);
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    placements.push_back(testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e5, 1e-6));
  }
  for (auto const& placement : placements) {
    SCOPED_TRACE(placement.name);
    auto const [wall, window] = wallLessRoundWindow(placement);
    // The rounding moves the wall's faces by up to 1e-6 over some 10 square
    // metres.
    double const within = 2e-5;
    ASSERT_NEAR(testsupport::volumeOf(testsupport::kernelCut(wall.shapes, window.shapes)), roundWindowLeft, within);
    expectDrawnInBothPlaces(wall, window, roundWindowLeft, within);
  }
}

TEST(GeometryKernelStrayCurves, ARoundedMeshCombLessASlotAlongItsGapsFloorIsDrawnHereAndInAWorker) {
  // A comb of 20 teeth 0.2 wide and 2 high, the 19 gaps between them 0.5
  // deep and 0.5 or 1 mm wide, 0.3 thick, a mesh of one polygon a face,
  // less a slot [0.5, L - 0.5] x [-0.1, 0.4] x [1.2, 1.5] whose top lies
  // along the gaps' floor, so that the teeth over it stand apart on it.
  // Placed and rounded to 1e-6, the comb's faces' corners lie off their
  // planes by the rounding, and the closed form of the vertices' polygons
  // as they lie strayed from what the kernel integrates over the planes:
  // the right cut was refused in both places.
  testsupport::Placement const placement = placementOf(gp_Dir(0.471888, -0.627292, 0.619537), 0.111516512,
                                                       gp_Vec(-9567.869, 5364.041, 5041.832), 1e-6);
  int const teeth = 20;
  double const tooth = 0.2, depth = 0.5;
  for (double const gap : {0.5e-3, 1e-3}) {
    SCOPED_TRACE("gaps " + std::to_string(gap * 1e3) + " mm wide, " + placement.name);
    double const length = teeth * tooth + (teeth - 1) * gap;
    testsupport::Loop comb{{0, 0}, {length, 0}};
    for (int k = teeth - 1; k >= 0; --k) {
      double const right = k * (tooth + gap) + tooth;
      comb.push_back({right, 2});
      comb.push_back({right - tooth, 2});
      if (k > 0) {
        comb.push_back({right - tooth, 2 - depth});
        comb.push_back({right - tooth - gap, 2 - depth});
      }
    }
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(testsupport::joinedShape(testsupport::meshPrism({comb}, placement)), std::nullopt));
    ASSERT_TRUE(tools.add(testsupport::joinedShape(testsupport::placed(
                              testsupport::boxTriangles({0.5, -0.1, 1.2}, {length - 0.5, 0.4, 1.5}), placement)),
                          std::nullopt));
    double const whole = (length * 2 - (teeth - 1) * gap * depth) * 0.3;
    double const right = whole - (length - 1.0) * 0.3 * 0.3;
    // The rounding moves the faces by up to 1e-6 over some 30 square metres.
    double const within = 5e-5;
    ASSERT_NEAR(testsupport::volumeOf(arguments.shapes.front()), whole, within);
    ASSERT_NEAR(testsupport::volumeOf(testsupport::kernelCut(arguments.shapes, tools.shapes)), right, within);
    expectDrawnInBothPlaces(arguments, tools, right, within);
  }
}
