// Cuts whose kernel result is invalid to the kernel's checker though its
// volume is right: refused with one report, or drawn valid, never drawn
// invalid, on the calling thread and in a worker alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "CutFamilies.h"
#include "ElevationPrisms.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::CutEnding;
using testsupport::boxMesh;
using testsupport::placementOf;
using testsupport::Polygons;

/// Two layers given as two arguments, the front [0, 4] x [0, 0.15] x [0, 2]
/// a kernel box and the back [0, 4] x [0.15, 0.3] x [0, 2] a mesh of 12
/// triangles, less a niche mesh [1, 1.9] x [-0.1, end] x [0.5, 1.5], all
/// placed alike.
std::pair<kernel::CutOperands, kernel::CutOperands> kernelAndMeshLayersLessNiche(
    testsupport::Placement const& placement, double end) {
  kernel::CutOperands layers, niche;
  auto const front = testsupport::familydetail::placedKernelBox({{0, 0, 0}, {4, 0.15, 2}}, placement);
  layers.add(kernel::makeBox(front), front);
  layers.add(testsupport::joinedShape(testsupport::placed(boxMesh({0, 0.15, 0}, {4, 0.3, 2}), placement)),
             std::nullopt);
  niche.add(testsupport::joinedShape(testsupport::placed(boxMesh({1, -0.1, 0.5}, {1.9, end, 1.5}), placement)),
            std::nullopt);
  return {std::move(layers), std::move(niche)};
}

/// What a right cut of the layers less their niche ending at `end` leaves.
double layersLeft(double end) { return 4 * 0.3 * 2 - 0.9 * end * 1.0; }

/// What a right cut of the holed wall less its window leaves: the wall
/// 4 x 0.3 x 2 less its hole 0.8 x 0.8 and the window's part in it,
/// 1.1 x 0.3 x 0.4.
constexpr double holedLeft = 4 * 0.3 * 2 - 0.8 * 0.3 * 0.8 - 1.1 * 0.3 * 0.4;

/// The corners are rounded to 1e-5, each moving by up to 8.7 um, over
/// faces of some 20 square metres: a volume within 2e-4 of the closed form.
constexpr double roundedVolume = 2e-4;

/// The wall [0, 4] x [0, 0.3] x [0, 2] with a hole through it over
/// [2.6, 3.4] in x and [0.6, 1.4] in z, a mesh of polygons (the caps each
/// one polygon of two loops), placed.
Polygons holedWall(testsupport::Placement const& placement) {
  return testsupport::meshPrism({testsupport::rectangle(0, 0, 4, 2), testsupport::hole(2.6, 0.6, 3.4, 1.4)},
                                placement);
}

/// The holed wall less a window mesh [1.5, 2.6] x [-0.1, 0.4] x [0.6, 1.0]
/// that joins its hole, of 12 triangles or 6 quadrilaterals, placed alike.
std::pair<kernel::CutOperands, kernel::CutOperands> holedWallLessWindow(testsupport::Placement const& placement,
                                                                        bool triangles) {
  kernel::CutOperands wall, window;
  wall.add(testsupport::joinedShape(holedWall(placement)), std::nullopt);
  _3d::Point const low{1.5, -0.1, 0.6}, high{2.6, 0.4, 1.0};
  Polygons const mesh = triangles ? boxMesh(low, high) : testsupport::polygonsOf(testsupport::boxQuads(low, high));
  window.add(testsupport::joinedShape(testsupport::placed(mesh, placement)), std::nullopt);
  return {std::move(wall), std::move(window)};
}

/// One cut on the calling thread and in a worker: in each place drawn valid
/// to the kernel's checker, unreported and within `slack` of `left`, or
/// refused with one report; the same verdict in both. Whether it was drawn
/// in both.
bool expectNeverInvalid(kernel::CutOperands const& arguments, kernel::CutOperands const& tools, double left,
                        double slack) {
  CutEnding const here = testsupport::cutEnding(arguments, tools, false);
  CutEnding const apart = testsupport::cutEnding(arguments, tools, true);
  EXPECT_EQ(here.volume.has_value(), apart.volume.has_value())
      << "here: " << ::testing::PrintToString(here.reports)
      << ", in a worker: " << ::testing::PrintToString(apart.reports);
  for (CutEnding const* ending : {&here, &apart}) {
    SCOPED_TRACE(ending == &here ? "on the calling thread" : "in a worker");
    if (ending->volume) {
      EXPECT_TRUE(ending->valid) << "an invalid result drawn, " << *ending->volume;
      EXPECT_NEAR(*ending->volume, left, slack);
      EXPECT_TRUE(ending->reports.empty()) << ::testing::PrintToString(ending->reports);
    } else {
      EXPECT_EQ(ending->reports.size(), 1u) << ::testing::PrintToString(ending->reports);
    }
  }
  return here.volume && apart.volume;
}

/// Where the niche ends: at the layers' contact, 1 um short of it, 1 um past it.
constexpr double nicheEnds[] = {0.15, 0.15 - 1e-6, 0.15 + 1e-6};

}  // namespace

TEST(GeometryKernelInvalidResults, KernelAndMeshLayersLessANicheAtTheirContactAreDrawnValid) {
  // The kernel split the front's face at the contact along the back's
  // diagonal, which passes the niche's corner: the wire's lines on that
  // face met at a corner of 25 degrees with their ends 2 um apart, so they
  // cross 5 um inside both, beyond the vertex's 2.8 um, and the kernel's
  // checker finds the wire crossing itself. Its closed form took edges
  // sharing a vertex for meeting there and passed it, drawn here and in a
  // worker alike. Now drawn valid (the kernel's other tries give one).
  testsupport::Placement const placements[] = {
      placementOf(gp_Dir(-0.77289377562457562, 0.4443259006129272, -0.45300077885727674), 3.5158255770669333,
                  gp_Vec(-188285.33487407604, -251336.14727250958, 280204.04347170936), 1e-5),
      placementOf(gp_Dir(0.850635, -0.463419, 0.248318), 3.213047928, gp_Vec(593348.328, 476786.467, -552439.102),
                  1e-5),
  };
  for (auto const& placement : placements)
    for (double const end : nicheEnds) {
      SCOPED_TRACE(placement.name + ", the niche ending at " + std::to_string(end));
      auto const [layers, niche] = kernelAndMeshLayersLessNiche(placement, end);
      EXPECT_TRUE(expectNeverInvalid(layers, niche, layersLeft(end), roundedVolume)) << "a right cut refused";
    }
}

TEST(GeometryKernelInvalidResults, KernelAndMeshLayersLessANicheAreNeverDrawnInvalidInSeededPlacements) {
  // Turned about any axis, moved up to 1,000 km, rounded to 1e-5; each
  // placement with the niche ending at the contact, 1 um short or 1 um past
  // it in turn. Most are drawn (the rest refused, the kernel's tolerances
  // widened past the bound).
  std::uint64_t const seed = testsupport::testSeed(1);
  constexpr std::uint64_t placements = 240;
  int drawn = 0;
  for (std::uint64_t i = 0; i < placements; ++i) {
    testsupport::Draws draws(seed, i);
    auto const placement = testsupport::randomPlacement(draws, 1e6, 1e-5);
    double const end = nicheEnds[i % std::size(nicheEnds)];
    SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(seed) + ": " + placement.name +
                 ", the niche ending at " + std::to_string(end));
    auto const [layers, niche] = kernelAndMeshLayersLessNiche(placement, end);
    if (expectNeverInvalid(layers, niche, layersLeft(end), roundedVolume)) ++drawn;
  }
  EXPECT_GT(2 * drawn, static_cast<int>(placements)) << drawn << " drawn";
}

TEST(GeometryKernelInvalidResults, AHoledWallOfPolygonsJoinsValid) {
  // Each edge's and corner's tolerance was set to the corners' distance off
  // their faces' planes exactly, and the kernel's checker, measuring again,
  // found an edge a rounding beyond its plane (2.10948110757e-6 against
  // 2.10948110752e-6): 299 of 300 such walls invalid. The same for a box.
  std::uint64_t const seed = testsupport::testSeed(1);
  for (std::uint64_t i = 0; i < 40; ++i) {
    testsupport::Draws draws(seed, i);
    auto const placement = testsupport::randomPlacement(draws, 1e5, 1e-5);
    SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(seed) + ": " + placement.name);
    auto const wall = testsupport::join(holedWall(placement));
    EXPECT_TRUE(wall.valid) << "the holed wall";
    EXPECT_EQ(wall.solids, 1);
    EXPECT_NEAR(wall.volume, 4 * 0.3 * 2 - 0.8 * 0.3 * 0.8, roundedVolume);
    EXPECT_TRUE(wall.reports.empty()) << ::testing::PrintToString(wall.reports);
    auto const box = testsupport::join(testsupport::placed(boxMesh({0, 0, 0}, {4, 0.3, 2}), placement));
    EXPECT_TRUE(box.valid) << "the box";
  }
}

TEST(GeometryKernelInvalidResults, AHoledWallLessAWindowJoiningItsHoleIsDrawnValid) {
  // The first placement drew both windows invalid here and in a worker
  // (a wire crossing itself, as for the layers); the second is as it was
  // reported.
  testsupport::Placement const placements[] = {
      placementOf(gp_Dir(0.91568382094082157, -0.12458644174710125, 0.38210124129609113), 0.2213510793744651,
                  gp_Vec(-1539.3659051924635, -49253.826713573304, 20202.371735216886), 1e-5),
      placementOf(gp_Dir(-0.0441, 0.8341, 0.5499), 5.716135, gp_Vec(-52694.7, 6839.3, 99657.6), 1e-5),
  };
  for (auto const& placement : placements)
    for (bool const triangles : {true, false}) {
      SCOPED_TRACE(placement.name + (triangles ? ", a window of triangles" : ", a window of quadrilaterals"));
      auto const [wall, window] = holedWallLessWindow(placement, triangles);
      bool const drawn = expectNeverInvalid(wall, window, holedLeft, roundedVolume);
      if (&placement == &placements[0]) EXPECT_TRUE(drawn) << "a right cut refused";
    }
}
