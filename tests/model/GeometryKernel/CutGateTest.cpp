// Every result a cut draws passes one gate, whichever try or fallback made
// it: the cut of touching solids one at a time, the fuzzy-value tries and
// the last try at a fuzzy value a hundred times the distance tolerance are
// held to the same checks at the same tolerance bound as the first try. A
// layer or a sliver a try loses is refused there and the remaining tries
// run; a thin part the last try would merge is kept as it is or the result
// refused.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopLoc_Location.hxx>
#include <gp_Ax2.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "CutCases.h"
#include "CutFamilies.h"
#include "SeededDraws.h"
#include "zol/Core/Assert/Assert.h"
#include "CutEndings.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "ShapeMeasures.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::boxMesh;
using testsupport::placementOf;

/// A box mesh of triangles placed, as one shape.
TopoDS_Shape placedBox(zol::math::_3d::Point const& low, zol::math::_3d::Point const& high,
                       testsupport::Placement const& placement) {
  return testsupport::joinedShape(testsupport::placed(boxMesh(low, high), placement));
}

struct Slab {
  double y0, y1;
};

/// Layers [0, 4] x [y0, y1] x [0, 2] placed, each an argument of its own.
kernel::CutOperands layers(std::vector<Slab> const& slabs, testsupport::Placement const& placement) {
  kernel::CutOperands arguments;
  for (Slab const& slab : slabs) arguments.add(placedBox({0, slab.y0, 0}, {4, slab.y1, 2}, placement), std::nullopt);
  return arguments;
}

}  // namespace

TEST(GeometryKernelCutGate, ALayerTheCutOfSolidsOneAtATimeLosesIsNeverDrawn) {
  // Four layers as four mesh arguments; a tool takes the back one whole
  // and a window runs through the rest. Cut one solid at a time, the
  // 20 mm front layer came out lost with no report (1.065 for 1.207): that
  // result is judged as any other, refused, and the fuzzy-value tries,
  // which cut it right, run after it.
  auto const placement = placementOf(gp_Dir(0.296811, -0.917057, 0.266288), 0.755606024,
                                     gp_Vec(41644.773, -56931.246, -59342.395), 1e-5);
  SCOPED_TRACE(placement.name);
  kernel::CutOperands const arguments = layers({{0, 0.02}, {0.02, 0.12}, {0.12, 0.17}, {0.17, 0.3}}, placement);
  kernel::CutOperands tools;
  tools.add(placedBox({-1, 0.17, -1}, {5, 0.4, 3}, placement), std::nullopt);
  tools.add(placedBox({1, -0.1, 0.5}, {1.9, 0.4, 1.5}, placement), std::nullopt);
  // The rounding moves each corner by up to 1e-5 over some 20 square
  // metres of faces: 1.065 and 1.207 lie far apart.
  testsupport::expectRightOrRefusedAlike(arguments, tools, 4 * 0.17 * 2 - 0.9 * 0.17 * 1, 2e-4);
}

TEST(GeometryKernelCutGate, ASliverATryLosesIsNeverDrawn) {
  // Two mesh layers as two arguments less a tool leaving 0.1 mm of the
  // front one: 1.2008 left, 1.2000 where the sliver is lost.
  auto const placement = placementOf(gp_Dir(0.121735, 0.982091, 0.143799), 0.224915703,
                                     gp_Vec(-52520.987, -88449.107, 64098.423), 1e-5);
  SCOPED_TRACE(placement.name);
  kernel::CutOperands const arguments = layers({{0, 0.15}, {0.15, 0.3}}, placement);
  kernel::CutOperands tools;
  tools.add(placedBox({-1, 1e-4, -1}, {5, 0.15, 3}, placement), std::nullopt);
  testsupport::expectRightOrRefusedAlike(arguments, tools, 4 * 2 * (1e-4 + 0.15), 2e-4);
}

TEST(GeometryKernelCutGate, EveryWrongPlainCutIsRefusedAtTheFuzzyValueOfEveryTry) {
  // The stair wall's mesh less its door, placed as the rows of the stair
  // test and as seeded placements: at every fuzzy value a try runs with, a
  // plain kernel cut off the closed form is refused by the gate. Placed as
  // the second row, the plain cut is 8e-3 too large, valid to the kernel's
  // checker, its tolerance 0.08: checked at a thousand times the try's
  // fuzzy value (0.1 at the last try) it passed; at the cut's bound it is
  // refused.
  std::vector<testsupport::Placement> placements = {
      placementOf(gp_Dir(0.2557, 0.7769, 0.5754), 1.590179, gp_Vec(-69742.2, -72938.2, 47970.3), 1e-5),
      placementOf(gp_Dir(-0.92313117520047938, -0.32115070170124627, -0.21140260208847717), 4.6448580986579078,
                  gp_Vec(28146.413727007901, -2099.2277597609454, -237.96637162254012), 1e-5),
      placementOf(gp_Dir(-0.044006934044144526, -0.99903047155197167, -0.0012274635145343993), 5.9279711695947457,
                  gp_Vec(-31562.887606575801, 10336.433315618198, 56861.594247538298), 1e-5)};
  std::uint64_t const seed = testsupport::testSeed(112);
  for (std::uint64_t i = 0; i < 24; ++i) {
    testsupport::Draws draws(seed, i);
    placements.push_back(testsupport::randomPlacement(draws, 1e5, 1e-5));
  }
  for (auto const& placement : placements) {
    SCOPED_TRACE(placement.name);
    kernel::CutOperands wall, door;
    wall.add(testsupport::joinedShape(testsupport::placed(testsupport::stairWall(), placement)), std::nullopt);
    auto const box = testsupport::familydetail::placedKernelBox({{1.8, -0.1, 0}, {2.4, 0.4, 1.4}}, placement);
    door.add(kernel::makeBox(box), box);
    for (double const fuzzy : {0.0, 1e-6, 1e-4}) {
      TopoDS_Shape const plain = testsupport::kernelCut(wall.shapes, door.shapes, fuzzy);
      if (plain.IsNull()) continue;
      double const volume = testsupport::volumeOf(plain);
      // The rounding moves the wall's faces by up to 1e-5.
      if (std::abs(volume - testsupport::stairLeft) <= 1e-4) continue;
      // Judged as made at its own fuzzy value and as made at the last try's:
      // the bound is the same.
      zol::assert::ScopedRecorder const recorder;
      for (double const judged : {fuzzy, 1e-4})
        EXPECT_FALSE(kernel::cutResultPasses(wall, door, plain, judged))
            << "a plain cut of " << volume << " at fuzzy value " << fuzzy << " passed, judged at " << judged;
    }
  }
}

TEST(GeometryKernelCutGate, ARightPlainCutFarFromTheOriginPassesAndTheUncutWallIsRefused) {
  // A wall of kernel solids, [0,4]x[0,0.3]x[0,2] less a box window and a
  // round one (radius 0.4) through it, turned about any axis and moved 1e5
  // to 1e7 from the origin, as moved copies (their geometry moved) and as
  // placed by a location: the kernel's plain cut, where it is valid and its
  // volume the closed form's, passes the gate as the cut would judge it, and
  // so does the cut made at the origin and placed alike; the wall uncut,
  // valid but keeping both windows, is refused.
  double const left = 2.4 - 0.3 * 1.0 - 0.3 * std::numbers::pi * 0.16;
  struct Case {
    char const* name;
    double nearest, farthest;
    bool located;
  };
  std::vector<Case> const cases = {{"moved copies, 1e5 to 1e6 away", 1e5, 1e6, false},
                                   {"moved copies, 1e6 to 1e7 away", 1e6, 1e7, false},
                                   {"placed by a location, 1e5 to 1e6 away", 1e5, 1e6, true},
                                   {"placed by a location, 1e6 to 1e7 away", 1e6, 1e7, true}};
  TopoDS_Shape const wall = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(4, 0.3, 2)).Solid();
  TopoDS_Shape const window = BRepPrimAPI_MakeBox(gp_Pnt(0.5, -0.1, 0.5), gp_Pnt(1.5, 0.4, 1.5)).Solid();
  TopoDS_Shape const round =
      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2.8, -0.1, 1.0), gp_Dir(0, 1, 0)), 0.4, 0.5).Solid();
  TopoDS_Shape const atOrigin = testsupport::kernelCut({wall}, {window, round});
  ASSERT_FALSE(atOrigin.IsNull());
  ASSERT_NEAR(testsupport::volumeOf(atOrigin), left, 1e-9);
  std::uint64_t const seed = testsupport::testSeed(20261231);
  for (std::size_t row = 0; row < cases.size(); ++row) {
    Case const& c = cases[row];
    for (std::uint64_t i = 0; i < 6; ++i) {
      testsupport::Draws draws(seed, 16 * row + i);
      gp_Dir const axis = draws.direction();
      double const angle = draws.between(0.0, 2.0 * std::numbers::pi);
      double const reach = c.nearest * std::pow(c.farthest / c.nearest, draws.unit());
      gp_Trsf const move = testsupport::turnedAndMoved(axis, angle, gp_Vec(draws.direction()) * reach);
      SCOPED_TRACE(std::string(c.name) + ", case " + std::to_string(i) + ", seed " + std::to_string(seed) + ": " +
                   std::to_string(reach) + " away");
      auto const placed = [&](TopoDS_Shape const& shape) {
        return c.located ? shape.Moved(TopLoc_Location(move)) : BRepBuilderAPI_Transform(shape, move, true).Shape();
      };
      kernel::CutOperands arguments, tools;
      ASSERT_TRUE(arguments.add(placed(wall), std::nullopt));
      ASSERT_TRUE(tools.add(placed(window), std::nullopt));
      ASSERT_TRUE(tools.add(placed(round), std::nullopt));
      zol::assert::ScopedRecorder const recorder;
      auto const right = [&](TopoDS_Shape const& result) {
        return !result.IsNull() && BRepCheck_Analyzer(result).IsValid() &&
               std::abs(testsupport::volumeOf(result) - left) <= 1e-6;
      };
      TopoDS_Shape const plain = testsupport::kernelCut(arguments.shapes, tools.shapes);
      if (right(plain)) EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, plain, 0.0)) << "the plain cut far away";
      TopoDS_Shape const moved = placed(atOrigin);
      if (right(moved)) EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, moved, 0.0)) << "the cut made near";
      EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, arguments.shapes.front(), 0.0));
    }
  }
}
