// Openings given as prisms that reach beyond their wall (the kernel is handed
// them cut down to the wall's span along their axis): the real gable wall
// with its round window of two prisms whose caps lie on each other inside the
// wall, drawn by the processor's clipping task, and a family of walls turned
// and moved as exporters place them, cut by prisms of a few to many sides
// that pass through, end inside, stop flush or meet another inside; each
// volume against its closed form, with no report. Pieces of one prism given
// in any order are merged into one over their span, and prisms that are not
// pieces of it are left as they are.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include <algorithm>

#include "FaceSetMeasures.h"
#include "GableWall.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/CutPrisms.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "JoinedPolygons.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using zol::assert::ScopedRecorder;
using Point = zol::math::_3d::Point;

TEST(GeometryKernelCutPrisms, TheGableWallWithItsRoundWindowIsDrawnToItsVolumeWithNoReport) {
  using testsupport::gable::Window;
  zol::kx::KxParams const params(zol::math::CurveDiscretization{0.001, 8, 256});
  for (Window const window : {Window::full, Window::onePrism, Window::thirtyTwoSides, Window::none}) {
    SCOPED_TRACE(static_cast<int>(window));
    auto const wall = testsupport::gable::wall(window);
    ScopedRecorder recorder;
    auto const runsBefore = kernel::booleanRunsApart();
    zol::kx::KxImplicitClippingTask const task(params, wall.body, wall.placement, wall.openings);
    auto const result = task.process();
    auto const* faceSets = dynamic_cast<zol::kx::KxPolygonalFaceSetResult const*>(result.get());
    ASSERT_NE(faceSets, nullptr);
    EXPECT_NEAR(testsupport::enclosedVolume(faceSets->faceSets), testsupport::gable::volume(window), 1e-8);
    EXPECT_TRUE(recorder.reports().empty());
    // The window's two prisms merged into one are a wall and one opening of
    // plane faces few enough to cut without a worker.
    EXPECT_EQ(kernel::booleanRunsApart(), runsBefore);
  }
}

/// A prism over a regular polygon of `sides` corners of radius `radius`
/// about (x, z), from y0 to y1, its faces facing outwards.
std::vector<kernel::PolygonLoops> prism(std::size_t sides, double radius, double x, double z, double y0, double y1,
                                        double turn) {
  auto const corner = [&](std::size_t i, double y) {
    double const a = turn + 2.0 * std::numbers::pi * static_cast<double>(i % sides) / static_cast<double>(sides);
    return Point{x + radius * std::cos(a), y, z + radius * std::sin(a)};
  };
  std::vector<kernel::PolygonLoops> polygons;
  std::vector<Point> low, high;
  for (std::size_t i = 0; i < sides; ++i) {
    low.push_back(corner(i, y0));
    high.push_back(corner(sides - i, y1));
    polygons.push_back({{corner(i, y0), corner(i, y1), corner(i + 1, y1), corner(i + 1, y0)}});
  }
  polygons.push_back({low});
  polygons.push_back({high});
  return polygons;
}

TEST(GeometryKernelCutPrisms, PrismOpeningsReachingBeyondTheirWallCutWhatTheyHoldOfIt) {
  // A wall 4 x 0.3 x 3 (y from 0 to 0.3) as a mesh of its six sides, turned
  // and moved at random and rounded to nothing or 1e-9; an opening of one
  // prism over a polygon of 3 to 130 sides along y, through the wall (each
  // end beyond it, or flush with it), ending inside it, or of two prisms of
  // the same polygon meeting inside the wall, given in either order. The
  // wall keeps all but the polygon's area times the depth the opening
  // covers.
  std::uint64_t const seed = testsupport::testSeed(20261219);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e3 : 10.0, draws.coin() ? 1e-9 : 0.0);
    std::size_t const sides = 3 + draws.below(128);
    double const radius = draws.between(0.1, 0.6), x = draws.between(1.0, 3.0), z = draws.between(0.8, 2.2);
    double const turn = draws.between(0.0, 1.0);
    auto const beyond = [&] { return draws.chance(0.2) ? 0.0 : draws.between(0.01, 0.5); };
    double const y0 = -beyond(), y1 = 0.3 + beyond();
    std::size_t const shape = draws.below(3);
    std::vector<std::vector<kernel::PolygonLoops>> openings;
    double depth = 0.3;
    if (shape == 0) {
      openings.push_back(prism(sides, radius, x, z, y0, y1, turn));
    } else if (shape == 1) {
      double const end = draws.between(0.05, 0.25);
      openings.push_back(prism(sides, radius, x, z, y0, end, turn));
      depth = end;
    } else {
      double const middle = draws.between(0.05, 0.25);
      openings.push_back(prism(sides, radius, x, z, y0, middle, turn));
      openings.push_back(prism(sides, radius, x, z, middle, y1, turn));
    }
    if (draws.coin()) std::reverse(openings.begin(), openings.end());
    std::string const name = placement.name + ", " + std::to_string(sides) + " sides, shape " + std::to_string(shape) +
                             ", case " + std::to_string(index) + " of seed " + std::to_string(seed);
    SCOPED_TRACE(name);
    kernel::CutOperands arguments, tools;
    std::vector<kernel::PolygonLoops> wall;
    for (auto const& quad : testsupport::boxQuads({0, 0, 0}, {4, 0.3, 3})) wall.push_back({quad});
    auto const join = [](std::vector<kernel::PolygonLoops> const& polygons) {
      return kernel::shapeFromPolygons(polygons, zol::kx::reports::geometrychecks::tessellation);
    };
    ASSERT_TRUE(arguments.add(join(testsupport::placed(wall, placement)), std::nullopt));
    for (auto const& opening : openings) ASSERT_TRUE(tools.add(join(testsupport::placed(opening, placement)), std::nullopt));
    double const polygon =
        0.5 * static_cast<double>(sides) * radius * radius * std::sin(2.0 * std::numbers::pi / static_cast<double>(sides));
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    ASSERT_FALSE(result.IsNull());
    EXPECT_NEAR(testsupport::volumeOf(result), 3.6 - polygon * depth, 1e-6);
    EXPECT_TRUE(recorder.reports().empty());
  }
}


TEST(GeometryKernelCutPrisms, PiecesOfOnePrismMergeIntoOneOverTheirSpanWhateverTheirOrder) {
  // An opening along y over a polygon of 8 to 130 sides given as two to
  // four prisms, each from one cut of its span to the next or overlapping
  // the next, each given either way up, beside prisms that are not pieces of
  // it: one of the same polygon a little beyond its end, one of the polygon
  // turned, one of the polygon moved across, one of a smaller polygon
  // within it. All turned and moved at random and rounded to nothing or
  // 1e-9, in an order drawn at random and again reversed: the pieces become
  // one solid of the polygon's area times the whole span, the others stay
  // as they were, the same whatever the order.
  std::uint64_t const seed = testsupport::testSeed(20261220);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e3 : 10.0, draws.coin() ? 1e-9 : 0.0);
    std::size_t const sides = 8 + draws.below(123);
    double const radius = draws.between(0.1, 0.6), x = draws.between(1.0, 3.0), z = draws.between(0.8, 2.2);
    double const turn = draws.between(0.0, 1.0);
    std::size_t const pieces = 2 + draws.below(3);
    std::vector<double> cuts{draws.between(-0.5, 0.0)};
    for (std::size_t i = 0; i < pieces; ++i) cuts.push_back(cuts.back() + draws.between(0.05, 0.4));
    std::vector<std::vector<kernel::PolygonLoops>> openings;
    for (std::size_t i = 0; i < pieces; ++i) {
      double const low = cuts[i], high = cuts[i + 1] + (draws.chance(0.3) && i + 1 < pieces ? 0.03 : 0.0);
      openings.push_back(draws.coin() ? prism(sides, radius, x, z, low, high, turn)
                                      : testsupport::reversed(prism(sides, radius, x, z, high, low, turn)));
    }
    double const polygon =
        0.5 * static_cast<double>(sides) * radius * radius * std::sin(2.0 * std::numbers::pi / static_cast<double>(sides));
    double const span = cuts.back() - cuts.front();
    std::vector<double> others;
    auto const other = [&](std::vector<kernel::PolygonLoops> const& polygons, double volume) {
      openings.push_back(polygons);
      others.push_back(volume);
    };
    double const beyond = cuts.back() + 0.01;
    other(prism(sides, radius, x, z, beyond, beyond + 0.2, turn), polygon * 0.2);
    other(prism(sides, radius, x, z, cuts[0], cuts[1], turn + 0.5 * 2.0 * std::numbers::pi / static_cast<double>(sides)),
          polygon * (cuts[1] - cuts[0]));
    other(prism(sides, radius, x + 0.001, z, cuts[1], cuts[2], turn), polygon * (cuts[2] - cuts[1]));
    other(prism(sides, 0.5 * radius, x, z, cuts[0], cuts[2], turn), 0.25 * polygon * (cuts[2] - cuts[0]));
    std::string const name = placement.name + ", " + std::to_string(sides) + " sides, " + std::to_string(pieces) +
                             " pieces, case " + std::to_string(index) + " of seed " + std::to_string(seed);
    SCOPED_TRACE(name);
    std::vector<TopoDS_Shape> tools;
    for (auto const& opening : openings)
      tools.push_back(kernel::shapeFromPolygons(testsupport::placed(opening, placement),
                                                zol::kx::reports::geometrychecks::tessellation));
    for (auto const& tool : tools) ASSERT_FALSE(tool.IsNull());
    draws.shuffle(tools);
    std::vector<TopoDS_Shape> reversed(tools.rbegin(), tools.rend());
    std::vector<double> expected = others;
    expected.push_back(polygon * span);
    std::sort(expected.begin(), expected.end());
    for (auto const* given : {&tools, &reversed}) {
      std::vector<TopoDS_Shape> const merged = kernel::mergedPrisms(*given, 1e-6);
      ASSERT_EQ(merged.size(), expected.size());
      std::vector<double> volumes;
      for (auto const& shape : merged) volumes.push_back(testsupport::volumeOf(shape));
      std::sort(volumes.begin(), volumes.end());
      for (std::size_t i = 0; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-8) << i;
    }
  }
}

}  // namespace
