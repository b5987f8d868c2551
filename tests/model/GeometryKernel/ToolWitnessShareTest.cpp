// Every tool of a cut is witnessed in every solid it meets, however many
// faces the arguments have, however many layers they come in and however
// many tools the cut has: a round window through a wall of many faces, or
// an opening far longer than its wall, is cut or refused, never drawn as
// the wall whole; a result keeping any one of many tools' material, or
// lacking a corner a faceted round tool leaves, is refused. Each against
// the closed form of what a right cut leaves, at placements drawn from a
// seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <BRepPrimAPI_MakeCylinder.hxx>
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
#include "CutFamilies.h"
#include "ElevationPrisms.h"
#include "PlainCut.h"
#include "RoundOpenings.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::Loop;

constexpr double pi = std::numbers::pi;

using testsupport::roundArea;
using testsupport::roundTool;

/// The area a circle of `radius` loses past a chord `height` in from it.
double segmentArea(double radius, double height) {
  double const d = radius - height;
  return radius * radius * std::acos(d / radius) - d * std::sqrt(radius * radius - d * d);
}

/// A wall of the elevation (outline and holes) from y0 to y1 as an argument:
/// the kernel's prism, or a mesh.
void addPrism(kernel::CutOperands& arguments, bool kernelSolid, std::vector<Loop> const& loops, double y0, double y1,
              testsupport::Placement const& placement) {
  arguments.add(kernelSolid ? testsupport::kernelPrism(loops, placement.move, y0, y1)
                            : testsupport::joinedShape(testsupport::meshPrism(loops, placement, y0, y1)),
                std::nullopt);
}

using testsupport::compoundOf;

/// A wall a round window of radius 0.4 runs through along y, its top a hair
/// past the wall's head: a wall [0, 8] x [0, 0.3] x [0, 2] holding square
/// holes (one solid of 22 or 26 faces, as a chained cut or an exported wall
/// with its openings gives it), the wall [0, 4] x [0, 0.3] x [0, 2] less a
/// window running from y = -1 to 1 (an opening drawn far past both faces),
/// or that wall in layers.
struct ThroughCase {
  std::string name;
  std::vector<Loop> loops;
  std::vector<double> layers;  ///< where the layers meet across y, from 0 to 0.3
  bool kernelSolid;
  double windowX, windowFrom, windowTo;
  double area;  ///< of the elevation, holes taken off
};

std::vector<ThroughCase> throughCases() {
  std::vector<ThroughCase> cases;
  for (int const holes : {4, 5}) {
    std::vector<Loop> loops{testsupport::rectangle(0, 0, 8, 2)};
    double const xs[] = {0.5, 1.7, 5.7, 6.9, 4.9};
    for (int k = 0; k < holes; ++k) loops.push_back(testsupport::hole(xs[k], 0.5, xs[k] + 0.4, 1.5));
    cases.push_back({"the wall of " + std::to_string(6 + 4 * holes) + " faces", loops, {0.0, 0.3}, true, 4.0, -0.1,
                     0.4, 16.0 - 0.4 * holes});
  }
  cases.push_back({"the wall less a window from y = -1 to 1", {testsupport::rectangle(0, 0, 4, 2)}, {0.0, 0.3}, true,
                   2.0, -1.0, 1.0, 8.0});
  std::vector<std::vector<double>> const layers{{0.0, 0.3}, {0.0, 0.12, 0.3}, {0.0, 0.1, 0.2, 0.3},
                                                {0.0, 0.05, 0.12, 0.2, 0.3}};
  for (bool const kernelSolid : {true, false})
    for (auto const& across : layers)
      cases.push_back({std::string("the wall of ") + std::to_string(across.size() - 1) + " layers, " +
                           (kernelSolid ? "kernel solids" : "meshes"),
                       {testsupport::rectangle(0, 0, 4, 2)}, across, kernelSolid, 2.0, -0.1, 0.4, 8.0});
  return cases;
}

/// How far a round window through a wall is moved, from a seed of its own;
/// its 24 placements cut in blocks of two, each a test of its own: under the
/// address build on a loaded machine one placement moved up to 1e6 took up
/// to eight minutes, far too many of them for a test's hour there.
struct ThroughReach {
  char const* name;
  std::uint64_t seed;
  double reach;
};

void PrintTo(ThroughReach const& kind, std::ostream* out) { *out << kind.name; }

constexpr std::uint64_t throughPlacements = 24, throughBlock = 2;

void expectRoundWindowsThroughWitnessed(ThroughReach const kind, std::uint64_t block) {
  // The kernel's plain cut of such walls lost the window at some placements
  // and was drawn whole, valid, with no report: the points beside the
  // faces were spent on the wall's many faces before the window's were
  // asked, and a curved face's rows lay on a wall's face or on the joint of
  // two layers. Drawn right (the wall less the part of the disc inside it
  // through the depth) or refused, here and in a worker; the wall uncut,
  // and the last layer left uncut, refused by the gate.
  std::uint64_t const seed = testsupport::testSeed(kind.seed);
  double const radius = 0.4;
  auto const only = testsupport::testCase();
  for (std::uint64_t index = block * throughBlock; index < (block + 1) * throughBlock; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, kind.reach, 0.0);
    double const past = index % 2 == 0 ? 1e-6 : 1e-4;
    for (ThroughCase const& c : throughCases()) {
      SCOPED_TRACE(c.name + ", the window " + std::to_string(past) + " past the head, case " + std::to_string(index) +
                   " under seed " + std::to_string(seed) + ": " + placement.name);
      kernel::CutOperands wall, window, front;
      for (std::size_t i = 0; i + 1 < c.layers.size(); ++i) {
        addPrism(wall, c.kernelSolid, c.loops, c.layers[i], c.layers[i + 1], placement);
        if (i + 2 < c.layers.size()) front.add(wall.shapes.back(), std::nullopt);
      }
      window.add(roundTool({c.windowX, 2.0 + past - radius}, radius, c.windowFrom, c.windowTo, 0, placement),
                 std::nullopt);
      double const whole = c.area * 0.3;
      double const left = whole - (pi * radius * radius - segmentArea(radius, past)) * 0.3;
      // Where the window grazes the head the kernel's section lines stray
      // within the tolerance bound over the head.
      auto const drawn = testsupport::expectRightOrRefusedAlike(wall, window, left, 1e-4 * 2.4);
      if (drawn) EXPECT_LT(*drawn, whole - 0.1) << "the wall drawn whole";
      zol::assert::ScopedRecorder const recorder;
      for (double const fuzzy : {0.0, 1e-4})
        EXPECT_FALSE(kernel::cutResultPasses(wall, window, compoundOf(wall.shapes), fuzzy))
            << "the wall uncut passed at " << fuzzy;
      if (front.empty()) continue;
      // Every layer but the last cut, the last kept whole.
      TopoDS_Shape const cutFront = testsupport::kernelCut(front.shapes, window.shapes);
      if (cutFront.IsNull()) continue;
      TopoDS_Shape const lastUncut = compoundOf({cutFront, wall.shapes.back()});
      for (double const fuzzy : {0.0, 1e-4})
        EXPECT_FALSE(kernel::cutResultPasses(wall, window, lastUncut, fuzzy))
            << "the last layer left uncut passed at " << fuzzy;
    }
  }
}

}  // namespace

class GeometryKernelRoundWindowThrough : public ::testing::TestWithParam<std::tuple<ThroughReach, std::uint64_t>> {};

TEST_P(GeometryKernelRoundWindowThrough, AWallOfManyFacesOrLayersIsCutOrRefused) {
  expectRoundWindowsThroughWitnessed(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, GeometryKernelRoundWindowThrough,
    ::testing::Combine(::testing::Values(ThroughReach{"MovedUpTo1e5", 20271301, 1e5},
                                         ThroughReach{"MovedUpTo1e6", 20271302, 1e6}),
                       ::testing::Range<std::uint64_t>(0, throughPlacements / throughBlock)),
    [](auto const& info) {
      std::uint64_t const block = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).name) + "Placements" + std::to_string(block * throughBlock) + "To" +
             std::to_string((block + 1) * throughBlock - 1);
    });

TEST(GeometryKernelToolWitnessShare, AKernelCutOfARoundWindowGrazingAWallsHeadWithFacesNoMeshCoversIsRefused) {
  // The wall [0, 4] x [0, 0.3] x [0, 2] (a mesh, and the kernel's prism) less
  // a kernel cylinder of radius 0.4 along y whose top lies a hair past or
  // short of the head: the kernel takes the cylinder as touching the head on
  // one face of the wall and crossing it on the other, widens the vertex
  // between to cover the chord (about 0.9 mm), and gives a shape its checker
  // accepts, of about the right volume, whose two large faces the mesher
  // leaves without triangles: a host is drawn the wall without them. The
  // mesh wall's cut with no fuzzy value shows it as given; every such cut,
  // at the fuzzy values a try runs with, is refused by the gate.
  std::uint64_t const seed = testsupport::testSeed(20271305);
  auto const only = testsupport::testCase();
  double const radius = 0.4;
  int shown = 0;
  for (std::uint64_t index = 0; index < 9; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    testsupport::Placement placement = testsupport::randomPlacement(draws, 1e5, 0.0);
    if (index == 0) placement = {"as given", gp_Trsf(), 0.0};
    for (bool const kernelSolid : {false, true})
      for (double const past : {1e-6, 1e-7, -1e-7}) {
        kernel::CutOperands wall, window;
        addPrism(wall, kernelSolid, {testsupport::rectangle(0, 0, 4, 2)}, 0.0, 0.3, placement);
        window.add(roundTool({2.0, 2.0 + past - radius}, radius, -0.1, 0.4, 0, placement), std::nullopt);
        for (double const fuzzy : {0.0, 1e-6, 1e-4}) {
          std::ostringstream name;
          name << (kernelSolid ? "the kernel's prism" : "the mesh") << ", the top " << past
               << " past the head, at fuzzy value " << fuzzy << ", case " << index << " under seed " << seed << ": "
               << placement.name;
          SCOPED_TRACE(name.str());
          TopoDS_Shape const plain = testsupport::kernelCut(wall.shapes, window.shapes, fuzzy);
          if (plain.IsNull() || testsupport::everyFaceDrawn(plain)) continue;
          ++shown;
          zol::assert::ScopedRecorder const recorder;
          EXPECT_FALSE(kernel::cutResultPasses(wall, window, plain, fuzzy)) << "a face no mesh covers passed";
        }
      }
  }
  if (!only || *only == 0) EXPECT_GT(shown, 0) << "no cut with a face the mesher leaves bare";
}

namespace {

/// A wall less many tools: `doors` doors through its height and `windows`
/// round windows.
struct ManyCase {
  char const* name;
  int doors, windows;
};

void PrintTo(ManyCase const& c, std::ostream* out) { *out << c.name; }

}  // namespace

/// Each wall's 19 placements cut in blocks of two, each a test of its own:
/// together they take a minute, but under the address build on a loaded
/// machine one placement of the wall less 17 round windows took up to seven
/// minutes, far too many of them for a test's hour there.
constexpr std::uint64_t manyPlacements = 19, manyBlock = 2;

class GeometryKernelManyToolsWitnessed : public ::testing::TestWithParam<std::tuple<ManyCase, std::uint64_t>> {};

TEST_P(GeometryKernelManyToolsWitnessed, AResultKeepingAnyOneToolsMaterialIsRefused) {
  // A wall [0, 4] x [0, 0.3] x [0, 2] less 8 doors 0.2 wide through its
  // height and 3 round windows of radius 0.08 in the piers between them;
  // and walls less 17, 24 or 40 round windows of radius 0.08 on a grid. The
  // kernel's cut without one of the tools (the first, one in the middle,
  // the last) keeps that tool's material and is refused at the fuzzy
  // values a try runs with, kernel cylinders and 16-sided meshes alike;
  // the cut by all of them passes. Each tool was witnessed only where the
  // cut's share of points reached it, and a result keeping one of the
  // later tools' material passed.
  std::uint64_t const seed = testsupport::testSeed(20271303);
  auto const only = testsupport::testCase();
  double const radius = 0.08, pier = (4.0 - 8 * 0.2) / 9.0;
  ManyCase const c = std::get<0>(GetParam());
  std::uint64_t const block = std::get<1>(GetParam());
  for (std::uint64_t index = block * manyBlock; index < std::min((block + 1) * manyBlock, manyPlacements); ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, 1e5, 0.0);
    for (int const sides : {0, 16}) {
      // The kernel's cuts by many meshes cost it seconds: meshes for the
      // two smaller counts.
      if (sides > 0 && c.windows > 17) continue;
      SCOPED_TRACE(std::string(c.name) + (sides == 0 ? ", kernel cylinders" : ", 16-sided meshes") + ", case " +
                   std::to_string(index) + " under seed " + std::to_string(seed) + ": " + placement.name);
      kernel::CutOperands wall, tools;
      addPrism(wall, true, {testsupport::rectangle(0, 0, 4, 2)}, 0.0, 0.3, placement);
      for (int k = 0; k < c.doors; ++k) {
        double const x = pier + k * (0.2 + pier);
        auto const door = testsupport::familydetail::placedKernelBox({{x, -0.1, -0.1}, {x + 0.2, 0.4, 2.1}}, placement);
        tools.add(kernel::makeBox(door), door);
      }
      for (int k = 0; k < c.windows; ++k) {
        // In the piers of a wall with doors (the first, the fifth, the
        // last), else on a grid of 10 by 4.
        gp_XY const centre = c.doors > 0 ? gp_XY(0.5 * pier + (4 * k) * (0.2 + pier) - (k == 2 ? 0.2 + pier : 0.0), 1.0)
                                         : gp_XY(0.2 + 0.4 * (k % 10), 0.25 + 0.5 * (k / 10));
        tools.add(roundTool(centre, radius, -0.1, 0.4, sides, placement), std::nullopt);
      }
      double const left =
          2.4 - c.doors * 0.2 * 2.0 * 0.3 - c.windows * roundArea(radius, sides) * 0.3;
      TopoDS_Shape const right = testsupport::kernelCut(wall.shapes, tools.shapes);
      ASSERT_FALSE(right.IsNull());
      ASSERT_NEAR(testsupport::volumeOf(right), left, 1e-6) << "the kernel's cut by all the tools";
      zol::assert::ScopedRecorder const recorder;
      EXPECT_TRUE(kernel::cutResultPasses(wall, tools, right, 0.0)) << "the right cut refused";
      std::size_t const count = tools.shapes.size();
      for (std::size_t const dropped : {std::size_t(0), count / 2, count - 1}) {
        std::vector<TopoDS_Shape> others = tools.shapes;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(dropped));
        TopoDS_Shape const keeping = testsupport::kernelCut(wall.shapes, others);
        if (keeping.IsNull()) continue;
        for (double const fuzzy : {0.0, 1e-4})
          EXPECT_FALSE(kernel::cutResultPasses(wall, tools, keeping, fuzzy))
              << "tool " << dropped << " of " << count << " kept at " << fuzzy;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, GeometryKernelManyToolsWitnessed,
    ::testing::Combine(::testing::Values(ManyCase{"8 doors and 3 round windows", 8, 3},
                                         ManyCase{"17 round windows", 0, 17}, ManyCase{"24 round windows", 0, 24},
                                         ManyCase{"40 round windows", 0, 40}),
                       ::testing::Range<std::uint64_t>(0, (manyPlacements + manyBlock - 1) / manyBlock)),
    [](auto const& info) {
      ManyCase const& c = std::get<0>(info.param);
      std::uint64_t const from = std::get<1>(info.param) * manyBlock;
      std::uint64_t const to = std::min(from + manyBlock, manyPlacements) - 1;
      return std::to_string(c.doors) + "Doors" + std::to_string(c.windows) + "RoundWindows" +
             (from == to ? "Placement" + std::to_string(from)
                         : "Placements" + std::to_string(from) + "To" + std::to_string(to));
    });


namespace {

/// The area of the rectangle [0, width] x [0, height] a convex polygon
/// covers, the polygon clipped to it side by side.
double coveredArea(Loop polygon, double width, double height) {
  auto const clip = [&](int axis, double bound, bool below) {
    Loop kept;
    auto const inside = [&](gp_XY const& p) { return below ? p.Coord(axis) <= bound : p.Coord(axis) >= bound; };
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
      gp_XY const& a = polygon[i];
      gp_XY const& b = polygon[(i + 1) % n];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) kept.push_back(a + (b - a) * ((bound - a.Coord(axis)) / (b.Coord(axis) - a.Coord(axis))));
    }
    polygon = kept;
  };
  clip(1, 0.0, false);
  clip(1, width, true);
  clip(2, 0.0, false);
  clip(2, height, true);
  double twice = 0.0;
  for (std::size_t i = 0, n = polygon.size(); i < n; ++i) twice += polygon[i].Crossed(polygon[(i + 1) % n]);
  return 0.5 * std::abs(twice);
}

}  // namespace

TEST(GeometryKernelToolWitnessShare, AResultLackingAPieceAFacetedRoundToolLeavesIsRefused) {
  // A mesh wall [0, 4] x [0, 0.3] x [0, 2] less a 64-sided mesh cylinder of
  // radius 2.1 about its middle (four corners left), and a mesh stub
  // [0, 0.5] x [0, 3] x [0, 0.3] less a 64-sided column of radius 0.27 or
  // 0.26 along y about its middle (four slivers left): every operand bounded
  // by planes, where the points beside the faces went to the arguments'
  // faces alone, and the kernel's cut lacking one corner or sliver passed.
  // Refused at the fuzzy values a try runs with; the right cut passes.
  std::uint64_t const seed = testsupport::testSeed(20271304);
  auto const only = testsupport::testCase();
  struct RoundCase {
    char const* name;
    double width, depth, height, radius;
  };
  RoundCase const cases[] = {{"the wall less a 64-sided cylinder of radius 2.1", 4.0, 0.3, 2.0, 2.1},
                             {"the stub less a 64-sided column of radius 0.27", 0.5, 3.0, 0.3, 0.27},
                             {"the stub less a 64-sided column of radius 0.26", 0.5, 3.0, 0.3, 0.26}};
  int const sides = 64;
  for (std::uint64_t index = 0; index < 19; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, index < 10 ? 10.0 : 1e5, index % 3 == 0 ? 1e-6 : 0.0);
    for (RoundCase const& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", case " + std::to_string(index) + " under seed " + std::to_string(seed) +
                   ": " + placement.name);
      kernel::CutOperands arguments, tools;
      addPrism(arguments, false, {testsupport::rectangle(0, 0, c.width, c.height)}, 0.0, c.depth, placement);
      gp_XY const centre(0.5 * c.width, 0.5 * c.height);
      tools.add(roundTool(centre, c.radius, -0.1, c.depth + 0.1, sides, placement), std::nullopt);
      Loop polygon;
      for (int k = 0; k < sides; ++k) {
        double const angle = 2.0 * pi * k / sides;
        polygon.push_back(centre + c.radius * gp_XY(std::cos(angle), std::sin(angle)));
      }
      double const left = (c.width * c.height - coveredArea(polygon, c.width, c.height)) * c.depth;
      // The corner at the elevation's origin, as a box along y.
      auto const box = testsupport::familydetail::placedKernelBox(
          {{-1, -1, -1}, {0.4 * c.width, c.depth + 1.0, 0.4 * c.height}}, placement);
      TopoDS_Shape const corner = kernel::makeBox(box);
      // A rounded mesh's faces move by up to the grid over its faces.
      double const bound = 20.0 * std::max(placement.grid, 1e-7);
      TopoDS_Shape const right = testsupport::kernelCut(arguments.shapes, tools.shapes);
      TopoDS_Shape const lacking = testsupport::kernelCut(arguments.shapes, {tools.shapes.front(), corner});
      ASSERT_FALSE(right.IsNull());
      ASSERT_FALSE(lacking.IsNull());
      ASSERT_NEAR(testsupport::volumeOf(right), left, bound) << "the kernel's cut by the round tool";
      ASSERT_NEAR(testsupport::volumeOf(lacking), 0.75 * left, bound) << "the kernel's cut lacking one piece";
      zol::assert::ScopedRecorder const recorder;
      EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, right, 0.0)) << "the right cut refused";
      for (double const fuzzy : {0.0, 1e-4})
        EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, lacking, fuzzy)) << "a piece lost at " << fuzzy;
    }
  }
}
