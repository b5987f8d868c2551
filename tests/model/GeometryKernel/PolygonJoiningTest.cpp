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
#include <string>
#include <vector>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/Sewing.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace _3d = zol::math::_3d;
using namespace zol::kx;
using Loops = geometrykernel::PolygonLoops;
using Polygons = std::vector<Loops>;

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

Polygons reversed(Polygons polygons) {
  for (auto& polygon : polygons)
    for (auto& loop : polygon) std::reverse(loop.begin(), loop.end());
  return polygons;
}

Polygons operator+(Polygons a, Polygons const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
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

struct Joined {
  TopoDS_Shape shape;
  std::vector<std::string> reports;
  int solids = 0, shells = 0, faces = 0;
  double volume = 0.0;
  bool valid = false;
};

Joined join(Polygons const& polygons) {
  zol::assert::ScopedRecorder const recorder;
  Joined j;
  j.shape = geometrykernel::shapeFromPolygons(polygons, reports::geometrychecks::tessellation);
  for (auto const& r : recorder.reports()) j.reports.push_back(r.message);
  if (j.shape.IsNull()) return j;
  for (TopExp_Explorer e(j.shape, TopAbs_SOLID); e.More(); e.Next()) ++j.solids;
  for (TopExp_Explorer e(j.shape, TopAbs_SHELL, TopAbs_SOLID); e.More(); e.Next()) ++j.shells;
  for (TopExp_Explorer e(j.shape, TopAbs_FACE); e.More(); e.Next()) ++j.faces;
  for (TopExp_Explorer e(j.shape, TopAbs_SOLID); e.More(); e.Next()) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(e.Current(), properties);
    j.volume += properties.Mass();
  }
  j.valid = BRepCheck_Analyzer(j.shape).IsValid();
  return j;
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

TEST(PolygonJoining, FacesCloseWhereCornersMeetEdgesAndRepeatsCountOnce) {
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
  struct Case {
    char const* name;
    Polygons polygons;
    std::vector<std::string> reports;
  };
  for (auto const& c : {Case{"a corner on the neighbour's edge", tJunction, {}},
                        Case{"a chain of near corners", chain, {}},
                        Case{"a corner lifted within the tolerance", lifted, {}},
                        Case{"a triangle repeated", triangles + Polygons{triangles[3]}, {repeated}},
                        Case{"a triangle added reversed", triangles + reversed({triangles[3]}), {repeated}},
                        Case{"every triangle twice", triangles + triangles, {repeated}}}) {
    auto const joined = join(c.polygons);
    EXPECT_EQ(joined.solids, 1) << c.name;
    EXPECT_EQ(joined.shells, 0) << c.name;
    EXPECT_NEAR(joined.volume, 2.4, 1e-5) << c.name;
    EXPECT_TRUE(joined.valid) << c.name;
    EXPECT_EQ(joined.reports, c.reports) << c.name;
  }
  EXPECT_GT(moved, 2);

  // Really open: a shell, no solid.
  Polygons open = whole;
  open.pop_back();
  auto const shell = join(open);
  EXPECT_EQ(shell.solids, 0);
  EXPECT_EQ(shell.shells, 1);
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

  // A 6 x 6 x 6 box holding a 2 x 2 x 2 void, holding a 1 x 1 x 1 solid of
  // its own; the void given facing outwards or inwards alike.
  for (bool voidInwards : {false, true}) {
    Polygons const hollow = box({0, 0, 0}, {6, 6, 6}) +
                            (voidInwards ? reversed(box({2, 2, 2}, {4, 4, 4})) : box({2, 2, 2}, {4, 4, 4})) +
                            box({2.5, 2.5, 2.5}, {3.5, 3.5, 3.5});
    auto const joined = join(hollow);
    EXPECT_EQ(joined.solids, 2) << voidInwards;
    EXPECT_NEAR(joined.volume, 216 - 8 + 1, 1e-9) << voidInwards;
    EXPECT_TRUE(joined.valid) << voidInwards;
    int shells = 0;
    TopoDS_Iterator solids(joined.shape);
    for (TopoDS_Iterator each(solids.Value()); each.More(); each.Next()) ++shells;
    EXPECT_EQ(shells, 2) << "the outer solid holds its void";
  }
}

TEST(PolygonJoining, WhatCannotBeAFaceIsLeftOutWithAReport) {
  std::vector<_3d::Point> const square{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
  auto withHole = [&](std::vector<_3d::Point> hole) { return Polygons{{square, std::move(hole)}}; };
  std::string const invalid(geometrykernel::texts::invalidPolygon);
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
           Case{"a hole touching the boundary", withHole({{0, 1, 0}, {1, 2, 0}, {1, 1, 0}}), 1, 1, badHole},
           Case{"a loop through one corner twice",
                Polygons{{{{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 0}}}}, 0, 0, invalid},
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
