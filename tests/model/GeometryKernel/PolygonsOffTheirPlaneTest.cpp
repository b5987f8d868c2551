// Polygons off their plane joined into the parts they bound: a door whose
// frame's back has hundreds to thousands of corners, one lifted off the
// plane; faces in one plane merged alike however the mesh is placed; and an
// elliptic prism whose sides bend too little to be told from planes one by
// one, which must keep its volume.
//
// The placements come from a fixed seed, which IFCKX_TEST_SEED replaces (see
// SeededDraws.h).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"

namespace {

namespace _3d = zol::math::_3d;
using testsupport::Draws;
using testsupport::join;
using testsupport::operator+;
using testsupport::placed;
using testsupport::Polygons;

std::uint64_t const fixedSeed = 20261217;

/// The door of touching parts (MeshFixtures.h) whose frame's U has `corners`
/// corners, each of its eight edges a straight run of as many, the frame's
/// sides one quadrilateral between each two; the back's corner `lifted`
/// moved `by` out of the back's plane, away from the frame.
Polygons doorOfManyCorners(std::size_t corners, std::size_t lifted, double by) {
  std::vector<std::array<double, 2>> const u{{0, 0},     {0.05, 0},  {0.05, 1.96},  {0.835, 1.96},
                                             {0.835, 0}, {0.885, 0}, {0.885, 2.01}, {0, 2.01}};
  std::vector<std::array<double, 2>> ring;
  std::size_t const run = corners / u.size();
  for (std::size_t e = 0; e < u.size(); ++e)
    for (std::size_t k = 0; k < run; ++k) {
      double const t = static_cast<double>(k) / static_cast<double>(run);
      auto const& a = u[e];
      auto const& b = u[(e + 1) % u.size()];
      ring.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
    }
  std::size_t const n = ring.size();
  auto const at = [&](std::size_t i, bool back) {
    i %= n;
    return _3d::Point{ring[i][0], back ? (i == lifted ? -by : 0.0) : 0.1, ring[i][1]};
  };
  Polygons door;
  std::vector<_3d::Point> back, front;
  for (std::size_t i = 0; i < n; ++i) {
    door.push_back({{at(i, true), at(i, false), at(i + 1, false), at(i + 1, true)}});
    back.push_back(at(i, true));
    front.push_back(at(n - 1 - i, false));
  }
  door.push_back({back});
  door.push_back({front});
  return door + testsupport::polygonsOf(testsupport::door().leaf);
}

/// The outside of a block of 5 x 3 x 2 unit cells, each cell's square of it
/// given as `style` says.
Polygons block(testsupport::Style style, Draws& draws) {
  Polygons out;
  auto const p = [](int x, int y, int z) { return _3d::Point{double(x), double(y), double(z)}; };
  int const nx = 5, ny = 3, nz = 2;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      testsupport::addQuad(out, {p(i, j, 0), p(i, j + 1, 0), p(i + 1, j + 1, 0), p(i + 1, j, 0)}, style, draws);
      testsupport::addQuad(out, {p(i, j, nz), p(i + 1, j, nz), p(i + 1, j + 1, nz), p(i, j + 1, nz)}, style, draws);
    }
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < nz; ++k) {
      testsupport::addQuad(out, {p(i, 0, k), p(i + 1, 0, k), p(i + 1, 0, k + 1), p(i, 0, k + 1)}, style, draws);
      testsupport::addQuad(out, {p(i, ny, k), p(i, ny, k + 1), p(i + 1, ny, k + 1), p(i + 1, ny, k)}, style, draws);
    }
  for (int j = 0; j < ny; ++j)
    for (int k = 0; k < nz; ++k) {
      testsupport::addQuad(out, {p(0, j, k), p(0, j, k + 1), p(0, j + 1, k + 1), p(0, j + 1, k)}, style, draws);
      testsupport::addQuad(out, {p(nx, j, k), p(nx, j + 1, k), p(nx, j + 1, k + 1), p(nx, j, k + 1)}, style, draws);
    }
  return out;
}

/// A prism over an ellipse of `n` corners with half axes a and b, h high:
/// its sides quadrilaterals, its caps one polygon each or fanned from a
/// corner.
Polygons ellipticPrism(int n, double a, double b, double h, bool fanned) {
  auto const at = [&](int i, double z) {
    double const t = 2.0 * std::numbers::pi * i / n;
    return _3d::Point{a * std::cos(t), b * std::sin(t), z};
  };
  Polygons prism;
  for (int i = 0; i < n; ++i) prism.push_back({{at(i, 0), at(i + 1, 0), at(i + 1, h), at(i, h)}});
  if (fanned) {
    for (int k = 1; k + 1 < n; ++k) {
      prism.push_back({{at(0, 0), at(k + 1, 0), at(k, 0)}});
      prism.push_back({{at(0, h), at(k, h), at(k + 1, h)}});
    }
    return prism;
  }
  std::vector<_3d::Point> bottom, top;
  for (int i = 0; i < n; ++i) {
    bottom.push_back(at(n - i, 0));
    top.push_back(at(i, h));
  }
  prism.push_back({bottom});
  prism.push_back({top});
  return prism;
}

}  // namespace

TEST(PolygonsOffTheirPlane, ADoorWhoseBackHasManyCornersOneOffItsPlaneKeepsItsParts) {
  // The back of 8 to 10,000 corners, a corner of a jamb's foot, of its
  // side or of the head lifted 1e-5 or 1e-3: the frame and the leaf are the
  // door's two solids, nothing is open or reported, and the volume grows by
  // no more than the lift times the back's area.
  double const backArea = 0.885 * 2.01 - 0.785 * 1.96;
  for (std::size_t const corners : {8, 504, 600, 4000, 10000})
    for (double const by : {1e-5, 1e-3})
      for (std::size_t const lifted : {std::size_t{0}, std::size_t{7}, corners / 8 + 3, corners / 2 + 3, corners - 2}) {
        std::string const label = std::to_string(corners) + " corners, corner " + std::to_string(lifted) + " lifted " + std::to_string(by);
        auto const joined = join(doorOfManyCorners(corners, lifted, by), false);
        EXPECT_EQ(joined.solids, 2) << label;
        EXPECT_EQ(joined.shells, 0) << label;
        EXPECT_NEAR(joined.volume, testsupport::door().volume, by * backArea) << label;
        EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
      }
  // Turned and moved far: the doors of 600 and 2,000 corners, a corner of a
  // jamb's foot lifted 1e-5; also rounded to the tolerance, the door of 504
  // (cut ear by ear).
  struct Placed {
    std::size_t corners;
    double grid;
  };
  std::uint64_t const seed = testsupport::testSeed(fixedSeed);
  for (auto const [corners, grid] : {Placed{600, 0.0}, Placed{2000, 0.0}, Placed{504, 1e-6}}) {
    Polygons const door = doorOfManyCorners(corners, 7, 1e-5);
    for (std::uint64_t index = 0; index < 20; ++index) {
      Draws draws(seed, corners * 100 + index);
      auto const placement = testsupport::randomPlacement(draws, 1000.0, grid);
      std::string const label = std::to_string(corners) + " corners, " + placement.name + ", seed " + std::to_string(seed);
      auto const joined = join(placed(door, placement), false);
      EXPECT_EQ(joined.solids, 2) << label;
      EXPECT_EQ(joined.shells, 0) << label;
      EXPECT_NEAR(joined.volume, testsupport::door().volume, 1e-5) << label;
    }
  }
  // Placements other seeds drew, where the sweep cut a triangle from a
  // corner of the straight run to the lifted corner, across the corner
  // between (a fin out of the plane, thinner than the tolerance, whose two
  // edges that corner meets): the door's frame was left open.
  struct Found {
    std::uint64_t seed;
    std::size_t corners;
    std::uint64_t index;
  };
  for (auto const [foundSeed, corners, index] :
       {Found{4, 2000, 19}, Found{18, 600, 16}, Found{19, 2000, 15}, Found{21, 600, 7}}) {
    Draws draws(foundSeed, corners * 100 + index);
    auto const placement = testsupport::randomPlacement(draws, 1000.0, 0.0);
    std::string const label = std::to_string(corners) + " corners, " + placement.name + ", seed " +
                              std::to_string(foundSeed) + ", draw " + std::to_string(index);
    auto const joined = join(placed(doorOfManyCorners(corners, 7, 1e-5), placement), false);
    EXPECT_EQ(joined.solids, 2) << label;
    EXPECT_EQ(joined.shells, 0) << label;
    EXPECT_NEAR(joined.volume, testsupport::door().volume, 1e-5) << label;
    EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
  }
}

TEST(PolygonsOffTheirPlane, FacesInOnePlaneAreOneFaceHoweverTheMeshIsPlaced) {
  // A block of 5 x 3 x 2 cells whose outside is given square by square (as
  // quadrilaterals, triangles or grids of four) is the block's six faces,
  // and a prism of 1,606 sides fanned from the centres of its caps its
  // 1,608, however it is turned, moved and rounded to the tolerance: a
  // plane taken through one narrow face's rounded corners tilts too far to
  // take its far neighbours, the plane fitted through all of them does not.
  std::uint64_t const seed = testsupport::testSeed(fixedSeed);
  Polygons column;
  int const sides = 1606;
  auto const rim = [&](int i, double z) {
    double const t = 2.0 * std::numbers::pi * i / sides;
    return _3d::Point{1.4 * std::cos(t), 1.4 * std::sin(t), z};
  };
  for (int i = 0; i < sides; ++i) {
    column.push_back({{rim(i, 0), rim(i + 1, 0), rim(i + 1, 0.4), rim(i, 0.4)}});
    column.push_back({{_3d::Point{0, 0, 0}, rim(i + 1, 0), rim(i, 0)}});
    column.push_back({{_3d::Point{0, 0, 0.4}, rim(i, 0.4), rim(i + 1, 0.4)}});
  }
  for (std::uint64_t index = 0; index < 60; ++index) {
    Draws draws(seed, 100 + index);
    auto const style = static_cast<testsupport::Style>(index % 3);
    Polygons const cells = block(style, draws);
    auto const placement = testsupport::randomPlacement(draws, 1000.0, 1e-6);
    auto const joined = join(placed(cells, placement), false);
    EXPECT_EQ(joined.faces, 6) << placement.name << ", style " << index % 3 << ", seed " << seed;
    EXPECT_NEAR(joined.volume, 30.0, 1e-4) << placement.name << ", seed " << seed;
    if (index % 6 != 0) continue;
    auto const round = join(placed(column, placement), false);
    EXPECT_EQ(round.faces, sides + 2) << placement.name << ", seed " << seed;
  }
}

TEST(PolygonsOffTheirPlane, SidesBendingLessThanTheToleranceKeepTheVolume) {
  // A prism 0.5 high over an ellipse 1.6 x 1.3 of 2,648 corners: neighbouring
  // sides lie within a few tolerances of each other's plane, so a few at a
  // time are one face; a run of them measured against a plane that moves
  // along as the run grows took a whole flank as one face and lost 0.8 % of
  // the volume. As given, turned, moved and rounded, with its caps one
  // polygon or fanned: the volume within the tolerance times the area.
  int const n = 2648;
  double const a = 0.8, b = 0.65, h = 0.5;
  double const volume = 0.5 * n * a * b * std::sin(2.0 * std::numbers::pi / n) * h;
  double const area = 2.0 * std::numbers::pi * a * b + 4.6 * h;
  std::uint64_t const seed = testsupport::testSeed(fixedSeed);
  for (bool const fanned : {false, true}) {
    Polygons const prism = ellipticPrism(n, a, b, h, fanned);
    auto const given = join(prism, false);
    EXPECT_EQ(given.solids, 1) << fanned;
    EXPECT_NEAR(given.volume, volume, 1e-6 * area) << fanned;
    for (std::uint64_t index = 0; index < 4; ++index) {
      Draws draws(seed, 200 + index);
      auto const placement = testsupport::randomPlacement(draws, 1000.0, 1e-6);
      auto const joined = join(placed(prism, placement), false);
      EXPECT_EQ(joined.solids, 1) << placement.name << ", seed " << seed;
      EXPECT_NEAR(joined.volume, volume, 1e-6 * area) << placement.name << ", seed " << seed;
    }
  }
}
