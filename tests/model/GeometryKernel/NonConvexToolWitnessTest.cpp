// A layered wall less a prism through it over a profile that is not convex
// (an L, a U, a comb, a star) is witnessed in every layer: the result with
// any one layer left uncut is refused, whether the prism is the kernel's or
// a rounded mesh, whatever the placement; the library's own cuts are drawn
// right or refused, here and in a worker. Each profile is drawn so that the
// centre of its faces' areas lies outside it (in the L's corner, the U's
// gap, between two teeth of the comb, in the star's notch between its two
// long arms), and so does the middle of its box. Each against the closed
// form of what a right cut leaves, at placements drawn from a seed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_XY.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "ElevationPrisms.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::compoundOf;
using testsupport::Loop;

/// A tool's profile in the elevation of the wall [0, 4] x [0, 2], walked
/// counter-clockwise.
struct Profile {
  std::string name;
  Loop loop;
};

/// The area a loop encloses, walked counter-clockwise.
double loopArea(Loop const& loop) {
  double twice = 0.0;
  for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
    gp_XY const& a = loop[i];
    gp_XY const& b = loop[(i + 1) % n];
    twice += a.X() * b.Y() - b.X() * a.Y();
  }
  return 0.5 * twice;
}

/// A star about `centre` of five arms at -36 + 72 k degrees, the notches
/// between them `inner` from the centre: the first two arms (on either
/// side of the notch at 0 degrees) `longArm` long, the others `shortArm`.
Loop unevenStar(gp_XY const& centre, double inner, double longArm, double shortArm) {
  Loop star;
  for (int k = 0; k < 5; ++k) {
    double const arm = k < 2 ? longArm : shortArm;
    double const tip = (-36.0 + 72.0 * k) * std::numbers::pi / 180.0, notch = 72.0 * k * std::numbers::pi / 180.0;
    star.push_back(centre + arm * gp_XY(std::cos(tip), std::sin(tip)));
    star.push_back(centre + inner * gp_XY(std::cos(notch), std::sin(notch)));
  }
  return star;
}

std::vector<Profile> profiles() {
  Loop comb;
  // Four teeth 0.375 wide, the gaps 0.3 wide and 1.12 deep, over a back
  // 0.28 high: the middle of the comb lies in the middle gap.
  for (gp_XY const& p : testsupport::combOutline(4, 2.4, 1.6, 0.3)) comb.push_back({0.8 + p.X(), 0.3 + 0.7 * p.Y()});
  return {
      {"an L", {{1, 0.3}, {2.6, 0.3}, {2.6, 0.6}, {1.3, 0.6}, {1.3, 1.7}, {1, 1.7}}},
      {"a U", {{1, 0.3}, {3, 0.3}, {3, 1.7}, {2.7, 1.7}, {2.7, 0.6}, {1.3, 0.6}, {1.3, 1.7}, {1, 1.7}}},
      {"a comb", comb},
      {"an uneven star", unevenStar({1.6, 1.0}, 0.18, 1.1, 0.5)},
  };
}

/// The walls [0, 4] x [0, 0.3] x [0, 2]: where their layers meet across y.
std::vector<std::vector<double>> wallLayers() {
  std::vector<double> ten;
  for (int i = 0; i <= 10; ++i) ten.push_back(0.03 * i);
  return {ten, {0.0, 0.1, 0.2, 0.3}};
}

/// Placements 0 to 23 are moved up to 1e5, 24 to 47 up to 1e6; a third of
/// them rounded to 1e-6 (the meshes; the kernel's prisms are placed alone).
constexpr std::uint64_t placementsPerReach = 24;

struct Chunk {
  std::uint64_t first, count;
};

}  // namespace

/// Three placements a test: each profile through each wall, the kernel's
/// prisms and meshes, every layer left uncut in turn and the library's cut
/// here and in a worker.
class GeometryKernelNonConvexToolWitnessed : public ::testing::TestWithParam<Chunk> {};

TEST_P(GeometryKernelNonConvexToolWitnessed, EachLayerLeftUncutBesideANonConvexPrismIsRefused) {
  // A faceted tool's axes ran through the centre of its faces' areas and
  // the point it takes from a layer its faces' points missed was sought on
  // them or at the middle of its box's part in the layer: for these
  // profiles all outside the tool, so that a layer left uncut passed.
  std::uint64_t const seed = testsupport::testSeed(20270101);
  auto const only = testsupport::testCase();
  double const wallArea = 8.0, depth = 0.3, toolFrom = -0.1, toolTo = 0.4;
  std::vector<Profile> const tools = profiles();
  std::vector<std::vector<double>> const walls = wallLayers();
  Chunk const chunk = GetParam();
  for (std::uint64_t index = chunk.first; index < chunk.first + chunk.count; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement =
        testsupport::randomPlacement(draws, index < placementsPerReach ? 1e5 : 1e6, index % 3 == 0 ? 1e-6 : 0.0);
    for (bool const kernelSolid : {true, false})
      for (auto const& layers : walls)
        for (Profile const& profile : tools) {
          std::ostringstream name;
          name << "a wall of " << layers.size() - 1 << " layers less " << profile.name << " prism, "
               << (kernelSolid ? "kernel solids" : "meshes") << ", case " << index << " under seed " << seed << ": "
               << placement.name;
          SCOPED_TRACE(name.str());
          double const area = loopArea(profile.loop);
          ASSERT_GT(area, 0.0);
          kernel::CutOperands wall, tool;
          for (std::size_t i = 0; i + 1 < layers.size(); ++i)
            wall.add(kernelSolid ? testsupport::kernelPrism({testsupport::rectangle(0, 0, 4, 2)}, placement.move,
                                                            layers[i], layers[i + 1])
                                 : testsupport::joinedShape(testsupport::meshPrism(
                                       {testsupport::rectangle(0, 0, 4, 2)}, placement, layers[i], layers[i + 1])),
                     std::nullopt);
          tool.add(kernelSolid ? testsupport::kernelPrism({profile.loop}, placement.move, toolFrom, toolTo)
                               : testsupport::joinedShape(testsupport::meshPrism({profile.loop}, placement, toolFrom,
                                                                                 toolTo)),
                   std::nullopt);
          // A rounded mesh's faces move by up to the grid over their areas.
          double const slack = 1e-6 + 40.0 * placement.grid;
          double const left = (wallArea - area) * depth;
          // The cut of a wall by one prism may be small enough to run on the
          // calling thread.
          auto const drawn = testsupport::expectRightOrRefusedAlike(wall, tool, left, slack,
                                                                    std::numeric_limits<double>::infinity(), true);
          if (drawn) EXPECT_LT(*drawn, wallArea * depth - 0.5 * area * depth) << "the wall drawn uncut";
          // The kernel's cut of the whole wall, its solids told to their
          // layers by where their centres lie across the wall: the result
          // with one layer left uncut is the others' solids and that layer.
          TopoDS_Shape const cutWall = testsupport::kernelCut(wall.shapes, tool.shapes);
          ASSERT_FALSE(cutWall.IsNull()) << "the kernel's cut of the wall";
          std::vector<std::vector<TopoDS_Shape>> pieces(wall.shapes.size());
          gp_Trsf const back = placement.move.Inverted();
          for (TopExp_Explorer solid(cutWall, TopAbs_SOLID); solid.More(); solid.Next()) {
            GProp_GProps properties;
            BRepGProp::VolumeProperties(solid.Current(), properties);
            double const y = properties.CentreOfMass().Transformed(back).Y();
            std::size_t layer = 0;
            while (layer + 2 < layers.size() && y > layers[layer + 1]) ++layer;
            pieces[layer].push_back(solid.Current());
          }
          zol::assert::ScopedRecorder const recorder;
          for (std::size_t uncut = 0; uncut < wall.shapes.size(); ++uncut) {
            std::vector<TopoDS_Shape> kept{wall.shapes[uncut]};
            for (std::size_t i = 0; i < pieces.size(); ++i)
              if (i != uncut) kept.insert(kept.end(), pieces[i].begin(), pieces[i].end());
            double const thickness = layers[uncut + 1] - layers[uncut];
            ASSERT_NEAR(testsupport::volumeOf(kept), (wallArea - area) * (depth - thickness) + wallArea * thickness,
                        slack)
                << "the kernel's cut of the layers but " << uncut << " and that layer";
            TopoDS_Shape const layerUncut = compoundOf(kept);
            for (double const fuzzy : {0.0, 1e-4})
              EXPECT_FALSE(kernel::cutResultPasses(wall, tool, layerUncut, fuzzy))
                  << "layer " << uncut << " left uncut passed at " << fuzzy;
          }
        }
  }
}

INSTANTIATE_TEST_SUITE_P(Placements, GeometryKernelNonConvexToolWitnessed,
                         ::testing::Values(Chunk{0, 3}, Chunk{3, 3}, Chunk{6, 3}, Chunk{9, 3}, Chunk{12, 3},
                                           Chunk{15, 3}, Chunk{18, 3}, Chunk{21, 3}, Chunk{24, 3}, Chunk{27, 3},
                                           Chunk{30, 3}, Chunk{33, 3}, Chunk{36, 3}, Chunk{39, 3}, Chunk{42, 3},
                                           Chunk{45, 3}),
                         [](auto const& info) {
                           return "MovedUpTo1e" + std::string(info.param.first < placementsPerReach ? "5" : "6") +
                                  "From" + std::to_string(info.param.first);
                         });
