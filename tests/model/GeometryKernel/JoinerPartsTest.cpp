// Parts that the rule of regions cannot settle alone: closed parts turned
// into one another about an edge they share, faces given once between
// parts, a filling of part of a cavity and slabs thinner than the bound.
// Whatever the joining makes of them, no polygon given is lost in silence.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gp.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"

namespace {

using testsupport::shuffled;

namespace _3d = zol::math::_3d;
using testsupport::Polygons;
using testsupport::operator+;

Polygons box(_3d::Point l, _3d::Point h) { return testsupport::polygonsOf(testsupport::boxQuads(l, h)); }

using testsupport::turnedAbout;

struct TurnedCase {
  std::string name;
  Polygons polygons;
  double volume, area;
  int solids = 2;
};

/// Closed parts sharing an edge, one turned about it into the other: two
/// unit boxes sharing the face x = 1, the second turned about their shared
/// bottom edge; the door's leaf turned about its edge on a jamb, 4.4e-6 to
/// 4e-4 into it, about either jamb; three unit boxes about the z axis, the
/// third wound inwards and turned 1.09e-5 rad into the second, so that each
/// one's corner lies on the other's edge and their faces overlap in a strip
/// 11 tolerances wide.
std::vector<TurnedCase> turnedCases() {
  std::vector<TurnedCase> cases;
  for (int const given : {0, 1, 2, 3, 4, 5, 6, 7}) {
    auto const part = [&](int i, _3d::Point l, _3d::Point h) {
      return (given >> i) & 1 ? testsupport::boxTriangles(l, h) : box(l, h);
    };
    cases.push_back({"three boxes about the z axis, the third turned into the second, given " + std::to_string(given),
                     part(0, {0, 0, 0}, {1, 1, 1}) + part(1, {-1, 0, 0}, {0, 1, 1}) +
                         turnedAbout(testsupport::reversed(part(2, {-1, -1, 0}, {0, 0, 1})), gp_Pnt(0, 0, 0), gp::DZ(), -1.09e-5),
                     3.0, 18.0, 3});
  }
  for (double const angle : {-0.001, -0.05, 0.001, 0.05})
    cases.push_back({"boxes, the second turned " + std::to_string(angle),
                     box({0, 0, 0}, {1, 1, 1}) + turnedAbout(box({1, 0, 0}, {2, 1, 1}), gp_Pnt(1, 0, 0), gp::DY(), angle),
                     2.0, 12.0});
  testsupport::Door const door = testsupport::door();
  for (double const x : {0.05, 0.835})
    for (double const into : {1.1e-4, 1e-3, 1e-2}) {
      // About the left jamb a positive turn takes the leaf into it; about
      // the right jamb a negative one.
      double const angle = x < 0.1 ? into : -into;
      cases.push_back({"the door's leaf turned " + std::to_string(angle) + " about x = " + std::to_string(x),
                       testsupport::polygonsOf(door.frame) +
                           turnedAbout(testsupport::polygonsOf(door.leaf), gp_Pnt(x, 0, 0), gp::DZ(), angle),
                       door.volume, 10.0});
    }
  return cases;
}

}  // namespace

TEST(JoinerParts, ClosedPartsTurnedIntoOneAnotherAboutAnEdgeTheyShareAreSolidsOfTheirOwn) {
  // The regions the faces bound cross where one part is turned into the
  // other: each part, which closes on itself as given, is a solid of its
  // own, in any order of the polygons and of their corners.
  std::uint64_t const seed = testsupport::testSeed(20261217);
  for (auto const& c : turnedCases())
    for (std::uint64_t draw = 0; draw < 6; ++draw) {
      testsupport::Draws draws(seed, draw);
      Polygons const polygons = draw == 0 ? c.polygons : shuffled(c.polygons, draws);
      auto const joined = testsupport::join(polygons);
      std::string const label = c.name + ", draw " + std::to_string(draw) + " of seed " + std::to_string(seed);
      EXPECT_EQ(joined.solids, c.solids) << label;
      EXPECT_EQ(joined.shells, 0) << label;
      // Corners within the tolerance of the other part's faces are taken to
      // lie on them: the volume within the tolerance times the faces' area.
      EXPECT_NEAR(joined.volume, c.volume, 1e-6 * c.area) << label;
      EXPECT_TRUE(joined.valid) << label;
      EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
    }
}

TEST(JoinerParts, APartThatEnclosesNoVolumeBeyondTheToleranceIsReported) {
  // A slab 1.5e-6 or 2e-6 thick on a unit box, its coordinates exact: too
  // thin to enclose a volume beyond the tolerance, it is faces enclosing
  // nothing, and said so; the box is whole. From 2.9e-6 on it is a solid.
  std::string const nothing(zol::kx::geometrykernel::texts::partEnclosesNothing);
  for (double const thickness : {1.5e-6, 2e-6, 2.9e-6}) {
    auto const joined = testsupport::join(box({0, 0, 0}, {1, 1, 1}) + box({0.2, 0.2, 1}, {0.8, 0.8, 1 + thickness}));
    bool const thin = thickness < 2.5e-6;
    EXPECT_EQ(joined.solids, thin ? 1 : 2) << thickness;
    EXPECT_EQ(joined.shells, thin ? 1 : 0) << thickness;
    EXPECT_NEAR(joined.volume, 1.0 + (thin ? 0.0 : 0.36 * thickness), 1e-9) << thickness;
    EXPECT_EQ(joined.reports, thin ? std::vector<std::string>{nothing} : std::vector<std::string>{}) << thickness;
  }
}

TEST(JoinerParts, AThinSlabKeepsItsSidesHoweverItIsPlaced) {
  // A slab 6e-6 thick, turned, moved and rounded to the tolerance: its sides,
  // a few tolerances wide, stand across its faces, so none is taken into a
  // face (the plane fitted through a side and a face is the face's): six
  // faces, and the volume within what rounding the corners changes.
  std::uint64_t const seed = testsupport::testSeed(20261217);
  Polygons const slab = box({0.13, -0.02, 0}, {0.92, 0.98, 6e-6});
  double const area = 0.79 * 1.0;
  for (std::uint64_t draw = 0; draw < 40; ++draw) {
    testsupport::Draws draws(seed, draw);
    auto const placement = testsupport::randomPlacement(draws, 10.0, 1e-6);
    auto const joined = testsupport::join(testsupport::placed(slab, placement), false);
    std::string const label = placement.name + ", draw " + std::to_string(draw) + " of seed " + std::to_string(seed);
    EXPECT_EQ(joined.solids, 1) << label;
    EXPECT_EQ(joined.faces, 6) << label;
    EXPECT_NEAR(joined.volume, area * 6e-6, 2.0 * 0.87e-6 * area) << label;
    EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
  }
}

namespace {

/// Unit boxes in every cell of a 3 x 3 x `levels` grid, each its six
/// quadrilaterals, but the face between two boxes of the inner column whose
/// neighbours all round are boxes given once, as the lower box's top.
Polygons gridWithFacesGivenOnce(int levels) {
  Polygons polygons;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      for (int z = 0; z < levels; ++z) {
        Polygons cell = box({1.0 * x, 1.0 * y, 1.0 * z}, {x + 1.0, y + 1.0, z + 1.0});
        auto const inner = [&](int level) { return x == 1 && y == 1 && level > 0 && level < levels - 1; };
        if (inner(z) && inner(z - 1)) cell.erase(cell.begin());  // its bottom: the lower box's top
        polygons = polygons + cell;
      }
  return polygons;
}

}  // namespace

TEST(JoinerParts, AFaceGivenOnceBetweenTwoEnclosedBoxesIsAFaceOfBoth) {
  // Each inner box gave faces of its own (its sides and the face above or
  // below it it shares with a box given both ways), so each is a part,
  // whichever of them gave the face between them: 36 and 45 unit boxes, in
  // any order of the polygons and of their corners, wound either way.
  std::uint64_t const seed = testsupport::testSeed(20261217);
  for (int const levels : {4, 5})
    for (bool const inwards : {false, true})
      for (std::uint64_t draw = 0; draw < 8; ++draw) {
        testsupport::Draws draws(seed, draw);
        Polygons polygons = gridWithFacesGivenOnce(levels);
        if (inwards) polygons = testsupport::reversed(polygons);
        if (draw == 1) std::reverse(polygons.begin(), polygons.end());
        if (draw > 1) polygons = shuffled(polygons, draws);
        auto const joined = testsupport::join(polygons, false);
        std::string const label = "3 x 3 x " + std::to_string(levels) + (inwards ? ", inwards" : "") + ", draw " +
                                  std::to_string(draw) + " of seed " + std::to_string(seed);
        EXPECT_EQ(joined.solids, 9 * levels) << label;
        EXPECT_EQ(joined.shells, 0) << label;
        EXPECT_NEAR(joined.volume, 9.0 * levels, 1e-9) << label;
        EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
      }
}

namespace {

/// Checks that a joined 3 x 3 x 3 grid of unit boxes is its 27 parts,
/// solids all, with no report.
template <typename Joined>
void expectTheGridsTwentySevenParts(Joined const& joined, std::string const& label) {
  EXPECT_EQ(joined.solids, 27) << label;
  EXPECT_EQ(joined.shells, 0) << label;
  EXPECT_NEAR(joined.volume, 27.0, 1e-4) << label;
  EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
}

/// Unit boxes filling a 3 x 3 x 3 grid, each face between two of them given
/// once, by the box above it along its axis (each gives its bottom, front
/// and left) or, where not `byTheUpper`, by the one below; the boxes
/// `inwards` says wound inwards, the others outwards.
Polygons gridWoundBy(std::function<bool(int, int, int)> const& inwards, bool byTheUpper = true) {
  Polygons polygons;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      for (int z = 0; z < 3; ++z) {
        // By box's order: bottom, top, front (-y), right (+x), back (+y), left (-x).
        Polygons const cell = box({1.0 * x, 1.0 * y, 1.0 * z}, {x + 1.0, y + 1.0, z + 1.0});
        std::array<bool, 6> const neighbour{z > 0, z < 2, y > 0, x < 2, y < 2, x > 0};
        std::array<bool, 6> const below{true, false, true, false, false, true};
        Polygons given;
        for (std::size_t f = 0; f < 6; ++f)
          if (!neighbour[f] || below[f] == byTheUpper) given.push_back(cell[f]);
        polygons = polygons + (inwards(x, y, z) ? testsupport::reversed(given) : given);
      }
  return polygons;
}

}  // namespace

TEST(JoinerParts, BoxesThatGaveOnlyTheFacesOnOneSideOfThemAreEachAPart) {
  // Unit boxes filling a 3 x 3 x 3 grid, each face between two of them
  // given once, by the box above it along its axis (each gives its bottom,
  // front and left) or by the one below: the middle box shares only faces
  // given once with boxes that touch the outside, and gave three of them;
  // a corner box gave three of its faces and took three from neighbours, so
  // turned and rounded it faces neither way. All 27 are parts, wound either
  // way and however placed.
  for (bool const byTheUpper : {true, false})
    for (bool const inwards : {false, true}) {
      Polygons const polygons = gridWoundBy([inwards](int, int, int) { return inwards; }, byTheUpper);
      std::vector<testsupport::Placement> placements = testsupport::exportersPlacements();
      placements.insert(placements.begin(), testsupport::Placement{"as drawn", gp_Trsf(), 0.0});
      for (auto const& placement : placements) {
        auto const joined = testsupport::join(testsupport::placed(polygons, placement), false);
        std::string const label = std::string(byTheUpper ? "given by the upper box" : "given by the lower box") +
                                  (inwards ? ", inwards, " : ", ") + placement.name;
        expectTheGridsTwentySevenParts(joined, label);
      }
    }
}

TEST(JoinerParts, ACavityWhoseWallsFillingsRepeatInPiecesIsAVoidAroundTheFilling) {
  // The unit cavity of a 3-cube given as 2 x 2 grids of quadrilaterals, so
  // that a filling of its lower half, or of a quarter, gives again exactly
  // the pieces of the walls it lies on: the cavity is the holder's void, the
  // filling a solid in it and the rest of the cavity space, 26 and the
  // filling, wound either way, in any order.
  std::uint64_t const seed = testsupport::testSeed(20261217);
  auto const grids = [&](_3d::Point l, _3d::Point h) {
    Polygons out;
    testsupport::Draws unused(seed, 0);  // a grid of four draws nothing
    for (auto const& q : testsupport::boxQuads(l, h))
      testsupport::addQuad(out, {q[0], q[1], q[2], q[3]}, testsupport::Style::grids, unused);
    return out;
  };
  Polygons const holder = box({-1.5, -1.5, -1.5}, {1.5, 1.5, 1.5}) + testsupport::reversed(grids({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}));
  for (auto const& [name, filling, volume] :
       {std::tuple{"lower half", box({-0.5, -0.5, -0.5}, {0.5, 0.5, 0}), 0.5},
        std::tuple{"quarter", box({0, -0.5, -0.5}, {0.5, 0.5, 0}), 0.25}})
    for (bool const inwards : {false, true})
      for (std::uint64_t draw = 0; draw < 4; ++draw) {
        testsupport::Draws draws(seed, draw);
        Polygons polygons = holder + filling;
        if (inwards) polygons = testsupport::reversed(polygons);
        if (draw > 0) polygons = shuffled(polygons, draws);
        auto const joined = testsupport::join(polygons, false);
        std::string const label = std::string(name) + (inwards ? ", inwards" : "") + ", draw " + std::to_string(draw) +
                                  " of seed " + std::to_string(seed);
        EXPECT_EQ(joined.solids, 2) << label;
        EXPECT_EQ(joined.shells, 0) << label;
        EXPECT_NEAR(joined.volume, 26.0 + volume, 1e-9) << label;
        EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
      }
}

TEST(JoinerParts, ACavityFilledInPartAgainstWallsGivenWholeIsJoinedRight) {
  // A 3-cube whose unit cavity is filled by its lower half, or by a quarter,
  // the filling's sides lying on part of the cavity's walls, each wall one
  // quadrilateral. The walls are cut along the filling's outline where they
  // share a plane: 26.5 (26.25), two solids, nothing reported, in any order
  // and either winding.
  std::uint64_t const seed = testsupport::testSeed(20261217);
  Polygons const holder = box({-1.5, -1.5, -1.5}, {1.5, 1.5, 1.5}) +
                          testsupport::reversed(box({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}));
  struct Filling {
    char const* name;
    Polygons polygons;
    double volume;
  };
  for (Filling const& filling : {Filling{"lower half", box({-0.5, -0.5, -0.5}, {0.5, 0.5, 0}), 0.5},
                                 Filling{"quarter", box({0, -0.5, -0.5}, {0.5, 0.5, 0}), 0.25},
                                 Filling{"a box in a corner", box({-0.5, -0.5, -0.2}, {0.1, 0.3, 0.4}), 0.6 * 0.8 * 0.6},
                                 Filling{"a box on the floor against a wall", box({-0.3, -0.5, -0.5}, {0.2, 0.1, 0.3}),
                                         0.5 * 0.6 * 0.8}})
    for (bool const inwards : {false, true})
      for (std::uint64_t draw = 0; draw < 4; ++draw) {
        testsupport::Draws draws(seed, draw);
        Polygons polygons = holder + filling.polygons;
        if (inwards) polygons = testsupport::reversed(polygons);
        if (draw > 0) polygons = shuffled(polygons, draws);
        auto const joined = testsupport::join(polygons, false);
        std::string const label = std::string(filling.name) + (inwards ? ", inwards" : "") + ", draw " +
                                  std::to_string(draw) + " of seed " + std::to_string(seed);
        EXPECT_EQ(joined.solids, 2) << label;
        EXPECT_EQ(joined.shells, 0) << label;
        EXPECT_NEAR(joined.volume, 26.0 + filling.volume, 1e-9) << label;
        EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
      }
}

namespace {

/// Seven unit boxes in a cross, the centre giving its six faces wound
/// outwards, each neighbour its other five wound as `inwards` says (bit k
/// for the neighbour below, above, in front, right, behind, left).
Polygons crossWound(unsigned inwards) {
  std::array<std::array<double, 3>, 6> const step{{{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}}};
  std::array<std::size_t, 6> const opposite{1, 0, 4, 5, 2, 3};
  Polygons polygons = box({0, 0, 0}, {1, 1, 1});
  for (std::size_t k = 0; k < 6; ++k) {
    Polygons const cell = box({step[k][0], step[k][1], step[k][2]}, {step[k][0] + 1, step[k][1] + 1, step[k][2] + 1});
    Polygons given;
    for (std::size_t f = 0; f < 6; ++f)
      if (f != opposite[k]) given.push_back(cell[f]);
    polygons = polygons + ((inwards >> k) & 1U ? testsupport::reversed(given) : given);
  }
  return polygons;
}

}  // namespace

TEST(JoinerParts, BoxesWoundEitherWayAreEachAPartWhereTheirFacesTellIt) {
  // A 3 x 3 x 3 grid whose shared faces are each given once, the boxes at
  // x = 0 wound inwards, or only a corner box, or the middle one: 27 parts,
  // nothing reported, in any order and however placed. Each box's winding
  // is read from its own faces: the middle box gave three faces that its
  // neighbours, wound as they are, would have given the other way round.
  std::uint64_t const seed = testsupport::testSeed(20261217);
  std::vector<testsupport::Placement> placements = testsupport::exportersPlacements();
  placements.insert(placements.begin(), testsupport::Placement{"as drawn", gp_Trsf(), 0.0});
  for (auto const& [name, inwards] :
       {std::pair<char const*, std::function<bool(int, int, int)>>{"the boxes at x = 0 inwards", [](int x, int, int) { return x == 0; }},
        {"a corner box inwards", [](int x, int y, int z) { return x + y + z == 0; }},
        {"the middle box and those at x = 0 inwards", [](int x, int y, int z) { return x == 0 || (x == 1 && y == 1 && z == 1); }}})
    for (std::size_t p = 0; p < placements.size(); ++p) {
      testsupport::Draws draws(seed, p);
      Polygons const polygons = shuffled(testsupport::placed(gridWoundBy(inwards), placements[p]), draws);
      auto const joined = testsupport::join(polygons, false);
      std::string const label = std::string(name) + ", " + placements[p].name;
      expectTheGridsTwentySevenParts(joined, label);
    }
}

TEST(JoinerParts, ABoxWhoseFacesItsNeighboursWoundTheOtherWayGiveAlikeIsSpaceAndSaidSo) {
  // A 3 x 3 x 3 grid whose shared faces are each given once, by the box
  // above, the boxes with an even sum of coordinates wound inwards and the
  // others outwards: the middle box, wound outwards, gave three faces, each
  // facing as the neighbour beyond it, wound inwards, gives it. Polygon for
  // polygon the mesh is also 26 boxes about an empty middle cell, and the
  // parts were wound different ways, so no way of giving it tells which it
  // is: the middle is taken for space and that is said, however the mesh is
  // placed and ordered.
  std::uint64_t const seed = testsupport::testSeed(20261217);
  std::vector<testsupport::Placement> placements = testsupport::exportersPlacements();
  placements.insert(placements.begin(), testsupport::Placement{"as drawn", gp_Trsf(), 0.0});
  std::vector<std::string> const unsure{std::string(zol::kx::geometrykernel::texts::partFacingUnsure)};
  Polygons const grid = gridWoundBy([](int x, int y, int z) { return (x + y + z) % 2 == 0; });
  for (std::size_t p = 0; p < placements.size(); ++p) {
    testsupport::Draws draws(seed, p);
    auto const joined = testsupport::join(shuffled(testsupport::placed(grid, placements[p]), draws), false);
    EXPECT_EQ(joined.solids, 26) << placements[p].name;
    EXPECT_EQ(joined.shells, 0) << placements[p].name;
    EXPECT_NEAR(joined.volume, 26.0, 1e-4) << placements[p].name;
    EXPECT_EQ(joined.reports, unsure) << placements[p].name;
  }
}

TEST(JoinerParts, TheCentreOfACrossThatGaveItsFacesIsAPartWhereTheyTellIt) {
  // The centre of a cross of seven boxes gives its six faces wound outwards,
  // each neighbour its other five, wound either way: a face of the centre
  // shared with a neighbour wound outwards faces as that neighbour would not
  // have given it, so the centre is a part, 7 solids, nothing reported, in
  // 63 of the 64 windings. With every neighbour wound inwards each face
  // faces as its neighbour would give it: polygon for polygon the mesh is
  // six boxes wound inwards about an empty cell, which it reads as, as it
  // reads that mesh wound outwards: 6 solids, nothing reported.
  for (unsigned inwards = 0; inwards < 64; ++inwards) {
    auto const joined = testsupport::join(crossWound(inwards), false);
    int const solids = inwards == 63 ? 6 : 7;
    std::string const label = "neighbours inwards " + std::to_string(inwards);
    EXPECT_EQ(joined.solids, solids) << label;
    EXPECT_EQ(joined.shells, 0) << label;
    EXPECT_NEAR(joined.volume, solids, 1e-9) << label;
    EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
  }
}

TEST(JoinerParts, WindingsBalancedByAreaAreATieThatNoPlacementDecides) {
  // 26 unit boxes about an empty middle cell, every second triangle turned,
  // so that each box gave as much area each way: the middle's faces cannot
  // tell whether it gave any of them, and it is space, said so, however the
  // mesh is turned, moved and rounded.
  Polygons boxes;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      for (int z = 0; z < 3; ++z) {
        if (x == 1 && y == 1 && z == 1) continue;
        for (auto const& t : testsupport::boxTriangles({1.0 * x, 1.0 * y, 1.0 * z}, {x + 1.0, y + 1.0, z + 1.0}))
          boxes.push_back(t);
      }
  for (std::size_t i = 1; i < boxes.size(); i += 2) std::reverse(boxes[i].front().begin(), boxes[i].front().end());
  std::vector<testsupport::Placement> placements = testsupport::exportersPlacements();
  placements.insert(placements.begin(), testsupport::Placement{"as drawn", gp_Trsf(), 0.0});
  std::vector<std::string> const unsure{std::string(zol::kx::geometrykernel::texts::partFacingUnsure)};
  for (auto const& placement : placements) {
    auto const joined = testsupport::join(testsupport::placed(boxes, placement), false);
    EXPECT_EQ(joined.solids, 26) << placement.name;
    EXPECT_EQ(joined.shells, 0) << placement.name;
    EXPECT_NEAR(joined.volume, 26.0, 1e-4) << placement.name;
    EXPECT_EQ(joined.reports, unsure) << placement.name;
  }
}

TEST(JoinerParts, ABoxStandingApartIsAPartWhateverOfItsFacesWasGivenAgain) {
  // Two unit boxes wound inwards side by side, and a unit box of triangles
  // wound outwards standing apart, a triangle of its top given again the
  // other way round: that piece given both ways does not make the lone box the
  // filling of a cavity, for no part holds it. 3 solids, the repeat
  // reported, however the mesh is placed and ordered.
  std::uint64_t const seed = testsupport::testSeed(20261217);
  std::vector<testsupport::Placement> placements = testsupport::exportersPlacements();
  placements.insert(placements.begin(), testsupport::Placement{"as drawn", gp_Trsf(), 0.0});
  Polygons const apart = testsupport::boxTriangles({5, 0, 0}, {6, 1, 1});
  Polygons const again{apart[2]};
  Polygons const mesh = testsupport::reversed(box({0, 0, 0}, {1, 1, 1}) + box({1, 0, 0}, {2, 1, 1})) + apart +
                        testsupport::reversed(again);
  std::vector<std::string> const repeat{std::string(zol::kx::geometrykernel::texts::repeatedPolygon)};
  for (std::size_t p = 0; p < placements.size(); ++p) {
    testsupport::Draws draws(seed, p);
    auto const joined = testsupport::join(shuffled(testsupport::placed(mesh, placements[p]), draws), false);
    EXPECT_EQ(joined.solids, 3) << placements[p].name;
    EXPECT_EQ(joined.shells, 0) << placements[p].name;
    EXPECT_NEAR(joined.volume, 3.0, 1e-4) << placements[p].name;
    EXPECT_EQ(joined.reports, repeat) << placements[p].name << ": " << ::testing::PrintToString(joined.reports);
  }
}

TEST(JoinerParts, APieceOfAFaceGivenAgainIsARepeatAndAFloorGivenByTheFaceBelowIsAFaceOfBoth) {
  // A piece of a box's face given again, either way round (a triangle of a
  // quad's corners, a quarter of it about a corner, a triangle inside it
  // touching none of its edges): the box alone a solid,
  // the piece a repeat, reported, as a whole face given again is. And a box
  // open below resting on a lower box's top, the face they share given by
  // the lower box alone, as a whole face: the top is cut along the walls
  // standing on it, the piece under the upper box a face of both. Its
  // corners on the top's edges (none shared), inside the top, or flush with
  // one end; wound outwards or inwards. However the mesh is placed and
  // ordered.
  std::uint64_t const seed = testsupport::testSeed(20261218);
  std::vector<testsupport::Placement> placements = testsupport::exportersPlacements();
  placements.insert(placements.begin(), testsupport::Placement{"as drawn", gp_Trsf(), 0.0});
  auto const top = testsupport::boxQuads({5, 0, 0}, {6, 1, 1})[1];
  auto const mid = [](_3d::Point a, _3d::Point b) { return a + 0.5 * (b - a); };
  Polygons const triangle{{{top[0], top[1], top[2]}}};
  Polygons const quarter{{{top[0], mid(top[0], top[1]), mid(top[0], top[2]), mid(top[0], top[3])}}};
  Polygons const inside{{{{5.2, 0.2, 1}, {5.7, 0.3, 1}, {5.4, 0.8, 1}}}};
  auto const openBelow = [](Polygons p) {
    p.erase(p.begin());  // the bottom, as testsupport::boxQuads orders the faces
    return p;
  };
  Polygons const lower = box({0, 0, 0}, {2, 1, 1});
  struct Row {
    std::string name;
    Polygons mesh;
    int solids;
    double volume;
    bool repeat;
  };
  std::vector<Row> const rows{
      {"a triangle of a box's top given again", box({5, 0, 0}, {6, 1, 1}) + triangle, 1, 1.0, true},
      {"a triangle of a box's top given again the other way round", box({5, 0, 0}, {6, 1, 1}) + testsupport::reversed(triangle),
       1, 1.0, true},
      {"the same beside two boxes wound inwards",
       testsupport::reversed(box({0, 0, 0}, {1, 1, 1}) + box({1, 0, 0}, {2, 1, 1})) + box({5, 0, 0}, {6, 1, 1}) +
           testsupport::reversed(triangle),
       3, 3.0, true},
      {"a quarter of a box's top given again", box({5, 0, 0}, {6, 1, 1}) + quarter, 1, 1.0, true},
      {"a quarter of a box's top given again the other way round", box({5, 0, 0}, {6, 1, 1}) + testsupport::reversed(quarter),
       1, 1.0, true},
      {"a triangle inside a box's top, on none of its edges, given again", box({5, 0, 0}, {6, 1, 1}) + inside, 1, 1.0, true},
      {"the same the other way round, on a box of triangles",
       testsupport::boxTriangles({5, 0, 0}, {6, 1, 1}) + testsupport::reversed(inside), 1, 1.0,
       true},
      {"a box open below on another's top, its corners on the top's edges", lower + openBelow(box({0.5, 0, 1}, {1.5, 1, 2})),
       2, 3.0, false},
      {"the same wound inwards", lower + testsupport::reversed(openBelow(box({0.5, 0, 1}, {1.5, 1, 2}))), 2, 3.0, false},
      {"a box open below inside another's top", lower + openBelow(box({0.5, 0.25, 1}, {1.5, 0.75, 2})), 2, 2.5, false},
      {"a box open below flush with one end of another's top", lower + openBelow(box({0, 0, 1}, {1, 1, 2})), 2, 3.0, false},
  };
  std::vector<std::string> const repeat{std::string(zol::kx::geometrykernel::texts::repeatedPolygon)};
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t p = 0; p < placements.size(); ++p) {
      Row const& row = rows[r];
      testsupport::Draws draws(seed, r * placements.size() + p);
      auto const joined = testsupport::join(shuffled(testsupport::placed(row.mesh, placements[p]), draws), false);
      std::string const label = row.name + ", " + placements[p].name;
      EXPECT_EQ(joined.solids, row.solids) << label;
      EXPECT_EQ(joined.shells, 0) << label;
      EXPECT_NEAR(joined.volume, row.volume, 1e-4) << label;
      EXPECT_EQ(joined.reports, row.repeat ? repeat : std::vector<std::string>{})
          << label << ": " << ::testing::PrintToString(joined.reports);
    }
}

TEST(JoinerParts, PartsSideBySideOnAPartWhoseFaceTheyShareIsGivenOnceAreEachASolid) {
  // Boxes standing side by side on a lower box, or hanging under an upper
  // one, their faces against it not given: the lower box's whole top is the
  // face each of them shares with it. The side two of them share is given by
  // each. Every box a valid solid of its own, the volumes adding up, no
  // report, as quads or as triangles along either diagonal, in any order of
  // the polygons and however the mesh is placed.
  std::uint64_t const seed = testsupport::testSeed(20261219);
  std::vector<testsupport::Placement> placements = testsupport::exportersPlacements();
  placements.insert(placements.begin(), testsupport::Placement{"as drawn", gp_Trsf(), 0.0});
  struct Box {
    _3d::Point low, high;
  };
  struct Row {
    std::string name;
    Box under;
    std::vector<Box> on;
  };
  std::vector<Row> const rows{
      {"two unit boxes on a 2 x 1 x 1 box", {{0, 0, 0}, {2, 1, 1}}, {{{0, 0, 1}, {1, 1, 2}}, {{1, 0, 1}, {2, 1, 2}}}},
      {"three unit boxes in a row on a 3 x 1 x 1 box",
       {{0, 0, 0}, {3, 1, 1}},
       {{{0, 0, 1}, {1, 1, 2}}, {{1, 0, 1}, {2, 1, 2}}, {{2, 0, 1}, {3, 1, 2}}}},
      {"four unit boxes on a 2 x 2 slab",
       {{0, 0, 0.5}, {2, 2, 1}},
       {{{0, 0, 1}, {1, 1, 2}}, {{1, 0, 1}, {2, 1, 2}}, {{0, 1, 1}, {1, 2, 2}}, {{1, 1, 1}, {2, 2, 2}}}},
      {"a 1 x 1 x 1 and a 1 x 1 x 2 box on a 2 x 1 x 1 box",
       {{0, 0, 0}, {2, 1, 1}},
       {{{0, 0, 1}, {1, 1, 2}}, {{1, 0, 1}, {2, 1, 3}}}},
      {"two boxes inside the top of a 3 x 2 x 1 box",
       {{0, 0, 0}, {3, 2, 1}},
       {{{0.5, 0.5, 1}, {1.5, 1.5, 2}}, {{1.5, 0.5, 1}, {2.5, 1.5, 1.7}}}},
  };
  std::vector<testsupport::Style> const styles{testsupport::Style::quads, testsupport::Style::triangles};
  auto const volume = [](Box const& b) { return (b.high.x - b.low.x) * (b.high.y - b.low.y) * (b.high.z - b.low.z); };
  std::size_t drawn = 0;
  for (Row const& row : rows)
    for (bool const hanging : {false, true})
      for (testsupport::Style const style : styles)
        for (bool const inwards : {false, true})
          for (std::size_t p = 0; p < placements.size(); ++p)
            for (int order = 0; order < 6; ++order) {
              testsupport::Draws draws(seed, drawn++);
              // Hanging: the mesh turned upside down about the x axis.
              auto const at = [&](_3d::Point q) { return hanging ? _3d::Point{q.x, -q.y, -q.z} : q; };
              auto const boxOf = [&](Box const& b, bool bottom) {
                Polygons out;
                auto const quads = testsupport::boxQuads(b.low, b.high);
                for (std::size_t f = bottom ? 0 : 1; f < quads.size(); ++f)
                  testsupport::addQuad(out, {at(quads[f][0]), at(quads[f][1]), at(quads[f][2]), at(quads[f][3])}, style,
                                       draws);
                return out;
              };
              Polygons mesh = boxOf(row.under, true);
              double total = volume(row.under);
              for (Box const& b : row.on) {
                mesh = mesh + boxOf(b, false);
                total += volume(b);
              }
              if (inwards) mesh = testsupport::reversed(mesh);
              auto const joined = testsupport::join(shuffled(testsupport::placed(mesh, placements[p]), draws));
              std::string const label = row.name + (hanging ? ", hanging" : "") +
                                        (style == testsupport::Style::quads ? ", quads" : ", triangles") +
                                        (inwards ? ", wound inwards, " : ", ") + placements[p].name + ", order " +
                                        std::to_string(order);
              EXPECT_EQ(joined.solids, static_cast<int>(row.on.size()) + 1) << label;
              EXPECT_EQ(joined.shells, 0) << label;
              EXPECT_TRUE(joined.valid) << label;
              EXPECT_NEAR(joined.volume, total, 1e-4) << label;
              EXPECT_EQ(joined.reports, std::vector<std::string>{}) << label << ": " << ::testing::PrintToString(joined.reports);
            }
}
