// A faceted round opening (a prism of many sides, as files give a round
// window) running far past its wall is witnessed in every solid of the wall
// as a kernel cylinder is: the wall left uncut, or any one layer of it left
// uncut, is refused, however far the prism runs past either face, whatever
// the wall's faces and layers; the library's own cuts are drawn right or
// refused. Each against the closed form of what a right cut leaves, at
// placements drawn from a seed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_XY.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "ElevationPrisms.h"
#include "PlainCut.h"
#include "RoundOpenings.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::Loop;
using testsupport::roundArea;
using testsupport::roundTool;

using testsupport::compoundOf;

/// A wall [0, 4] x [0, 0.3] x [0, 2] of one to five layers across y, or a
/// wall [0, 8] x [0, 0.3] x [0, 2] holding 4 or 8 square holes (one solid
/// of 22 or 38 faces), the kernel's prisms or meshes; the round opening
/// about the middle of its elevation, clear of the holes.
struct WallCase {
  std::string name;
  std::vector<Loop> loops;
  std::vector<double> layers;  ///< where the layers meet across y, from 0 to 0.3
  bool kernelSolid;
  double windowX;
  double area;  ///< of the elevation, holes taken off
};

std::vector<WallCase> wallCases() {
  std::vector<WallCase> cases;
  std::vector<std::vector<double>> const layers{
      {0.0, 0.3}, {0.0, 0.12, 0.3}, {0.0, 0.1, 0.2, 0.3}, {0.0, 0.04, 0.1, 0.17, 0.23, 0.3}};
  for (bool const kernelSolid : {true, false}) {
    char const* const kind = kernelSolid ? "kernel solids" : "meshes";
    for (auto const& across : layers)
      cases.push_back({"the wall of " + std::to_string(across.size() - 1) + " layers, " + kind,
                       {testsupport::rectangle(0, 0, 4, 2)}, across, kernelSolid, 2.0, 8.0});
    for (int const holes : {4, 8}) {
      std::vector<Loop> loops{testsupport::rectangle(0, 0, 8, 2)};
      double const xs[] = {0.3, 5.4, 2.1, 7.2, 0.9, 6.0, 1.5, 6.6};
      for (int k = 0; k < holes; ++k) loops.push_back(testsupport::hole(xs[k], 0.5, xs[k] + 0.4, 1.5));
      cases.push_back({"the wall of " + std::to_string(6 + 4 * holes) + " faces, " + kind, loops, {0.0, 0.3},
                       kernelSolid, 4.0, 16.0 - 0.4 * holes});
    }
  }
  return cases;
}

/// The opening's kind and how far it runs along y.
struct ToolCase {
  int sides;  ///< 0 for the kernel's cylinder
  double from, to;
};

std::vector<ToolCase> toolCases() {
  std::vector<ToolCase> cases;
  for (int const sides : {16, 32, 128, 0})
    for (auto const& [from, to] : {std::pair{-1.0, 1.0}, {-10.0, 10.0}, {-0.7, 0.7}, {-1.3, 1.0}})
      cases.push_back({sides, from, to});
  return cases;
}

/// Placements 0 to 23 are moved up to 1e5, 24 to 47 up to 1e6; a third of
/// them rounded to 1e-6.
constexpr std::uint64_t placementsPerReach = 24;

struct Chunk {
  std::uint64_t first, count;
};

}  // namespace

/// Six placements a test: each wall case at each, through the gate (a few
/// seconds a placement) and, one wall a placement, through the library
/// here and in a worker.
class GeometryKernelFacetedToolWitnessed : public ::testing::TestWithParam<Chunk> {};

TEST_P(GeometryKernelFacetedToolWitnessed, TheWallOrALayerLeftUncutBesideALongRoundOpeningIsRefused) {
  // The witnesses of a tool bounded by planes were its faces' middles and
  // their corners' steps: a 128-sided prism from y = -1 to 1 gave them at
  // y = 0 (on the wall's face, telling nothing), +-0.67 and +-0.98, none
  // inside the wall, so the wall left uncut passed in half the placements.
  // The opening takes the polygon (or disc) of radius 0.4 from each layer
  // through the whole depth.
  std::uint64_t const seed = testsupport::testSeed(20271311);
  auto const only = testsupport::testCase();
  double const radius = 0.4;
  std::vector<WallCase> const walls = wallCases();
  std::vector<ToolCase> const tools = toolCases();
  Chunk const chunk = GetParam();
  for (std::uint64_t index = chunk.first; index < chunk.first + chunk.count; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement =
        testsupport::randomPlacement(draws, index < placementsPerReach ? 1e5 : 1e6, index % 3 == 0 ? 1e-6 : 0.0);
    for (std::size_t w = 0; w < walls.size(); ++w) {
      WallCase const& c = walls[w];
      // Each placement a different opening for each wall, so that every
      // wall meets every opening over the placements.
      ToolCase const& t = tools[(index + 5 * w) % tools.size()];
      std::ostringstream name;
      name << c.name << " less "
           << (t.sides == 0 ? std::string("a kernel cylinder") : std::to_string(t.sides) + "-sided mesh prism")
           << " from y = " << t.from << " to " << t.to << ", case " << index << " under seed " << seed << ": "
           << placement.name;
      SCOPED_TRACE(name.str());
      kernel::CutOperands wall, window;
      for (std::size_t i = 0; i + 1 < c.layers.size(); ++i) {
        double const y0 = c.layers[i], y1 = c.layers[i + 1];
        wall.add(c.kernelSolid ? testsupport::kernelPrism(c.loops, placement.move, y0, y1)
                               : testsupport::joinedShape(testsupport::meshPrism(c.loops, placement, y0, y1)),
                 std::nullopt);
      }
      window.add(roundTool({c.windowX, 1.0}, radius, t.from, t.to, t.sides, placement), std::nullopt);
      double const left = (c.area - roundArea(radius, t.sides)) * 0.3;
      if (w == index % walls.size()) {
        // A rounded mesh's faces move by up to the grid over their areas.
        // The cut by a mesh prism's faces merged into one prism may be small
        // enough to run on the calling thread.
        auto const drawn = testsupport::expectRightOrRefusedAlike(wall, window, left, 1e-6 + 40.0 * placement.grid,
                                                                  std::numeric_limits<double>::infinity(), t.sides > 0);
        if (drawn) EXPECT_LT(*drawn, c.area * 0.3 - 0.1) << "the wall drawn whole";
      }
      zol::assert::ScopedRecorder const recorder;
      for (double const fuzzy : {0.0, 1e-4})
        EXPECT_FALSE(kernel::cutResultPasses(wall, window, compoundOf(wall.shapes), fuzzy))
            << "the wall uncut passed at " << fuzzy;
      if (wall.shapes.size() < 2) continue;
      // One layer kept whole, each in turn over the placements, the others
      // cut.
      std::size_t const uncut = (index + w) % wall.shapes.size();
      std::vector<TopoDS_Shape> others;
      for (std::size_t i = 0; i < wall.shapes.size(); ++i)
        if (i != uncut) others.push_back(wall.shapes[i]);
      TopoDS_Shape const cutOthers = testsupport::kernelCut(others, window.shapes);
      if (cutOthers.IsNull()) continue;
      ASSERT_NEAR(testsupport::volumeOf(cutOthers),
                  left * (1.0 - (c.layers[uncut + 1] - c.layers[uncut]) / 0.3), 1e-6 + 40.0 * placement.grid)
          << "the kernel's cut of the other layers";
      TopoDS_Shape const layerUncut = compoundOf({cutOthers, wall.shapes[uncut]});
      for (double const fuzzy : {0.0, 1e-4})
        EXPECT_FALSE(kernel::cutResultPasses(wall, window, layerUncut, fuzzy))
            << "layer " << uncut << " left uncut passed at " << fuzzy;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Placements, GeometryKernelFacetedToolWitnessed,
                         ::testing::Values(Chunk{0, 6}, Chunk{6, 6}, Chunk{12, 6}, Chunk{18, 6}, Chunk{24, 6},
                                           Chunk{30, 6}, Chunk{36, 6}, Chunk{42, 6}),
                         [](auto const& info) {
                           return "MovedUpTo1e" + std::string(info.param.first < placementsPerReach ? "5" : "6") +
                                  "From" + std::to_string(info.param.first);
                         });
