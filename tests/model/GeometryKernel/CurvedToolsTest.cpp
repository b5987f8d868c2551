// A curved tool's material is witnessed as a flat one's: a round window
// poking a hair past a wall's head or foot is cut or refused, never drawn as
// the wall whole; a result keeping a round window's material is refused; a
// layer lost whole beside many thin cylinders is refused. Each against the
// closed form of what a right cut leaves, at placements drawn from a seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/CutBoundary.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "CutFamilies.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;

constexpr double pi = std::numbers::pi;

/// A kernel cylinder of `radius` whose axis runs from `from` along
/// `direction` (the wall's local frame) for `length`, placed as the wall is
/// (turned and moved; a kernel solid is not rounded).
TopoDS_Shape cylinder(gp_Pnt const& from, gp_Dir const& direction, double radius, double length,
                      testsupport::Placement const& placement) {
  gp_Ax2 const axis = gp_Ax2(from, direction).Transformed(placement.move);
  return BRepPrimAPI_MakeCylinder(axis, radius, length).Shape();
}

/// A box [low, high] of the local frame as an argument: the kernel's box, or
/// a mesh of triangles rounded as placed.
void addBox(kernel::CutOperands& arguments, bool kernelBox, gp_XYZ const& low, gp_XYZ const& high,
            testsupport::Placement const& placement) {
  testsupport::familydetail::LocalBox const local{{low.X(), low.Y(), low.Z()}, {high.X(), high.Y(), high.Z()}};
  if (kernelBox) {
    auto const box = testsupport::familydetail::placedKernelBox(local, placement);
    arguments.add(kernel::makeBox(box), box);
  } else {
    arguments.add(testsupport::joinedShape(testsupport::placed(testsupport::boxMesh(local.l, local.h), placement)),
                  std::nullopt);
  }
}

/// The wall [0, 4] x [0, 0.3] x [0, 2] as the kernel's box, or as a mesh of
/// triangles rounded as placed.
void addWall(kernel::CutOperands& arguments, bool kernelBox, testsupport::Placement const& placement) {
  addBox(arguments, kernelBox, {0, 0, 0}, {4, 0.3, 2}, placement);
}

/// The area a circle of `radius` loses past a chord `height` in from it.
double segmentArea(double radius, double height) {
  double const d = radius - height;
  return radius * radius * std::acos(d / radius) - d * std::sqrt(radius * radius - d * d);
}

/// A placement drawn for case `index`: turned about any axis, moved up to
/// 1e5, rounded to `grid` (none for kernel solids alone).
testsupport::Placement drawnPlacement(std::uint64_t seed, std::uint64_t index, double grid) {
  testsupport::Draws draws(seed, index);
  return testsupport::randomPlacement(draws, 1e5, grid);
}

}  // namespace

TEST(GeometryKernelCurvedTools, ARoundWindowPokingAHairPastAWallsHeadOrFootIsCutOrRefusedNeverLeftOut) {
  // A kernel wall [0, 4] x [0, 0.3] x [0, 2] less a kernel cylinder of
  // radius 0.4 about x = 2 along y through the wall's depth, its top 1 um or
  // 100 um past the wall's head, or its bottom as far past the foot. The
  // kernel's plain cut leaves the wall whole at many placements (2.4 for
  // 2.24920355, turned as the first row): no point the cylinder takes was
  // witnessed, and the volume was bounded by the argument's alone where the
  // cylinder's box along the world's axes reaches past the turned wall's.
  // Drawn right (the wall less the part of the disc inside it through the
  // depth) or refused, on the calling thread and in a worker alike.
  std::vector<testsupport::Placement> placements{
      testsupport::placementOf(gp_Dir(-0.006595, 0.883292, -0.468777), 4.937489227,
                               gp_Vec(9772.055, 87128.796, -94564.831), 0.0)};
  std::uint64_t const seed = testsupport::testSeed(20271201);
  for (std::uint64_t index = 0; index < 16; ++index) placements.push_back(drawnPlacement(seed, index, 0.0));
  double const radius = 0.4;
  for (std::size_t p = 0; p < placements.size(); ++p)
    for (double const past : {1e-6, 1e-4})
      for (bool const head : {true, false}) {
        auto const& placement = placements[p];
        SCOPED_TRACE((p == 0 ? std::string("the issue's row") : "case " + std::to_string(p - 1)) + " under seed " +
                     std::to_string(seed) + ": " + (head ? "the top " : "the bottom ") + std::to_string(past) +
                     " past the " + (head ? "head, " : "foot, ") + placement.name);
        kernel::CutOperands wall, window;
        addWall(wall, true, placement);
        double const centre = head ? 2.0 + past - radius : radius - past;
        window.add(cylinder({2, -0.1, centre}, gp_Dir(0, 1, 0), radius, 0.5, placement), std::nullopt);
        double const left = 2.4 - (pi * radius * radius - segmentArea(radius, past)) * 0.3;
        // Where the cylinder grazes the head, the kernel's section lines
        // stray within the tolerance bound (1e-4; 8.2e-5 at case 15, its
        // cut 3.5e-5 under the closed form): a right result lies within that
        // bound over the head's 1.2 m2, far from the wall whole.
        auto const drawn = testsupport::expectRightOrRefusedAlike(wall, window, left, 1e-4 * 1.2);
        if (drawn) EXPECT_LT(*drawn, 2.4 - 0.1) << "the wall drawn whole";
        // The result the kernel gives at no fuzzy value where it loses the
        // window, the wall whole, is refused by the gate at every fuzzy
        // value a try runs with.
        zol::assert::ScopedRecorder const recorder;
        for (double const fuzzy : {0.0, 1e-6, 1e-4})
          EXPECT_FALSE(kernel::cutResultPasses(wall, window, wall.shapes.front(), fuzzy))
              << "the wall whole passed at fuzzy value " << fuzzy;
      }
}

TEST(GeometryKernelCurvedTools, AWallKeepingARoundWindowsMaterialIsRefusedAndTheRightCutPasses) {
  // A wall (the kernel's box, or a mesh rounded to 1e-6) less two round
  // windows, kernel cylinders of radius 0.3 about x = 1 and x = 3 at z = 1
  // along y through it: the kernel's cut by the first alone keeps the
  // second's material and is refused, as a result keeping a square
  // window's is; the cut by both, 2.4 - 2 pi 0.09 0.3, passes.
  std::uint64_t const seed = testsupport::testSeed(20271202);
  auto const only = testsupport::testCase();
  double const radius = 0.3, round = pi * radius * radius * 0.3;
  for (std::uint64_t index = 0; index < 8; ++index) {
    if (only && *only != index) continue;
    for (bool const kernelBox : {true, false}) {
      auto const placement = drawnPlacement(seed, index, kernelBox ? 0.0 : 1e-6);
      SCOPED_TRACE("case " + std::to_string(index) + " under seed " + std::to_string(seed) +
                   (kernelBox ? ", the kernel's box, " : ", a mesh wall, ") + placement.name);
      kernel::CutOperands wall, windows;
      addWall(wall, kernelBox, placement);
      for (double const x : {1.0, 3.0})
        windows.add(cylinder({x, -0.1, 1.0}, gp_Dir(0, 1, 0), radius, 0.5, placement), std::nullopt);
      // The rounded mesh's faces move by up to the grid over its 17.8 m2.
      double const bound = kernelBox ? 1e-6 : 17.8 * 1e-6;
      TopoDS_Shape const first = testsupport::kernelCut(wall.shapes, {windows.shapes.front()});
      TopoDS_Shape const both = testsupport::kernelCut(wall.shapes, windows.shapes);
      ASSERT_FALSE(first.IsNull());
      ASSERT_FALSE(both.IsNull());
      ASSERT_NEAR(testsupport::volumeOf(first), 2.4 - round, bound) << "the kernel's cut by the first window";
      ASSERT_NEAR(testsupport::volumeOf(both), 2.4 - 2.0 * round, bound) << "the kernel's cut by both";
      zol::assert::ScopedRecorder const recorder;
      EXPECT_FALSE(kernel::cutResultPasses(wall, windows, first, 0.0)) << "the second window's material kept";
      EXPECT_TRUE(kernel::cutResultPasses(wall, windows, both, 0.0)) << "the right cut refused";
    }
  }
}

TEST(GeometryKernelCurvedTools, ALayerLostWholeBesideManyThinCylindersIsRefused) {
  // Four kernel-box layers across [0, 0.3] as four arguments, a window box
  // [1, 1.9] x [-0.1, 0.4] x [0.5, 1.5] through them, and 6 or 16 kernel
  // cylinders of radius 0.01 running aslant through every layer: the result
  // lacking the back layer is refused, the right result passes. Past a
  // count of exact looks at the cylinders for the whole cut, the back
  // layer's kept points were dropped from 6 cylinders on, and a result
  // lacking it passed.
  std::uint64_t const seed = testsupport::testSeed(20271203);
  auto const only = testsupport::testCase();
  double const ys[] = {0.0, 0.02, 0.12, 0.17, 0.3};
  double const radius = 0.01;
  gp_Dir const aslant(0.2, 1.0, 0.15);
  // Each cylinder crosses every layer wholly: it takes its cross section
  // times the layer's thickness over the cosine of its slant.
  double const crossing = pi * radius * radius / aslant.Y();
  for (std::uint64_t index = 0; index < 4; ++index) {
    if (only && *only != index) continue;
    auto const placement = drawnPlacement(seed, index, 0.0);
    for (std::size_t const count : {6u, 16u}) {
      SCOPED_TRACE("case " + std::to_string(index) + " under seed " + std::to_string(seed) + ", " +
                   std::to_string(count) + " cylinders, " + placement.name);
      kernel::CutOperands layers, front, tools;
      for (std::size_t i = 0; i < 4; ++i) {
        auto const box = testsupport::familydetail::placedKernelBox({{0, ys[i], 0}, {4, ys[i + 1], 2}}, placement);
        layers.add(kernel::makeBox(box), box);
        if (i < 3) front.add(kernel::makeBox(box), box);
      }
      auto const window = testsupport::familydetail::placedKernelBox({{1, -0.1, 0.5}, {1.9, 0.4, 1.5}}, placement);
      tools.add(kernel::makeBox(window), window);
      for (std::size_t k = 0; k < count; ++k) {
        // On a grid of 4 by 4 over [2.3, 3.5] x [0.3, 1.65] at the wall's
        // middle, from y = -0.15 to 0.45.
        gp_Pnt const middle(2.3 + 0.4 * static_cast<double>(k % 4), 0.15, 0.3 + 0.45 * static_cast<double>(k / 4));
        double const length = 0.6 / aslant.Y();
        gp_Pnt const from = middle.Translated(-0.5 * length * gp_Vec(aslant));
        tools.add(cylinder(from, aslant, radius, length, placement), std::nullopt);
      }
      auto const leftOf = [&](double y0, double y1) {
        double const t = y1 - y0;
        return 4.0 * t * 2.0 - 0.9 * t * 1.0 - static_cast<double>(count) * crossing * t;
      };
      TopoDS_Shape const right = testsupport::kernelCut(layers.shapes, tools.shapes);
      TopoDS_Shape const lacking = testsupport::kernelCut(front.shapes, tools.shapes);
      ASSERT_FALSE(right.IsNull());
      ASSERT_FALSE(lacking.IsNull());
      ASSERT_NEAR(testsupport::volumeOf(right), leftOf(0.0, 0.3), 1e-6) << "the kernel's cut of all four layers";
      ASSERT_NEAR(testsupport::volumeOf(lacking), leftOf(0.0, 0.17), 1e-6) << "the kernel's cut of the first three";
      zol::assert::ScopedRecorder const recorder;
      EXPECT_FALSE(kernel::cutResultPasses(layers, tools, lacking, 0.0)) << "the back layer lost";
      EXPECT_TRUE(kernel::cutResultPasses(layers, tools, right, 0.0)) << "the right cut refused";
    }
  }
}

namespace {

/// What a disc of `radius` about the centre of a rectangle `width` by
/// `height` leaves of it, the disc reaching past every side but not the
/// corners: four corners, each the rectangle's corner square less the
/// disc's arc over it.
double cornersLeft(double width, double height, double radius) {
  double const w = 0.5 * width, h = 0.5 * height;
  auto const below = [&](double x) {  // the integral of sqrt(r^2 - x^2)
    return 0.5 * (x * std::sqrt(radius * radius - x * x) + radius * radius * std::asin(x / radius));
  };
  double const from = std::sqrt(radius * radius - h * h);
  return 4.0 * (h * (w - from) - (below(w) - below(from)));
}

/// A placement drawn for case `index`, moved up to `reach`.
testsupport::Placement placementWithin(std::uint64_t seed, std::uint64_t index, double reach, double grid) {
  testsupport::Draws draws(seed, index);
  return testsupport::randomPlacement(draws, reach, grid);
}

/// The wall [0, 4] x [0, 0.3] x [0, 2] whole or as two layers meeting at
/// y = 0.15, and the stub [0, 0.5] x [0, 0.3] x [0, 3], each less a kernel
/// cylinder through it that leaves only its four corners.
struct CornersCase {
  char const* name;
  std::vector<std::pair<gp_XYZ, gp_XYZ>> parts;
  gp_Pnt axisFrom;
  gp_Dir axis;
  double radius, length;
  double left;
  /// The arguments' faces, which a rounding moves.
  double area;
};

std::vector<CornersCase> cornersCases() {
  double const wallCorners = cornersLeft(4.0, 2.0, 2.1) * 0.3;
  double const stubCorners = cornersLeft(0.5, 0.3, 0.27) * 3.0;
  return {
      {"the wall less a cylinder of radius 2.1 along y",
       {{{0, 0, 0}, {4, 0.3, 2}}},
       {2, -0.1, 1},
       gp_Dir(0, 1, 0),
       2.1,
       0.5,
       wallCorners,
       19.6},
      {"the wall of two layers less a cylinder of radius 2.1 along y",
       {{{0, 0, 0}, {4, 0.15, 2}}, {{0, 0.15, 0}, {4, 0.3, 2}}},
       {2, -0.1, 1},
       gp_Dir(0, 1, 0),
       2.1,
       0.5,
       wallCorners,
       27.6},
      {"the stub less a round column of radius 0.27 along z",
       {{{0, 0, 0}, {0.5, 0.3, 3}}},
       {0.25, 0.15, -0.5},
       gp_Dir(0, 0, 1),
       0.27,
       4.0,
       stubCorners,
       5.1},
  };
}

/// The corners a curved tool leaves, cut at 48 placements of `kind`, each
/// block of twelve a test of its own: under the address build on a loaded
/// machine the 48 rounded meshes took most of an hour, a test's limit there.
struct CornersKind {
  char const* name;
  bool kernelBox;
  double grid, reach;
};

constexpr std::uint64_t cornersPlacements = 48, cornersBlock = 12;

void expectCornersDrawnOrRefused(CornersKind const kind, std::uint64_t block) {
  // A curved tool that holds all of an argument but its corners: a wall less
  // a cylinder of radius 2.1 about its middle (four corners, 0.0302471 m3),
  // a wall's end inside a round column (four slivers up to 2.15 cm thick,
  // 0.00675005 m3). Far from the origin the kernel's cut lost one to four
  // of them with no error, and the result, valid, was drawn short or empty:
  // nothing witnessed a piece inside the tool's box. Drawn within the
  // closed form or refused, never short, here and in a worker.
  std::uint64_t const seed = testsupport::testSeed(20271231);
  auto const only = testsupport::testCase();
  ASSERT_NEAR(cornersLeft(4.0, 2.0, 2.1) * 0.3, 0.0302471, 1e-7);
  ASSERT_NEAR(cornersLeft(0.5, 0.3, 0.27) * 3.0, 0.00675005, 1e-8);
  for (std::uint64_t index = block * cornersBlock; index < (block + 1) * cornersBlock; ++index) {
    if (only && *only != index) continue;
    auto const placement = placementWithin(seed, index, kind.reach, kind.grid);
    for (CornersCase const& c : cornersCases()) {
      SCOPED_TRACE(std::string(c.name) + (kind.kernelBox ? ", kernel boxes" : ", meshes") + ", case " +
                   std::to_string(index) + " under seed " + std::to_string(seed) + ": " + placement.name);
      kernel::CutOperands arguments, tools;
      for (auto const& [low, high] : c.parts) addBox(arguments, kind.kernelBox, low, high, placement);
      tools.add(cylinder(c.axisFrom, c.axis, c.radius, c.length, placement), std::nullopt);
      // A rounded mesh's faces move by up to the grid; the kernel's
      // integration of a mesh less the column, split at every triangle,
      // lies up to 1.3e-6 off (0.02 % of the slivers, each 0.0016875).
      double const bound = c.area * std::max(kind.grid, kind.kernelBox ? 0.2e-6 : 1e-6);
      testsupport::expectRightOrRefusedAlike(arguments, tools, c.left, bound);
    }
  }
}

}  // namespace

class GeometryKernelCurvedToolCorners : public ::testing::TestWithParam<std::tuple<CornersKind, std::uint64_t>> {};

TEST_P(GeometryKernelCurvedToolCorners, AreDrawnOrRefusedNeverLost) {
  expectCornersDrawnOrRefused(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, GeometryKernelCurvedToolCorners,
    ::testing::Combine(::testing::Values(CornersKind{"KernelBoxesMovedUpTo1e5", true, 0.0, 1e5},
                                         CornersKind{"KernelBoxesMovedUpTo1e6", true, 0.0, 1e6},
                                         CornersKind{"Meshes", false, 0.0, 1e5},
                                         CornersKind{"RoundedMeshes", false, 1e-5, 1e5}),
                       ::testing::Range<std::uint64_t>(0, cornersPlacements / cornersBlock)),
    [](auto const& info) {
      std::uint64_t const block = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).name) + "Placements" + std::to_string(block * cornersBlock) + "To" +
             std::to_string((block + 1) * cornersBlock - 1);
    });

namespace {

/// A kernel box [low, high] of the local frame, placed.
TopoDS_Shape placedBox(gp_XYZ const& low, gp_XYZ const& high, testsupport::Placement const& placement) {
  return kernel::makeBox(testsupport::familydetail::placedKernelBox(
      {{low.X(), low.Y(), low.Z()}, {high.X(), high.Y(), high.Z()}}, placement));
}

/// The kernel's own cut, asserted to leave `left` within `bound` (so that
/// what the gate is shown is known to be right, or wrong by as much as its
/// closed form says).
TopoDS_Shape knownCut(std::vector<TopoDS_Shape> const& arguments, std::vector<TopoDS_Shape> const& tools, double left,
                      double bound) {
  TopoDS_Shape const shape = testsupport::kernelCut(arguments, tools);
  EXPECT_FALSE(shape.IsNull());
  if (!shape.IsNull()) EXPECT_NEAR(testsupport::volumeOf(shape), left, bound) << "the kernel's cut off its closed form";
  return shape;
}

}  // namespace

TEST(GeometryKernelCurvedTools, AResultLackingACornerACurvedToolLeavesIsRefusedAndTheRightOnePasses) {
  // The wall less the cylinder of radius 2.1, the stub less the round
  // column: the kernel's cut by the tool and a box over one corner lacks
  // that corner (three quarters of what is due) and is refused; its cut by
  // the tool alone passes. So is an empty result refused.
  std::uint64_t const seed = testsupport::testSeed(20271232);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 8; ++index) {
    if (only && *only != index) continue;
    for (bool const kernelBox : {true, false}) {
      auto const placement = placementWithin(seed, index, 10.0, kernelBox ? 0.0 : 1e-6);
      for (CornersCase const& c : cornersCases()) {
        SCOPED_TRACE(std::string(c.name) + (kernelBox ? ", kernel boxes" : ", meshes") + ", case " +
                     std::to_string(index) + " under seed " + std::to_string(seed) + ": " + placement.name);
        kernel::CutOperands arguments, tools;
        for (auto const& [low, high] : c.parts) addBox(arguments, kernelBox, low, high, placement);
        tools.add(cylinder(c.axisFrom, c.axis, c.radius, c.length, placement), std::nullopt);
        // A box over the corner at the local origin along the tool's axis,
        // clear of the others.
        gp_XYZ const far = c.parts.back().second;
        gp_XYZ high = 0.25 * far;
        for (int axis = 1; axis <= 3; ++axis)
          if (std::abs(c.axis.Coord(axis)) > 0.5) high.SetCoord(axis, far.Coord(axis) + 1.0);
        TopoDS_Shape const corner = placedBox({-1, -1, -1}, high, placement);
        double const bound = kernelBox ? 1e-6 : c.area * 1e-6;
        TopoDS_Shape const right = knownCut(arguments.shapes, tools.shapes, c.left, bound);
        TopoDS_Shape const lacking = knownCut(arguments.shapes, {tools.shapes.front(), corner}, 0.75 * c.left, bound);
        if (right.IsNull() || lacking.IsNull()) continue;
        zol::assert::ScopedRecorder const recorder;
        EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, right, 0.0)) << "the right cut refused";
        for (double const fuzzy : {0.0, 1e-4})
          EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, lacking, fuzzy)) << "a corner lost at " << fuzzy;
        TopoDS_Compound nothing;
        BRep_Builder().MakeCompound(nothing);
        EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, nothing, 0.0)) << "nothing left passed";
      }
    }
  }
}

TEST(GeometryKernelCurvedTools, AResultWhoseFacesLieOffTheToolsBesideARoundWindowIsRefused) {
  // A wall less a door [1.8, 2.4] x [-0.1, 0.4] x [-0.1, 1.4] and a kernel
  // round window of radius 0.25 about (0.8, ., 1.0) along y: the kernel's
  // cut with the door's head moved up, or its jamb out, by 1 cm or 10 cm is
  // refused, its cut by the tools as given passes. A face moved off a flat
  // tool went unseen wherever another tool was curved.
  std::uint64_t const seed = testsupport::testSeed(20271233);
  auto const only = testsupport::testCase();
  double const radius = 0.25, round = pi * radius * radius * 0.3, door = 0.6 * 0.3 * 1.4;
  struct Moved {
    char const* name;
    gp_XYZ low, high;
  };
  std::vector<Moved> const moves{{"the head up 1 cm", {1.8, -0.1, -0.1}, {2.4, 0.4, 1.41}},
                                 {"the head up 10 cm", {1.8, -0.1, -0.1}, {2.4, 0.4, 1.5}},
                                 {"the jamb out 1 cm", {1.79, -0.1, -0.1}, {2.4, 0.4, 1.4}},
                                 {"the jamb out 10 cm", {1.7, -0.1, -0.1}, {2.4, 0.4, 1.4}}};
  for (std::uint64_t index = 0; index < 8; ++index) {
    if (only && *only != index) continue;
    for (bool const kernelBox : {true, false}) {
      auto const placement = placementWithin(seed, index, 10.0, kernelBox ? 0.0 : 1e-6);
      SCOPED_TRACE(std::string(kernelBox ? "kernel boxes" : "a mesh wall") + ", case " + std::to_string(index) +
                   " under seed " + std::to_string(seed) + ": " + placement.name);
      kernel::CutOperands wall, tools;
      addWall(wall, kernelBox, placement);
      tools.add(placedBox({1.8, -0.1, -0.1}, {2.4, 0.4, 1.4}, placement), std::nullopt);
      tools.add(cylinder({0.8, -0.1, 1.0}, gp_Dir(0, 1, 0), radius, 0.5, placement), std::nullopt);
      double const bound = kernelBox ? 1e-6 : 17.8 * 1e-6;
      TopoDS_Shape const right = knownCut(wall.shapes, tools.shapes, 2.4 - door - round, bound);
      zol::assert::ScopedRecorder const recorder;
      if (!right.IsNull()) EXPECT_TRUE(kernel::cutResultPasses(wall, tools, right, 0.0)) << "the right cut refused";
      for (Moved const& move : moves) {
        TopoDS_Shape const moved = placedBox(move.low, move.high, placement);
        double const taken = (move.high.X() - move.low.X()) * 0.3 * (std::min(move.high.Z(), 2.0) - 0.0);
        TopoDS_Shape const off = knownCut(wall.shapes, {moved, tools.shapes.back()}, 2.4 - taken - round, bound);
        if (off.IsNull()) continue;
        for (double const fuzzy : {0.0, 1e-4})
          EXPECT_FALSE(kernel::cutResultPasses(wall, tools, off, fuzzy)) << move.name << " passed at " << fuzzy;
      }
    }
  }
}

TEST(GeometryKernelCurvedTools, AResultKeepingEitherOfTwoOverlappingRoundWindowsMaterialIsRefused) {
  // Two kernel cylinders of radius 0.3 along y through the wall, their axes
  // 0.2 or 0.3 apart: the kernel's cut by either alone keeps the other's
  // material outside it and is refused; the cut by both passes. Each curved
  // tool once gave one taken point, on its axis, which the other took too.
  std::uint64_t const seed = testsupport::testSeed(20271234);
  auto const only = testsupport::testCase();
  double const radius = 0.3;
  // What two discs of `radius` whose centres lie `apart` cover together.
  auto const lens = [&](double apart) {
    double const squared = radius * radius;
    double const common =
        2.0 * squared * std::acos(apart / (2.0 * radius)) - 0.5 * apart * std::sqrt(4.0 * squared - apart * apart);
    return 2.0 * pi * squared - common;
  };
  for (std::uint64_t index = 0; index < 8; ++index) {
    if (only && *only != index) continue;
    for (bool const kernelBox : {true, false})
      for (double const apart : {0.2, 0.3}) {
        auto const placement = placementWithin(seed, index, 10.0, kernelBox ? 0.0 : 1e-6);
        SCOPED_TRACE(std::string(kernelBox ? "kernel boxes" : "a mesh wall") + ", " + std::to_string(apart) +
                     " apart, case " + std::to_string(index) + " under seed " + std::to_string(seed) + ": " +
                     placement.name);
        kernel::CutOperands wall, windows;
        addWall(wall, kernelBox, placement);
        for (double const x : {1.5, 1.5 + apart})
          windows.add(cylinder({x, -0.1, 1.0}, gp_Dir(0, 1, 0), radius, 0.5, placement), std::nullopt);
        double const bound = kernelBox ? 1e-6 : 17.8 * 1e-6;
        TopoDS_Shape const both = knownCut(wall.shapes, windows.shapes, 2.4 - lens(apart) * 0.3, bound);
        zol::assert::ScopedRecorder const recorder;
        if (!both.IsNull()) EXPECT_TRUE(kernel::cutResultPasses(wall, windows, both, 0.0)) << "the right cut refused";
        for (TopoDS_Shape const& alone : windows.shapes) {
          TopoDS_Shape const one = knownCut(wall.shapes, {alone}, 2.4 - pi * radius * radius * 0.3, bound);
          if (one.IsNull()) continue;
          for (double const fuzzy : {0.0, 1e-4})
            EXPECT_FALSE(kernel::cutResultPasses(wall, windows, one, fuzzy)) << "one window's material kept";
        }
      }
  }
}

TEST(GeometryKernelCurvedTools, AWallWithAFaceMovedInIsRefused) {
  // The kernel's cut of the wall less a window (a box, or a round one) with
  // one of the wall's large faces, or its end, moved in by 1 mm or 1 cm: up
  // to 5 % of the wall lost, within what the volume bounds allow, and no
  // kept point near that face. Refused; the right cut passes.
  std::uint64_t const seed = testsupport::testSeed(20271235);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 8; ++index) {
    if (only && *only != index) continue;
    for (bool const kernelBox : {true, false})
      for (bool const roundWindow : {false, true}) {
        auto const placement = placementWithin(seed, index, 10.0, kernelBox ? 0.0 : 1e-6);
        SCOPED_TRACE(std::string(kernelBox ? "kernel boxes" : "a mesh wall") +
                     (roundWindow ? ", a round window" : ", a square window") + ", case " + std::to_string(index) +
                     " under seed " + std::to_string(seed) + ": " + placement.name);
        kernel::CutOperands wall, window;
        addWall(wall, kernelBox, placement);
        if (roundWindow) window.add(cylinder({2, -0.1, 1}, gp_Dir(0, 1, 0), 0.4, 0.5, placement), std::nullopt);
        else window.add(placedBox({1, -0.1, 0.5}, {1.9, 0.4, 1.5}, placement), std::nullopt);
        double const opening = roundWindow ? pi * 0.16 : 0.9;
        double const bound = kernelBox ? 1e-6 : 17.8 * 1e-6;
        TopoDS_Shape const right = knownCut(wall.shapes, window.shapes, 2.4 - opening * 0.3, bound);
        zol::assert::ScopedRecorder const recorder;
        if (!right.IsNull()) EXPECT_TRUE(kernel::cutResultPasses(wall, window, right, 0.0)) << "the right cut refused";
        for (double const in : {1e-3, 1e-2})
          for (char const* face : {"the front", "the back", "the end"}) {
            bool const front = face[4] == 'f', end = face[4] == 'e';
            TopoDS_Shape const thinner = placedBox({end ? in : 0.0, front ? in : 0.0, 0},
                                                   {4, front || end ? 0.3 : 0.3 - in, 2}, placement);
            double const left = end ? (8.0 - opening) * 0.3 - 2.0 * 0.3 * in : (8.0 - opening) * (0.3 - in);
            TopoDS_Shape const moved = knownCut({thinner}, window.shapes, left, bound);
            if (moved.IsNull()) continue;
            for (double const fuzzy : {0.0, 1e-4})
              EXPECT_FALSE(kernel::cutResultPasses(wall, window, moved, fuzzy))
                  << face << " moved in by " << in << " passed at " << fuzzy;
          }
      }
  }
}

TEST(GeometryKernelCurvedTools, ACutFarFromTheOriginGivesWhatTheSameCutNearItGives) {
  // The corners a curved tool leaves, each placement turned alone and then
  // moved 5e4 to 1e6 away: one verdict in both places, the volumes drawn
  // within the kernel's integration of each other (far away the kernel's
  // own cut lost corners with no error).
  std::uint64_t const seed = testsupport::testSeed(20271236);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 8; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    gp_Dir const axis = draws.direction();
    double const angle = draws.between(0.0, 2.0 * pi);
    gp_Vec const far = gp_Vec(draws.direction()) * draws.between(5e4, 1e6);
    for (CornersCase const& c : cornersCases()) {
      testsupport::CutEnding ending[2];
      for (int const away : {0, 1}) {
        auto const placement = testsupport::placementOf(axis, angle, away ? far : gp_Vec(), 0.0);
        SCOPED_TRACE(std::string(c.name) + ", case " + std::to_string(index) + " under seed " +
                     std::to_string(seed) + ": " + placement.name);
        kernel::CutOperands arguments, tools;
        for (auto const& [low, high] : c.parts) addBox(arguments, true, low, high, placement);
        tools.add(cylinder(c.axisFrom, c.axis, c.radius, c.length, placement), std::nullopt);
        ending[away] = testsupport::cutEnding(arguments, tools, false);
      }
      SCOPED_TRACE(std::string(c.name) + ", case " + std::to_string(index) + " under seed " + std::to_string(seed));
      ASSERT_EQ(ending[0].volume.has_value(), ending[1].volume.has_value())
          << "drawn in one place and refused in the other: near " << ::testing::PrintToString(ending[0].reports)
          << ", far " << ::testing::PrintToString(ending[1].reports);
      if (ending[0].volume) {
        EXPECT_NEAR(*ending[0].volume, c.left, c.area * 0.2e-6) << "drawn off the closed form near the origin";
        EXPECT_NEAR(*ending[1].volume, *ending[0].volume, c.area * 0.2e-6) << "drawn otherwise far away";
      }
    }
  }
}

TEST(GeometryKernelCurvedTools, APointBesideACurvedSolidsFaceIsPlacedAsItsClosedFormTells) {
  // The kernel's cuts of three solids by curved tools, made near the origin,
  // their volumes against the closed form, then turned about any axis and
  // moved up to 1e5: the wall [0, 4] x [0, 0.3] x [0, 2] less a cylinder of
  // radius 2.1 along y about (2, ., 1) (four corners), the same wall less a
  // round window of radius 0.25 about (0.8, ., 1), and a cube less a ball
  // of radius 0.4 about the middle of its top. Points drawn all about each
  // solid, and a step of 1e-4 to 1e-2 off its curved face, are placed as the
  // closed form tells (inside the box and outside the cylinder or the ball)
  // or not told, never the other way; and every point a step off the curved
  // face, farther than 5 cm from every other face, is told.
  struct Shape {
    char const* name;
    gp_XYZ low, high;
    bool ball;
    gp_XYZ centre;  ///< the ball's centre, or where the cylinder's axis along y meets y = 0
    double radius;
  };
  Shape const shapes[] = {{"the corners", {0, 0, 0}, {4, 0.3, 2}, false, {2, 0, 1}, 2.1},
                          {"the round window", {0, 0, 0}, {4, 0.3, 2}, false, {0.8, 0, 1}, 0.25},
                          {"the dented cube", {0, 0, 0}, {1, 1, 1}, true, {0.5, 0.5, 1}, 0.4}};
  double const margin = 1e-5;
  std::uint64_t const seed = testsupport::testSeed(20271231);
  for (Shape const& shape : shapes) {
    SCOPED_TRACE(shape.name);
    TopoDS_Shape const solid = BRepPrimAPI_MakeBox(gp_Pnt(shape.low), gp_Pnt(shape.high)).Solid();
    gp_Pnt const centre(shape.centre);
    TopoDS_Shape const tool =
        shape.ball ? BRepPrimAPI_MakeSphere(centre, shape.radius).Shape()
                   : BRepPrimAPI_MakeCylinder(gp_Ax2(centre.Translated(gp_Vec(0, -0.1, 0)), gp_Dir(0, 1, 0)),
                                              shape.radius, 0.5)
                         .Shape();
    TopoDS_Shape const cut = testsupport::kernelCut({solid}, {tool});
    ASSERT_FALSE(cut.IsNull());
    gp_XYZ const size = shape.high - shape.low;
    double const r = shape.radius;
    double const volume = shape.ball ? size.X() * size.Y() * size.Z() - 2.0 / 3.0 * pi * r * r * r
                          : r > 2.0  ? cornersLeft(4.0, 2.0, r) * 0.3
                                     : 4.0 * 0.3 * 2.0 - pi * r * r * 0.3;
    ASSERT_NEAR(testsupport::volumeOf(cut), volume, 1e-6);
    // A lower bound of how far a point of the local frame lies from the
    // solid's boundary, and which side it lies on.
    auto const closedForm = [&](gp_XYZ const& p) {
      gp_XYZ d = p - shape.centre;
      if (!shape.ball) d.SetY(0.0);
      double const fromTool = d.Modulus() - r;
      double outsideBox = 0.0, insideBox = std::numeric_limits<double>::infinity();
      for (int axis = 1; axis <= 3; ++axis) {
        double const below = shape.low.Coord(axis) - p.Coord(axis), above = p.Coord(axis) - shape.high.Coord(axis);
        outsideBox = std::max({outsideBox, below, above});
        insideBox = std::min({insideBox, -below, -above});
      }
      struct Told {
        bool inside;
        double apart;
      };
      if (outsideBox > 0.0) return Told{false, outsideBox};
      if (fromTool < 0.0) return Told{false, -fromTool};
      return Told{true, std::min(insideBox, fromTool)};
    };
    for (std::uint64_t index = 0; index < 12; ++index) {
      testsupport::Draws draws(seed, index);
      auto const placement = testsupport::randomPlacement(draws, 1e5, 0.0);
      SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
      auto const solids = kernel::classifiedSolids(BRepBuilderAPI_Transform(cut, placement.move, true).Shape(), true);
      ASSERT_FALSE(solids.empty());
      auto const place = [&](gp_XYZ const& local) -> std::optional<bool> {
        gp_XYZ p = local;
        placement.move.Transforms(p);
        bool told = true;
        for (auto const& each : solids) {
          auto const holds = kernel::solidHoldsBeyond(each, p, margin);
          if (holds && *holds) return true;
          if (!holds) told = false;
        }
        if (!told) return std::nullopt;
        return false;
      };
      int wrong = 0, untold = 0;
      for (int k = 0; k < 200; ++k) {
        gp_XYZ p;
        bool beside = false;
        if (k % 2 == 0) {
          for (int axis = 1; axis <= 3; ++axis)
            p.SetCoord(axis, draws.between(shape.low.Coord(axis) - 0.1, shape.high.Coord(axis) + 0.1));
        } else {
          // A step off the curved face, inside the box's span.
          double const sign = draws.chance(0.5) ? 1.0 : -1.0;
          double const step = sign * std::exp(draws.between(std::log(1e-4), std::log(1e-2)));
          gp_XYZ dir;
          if (shape.ball) {
            gp_Dir const drawn = draws.direction();
            dir = gp_XYZ(drawn.X(), drawn.Y(), -std::abs(drawn.Z()));
          } else {
            double const angle = draws.between(0.0, 2.0 * pi);
            dir = gp_XYZ(std::cos(angle), 0.0, std::sin(angle));
          }
          p = shape.centre + (r + step) * dir;
          if (!shape.ball) p.SetY(draws.between(shape.low.Y(), shape.high.Y()));
          auto const told = closedForm(p);
          // Beside the curved face alone: every other face 5 cm away.
          beside = told.apart >= std::abs(step) * (1.0 - 1e-9);
          for (int axis = 1; axis <= 3 && beside; ++axis)
            beside = p.Coord(axis) > shape.low.Coord(axis) + 0.05 && p.Coord(axis) < shape.high.Coord(axis) - 0.05;
        }
        auto const told = closedForm(p);
        if (told.apart <= 2.0 * margin) continue;
        auto const placed = place(p);
        if (placed && *placed != told.inside) {
          ++wrong;
          ADD_FAILURE() << "(" << p.X() << ", " << p.Y() << ", " << p.Z() << ") placed "
                        << (*placed ? "inside" : "outside") << ", " << told.apart << " from the boundary";
        }
        if (beside && !placed) ++untold;
      }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(untold, 0) << "points a step off the curved face alone not told";
    }
  }
}
