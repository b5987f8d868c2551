// A cavity and the part filling it whole share every face, given once each
// way round: the holder keeps the cavity as its void and the filling is a
// solid of its own, however the mesh is split, ordered, turned, moved and
// rounded. Volumes against their closed forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>

#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"

namespace {

using testsupport::shuffled;

namespace _3d = zol::math::_3d;
using testsupport::operator+;
using testsupport::Polygons;

/// The box from `l` to `h` as 6 quadrilaterals or 12 triangles (each face
/// along a drawn diagonal), or each face either way, facing outwards; each
/// corner moved by up to `bend` along each axis, which bends the faces off
/// their planes.
Polygons boxMesh(_3d::Point l, _3d::Point h, double bend, testsupport::Style style, testsupport::Draws& draws) {
  std::array<_3d::Point, 8> moved;
  for (auto& m : moved) m = {draws.between(-bend, bend), draws.between(-bend, bend), draws.between(-bend, bend)};
  Polygons polygons;
  for (auto q : testsupport::boxQuads(l, h)) {
    for (auto& p : q) {
      _3d::Point const& by = moved[(p.x == h.x ? 1 : 0) + (p.y == h.y ? 2 : 0) + (p.z == h.z ? 4 : 0)];
      p = {p.x + by.x, p.y + by.y, p.z + by.z};
    }
    testsupport::addQuad(polygons, {q[0], q[1], q[2], q[3]}, style, draws);
  }
  return polygons;
}

}  // namespace

TEST(JoinerFilledCavity, AHolderKeepsItsCavityAndThePartFillingItIsASolidOfItsOwn) {
  // The cube [0, 3]^3 with the cavity [1, 2]^3 (its faces given facing
  // into it) and the part [1, 2]^3 filling it: two solids, the holder's 26
  // of two shells, the part's 1. Each box as quadrilaterals, triangles or
  // either face by face, the part given first or last, turned about any
  // axis, moved up to 1e5 or 1e6 and rounded to 1e-6 or 1e-5; in two
  // cases of three the cavity's corners moved by up to 2e-5 first. Rounding
  // to ten times the tolerance, or moving the corners, bends a face off its
  // plane, and the joining cuts it in two: alike for the cavity's copy and
  // the part's, so that they stay one face given each way round.
  std::uint64_t const seed = testsupport::testSeed(20261230);
  auto const only = testsupport::testCase();
  testsupport::Style const styles[] = {testsupport::Style::quads, testsupport::Style::triangles,
                                       testsupport::Style::mixed};
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    double const grid = index % 2 == 0 ? 1e-6 : 1e-5;
    auto const placement = testsupport::randomPlacement(draws, index % 4 < 2 ? 1e5 : 1e6, grid);
    testsupport::Style const style = styles[(index / 4) % 3];
    bool const partFirst = draws.coin();
    // The cavity's walls and the part's faces are the same polygons, each
    // given by the holder facing into the cavity and by the part facing
    // out of it, from drawn corners and in a drawn order.
    double const bend = index % 3 == 0 ? 0.0 : 2e-5;
    Polygons const walls = boxMesh({1, 1, 1}, {2, 2, 2}, bend, style, draws);
    Polygons const holder = shuffled(boxMesh({0, 0, 0}, {3, 3, 3}, 0.0, style, draws) + testsupport::reversed(walls), draws);
    Polygons const part = shuffled(walls, draws);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name +
                 (bend > 0.0 ? ", the cavity's corners moved" : "") +
                 (style == testsupport::Style::quads       ? ", quadrilaterals"
                  : style == testsupport::Style::triangles ? ", triangles"
                                                           : ", mixed") +
                 (partFirst ? ", the part first" : ", the part last"));
    auto const joined = testsupport::join(testsupport::placed(partFirst ? part + holder : holder + part, placement));
    EXPECT_TRUE(joined.reports.empty()) << (joined.reports.empty() ? "" : joined.reports.front());
    ASSERT_EQ(joined.solids, 2);
    EXPECT_EQ(joined.shells, 0);
    // Rounding moves each corner up to half the grid along each axis, and
    // each face with them, as moving the cavity's corners moves its walls:
    // the faces' area is 54 + 6 + 6.
    double const within = 0.5 * std::sqrt(3.0) * grid * 66.0 + std::sqrt(3.0) * bend * 6.0;
    EXPECT_NEAR(joined.volume, 27.0, within);
    for (TopExp_Explorer e(joined.shape, TopAbs_SOLID); e.More(); e.Next()) {
      int shells = 0;
      for (TopoDS_Iterator each(e.Current()); each.More(); each.Next()) ++shells;
      double const volume = testsupport::volumeOf(e.Current());
      if (shells == 2) EXPECT_NEAR(volume, 26.0, within) << "the holder";
      else EXPECT_NEAR(volume, 1.0, (0.5 * grid + bend) * std::sqrt(3.0) * 6.0) << "the part, of " << shells << " shells";
    }
    EXPECT_TRUE(joined.valid);
  }
}
