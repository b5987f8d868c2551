// Polygons joined into the polyhedra they describe: faces in one plane are
// one face, corners on a neighbour's edge and chains of near corners still
// close the shell, faces given twice count once, flat groups bound nothing,
// a group inside another is its void, and what cannot be a face is left out
// with a report.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <gp.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"

namespace {

namespace _3d = zol::math::_3d;
using namespace zol::kx;
using Loops = geometrykernel::PolygonLoops;
using Polygons = std::vector<Loops>;
using testsupport::join;
using testsupport::operator+;
using testsupport::placed;
using testsupport::polygonsOf;
using testsupport::reversed;

/// That the polygons joined into `solids` closed parts holding `volume`
/// (within `within`) and left nothing open; `label` names the case.
template <typename Label>
void expectClosedParts(testsupport::Joined const& joined, int solids, double volume, double within,
                       Label const& label) {
  EXPECT_EQ(joined.solids, solids) << label;
  EXPECT_EQ(joined.shells, 0) << label;
  EXPECT_NEAR(joined.volume, volume, within) << label;
}

/// The box from `low` to `high` as six quadrilaterals facing outwards.
Polygons box(_3d::Point l, _3d::Point h) {
  return {{{{l.x, l.y, l.z}, {l.x, h.y, l.z}, {h.x, h.y, l.z}, {h.x, l.y, l.z}}},
          {{{l.x, l.y, h.z}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}}},
          {{{l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, l.y, h.z}, {l.x, l.y, h.z}}},
          {{{h.x, l.y, l.z}, {h.x, h.y, l.z}, {h.x, h.y, h.z}, {h.x, l.y, h.z}}},
          {{{h.x, h.y, l.z}, {l.x, h.y, l.z}, {l.x, h.y, h.z}, {h.x, h.y, h.z}}},
          {{{l.x, h.y, l.z}, {l.x, l.y, l.z}, {l.x, l.y, h.z}, {l.x, h.y, h.z}}}};
}

/// Each quadrilateral split into two triangles along one diagonal.
Polygons triangulated(Polygons const& quads) {
  Polygons triangles;
  for (auto const& q : quads) {
    auto const& p = q.front();
    triangles.push_back({{p[0], p[1], p[2]}});
    triangles.push_back({{p[0], p[2], p[3]}});
  }
  return triangles;
}

/// Each quadrilateral split into two triangles along the diagonal from its
/// least corner (by x, then y, then z): neighbours split a face they share
/// alike.
Polygons triangulatedFromLeast(Polygons const& quads) {
  Polygons triangles;
  for (auto const& q : quads) {
    auto p = q.front();
    auto const least = std::min_element(p.begin(), p.end(), [](_3d::Point const& a, _3d::Point const& b) {
      return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    std::rotate(p.begin(), least, p.end());
    triangles.push_back({{p[0], p[1], p[2]}});
    triangles.push_back({{p[0], p[2], p[3]}});
  }
  return triangles;
}

/// The polygons at the given places turned the other way round.
Polygons reversedAt(Polygons polygons, std::vector<std::size_t> const& places) {
  for (std::size_t const i : places)
    for (auto& loop : polygons[i]) std::reverse(loop.begin(), loop.end());
  return polygons;
}

/// Every second polygon turned the other way round.
Polygons everySecondReversed(Polygons polygons) {
  for (std::size_t i = 1; i < polygons.size(); i += 2)
    for (auto& loop : polygons[i]) std::reverse(loop.begin(), loop.end());
  return polygons;
}

/// The first polygon whose outer loop has these corners, in any order.
Polygons polygonWithCorners(Polygons const& polygons, std::vector<_3d::Point> const& corners) {
  for (auto const& polygon : polygons)
    if (std::is_permutation(polygon.front().begin(), polygon.front().end(), corners.begin(), corners.end()))
      return Polygons{polygon};
  ADD_FAILURE() << "no such polygon";
  return {};
}

/// A prism of a regular n-gon of radius r about (cx, cz), from y0 to y1, its
/// caps fanned from the corner at index `fanFrom` (joining turns the faces
/// to face outwards, so their turn here does not matter).
Polygons fannedPrism(int n, double r, double cx, double cz, double y0, double y1, int fanFrom) {
  std::vector<std::array<double, 2>> ring;
  for (int i = 0; i < n; ++i) {
    double const a = 2.0 * std::numbers::pi * i / n;
    ring.push_back({cx + r * std::cos(a), cz + r * std::sin(a)});
  }
  auto at = [&](int i, double y) {
    auto const& p = ring[static_cast<std::size_t>(((i % n) + n) % n)];
    return _3d::Point{p[0], y, p[1]};
  };
  Polygons polygons;
  for (int i = 0; i < n; ++i)
    polygons.push_back({{at(i, y0), at(i + 1, y0), at(i + 1, y1), at(i, y1)}});
  for (int k = 1; k + 1 < n; ++k) {
    int const a = fanFrom, b = fanFrom + k, c = fanFrom + k + 1;
    polygons.push_back({{at(a, y0), at(c, y0), at(b, y0)}});
    polygons.push_back({{at(a, y1), at(b, y1), at(c, y1)}});
  }
  return polygons;
}

/// A round column of 1,000 sides and radius 1.4 about the y axis, 2 high,
/// its caps fanned from their centres.
Polygons fannedColumn() {
  int const sides = 1000;
  Polygons column;
  auto rim = [&](int i, double y) {
    double const a = 2.0 * std::numbers::pi * i / sides;
    return _3d::Point{1.4 * std::cos(a), y, 1.4 * std::sin(a)};
  };
  for (int i = 0; i < sides; ++i) {
    column.push_back({{rim(i, 0), rim(i, 2), rim(i + 1, 2), rim(i + 1, 0)}});
    column.push_back({{_3d::Point{0, 0, 0}, rim(i, 0), rim(i + 1, 0)}});
    column.push_back({{_3d::Point{0, 2, 0}, rim(i + 1, 2), rim(i, 2)}});
  }
  return column;
}

std::string const repeated(geometrykernel::texts::repeatedPolygon);
std::string const badHole(geometrykernel::texts::invalidPolygonHole);

}  // namespace

TEST(PolygonJoining, NeighboursInOnePlaneAreOneFace) {
  // A triangulated box is the box's six faces.
  auto const mesh = join(triangulated(box({0, 0, 0}, {4, 0.2, 3})));
  EXPECT_EQ(mesh.solids, 1);
  EXPECT_EQ(mesh.faces, 6);
  EXPECT_NEAR(mesh.volume, 2.4, 1e-9);
  EXPECT_TRUE(mesh.valid);

  // A 128-gon prism with fanned caps: the caps are one face each, whatever
  // the corner they were fanned from, and a frame of faces around a hole in
  // one plane keeps the hole.
  double const area = 0.5 * 128 * 0.25 * std::sin(2.0 * std::numbers::pi / 128);
  for (int fanFrom : {0, 37}) {
    auto const prism = join(fannedPrism(128, 0.5, 2, 1.5, -0.1, 0.15, fanFrom));
    EXPECT_EQ(prism.solids, 1) << fanFrom;
    EXPECT_EQ(prism.faces, 130) << fanFrom;
    EXPECT_NEAR(prism.volume, 0.25 * area, 1e-9) << fanFrom;
    EXPECT_TRUE(prism.valid) << fanFrom;
  }
  // The top of a 3 x 3 x 1 block with a 1 x 1 hole, given as eight
  // triangles around the hole, is one face with one hole.
  std::vector<_3d::Point> const o{{0, 0, 1}, {3, 0, 1}, {3, 3, 1}, {0, 3, 1}}, i{{1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}};
  Polygons ring;
  for (std::size_t k = 0; k < 4; ++k) {
    ring.push_back({{o[k], o[(k + 1) % 4], i[(k + 1) % 4]}});
    ring.push_back({{o[k], i[(k + 1) % 4], i[k]}});
  }
  auto const top = join(ring);
  EXPECT_EQ(top.faces, 1);
  int wires = 0;
  for (TopExp_Explorer e(top.shape, TopAbs_WIRE); e.More(); e.Next()) ++wires;
  EXPECT_EQ(wires, 2);
  EXPECT_TRUE(top.valid);
}

namespace {

/// A box with a corner on its neighbour's edge, near corners and repeats.
struct ClosingCase {
  std::string name;
  Polygons polygons;
  std::vector<std::string> reports;
  bool nearTheTolerance = false;  // its corners lie apart or off their plane by about the tolerance
};

std::vector<ClosingCase> closingCases() {
  Polygons const whole = box({0, 0, 0}, {4, 0.2, 3});
  // The front face (y = 0) with a fifth corner in the middle of its bottom edge.
  Polygons tJunction = whole;
  tJunction[2] = {{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}};
  // The corner (4, 0.2, 3) given three times, each 0.9e-6 from the next.
  Polygons chain = whole;
  _3d::Point const corner{4, 0.2, 3};
  int moved = 0;
  for (auto& polygon : chain)
    for (auto& p : polygon.front())
      if (p == corner) p.x += 0.9e-6 * (moved++ % 3);
  // A corner lifted off its face's plane by less than the tolerance.
  Polygons lifted = whole;
  for (auto& polygon : lifted)
    for (auto& p : polygon.front())
      if (p == corner) p.z += 0.6e-6;
  Polygons const triangles = triangulated(whole);
  return {{"a corner on the neighbour's edge", tJunction, {}},
          {"a chain of near corners", chain, {}, true},
          {"a corner lifted within the tolerance", lifted, {}, true},
          {"a triangle repeated", triangles + Polygons{triangles[3]}, {repeated}},
          {"a triangle added reversed", triangles + reversed({triangles[3]}), {repeated}},
          {"every triangle twice", triangles + triangles, {repeated}}};
}

}  // namespace

TEST(PolygonJoining, FacesCloseWhereCornersMeetEdgesAndRepeatsCountOnce) {
  for (auto const& c : closingCases()) {
    auto const joined = join(c.polygons);
    expectClosedParts(joined, 1, 2.4, 1e-5, c.name);
    EXPECT_TRUE(joined.valid) << c.name;
    EXPECT_EQ(joined.reports, c.reports) << c.name;
  }

  // Really open: a shell, no solid.
  Polygons open = box({0, 0, 0}, {4, 0.2, 3});
  open.pop_back();
  auto const shell = join(open);
  EXPECT_EQ(shell.solids, 0);
  EXPECT_EQ(shell.shells, 1);
}

TEST(PolygonJoining, OutlinesRunningStraightOnKeepOnlyTheirRealCorners) {
  // A wall 4 x 0.2 x 3 whose front face is 500 upright strips, their corners
  // T-junctions along the bottom and top edges: the box's six faces and
  // eight corners, also turned 0.7 rad about (1, 2, 3).
  auto stripedWall = [](int strips) {
    Polygons wall = box({0, 0, 0}, {4, 0.2, 3});
    wall.erase(wall.begin() + 2);
    for (int i = 0; i < strips; ++i) {
      double const x0 = 4.0 * i / strips, x1 = 4.0 * (i + 1) / strips;
      wall.push_back({{{x0, 0, 0}, {x1, 0, 0}, {x1, 0, 3}, {x0, 0, 3}}});
    }
    return wall;
  };
  auto turned = [](Polygons polygons) {
    return testsupport::turnedAbout(std::move(polygons), gp_Pnt(0, 0, 0), gp_Dir(1, 2, 3), 0.7);
  };
  for (bool turn : {false, true}) {
    auto const joined = join(turn ? turned(stripedWall(500)) : stripedWall(500));
    EXPECT_EQ(joined.solids, 1) << turn;
    EXPECT_EQ(joined.faces, 6) << turn;
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(joined.shape, TopAbs_VERTEX, vertices);
    EXPECT_EQ(vertices.Extent(), 8) << turn;
    EXPECT_NEAR(joined.volume, 2.4, 1e-9) << turn;
    EXPECT_TRUE(joined.valid) << turn;
  }

  // The wall with a window 1 x 2 through it, its front face 2,000 strips,
  // those across the window in two pieces: an outline of more than 4,096
  // corners with a hole, but of eight once the corners where it runs
  // straight on are dropped, so one face with its hole, as the back is.
  Polygons window = box({0, 0, 0}, {4, 0.2, 3});
  window.erase(window.begin() + 2);
  window[3].push_back({{1, 0.2, 0.5}, {2, 0.2, 0.5}, {2, 0.2, 2.5}, {1, 0.2, 2.5}});
  window.push_back({{{1, 0, 0.5}, {2, 0, 0.5}, {2, 0.2, 0.5}, {1, 0.2, 0.5}}});
  window.push_back({{{1, 0, 2.5}, {1, 0.2, 2.5}, {2, 0.2, 2.5}, {2, 0, 2.5}}});
  window.push_back({{{1, 0, 0.5}, {1, 0.2, 0.5}, {1, 0.2, 2.5}, {1, 0, 2.5}}});
  window.push_back({{{2, 0, 0.5}, {2, 0, 2.5}, {2, 0.2, 2.5}, {2, 0.2, 0.5}}});
  for (int i = 0; i < 2000; ++i) {
    double const x0 = 4.0 * i / 2000, x1 = 4.0 * (i + 1) / 2000;
    bool const across = x0 >= 1 && x1 <= 2;
    for (auto const [z0, z1] : across ? std::vector<std::pair<double, double>>{{0, 0.5}, {2.5, 3}}
                                      : std::vector<std::pair<double, double>>{{0, 3}})
      window.push_back({{{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}});
  }
  auto const windowed = join(window);
  EXPECT_EQ(windowed.solids, 1);
  EXPECT_EQ(windowed.faces, 10);
  EXPECT_NEAR(windowed.volume, 2.0, 1e-9);
  EXPECT_TRUE(windowed.valid);

  // A corner split into its neighbour's edge 1.5e-6 off that face's plane
  // (within twice the tolerance of the edge): the vertex reaches the plane.
  Polygons lifted = box({0, 0, 0}, {4, 0.2, 3});
  lifted[2] = {{{0, 0, 0}, {2, 0, 1.5e-6}, {4, 0, 0}, {4, 0, 3}, {0, 0, 3}}};
  auto const split = join(lifted);
  EXPECT_EQ(split.solids, 1);
  EXPECT_NEAR(split.volume, 2.4, 1e-5);
  EXPECT_TRUE(split.valid);

  // A round column of 7,000 sides, caps fanned from one corner: the slivers
  // near that corner are too thin to be faces, but fill their gap in the cap.
  // Neighbouring sides lie 1.1e-6 off each other's plane, which rounding to
  // the tolerance can do to sides in one plane: a few at a time are one
  // face, and the volume is the prism's within the tolerance times its area.
  auto const column = join(fannedPrism(7000, 1.4, 2, 1.5, 0, 0.4, 0), false);
  EXPECT_EQ(column.solids, 1);
  EXPECT_EQ(column.shells, 0);
  EXPECT_LE(column.faces, 7002);
  double const columnArea = 2.0 * std::numbers::pi * 1.4 * (0.4 + 1.4);
  EXPECT_NEAR(column.volume, 0.4 * 0.5 * 7000 * 1.96 * std::sin(2.0 * std::numbers::pi / 7000), 1e-6 * columnArea);
  EXPECT_TRUE(column.reports.empty()) << ::testing::PrintToString(column.reports);

  // A prism of 5,000 sides whose corners lie alternately 1 and 0.99 from its
  // axis, caps fanned from the centre: an outline of as many corners turning
  // both ways is more than the kernel's mesher can take, so the caps keep
  // their triangles.
  Polygons jagged;
  auto jaggedCorner = [](int i, double z) {
    double const a = 2.0 * std::numbers::pi * i / 5000, r = i % 2 ? 0.99 : 1.0;
    return _3d::Point{r * std::cos(a), r * std::sin(a), z};
  };
  for (int i = 0; i < 5000; ++i) {
    jagged.push_back({{jaggedCorner(i, 0), jaggedCorner(i + 1, 0), jaggedCorner(i + 1, 1), jaggedCorner(i, 1)}});
    jagged.push_back({{_3d::Point{0, 0, 0}, jaggedCorner(i + 1, 0), jaggedCorner(i, 0)}});
    jagged.push_back({{_3d::Point{0, 0, 1}, jaggedCorner(i, 1), jaggedCorner(i + 1, 1)}});
  }
  auto const jaggedPrism = join(jagged, false);
  EXPECT_EQ(jaggedPrism.solids, 1);
  EXPECT_EQ(jaggedPrism.faces, 15000);
  EXPECT_NEAR(jaggedPrism.volume, 0.5 * 5000 * 0.99 * std::sin(2.0 * std::numbers::pi / 5000), 1e-9);

  // A {7/3} star prism whose caps are fanned from the centre: a cap's outline
  // would cross itself, so its triangles stay.
  Polygons star;
  auto corner = [](int i, double z) {
    double const a = 2.0 * std::numbers::pi * 3 * i / 7;
    return _3d::Point{std::cos(a), std::sin(a), z};
  };
  for (int i = 0; i < 7; ++i) {
    star.push_back({{corner(i, 0), corner(i + 1, 0), corner(i + 1, 1), corner(i, 1)}});
    star.push_back({{_3d::Point{0, 0, 0}, corner(i + 1, 0), corner(i, 0)}});
    star.push_back({{_3d::Point{0, 0, 1}, corner(i, 1), corner(i + 1, 1)}});
  }
  EXPECT_EQ(join(star).faces, 21);
}

TEST(PolygonJoining, ClosedGroupsAreSolidsOnlyWhenTheyEncloseAVolumeAndAGroupInsideAnotherIsItsVoid) {
  // A triangle and its reverse: one face, a shell, no solid.
  Polygons const triangle{{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}};
  auto const flat = join(triangle + reversed(triangle));
  EXPECT_EQ(flat.solids, 0);
  EXPECT_EQ(flat.faces, 1);

  // A flat square given as two differently triangulated sides: closed, but
  // bounding nothing.
  Polygons const square{{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, {{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
                        {{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}}, {{{1, 0, 0}, {0, 1, 0}, {1, 1, 0}}}};
  EXPECT_EQ(join(square).solids, 0);
}

namespace {

struct PartCase {
  char const* name;
  Polygons polygons;
  int solids;
  double volume;
};

/// Closed parts sharing faces and edges, crossing and held.
std::vector<PartCase> partCases() {
  // An L-shaped prism 2 x 2 x 1 (volume 3), counter-clockwise seen from +z.
  std::vector<std::array<double, 2>> const l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  Polygons lPrism;
  std::vector<_3d::Point> bottom, top;
  for (std::size_t i = 0; i < l.size(); ++i) {
    auto const& a = l[i];
    auto const& b = l[(i + 1) % l.size()];
    bottom.push_back({l[l.size() - 1 - i][0], l[l.size() - 1 - i][1], 0});
    top.push_back({a[0], a[1], 1});
    lPrism.push_back({{{a[0], a[1], 0}, {b[0], b[1], 0}, {b[0], b[1], 1}, {a[0], a[1], 1}}});
  }
  lPrism.push_back({bottom});
  lPrism.push_back({top});
  // A cube 0.2 across straddling the L's inner face y = 1: inside the L's box,
  // crossing its surface.
  Polygons const straddling = box({1.4, 0.9, 0.4}, {1.6, 1.1, 0.6});
  Polygons const wall = box({0, 0, 0}, {4, 0.2, 3});
  Polygons const inside = box({1, 0.05, 0.5}, {2, 0.15, 2.5});  // 0.2
  return {{"two boxes sharing a face", box({0, 0, 0}, {1, 0.2, 3}) + box({1, 0, 0}, {2, 0.2, 3}), 2, 1.2},
          {"two boxes sharing an edge", box({0, 0, 0}, {1, 0.2, 3}) + box({1, 0.2, 0}, {2, 0.4, 3}), 2, 1.2},
          {"three boxes about one edge", box({0, 0, 0}, {1, 1, 1}) + box({1, 1, 0}, {2, 2, 1}) +
                                                  box({1, 0, 0}, {2, 1, 1}), 3, 3},
          {"a cube crossing the L", lPrism + straddling, 2, 3.008},
          {"a cube crossing the L, given inwards", lPrism + reversed(straddling), 2, 3.008},
          {"a box inside a wall, given outwards", wall + inside, 2, 2.6},
          {"a box inside a wall, given inwards", wall + reversed(inside), 1, 2.2}};
}

}  // namespace

TEST(PolygonJoining, ClosedPartsAreSolidsOfTheirOwnUnlessHeldFacingTheOtherWay) {
  for (auto const& c : partCases()) {
    auto const joined = join(c.polygons);
    expectClosedParts(joined, c.solids, c.volume, 1e-9, c.name);
    EXPECT_TRUE(joined.valid) << c.name;
    EXPECT_TRUE(joined.reports.empty()) << c.name << ": " << ::testing::PrintToString(joined.reports);
  }

  // The face shared with an open part given first: the closed part keeps it.
  Polygons openFirst = box({0, 0, 0}, {1, 0.2, 3});
  openFirst.erase(openFirst.begin());
  auto const beside = join(openFirst + box({1, 0, 0}, {2, 0.2, 3}));
  EXPECT_EQ(beside.solids, 1);
  EXPECT_EQ(beside.shells, 1);
  EXPECT_NEAR(beside.volume, 0.6, 1e-9);
  EXPECT_TRUE(beside.valid);

  // Thick slivers crossing one another, of several lengths so that some
  // boxes hold others: each is a solid of its own, none inside out.
  Polygons slivers;
  double total = 0.0;
  for (int i = 0; i < 12; ++i) {
    double const angle = 0.37 * i, length = 1.0 + 0.15 * i, width = 0.05 + 0.01 * (i % 4);
    double const c = std::cos(angle), s = std::sin(angle);
    auto turn = [&](Polygons polygons) {
      for (auto& polygon : polygons)
        for (auto& loop : polygon)
          for (auto& p : loop) p = {c * p.x - s * p.y, s * p.x + c * p.y, p.z + 0.01 * i};
      return polygons;
    };
    slivers = slivers + turn(box({-length / 2, -width / 2, -width}, {length / 2, width / 2, width}));
    total += length * width * 2 * width;
  }
  auto const crossing = join(slivers);
  EXPECT_EQ(crossing.solids, 12);
  EXPECT_NEAR(crossing.volume, total, 1e-9);
  EXPECT_TRUE(crossing.valid);
}

namespace {

struct Strewn {
  Polygons polygons;
  int boxes = 0;
};

/// Boxes strewn over a grid of cells 1 x 0.5 x 0.8, sharing faces, edges
/// and corners, each given facing outwards or inwards, with triangles
/// turned: each box is a solid of its own. Two boxes give the face they
/// share as the same two triangles or along the other diagonal; in every
/// third composition triangles are also given again either way round.
std::vector<Strewn> strewnBoxes() {
  std::mt19937 random(55);
  std::uniform_int_distribution<int> coin(0, 1), die(0, 5);
  std::vector<Strewn> compositions;
  for (int composition = 0; composition < 180; ++composition) {
    bool const alike = composition % 3 != 1, repeats = composition % 3 == 2;
    Polygons polygons;
    int boxes = 0;
    for (int x = 0; x < 3; ++x)
      for (int y = 0; y < 3; ++y)
        for (int z = 0; z < 2; ++z) {
          if (die(random) < 3) continue;
          Polygons const quads = box({x * 1.0, y * 0.5, z * 0.8}, {x + 1.0, y * 0.5 + 0.5, z * 0.8 + 0.8});
          Polygons cell = alike ? triangulatedFromLeast(quads) : triangulated(quads);
          if (coin(random)) cell = reversed(cell);
          for (auto& triangle : cell)
            if (die(random) == 0) std::reverse(triangle.front().begin(), triangle.front().end());
          for (std::size_t t = 0, n = cell.size(); t < n && repeats; ++t)
            if (die(random) == 0) cell.push_back(coin(random) ? cell[t] : reversed({cell[t]}).front());
          polygons = polygons + cell;
          ++boxes;
        }
    compositions.push_back({std::move(polygons), boxes});
  }
  return compositions;
}

}  // namespace

namespace {

struct WindingCase {
  char const* name;
  Polygons polygons;
  double volume;
};

/// Parts wound both ways, a cavity among them.
std::vector<WindingCase> windingCases() {
  // A wall 4 x 0.2 x 3 holding a box given facing inwards (a cavity, 0.2) and
  // one given facing outwards (a part of its own, 0.1). A part faces as most
  // of its area was given: with its top and back (12.8 of its 26.8) the
  // other way round the wall still faces outwards; turned as a whole, the
  // boxes' roles swap.
  Polygons const wall = box({0, 0, 0}, {4, 0.2, 3});
  Polygons const held = reversed(box({1, 0.05, 0.5}, {2, 0.15, 2.5})) + box({2.5, 0.05, 0.5}, {3, 0.15, 2.5});
  Polygons const first = box({0, 0, 0}, {1, 0.2, 3});
  Polygons const besideFace = box({1, 0, 0}, {2, 0.2, 3});
  Polygons const besideEdge = box({1, 0.2, 0}, {2, 0.4, 3});
  return {{"as given", wall + held, 2.3},
          {"the wall's top and back the other way round", reversedAt(wall, {1, 4}) + held, 2.3},
          {"the wall's right side and back the other way round", reversedAt(wall, {3, 4}) + held, 2.3},
          {"all the other way round", reversed(wall + held), 2.3},
          {"the wall alone the other way round", reversed(wall) + held, 2.5},
          {"boxes sharing a face, given inwards", reversed(first + besideFace), 1.2},
          {"boxes sharing an edge, given inwards", reversed(first + besideEdge), 1.2},
          {"boxes sharing a face, every second triangle turned",
                everySecondReversed(triangulated(first + besideFace)), 1.2},
          {"boxes sharing an edge, every second triangle turned",
                everySecondReversed(triangulated(first + besideEdge)), 1.2}};
}

}  // namespace

TEST(PolygonJoining, MeshesWoundBothWaysAreThePartsTheyDescribe) {
  for (auto const& c : windingCases()) {
    auto const joined = join(c.polygons);
    expectClosedParts(joined, 2, c.volume, 1e-9, c.name);
    EXPECT_TRUE(joined.valid) << c.name;
    EXPECT_TRUE(joined.reports.empty()) << c.name << ": " << ::testing::PrintToString(joined.reports);
  }

  // Boxes strewn over a grid of cells, sharing faces, edges and corners,
  // wound every way, with repeats: each box is a solid of its own.
  int composition = 0;
  for (auto const& [polygons, boxes] : strewnBoxes()) {
    SCOPED_TRACE(composition++);
    auto const joined = join(polygons);
    expectClosedParts(joined, boxes, boxes * 0.4, 1e-9, "");
    EXPECT_TRUE(joined.valid);
  }
}

TEST(PolygonJoining, CavitiesAreFoundAmongManyParts) {
  // A round column of 1,000 sides, 2 high, caps fanned from their centres,
  // holding 400 small boxes facing outwards (parts of their own) and, given
  // last, a box facing inwards: its cavity.
  Polygons const column = fannedColumn();
  double const whole = 2 * 0.5 * 1000 * 1.96 * std::sin(2.0 * std::numbers::pi / 1000);
  Polygons parts;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) {
      _3d::Point const low{-0.8 + 0.08 * i, 0.5 + 0.04 * ((i + j) % 5), -0.8 + 0.08 * j};
      parts = parts + box(low, {low.x + 0.02, low.y + 0.02, low.z + 0.02});
    }
  Polygons const cavity = reversed(box({0.85, 0.2, 0.1}, {0.95, 1.8, 0.2}));
  auto const held = join(column + parts + cavity, false);
  EXPECT_EQ(held.solids, 401);
  EXPECT_NEAR(held.volume, whole + 400 * 8e-6 - 0.016, 1e-9);

  // Nested cubes, sides 3 down to 0.3, facing outwards and inwards in turn:
  // each a cavity of the one around it, or a solid inside that cavity.
  Polygons nested;
  double expected = 0.0;
  for (int k = 0; k < 50; ++k) {
    double const half = 0.5 * (3.0 - 2.7 * k / 49.0);
    Polygons cube = triangulated(box({-half, -half, -half}, {half, half, half}));
    nested = nested + (k % 2 ? reversed(cube) : cube);
    expected += (k % 2 ? -1.0 : 1.0) * 8 * half * half * half;
  }
  auto const cubes = join(nested);
  EXPECT_EQ(cubes.solids, 25);
  EXPECT_NEAR(cubes.volume, expected, 1e-9);
  EXPECT_TRUE(cubes.valid);
}

TEST(PolygonJoining, CavitiesArePlacedHoweverDeepTheyNestOrCrowdedTheirParts) {
  // Nested cubes, sides 3 down to 0.3, facing outwards and inwards in turn,
  // given from the outside in or from the inside out: each a cavity of the
  // one around it, or a solid inside that cavity.
  int const count = 3000;
  std::vector<Polygons> cubes;
  double expected = 0.0;
  for (int k = 0; k < count; ++k) {
    double const half = 0.5 * (3.0 - 2.7 * k / (count - 1.0));
    Polygons const cube = triangulated(box({-half, -half, -half}, {half, half, half}));
    cubes.push_back(k % 2 ? reversed(cube) : cube);
    expected += (k % 2 ? -1.0 : 1.0) * 8 * half * half * half;
  }
  for (bool const innerFirst : {false, true}) {
    Polygons nested;
    for (int k = 0; k < count; ++k) {
      Polygons const& cube = cubes[static_cast<std::size_t>(innerFirst ? count - 1 - k : k)];
      nested.insert(nested.end(), cube.begin(), cube.end());
    }
    auto const joined = join(nested, false);
    EXPECT_EQ(joined.solids, count / 2) << (innerFirst ? "inner first" : "outer first");
    EXPECT_NEAR(joined.volume, expected, 1e-8) << (innerFirst ? "inner first" : "outer first");
  }

  // A round column of 1,000 sides, 2 high, caps fanned from their centres,
  // holding 400 small boxes close about its axis (parts of their own) and a
  // box about the axis facing inwards, given first or last: its cavity.
  Polygons const column = fannedColumn();
  double const whole = 2 * 0.5 * 1000 * 1.96 * std::sin(2.0 * std::numbers::pi / 1000);
  Polygons parts;
  for (int level = 0; level < 50; ++level)
    for (int around = 0; around < 8; ++around) {
      double const a = std::numbers::pi * around / 4.0;
      _3d::Point const low{0.06 * std::cos(a) - 0.01, 0.1 + 0.036 * level, 0.06 * std::sin(a) - 0.01};
      parts = parts + box(low, {low.x + 0.02, low.y + 0.02, low.z + 0.02});
    }
  Polygons const cavity = reversed(box({-0.025, 0.05, -0.025}, {0.025, 1.95, 0.025}));
  for (auto const& polygons : {column + parts + cavity, cavity + column + parts}) {
    auto const held = join(polygons, false);
    EXPECT_EQ(held.solids, 401);
    EXPECT_NEAR(held.volume, whole + 400 * 8e-6 - 0.05 * 0.05 * 1.9, 1e-9);
  }

  // Each part has its own share of the search's bound: a cube whose faces
  // have 20,000 corners each (its edges cut in 5,000), which every ray from
  // the 2,000 small boxes along its diagonal meets (the search pays for the
  // corners of a face it meets), leaves to a cavity in a wall beside it,
  // given last, what a cavity needs.
  Polygons cube;
  int const cuts = 5000;
  for (auto const& quad : box({0, 0, 0}, {4, 4, 4})) {
    std::vector<_3d::Point> loop;
    auto const& q = quad.front();
    for (std::size_t c = 0; c < 4; ++c) {
      _3d::Point const& a = q[c];
      _3d::Point const& b = q[(c + 1) % 4];
      for (int i = 0; i < cuts; ++i) {
        double const t = static_cast<double>(i) / cuts;
        loop.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)});
      }
    }
    cube.push_back({loop});
  }
  Polygons along;
  for (int i = 0; i < 2000; ++i) {
    double const t = 0.2 + 3.6 * i / 1999.0;
    Polygons const small = box({t, t, t}, {t + 0.001, t + 0.001, t + 0.001});
    along.insert(along.end(), small.begin(), small.end());
  }
  Polygons const wall = box({5, 0, 0}, {9, 0.2, 3}) + reversed(box({6, 0.05, 0.5}, {7, 0.15, 2.5}));
  auto const shared = join(cube + along + wall, false);
  EXPECT_EQ(shared.solids, 2002);
  EXPECT_NEAR(shared.volume, 64 + 2000 * 1e-9 + 2.4 - 0.2, 1e-6);
}

TEST(PolygonJoining, WhatCannotBeAFaceIsLeftOutWithAReport) {
  std::vector<_3d::Point> const square{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
  auto withHole = [&](std::vector<_3d::Point> hole) { return Polygons{{square, std::move(hole)}}; };
  struct Case {
    char const* name;
    Polygons polygons;
    int faces, wires;
    std::string report;
  };
  for (auto const& c : {
           Case{"a hole inside", withHole({{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}}), 1, 2, ""},
           Case{"a hole outside", withHole({{5, 5, 0}, {5, 6, 0}, {6, 6, 0}, {6, 5, 0}}), 1, 1, badHole},
           Case{"a hole equal to the face", withHole(square), 1, 1, badHole},
           Case{"a hole crossing the boundary", withHole({{2, 2, 0}, {2, 4, 0}, {4, 4, 0}, {4, 2, 0}}), 1, 1,
                badHole},
       }) {
    auto const joined = join(c.polygons);
    EXPECT_EQ(joined.faces, c.faces) << c.name;
    int wires = 0;
    if (!joined.shape.IsNull())
      for (TopExp_Explorer e(joined.shape, TopAbs_WIRE); e.More(); e.Next()) ++wires;
    EXPECT_EQ(wires, c.wires) << c.name;
    if (!joined.shape.IsNull()) EXPECT_TRUE(joined.valid) << c.name;
    EXPECT_EQ(joined.reports, c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report})
        << c.name;
  }
}

TEST(PolygonJoining, PolygonsThatTouchThemselvesAreCutWithinTheirOutline) {
  // A hole touching the outline at a corner of its own, an outline through
  // one corner twice (two rooms meeting at a corner), a keyhole (the
  // outline, a bridge to a hole, the hole, the bridge back: one loop), two
  // holes touching at a corner, and loops whose corner lies on a run
  // without a corner there (of any size, on their plane or off it): each
  // the faces its outline bounds, nothing reported, the area that of the
  // material between its loops.
  std::vector<_3d::Point> const square{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
  struct Case {
    char const* name;
    Polygons polygons;
    double area;
  };
  std::vector<_3d::Point> keyhole{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {0, 0, 0}, {1, 1, 0},
                                  {1, 2, 0}, {2, 2, 0}, {2, 1, 0}, {1, 1, 0}};
  // A U whose bar has no width: its legs' inner corners lie on its lower
  // side, cut into `pieces` whose corners miss them (so no corner is met
  // twice), the leg's outer top corner lifted by `lift` off the plane.
  auto const bar = [](int pieces, double lift) {
    std::vector<_3d::Point> loop;
    for (int i = 0; i < pieces; ++i) loop.push_back({3.0 * i / pieces, 0, 0});
    for (_3d::Point const p : std::vector<_3d::Point>{{3, 0, 0}, {3, 2, lift}, {2, 2, 0}, {2, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}})
      loop.push_back(p);
    return Polygons{{loop}};
  };
  for (auto const& c : {
           Case{"a hole touching the outline", Polygons{{square, {{0, 1, 0}, {1, 2, 0}, {1, 1, 0}}}}, 9.0 - 0.5},
           Case{"a hole touching the outline at its corner", Polygons{{square, {{0, 0, 0}, {1, 2, 0}, {2, 1, 0}}}},
                9.0 - 1.5},
           Case{"a loop through one corner twice",
                Polygons{{{{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}}}, 2.0},
           Case{"two rooms meeting at a corner",
                Polygons{{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {1, 1, 0}, {0, 1, 0}}}}, 2.0},
           Case{"a keyhole", Polygons{{keyhole}}, 8.0},
           Case{"two holes touching at a corner",
                Polygons{{square, {{0.5, 0.5, 0}, {1.5, 1.5, 0}, {1.5, 0.5, 0}}, {{1.5, 1.5, 0}, {2.5, 2.5, 0}, {2.5, 1.5, 0}}}},
                9.0 - 1.0},
           Case{"a corner on the outline's own run", Polygons{{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 0, 0}, {0, 1, 0}}}}, 1.0},
           Case{"a hole's corner on another hole's edge",
                Polygons{{square, {{0.5, 0.5, 0}, {1.5, 1.5, 0}, {1.5, 0.5, 0}}, {{1.5, 1, 0}, {2.5, 2, 0}, {2.5, 1, 0}}}},
                9.0 - 1.0},
           Case{"a U whose bar has no width", bar(1, 0.0), 4.0},
           Case{"a U whose bar has no width off its plane", bar(1, 1e-5), 4.0},
           Case{"a U of 1,007 corners whose bar has no width", bar(1000, 0.0), 4.0},
           Case{"a U of 1,007 corners whose bar has no width off its plane", bar(1000, 1e-5), 4.0},
       }) {
    for (bool const turned : {false, true}) {
      auto const joined = join(turned ? reversed(c.polygons) : c.polygons);
      std::string const label = std::string(c.name) + (turned ? ", turned" : "");
      GProp_GProps props;
      BRepGProp::SurfaceProperties(joined.shape, props);
      EXPECT_NEAR(props.Mass(), c.area, 1e-9) << label;
      EXPECT_TRUE(joined.valid) << label;
      EXPECT_TRUE(joined.reports.empty()) << label << ": " << ::testing::PrintToString(joined.reports);
    }
  }
}

namespace {

struct RepeatCase {
  char const* name;
  Polygons once, again;
  int solids;
};

/// Boxes in cells with polygons given again.
std::vector<RepeatCase> repeatCases() {
  // Boxes 1 x 0.5 x 0.8 in cells of one mesh facing outwards, their shared
  // faces triangulated alike; one or more triangles given again.
  auto const cells = [](std::vector<std::array<int, 3>> const& at) {
    Polygons polygons;
    for (auto const& [x, y, z] : at)
      polygons = polygons + triangulatedFromLeast(box({x * 1.0, y * 0.5, z * 0.8}, {x + 1.0, y * 0.5 + 0.5, z * 0.8 + 0.8}));
    return polygons;
  };
  Polygons const stacked = cells({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 1, 1}});
  Polygons const inL = cells({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  Polygons const shared = polygonWithCorners(inL, {{1, 0, 0}, {1, 0.5, 0}, {1, 0.5, 0.8}});  // between the first two
  Polygons const one = triangulated(box({0, 0, 0}, {1, 0.5, 0.8}));
  Polygons const beside = triangulated(box({1, 0, 0}, {2, 0.5, 0.8}));
  return {{"stacked boxes, a triangle given twice the same way", stacked,
                stacked + polygonWithCorners(stacked, {{0, 0.5, 0.8}, {1, 0.5, 1.6}, {1, 0.5, 0.8}}), 4},
          {"boxes in an L, a shared triangle given again the other way round", inL, inL + reversed(shared), 3},
          {"boxes in an L, a shared triangle given again the same way", inL, inL + shared, 3},
          {"a box given twice, once the other way round, beside a box sharing its face", one + beside,
                one + reversed(one) + beside, 2},
          {"a box given twice beside a box sharing its face", one + beside, one + beside + one, 2}};
}

}  // namespace

TEST(PolygonJoining, APolygonGivenAgainAddsNothing) {
  for (auto const& c : repeatCases()) {
    auto const once = join(c.once), again = join(c.again);
    EXPECT_EQ(once.solids, c.solids) << c.name;
    EXPECT_EQ(again.solids, c.solids) << c.name;
    EXPECT_EQ(again.shells, 0) << c.name;
    EXPECT_EQ(again.faces, once.faces) << c.name;
    EXPECT_NEAR(again.volume, c.solids * 0.4, 1e-9) << c.name;
    EXPECT_TRUE(again.valid) << c.name;
    EXPECT_EQ(again.reports, std::vector<std::string>{repeated}) << c.name;
  }
}

namespace {

/// The door of touching parts in four windings.
std::vector<std::pair<std::string, Polygons>> doorCases() {
  auto const door = testsupport::door();
  Polygons const frame = polygonsOf(door.frame), leaf = polygonsOf(door.leaf);
  return {{"as exported", frame + leaf},
          {"every face turned", reversed(frame + leaf)},
          {"the frame's faces turned", reversed(frame) + leaf},
          {"the leaf's faces turned", frame + reversed(leaf)}};
}

}  // namespace

TEST(PolygonJoining, TouchingPartsAreThePartsTheyDescribeInAnyWinding) {
  for (auto const& [name, polygons] : doorCases()) {
    auto const joined = join(polygons);
    expectClosedParts(joined, 2, testsupport::door().volume, 1e-9, name);
    EXPECT_TRUE(joined.valid) << name;
    EXPECT_TRUE(joined.reports.empty()) << name << ": " << ::testing::PrintToString(joined.reports);
  }
}

namespace {

struct ParapetCase {
  char const* name;
  Polygons polygons;
  int solids = 1, shells = 1;
  double volume = 1.0;
};

/// A cube with open faces along its edges.
std::vector<ParapetCase> parapetCases() {
  // A unit cube with a parapet: an open tube of four faces 0.3 high standing
  // on its top edges. The cube is a solid, the parapet a shell, in every
  // winding.
  Polygons const cube = box({0, 0, 0}, {1, 1, 1});
  Polygons parapet = box({0, 0, 1}, {1, 1, 1.3});
  parapet.erase(parapet.begin(), parapet.begin() + 2);  // no bottom, no top
  // An open box (its sides and top, no bottom) standing on the cube's top:
  // with the cube's top it encloses a second box, which shares that face
  // with the cube, as two boxes each giving the face would.
  Polygons openBox = box({0, 0, 1}, {1, 1, 1.5});
  openBox.erase(openBox.begin());
  return {{"both outwards", cube + parapet},
          {"both inwards", reversed(cube + parapet)},
          {"the cube inwards, the parapet outwards", reversed(cube) + parapet},
          {"the cube's top turned", reversedAt(cube, {1}) + parapet},
          {"every second triangle turned", everySecondReversed(triangulated(cube + parapet))},
          {"an open box on the cube, outwards", cube + openBox, 2, 0, 1.5},
          {"an open box on the cube, inwards", reversed(cube + openBox), 2, 0, 1.5},
          {"an open box on the cube, every second triangle turned", everySecondReversed(triangulated(cube + openBox)),
           2, 0, 1.5}};
}

}  // namespace

TEST(PolygonJoining, OpenFacesAlongAClosedPartLeaveItWhole) {
  for (auto const& c : parapetCases()) {
    auto const joined = join(c.polygons);
    EXPECT_EQ(joined.solids, c.solids) << c.name;
    EXPECT_EQ(joined.shells, c.shells) << c.name;
    EXPECT_NEAR(joined.volume, c.volume, 1e-9) << c.name;
    EXPECT_TRUE(joined.valid) << c.name;
    EXPECT_TRUE(joined.reports.empty()) << c.name << ": " << ::testing::PrintToString(joined.reports);
  }
}

namespace {

/// A cube 0.3 across with three of its faces turned (exactly half its area)
/// holding a box 0.1 across given facing inwards, whichever face is given
/// first and from whichever corner.
std::vector<std::pair<std::string, Polygons>> halfTurnedCases() {
  Polygons const cube = reversedAt(box({0, 0, 0}, {0.3, 0.3, 0.3}), {0, 2, 4});
  Polygons const cavity = reversed(box({0.1, 0.1, 0.1}, {0.2, 0.2, 0.2}));
  std::vector<std::pair<std::string, Polygons>> cases;
  for (std::size_t first = 0; first < cube.size(); ++first)
    for (std::size_t corner = 0; corner < 4; ++corner) {
      Polygons turnedAbout = cube;
      std::rotate(turnedAbout.begin(), turnedAbout.begin() + static_cast<std::ptrdiff_t>(first), turnedAbout.end());
      for (auto& polygon : turnedAbout)
        std::rotate(polygon.front().begin(), polygon.front().begin() + static_cast<std::ptrdiff_t>(corner),
                    polygon.front().end());
      cases.emplace_back("face " + std::to_string(first) + " first, from corner " + std::to_string(corner),
                         turnedAbout + cavity);
    }
  return cases;
}

}  // namespace

TEST(PolygonJoining, APartWithHalfItsAreaTurnedFacesOutwardsInAnyOrder) {
  // The cube counts as given facing outwards, so the box is its cavity.
  for (auto const& [name, polygons] : halfTurnedCases()) {
    auto const joined = join(polygons);
    EXPECT_EQ(joined.solids, 1) << name;
    EXPECT_NEAR(joined.volume, 0.027 - 0.001, 1e-12) << name;
  }
  // Most of its area decides, whichever faces come first: a wall whose first
  // faces (its bottom and left side, 1.4 of 26.8) are turned still holds the
  // box given inwards as its cavity.
  Polygons const wall = reversedAt(box({0, 0, 0}, {4, 0.2, 3}), {0, 5});
  auto const held = join(wall + reversed(box({1, 0.05, 0.5}, {2, 0.15, 2.5})));
  EXPECT_EQ(held.solids, 1);
  EXPECT_NEAR(held.volume, 2.4 - 0.2, 1e-9);
}

namespace {

/// Unit cubes facing outwards in the cells of a 3 x 3 x 3 grid, the middle
/// one left out or not, their faces triangulated alike.
Polygons cubeGrid(bool middle) {
  Polygons cubes;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      for (int z = 0; z < 3; ++z)
        if (middle || x != 1 || y != 1 || z != 1)
          cubes = cubes + triangulatedFromLeast(box({x * 1.0, y * 1.0, z * 1.0}, {x + 1.0, y + 1.0, z + 1.0}));
  return cubes;
}

struct GridCase {
  std::string name;
  Polygons polygons;
  int solids;
  std::vector<std::string> reports;
};

/// The grid with and without its middle cube, and without it but with a
/// triangle of a face about the middle given again, either way round: the
/// repeat fills nothing.
std::vector<GridCase> gridCases() {
  Polygons const without = cubeGrid(false);
  std::vector<GridCase> cases{{"26 cubes about the empty middle", without, 26, {}},
                              {"27 cubes", cubeGrid(true), 27, {}}};
  for (auto const& [side, corners] :
       {std::pair{"top", std::vector<_3d::Point>{{1, 1, 2}, {2, 1, 2}, {2, 2, 2}}},
        std::pair{"side", std::vector<_3d::Point>{{2, 1, 1}, {2, 2, 1}, {2, 2, 2}}},
        std::pair{"bottom", std::vector<_3d::Point>{{1, 1, 1}, {1, 2, 1}, {2, 2, 1}}}}) {
    Polygons const again = polygonWithCorners(without, corners);
    cases.push_back({std::string("a triangle on the middle's ") + side + " given again", without + again, 26, {repeated}});
    cases.push_back({std::string("a triangle on the middle's ") + side + " given again the other way round",
                     without + reversed(again), 26, {repeated}});
  }
  // An empty cell with a cube on each side, and the cube above it with
  // cubes on its other five sides: it gave its faces, the empty cell gave
  // none, and both are enclosed by other cubes.
  Polygons cubes;
  auto const cube = [&](int x, int y, int z) {
    cubes = cubes + triangulatedFromLeast(box({x * 1.0, y * 1.0, z * 1.0}, {x + 1.0, y + 1.0, z + 1.0}));
  };
  for (auto const& [x, y, z] : {std::array{0, 1, 1}, {2, 1, 1}, {1, 0, 1}, {1, 2, 1}, {1, 1, 0}, {1, 1, 2}}) cube(x, y, z);
  for (auto const& [x, y, z] : {std::array{0, 1, 2}, {2, 1, 2}, {1, 0, 2}, {1, 2, 2}, {1, 1, 3}}) cube(x, y, z);
  cases.push_back({"an empty cell under a cube enclosed by cubes", cubes, 11, {}});
  cases.push_back({"an empty cell under a cube enclosed by cubes, every face turned", reversed(cubes), 11, {}});
  return cases;
}

}  // namespace

TEST(PolygonJoining, SpaceThatPartsEncloseBetweenThemIsNoPart) {
  // The 26 cubes enclose the middle, giving each of its faces once, as a
  // face of their own. With the middle cube given too, each of those faces
  // is given by both cubes that share it, and the middle is a cube of its
  // own; a face given again alone fills nothing.
  for (auto const& c : gridCases()) {
    auto const joined = join(c.polygons);
    expectClosedParts(joined, c.solids, c.solids, 1e-9, c.name);
    EXPECT_EQ(joined.reports, c.reports) << c.name;
  }
}

namespace {

/// Each quadrilateral split along the diagonal that `triangulated` does not take.
Polygons triangulatedAcross(Polygons quads) {
  for (auto& quad : quads) std::rotate(quad.front().begin(), quad.front().begin() + 1, quad.front().end());
  return triangulated(quads);
}

/// Cavities: a box holding a void that holds a solid; a 3 x 3 x 3 cube with
/// a unit cavity in its middle (its faces given facing into it) filled by a
/// cube of its own sharing its faces, in both orders, both windings, the
/// filling triangulated as the cavity or along the other diagonals, or as
/// quadrilaterals.
std::vector<std::pair<std::string, Polygons>> cavityCases() {
  std::vector<std::pair<std::string, Polygons>> cases{
      {"a box holding a void holding a box",
       box({0, 0, 0}, {6, 6, 6}) + reversed(box({2, 2, 2}, {4, 4, 4})) + box({2.5, 2.5, 2.5}, {3.5, 3.5, 3.5})}};
  Polygons const holder = triangulated(box({0, 0, 0}, {3, 3, 3}) + reversed(box({1, 1, 1}, {2, 2, 2})));
  Polygons const filling = box({1, 1, 1}, {2, 2, 2});
  // The cavity's faces are turned before they are split, so `triangulated`
  // splits the filling's faces along the other diagonals.
  for (auto const& [split, fill] : {std::pair{"along the other diagonals", triangulated(filling)},
                                    std::pair{"triangulated alike", triangulatedAcross(filling)},
                                    std::pair{"as quadrilaterals", filling}})
    for (bool const fillingFirst : {false, true})
      for (bool const turned : {false, true}) {
        Polygons const both = fillingFirst ? fill + holder : holder + fill;
        cases.emplace_back(std::string("a filled cavity, the filling ") + split + (fillingFirst ? ", first" : ", last") +
                               (turned ? ", every face turned" : ""),
                           turned ? reversed(both) : both);
      }
  return cases;
}

struct NestedCase {
  std::string name;
  Polygons polygons;
  int solids;
  double volume;
  bool repeat;
};

/// Cavities given again, filled to more than one level and by more than one
/// part, the filling meshed its own way: the cubes 5, 3 and 1 across about
/// one centre, and the 3 x 3 x 3 cube with its unit cavity of the table above.
std::vector<NestedCase> nestedCases() {
  Polygons const holder = triangulated(box({0, 0, 0}, {3, 3, 3}) + reversed(box({1, 1, 1}, {2, 2, 2})));
  Polygons const cavity = triangulated(reversed(box({1, 1, 1}, {2, 2, 2})));
  Polygons const twoCavities =
      triangulated(box({0, 0, 0}, {5, 3, 3}) + reversed(box({1, 1, 1}, {2, 2, 2})) + reversed(box({3, 1, 1}, {4, 2, 2})));
  auto const cube = [](double half) { return box({-half, -half, -half}, {half, half, half}); };
  Polygons const outer = triangulated(cube(2.5) + reversed(cube(1.5)));
  Polygons const middle = triangulatedAcross(cube(1.5) + reversed(cube(0.5)));
  // The cavity's faces as a grid of 2 x 2 quadrilaterals each.
  Polygons finer;
  for (auto const& quad : reversed(box({1, 1, 1}, {2, 2, 2}))) {
    auto const& q = quad.front();
    auto const at = [&](double u, double v) {
      return _3d::Point{q[0].x + u * (q[1].x - q[0].x) + v * (q[3].x - q[0].x),
                        q[0].y + u * (q[1].y - q[0].y) + v * (q[3].y - q[0].y),
                        q[0].z + u * (q[1].z - q[0].z) + v * (q[3].z - q[0].z)};
    };
    for (double u : {0.0, 0.5})
      for (double v : {0.0, 0.5}) finer.push_back({{at(u, v), at(u + 0.5, v), at(u + 0.5, v + 0.5), at(u, v + 0.5)}});
  }
  // A unit cube cut along the plane through two opposite upright edges.
  Polygons const wedges{{{{1, 1, 1}, {2, 2, 1}, {2, 1, 1}}}, {{{1, 1, 2}, {2, 1, 2}, {2, 2, 2}}},
                        {{{1, 1, 1}, {2, 1, 1}, {2, 1, 2}, {1, 1, 2}}}, {{{2, 1, 1}, {2, 2, 1}, {2, 2, 2}, {2, 1, 2}}},
                        {{{2, 2, 1}, {1, 1, 1}, {1, 1, 2}, {2, 2, 2}}},
                        {{{1, 1, 1}, {1, 2, 1}, {2, 2, 1}}}, {{{1, 1, 2}, {2, 2, 2}, {1, 2, 2}}},
                        {{{1, 2, 1}, {1, 1, 1}, {1, 1, 2}, {1, 2, 2}}}, {{{2, 2, 1}, {1, 2, 1}, {1, 2, 2}, {2, 2, 2}}},
                        {{{1, 1, 1}, {2, 2, 1}, {2, 2, 2}, {1, 1, 2}}}};
  std::vector<NestedCase> cases{
      {"a cavity given twice the same way round", holder + cavity, 1, 26.0, true},
      {"one of two cavities given again", twoCavities + triangulated(reversed(box({3, 1, 1}, {4, 2, 2}))), 1, 43.0, true},
      {"a filled cavity whose filling has an empty cavity", outer + middle, 2, 98.0 + 26.0, false},
      {"a filled cavity whose filling has a filled cavity", outer + middle + triangulated(cube(0.5)), 3, 98.0 + 26.0 + 1.0,
       false},
      {"a cavity filled by two halves sharing a face",
       holder + triangulated(box({1, 1, 1}, {2, 2, 1.5}) + box({1, 1, 1.5}, {2, 2, 2})), 3, 27.0, false},
      {"a cavity filled by two wedges", holder + wedges, 3, 27.0, false},
      {"a cavity filled by a cube meshed finer", holder + reversed(finer), 2, 27.0, false},
      {"a cavity meshed finer filled by a cube", triangulated(box({0, 0, 0}, {3, 3, 3})) + finer + triangulated(box({1, 1, 1}, {2, 2, 2})),
       2, 27.0, false}};
  std::size_t const given = cases.size();
  for (std::size_t i = 0; i < given; ++i) {
    NestedCase turned = cases[i];
    turned.name += ", every face turned";
    turned.polygons = reversed(turned.polygons);
    cases.push_back(std::move(turned));
    NestedCase backwards = cases[i];
    backwards.name += ", in the other order";
    std::reverse(backwards.polygons.begin(), backwards.polygons.end());
    cases.push_back(std::move(backwards));
  }
  return cases;
}

}  // namespace

TEST(PolygonJoining, ACavityIsAVoidOfItsHolderWhateverFillsIt) {
  // The box, less its void, and the box in the void: 216 - 8 + 1; the
  // cube less its cavity and the filling: 26 + 1, the cavity a void of the
  // cube, whatever the order, the winding or the filling's faces.
  for (auto const& [name, polygons] : cavityCases()) {
    auto const joined = join(polygons);
    bool const filled = name.starts_with("a filled");
    expectClosedParts(joined, 2, filled ? 27.0 : 216.0 - 8 + 1, 1e-9, name);
    EXPECT_TRUE(joined.valid) << name;
    // The holder keeps its void: a solid of two shells.
    int withVoid = 0;
    for (TopExp_Explorer e(joined.shape, TopAbs_SOLID); e.More(); e.Next()) {
      int shells = 0;
      for (TopoDS_Iterator each(e.Current()); each.More(); each.Next()) ++shells;
      withVoid += shells == 2 ? 1 : 0;
    }
    EXPECT_EQ(withVoid, 1) << name;
  }
}

TEST(PolygonJoining, CavitiesNestAndFillToAnyDepthAndACopyFillsNothing) {
  // A cavity given again the same way round is a repeat: both copies face
  // away from the material about it. Each filling, of one part or several,
  // meshed as its cavity or its own way, is a solid of its own, and a
  // cavity in a filling a void of that filling.
  for (auto const& c : nestedCases()) {
    auto const joined = join(c.polygons);
    expectClosedParts(joined, c.solids, c.volume, 1e-9, c.name);
    EXPECT_EQ(std::count(joined.reports.begin(), joined.reports.end(), repeated) > 0, c.repeat) << c.name;
  }
}

TEST(PolygonJoining, EveryMeshOfTheTablesIsTheSamePartsTurnedMovedAndRounded) {
  // Every mesh of the tables above (but those whose corners lie apart or off
  // their plane by about the tolerance, which rounding to it decides
  // afresh), placed as exporters place meshes: the same solids and open
  // shells, and volumes that differ by no more than the tolerance times the
  // area of their faces (the most that moving each corner by it can change).
  std::vector<std::pair<std::string, Polygons>> meshes;
  auto const take = [&](auto const& cases) {
    for (auto const& c : cases) meshes.emplace_back(c.name, c.polygons);
  };
  for (auto const& c : closingCases())
    if (!c.nearTheTolerance) meshes.emplace_back(c.name, c.polygons);
  take(partCases());
  take(windingCases());
  take(parapetCases());
  take(gridCases());
  for (auto const& c : repeatCases()) meshes.emplace_back(c.name, c.again);
  for (auto const& group : {doorCases(), halfTurnedCases(), cavityCases()}) meshes.insert(meshes.end(), group.begin(), group.end());
  int composition = 0;
  for (auto const& strewn : strewnBoxes()) meshes.emplace_back("strewn boxes " + std::to_string(composition++), strewn.polygons);

  double const tolerance = 1e-6;
  for (auto const& [name, polygons] : meshes) {
    auto const given = join(polygons, false);
    GProp_GProps surface;
    BRepGProp::SurfaceProperties(given.shape, surface);
    for (auto const& placement : testsupport::exportersPlacements()) {
      auto const moved = join(placed(polygons, placement), false);
      EXPECT_EQ(moved.solids, given.solids) << name << "; " << placement.name;
      EXPECT_EQ(moved.shells, given.shells) << name << "; " << placement.name;
      EXPECT_NEAR(moved.volume, given.volume, tolerance * surface.Mass()) << name << "; " << placement.name;
    }
  }
}

TEST(PolygonJoining, APolygonOffItsPlaneIsCutWithinItsOutline) {
  // A U of eight corners, one lifted 1e-5 off the plane of the others: its
  // triangles cover the U, not its opening (a fan from a corner would).
  std::vector<std::array<double, 2>> const u{{0, 0},     {0.05, 0},  {0.05, 1.96},  {0.835, 1.96},
                                             {0.835, 0}, {0.885, 0}, {0.885, 2.01}, {0, 2.01}};
  for (std::size_t lifted = 0; lifted < u.size(); ++lifted) {
    Loops polygon(1);
    for (std::size_t i = 0; i < u.size(); ++i) polygon[0].push_back({u[i][0], i == lifted ? 1e-5 : 0.0, u[i][1]});
    auto const joined = join({polygon});
    GProp_GProps surface;
    BRepGProp::SurfaceProperties(joined.shape, surface);
    EXPECT_NEAR(surface.Mass(), 0.885 * 2.01 - 0.785 * 1.96, 1e-6) << lifted;
  }
}

TEST(PolygonJoining, FacesAtOneAngleKeepTheirOrderWhicheverWayTheyFace) {
  // Two boxes sharing a face, every second triangle turned, laid so that
  // the shared face's normal lies square across a direction and swept about
  // it, then rounded to the tolerance: the order of the faces lying one over
  // another must not come from a fixed direction (the normal's side of one
  // flips from edge to edge there), and the two boxes stay two solids. The
  // directions: one an order was once taken along, and drawn ones.
  Polygons const pair = everySecondReversed(triangulated(box({0, 0, 0}, {1, 0.2, 3}) + box({1, 0, 0}, {2, 0.2, 3})));
  std::mt19937_64 draw(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::vector<gp_Dir> across{gp_Dir(0.3717, 0.5571, 0.7426)};
  for (int i = 0; i < 3; ++i) across.emplace_back(unit(draw), unit(draw), unit(draw) + 1.5);
  for (gp_Dir const& d : across) {
    // A turn taking the shared face's normal (along x) square across d.
    gp_Dir const square = d.Crossed(gp_Dir(0.1, 1, 0.2));
    gp_Trsf lay;
    if (!square.IsParallel(gp::DX(), 1e-12))
      lay.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp::DX().Crossed(square)), gp::DX().Angle(square));
    for (int step = 0; step < 90; ++step) {
      gp_Trsf sweep;
      sweep.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), d), step * std::numbers::pi / 45);
      gp_Trsf shift;
      shift.SetTranslation(gp_Vec(1.55, -0.4, 0.7));
      auto const joined = join(placed(pair, {"", shift * sweep * lay, 1e-6}), false);
      expectClosedParts(joined, 2, 1.2, 1e-5, step);
    }
  }
}

TEST(PolygonJoining, AMeshTurnedAndRoundedIsAShapeTheKernelCutsRight) {
  // A box of twelve triangles turned, moved and rounded to the tolerance:
  // the kernel finds its shape valid, no vertex needs a tolerance beyond
  // what rounding moved its corners, and cut by an opening flush with its
  // end face it keeps what the opening leaves.
  std::mt19937_64 draw(64);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  Polygons const body = triangulated(box({0, 0, 0}, {2, 1, 1}));
  for (int i = 0; i < 20; ++i) {
    gp_Dir const axis(unit(draw), unit(draw), unit(draw) + 2.0);
    gp_Trsf const move = testsupport::turnedAndMoved(axis, 3.0 * unit(draw), gp_Vec(10 * unit(draw), 10 * unit(draw), 10 * unit(draw)));
    auto const joined = join(placed(body, {"", move, 1e-6}));
    ASSERT_EQ(joined.solids, 1) << i;
    EXPECT_TRUE(joined.valid) << i;
    double largest = 0.0;
    for (TopExp_Explorer e(joined.shape, TopAbs_VERTEX); e.More(); e.Next())
      largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(e.Current())));
    EXPECT_LE(largest, 5e-6) << i;
    TopoDS_Shape const opening = BRepPrimAPI_MakeBox(gp_Pnt(1.4, -0.5, -0.5), gp_Pnt(2.0, 1.5, 1.5)).Shape().Moved(TopLoc_Location(move));
    BRepAlgoAPI_Cut cut(joined.shape, opening);
    ASSERT_TRUE(cut.IsDone()) << i;
    EXPECT_NEAR(testsupport::volumeOf({cut.Shape()}), 1.4, 1e-5) << i;
    largest = 0.0;
    for (TopExp_Explorer e(cut.Shape(), TopAbs_VERTEX); e.More(); e.Next())
      largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(e.Current())));
    EXPECT_LE(largest, 1e-4) << i;
  }
}

TEST(PolygonJoining, ARepeatIsFoundHoweverTheMeshIsTurnedAndRounded) {
  // A cube of twelve triangles with its top given again as one
  // quadrilateral, turned by every whole degree about a slanted axis and
  // rounded to the tolerance: one solid, and the repeat reported.
  Polygons const quads = box({0, 0, 0}, {1, 1, 1});
  Polygons const cube = triangulated(quads) + Polygons{quads[1]};
  for (int degrees = 1; degrees < 360; ++degrees) {
    auto const joined =
        join(placed(cube, {"", testsupport::turnedAndMoved(gp_Dir(1, 2, 3), degrees * std::numbers::pi / 180), 1e-6}), false);
    EXPECT_EQ(joined.solids, 1) << degrees;
    EXPECT_EQ(joined.shells, 0) << degrees;
    EXPECT_EQ(joined.reports, std::vector<std::string>{repeated}) << degrees;
  }
}

TEST(PolygonJoining, ALeafTurnedASliverIntoItsJambKeepsTheDoorsParts) {
  // The door's leaf turned 0.9e-4 rad about its edge on a jamb, so that its
  // other corner there lies 3.6e-6 inside the jamb (within the four
  // tolerances within which corners lie in a plane), or as far off it: the
  // frame and the leaf are still the door's two solids.
  testsupport::Door const door = testsupport::door();
  for (double const angle : {0.9e-4, -0.9e-4}) {
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(0.835, 0, 0), gp::DZ()), angle);
    Polygons leaf = testsupport::polygonsOf(door.leaf);
    for (auto& polygon : leaf)
      for (auto& loop : polygon)
        for (auto& p : loop) {
          gp_Pnt const q = gp_Pnt(p.x, p.y, p.z).Transformed(turn);
          p = {q.X(), q.Y(), q.Z()};
        }
    auto const joined = join(testsupport::polygonsOf(door.frame) + leaf);
    expectClosedParts(joined, 2, door.volume, 1e-5, angle);
  }
}
