// The thin parts of a cut's operands (a sliver a tool leaves, a gap between
// two layers, a fin between two openings) are found and placed from the
// operands alone, turned, moved far and rounded, and a result that shaved
// one or filled one is told from the right cut, which keeps each as it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>

#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ThinParts.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::boxMesh;
using testsupport::boxTriangles;
using testsupport::Polygons;
using Point = zol::math::_3d::Point;

struct Box {
  Point low, high;
  double volume() const { return (high.x - low.x) * (high.y - low.y) * (high.z - low.z); }
};

TopoDS_Shape placedBox(Box const& box, testsupport::Placement const& placement) {
  return testsupport::joinedShape(testsupport::placed(boxMesh(box.low, box.high), placement));
}

/// One case: arguments less tools, what a right cut leaves, and the boxes
/// of a result that lost the thin part (shaved or filled), with its volume.
struct Case {
  std::string name;
  std::vector<Box> arguments, tools;
  double left;
  std::vector<Box> lost;
};

/// The cases for a thin part `t` thick.
std::vector<Case> casesOf(double t) {
  Box const window{{1, -0.1, 0.5}, {1.9, 0.4, 1.5}};
  return {
      // A tool leaves a sliver of the front layer.
      {"sliver", {{{0, 0, 0}, {4, 0.15, 2}}, {{0, 0.15, 0}, {4, 0.3, 2}}}, {{{-1, t, -1}, {5, 0.15, 3}}},
       4 * 2 * (t + 0.15), {{{0, 0.15, 0}, {4, 0.3, 2}}}},
      // Two layers a gap apart, a window through both.
      {"gap", {{{0, 0, 0}, {4, 0.15, 2}}, {{0, 0.15 + t, 0}, {4, 0.3, 2}}}, {window},
       4 * 2 * (0.3 - t) - 0.9 * (0.3 - t), {{{0, 0, 0}, {4, 0.3, 2}}}},
      // A fin of the wall between two windows.
      {"fin", {{{0, 0, 0}, {4, 0.3, 2}}}, {window, {{1.9 + t, -0.1, 0.5}, {2.8, 0.4, 1.5}}},
       4 * 0.3 * 2 - (1.8 - t) * 0.3, {}},
  };
}

/// The most the rounding to `grid` moves the volume of these operands: each
/// corner by up to half the grid along each axis, over some 40 square metres
/// of faces (a sliver lost, at 1e-4 thick, is 8e-4).
double roundingVolumeBoundHere(double grid) { return 0.87 * grid * 40.0; }

}  // namespace

TEST(GeometryKernelThinParts, AThinPartIsKeptByTheRightCutAndToldLostWhereShavedOrFilled) {
  testsupport::Draws draws(testsupport::testSeed(0x7417), 0);
  int told = 0, all = 0;
  for (double const t : {1e-4, 3e-4, 8e-4})
    for (int index = 0; index < 8; ++index) {
      testsupport::Placement const placement = testsupport::randomPlacement(draws, 1e5, index % 2 ? 1e-5 : 1e-6);
      for (Case const& c : casesOf(t)) {
        SCOPED_TRACE(c.name + " " + std::to_string(t) + ", " + placement.name);
        std::vector<kernel::OperandSolids> arguments, tools;
        std::vector<TopoDS_Shape> argumentShapes, toolShapes;
        for (Box const& box : c.arguments) argumentShapes.push_back(placedBox(box, placement));
        for (Box const& box : c.tools) toolShapes.push_back(placedBox(box, placement));
        for (auto const& shape : argumentShapes) arguments.push_back(kernel::operandSolids(shape));
        for (auto const& shape : toolShapes) tools.push_back(kernel::operandSolids(shape));
        std::vector<TopoDS_Shape> all_ = argumentShapes;
        all_.insert(all_.end(), toolShapes.begin(), toolShapes.end());
        double const floor = kernel::thinPartFloor(kernel::largestTolerance(all_));
        kernel::ThinParts const thin = kernel::thinParts(arguments, tools, floor);
        EXPECT_FALSE(thin.parts.empty()) << "the thin part is not found";
        // The kernel's plain cut, where it is right (its volume the closed
        // form's, valid, its tolerances within the bound a drawn result is
        // held to: the kernel's cut of these rounded slivers may hold edges
        // a metre wide), keeps the part.
        TopoDS_Shape const right = testsupport::kernelCut(argumentShapes, toolShapes);
        ++all;
        if (!right.IsNull() && std::abs(testsupport::volumeOf(right) - c.left) < roundingVolumeBoundHere(placement.grid) &&
            BRepCheck_Analyzer(right).IsValid() &&
            kernel::largestTolerance(right) <= kernel::resultToleranceBound(all_, kernel::cutFuzzyValue)) {
          EXPECT_FALSE(kernel::thinPartLost(thin, 1e-3, right, nullptr)) << "a right cut told as lost";
          ++told;
        }
        // A result without the part.
        TopoDS_Shape lost;
        if (c.lost.empty()) {
          Box merged{{1, -0.1, 0.5}, {2.8, 0.4, 1.5}};
          lost = testsupport::kernelCut(argumentShapes, {placedBox(merged, placement)});
        } else {
          std::vector<TopoDS_Shape> shapes;
          for (Box const& box : c.lost) shapes.push_back(placedBox(box, placement));
          lost = c.name == "gap" ? testsupport::kernelCut(shapes, toolShapes) : shapes.front();
        }
        ASSERT_FALSE(lost.IsNull());
        EXPECT_TRUE(kernel::thinPartLost(thin, 1e-3, lost, nullptr)) << "a result without the part passed";
        // The part is found as thick as it was made, each of its faces
        // moved by the rounding. (Faces meant to lie on one plane, moved
        // apart by the rounding, may be found as thin parts too: a gap of
        // 1e-5 is one, however it came.)
        EXPECT_TRUE(std::any_of(thin.parts.begin(), thin.parts.end(), [&](kernel::ThinPart const& part) {
          return std::abs(part.thickness - t) <= 2.0 * placement.grid;
        })) << "no part found " << t << " thick";
      }
    }
  EXPECT_GT(told, all / 2);
}

TEST(GeometryKernelThinParts, AWedgeFinBetweenTwoWindowsCutAslantThroughTheWallIsFoundAndToldLost) {
  // A fin of the wall [0, 4] x [0, 0.3] x [0, 2] between a window
  // [1, 1.9] x [-0.1, 0.4] x [0.5, 1.5] and one beside it whose side facing
  // it runs aslant through the wall's depth, `front` from the first's at
  // the wall's front and `back` at its back: thin through the depth, its
  // faces not parallel (2.3 mrad apart where it runs from 1e-4 to 8e-4,
  // more than faces told parallel are). Found from the operands, placed
  // anyhow and rounded to 1e-6, kept by the kernel's right cut, and told
  // lost from the wall less the two windows merged.
  struct Row {
    double front, back;
  };
  Row const rows[] = {{1e-5, 3e-5}, {3e-5, 1e-5}, {1e-4, 8e-4}, {8e-4, 2e-4}};
  testsupport::Draws draws(testsupport::testSeed(0x7418), 0);
  for (int index = 0; index < 6; ++index) {
    testsupport::Placement const placement = testsupport::randomPlacement(draws, 1e5, 1e-6);
    for (Row const& row : rows) {
      SCOPED_TRACE("fin from " + std::to_string(row.front) + " to " + std::to_string(row.back) + ", " +
                   placement.name);
      Polygons beside;
      for (auto triangle : boxTriangles({1.9, -0.1, 0.5}, {2.8, 0.4, 1.5})) {
        for (auto& loop : triangle)
          for (auto& p : loop)
            if (p.x < 2.0) p.x = 1.9 + row.front + (row.back - row.front) * p.y / 0.3;
        beside.push_back(triangle);
      }
      std::vector<TopoDS_Shape> const argumentShapes{placedBox({{0, 0, 0}, {4, 0.3, 2}}, placement)};
      std::vector<TopoDS_Shape> const toolShapes{placedBox({{1, -0.1, 0.5}, {1.9, 0.4, 1.5}}, placement),
                                                 testsupport::joinedShape(testsupport::placed(beside, placement))};
      std::vector<kernel::OperandSolids> arguments, tools;
      for (auto const& shape : argumentShapes) arguments.push_back(kernel::operandSolids(shape));
      for (auto const& shape : toolShapes) tools.push_back(kernel::operandSolids(shape));
      std::vector<TopoDS_Shape> all = argumentShapes;
      all.insert(all.end(), toolShapes.begin(), toolShapes.end());
      kernel::ThinParts const thin = kernel::thinParts(arguments, tools, kernel::thinPartFloor(kernel::largestTolerance(all)));
      // Found as thick as it runs there, each face moved by the rounding.
      ASSERT_TRUE(std::any_of(thin.parts.begin(), thin.parts.end(), [&](kernel::ThinPart const& part) {
        return part.kept && part.thickness >= std::min(row.front, row.back) - 2e-6 &&
               part.thickness <= std::max(row.front, row.back) + 2e-6;
      })) << "the fin is not found";
      double const left = 4 * 0.3 * 2 - 0.9 * 0.3 - (0.9 - 0.5 * (row.front + row.back)) * 0.3;
      TopoDS_Shape const right = testsupport::kernelCut(argumentShapes, toolShapes);
      if (!right.IsNull() && std::abs(testsupport::volumeOf(right) - left) < 1e-6 &&
          BRepCheck_Analyzer(right).IsValid())
        EXPECT_FALSE(kernel::thinPartLost(thin, 1e-3, right, nullptr)) << "a right cut told as lost";
      TopoDS_Shape const lost =
          testsupport::kernelCut(argumentShapes, {placedBox({{1, -0.1, 0.5}, {2.8, 0.4, 1.5}}, placement)});
      ASSERT_FALSE(lost.IsNull());
      EXPECT_TRUE(kernel::thinPartLost(thin, 1e-3, lost, nullptr)) << "a result without the fin passed";
    }
  }
}
