// A curved tool's material is witnessed as a flat one's: a round window
// poking a hair past a wall's head or foot is cut or refused, never drawn as
// the wall whole; a result keeping a round window's material is refused; a
// layer lost whole beside many thin cylinders is refused. Each against the
// closed form of what a right cut leaves, at placements drawn from a seed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/BooleanCut.h"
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

/// The wall [0, 4] x [0, 0.3] x [0, 2] as the kernel's box, or as a mesh of
/// triangles rounded as placed.
void addWall(kernel::CutOperands& arguments, bool kernelBox, testsupport::Placement const& placement) {
  testsupport::familydetail::LocalBox const wall{{0, 0, 0}, {4, 0.3, 2}};
  if (kernelBox) {
    auto const box = testsupport::familydetail::placedKernelBox(wall, placement);
    arguments.add(kernel::makeBox(box), box);
  } else {
    arguments.add(testsupport::joinedShape(testsupport::placed(testsupport::boxMesh(wall.l, wall.h), placement)),
                  std::nullopt);
  }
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
