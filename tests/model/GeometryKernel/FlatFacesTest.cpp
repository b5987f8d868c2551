// Whether a face of a plane lies within another face of the plane, told
// from their polygons: exact for an outer face that is not convex (an L, a
// face with a hole), its edges met along lines and at corners, up to the
// depth given; each face on a plane of its own, turned anyhow, moved far
// and rounded. And where a solid of many faces places points, how far they
// lie from it and where rays from them leave it, told from the faces about
// them alone, whatever the faces' order.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Trsf.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "CutCases.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/FlatSolids.h"
#include "LookShapes.h"
#include "SeededDraws.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;

using Loop = std::vector<gp_XY>;
using Loops = std::vector<Loop>;

/// The face of `loops` (the first its outer one, in the plane z = 0 of the
/// model's frame) as `placement` places and rounds its corners, on the
/// plane through its first corner so placed, with the placed normal.
kernel::FlatFace placedFace(Loops const& loops, testsupport::Placement const& placement) {
  auto const placed = [&](gp_XY const& p) {
    _3d::Point const q = placement({p.X(), p.Y(), 0.0});
    return gp_Pnt(q.x, q.y, q.z);
  };
  gp_Vec const normal = gp_Vec(0, 0, 1).Transformed(placement.move);
  std::optional<BRepBuilderAPI_MakeFace> face;
  for (Loop const& loop : loops) {
    BRepBuilderAPI_MakePolygon polygon;
    for (gp_XY const& corner : loop) polygon.Add(placed(corner));
    polygon.Close();
    if (!face) face.emplace(gp_Pln(placed(loop.front()), gp_Dir(normal)), polygon.Wire(), true);
    else face->Add(polygon.Wire());
  }
  auto flat = kernel::flatFaceOf(face->Face());
  EXPECT_TRUE(flat.has_value());
  return flat.value_or(kernel::FlatFace{});
}

TEST(GeometryKernelFlatFaces, AFaceLiesWithinAnotherOfItsPlaneOnlyWhereItCoversNoMore) {
  // An L 4 x 2 less the notch [1, 4] x [1, 2]; a square 4 x 4 with the
  // hole [1, 3] x [1, 3]. Faces within them: the face itself, faces inside
  // touching the reflex corner or running along edges through it, along
  // the hole, with holes of their own, past an edge by less than the
  // depth. Faces past them: across the notch between two of the L's
  // convex corners (1.5 of its 3.5 outside, every corner on the L, no edge
  // crossing one of the L's), a triangle over the notch with its corners
  // on the L, the L's box, the square holding the hole, the hole itself, a
  // band across the hole, past an edge by ten times the depth.
  double const depth = 1e-5;
  Loop const ell{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 2}, {0, 2}};
  Loops const square{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}};
  struct Row {
    char const* name;
    Loops outer, face;
    bool within;
  };
  Row const rows[] = {
      {"the L itself", {ell}, {ell}, true},
      {"a square in the L's corner touching its reflex corner", {ell}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, true},
      {"an L inside sharing the reflex corner",
       {ell},
       {{{0.5, 0.5}, {3, 0.5}, {3, 1}, {1, 1}, {1, 1.5}, {0.5, 1.5}}},
       true},
      {"the long arm, its top edge through the reflex corner", {ell}, {{{0, 0}, {4, 0}, {4, 1}, {0, 1}}}, true},
      {"the short arm along three of the L's edges", {ell}, {{{0, 1}, {1, 1}, {1, 2}, {0, 2}}}, true},
      {"the long arm with a hole of its own",
       {ell},
       {{{0, 0}, {4, 0}, {4, 1}, {0, 1}}, {{0.5, 0.25}, {3.5, 0.25}, {3.5, 0.75}, {0.5, 0.75}}},
       true},
      {"past the L's end by half the depth",
       {ell},
       {{{0, 0}, {4 + 0.5 * depth, 0}, {4 + 0.5 * depth, 1}, {0, 1}}},
       true},
      {"the square with its hole", square, square, true},
      {"a band below the hole, along its edge", square, {{{0, 0}, {4, 0}, {4, 1}, {0, 1}}}, true},
      {"a U about the hole, along three of its edges",
       square,
       {{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}},
       true},
      {"across the notch between two convex corners",
       {ell},
       {{{2, 0}, {4, 0}, {4, 1}, {1, 2}, {1, 1}, {2, 1}}},
       false},
      {"a triangle over the notch, its corners on the L", {ell}, {{{1, 1}, {4, 1}, {1, 2}}}, false},
      {"the L's box", {ell}, {{{0, 0}, {4, 0}, {4, 2}, {0, 2}}}, false},
      {"past the L's end by ten times the depth",
       {ell},
       {{{0, 0}, {4 + 10 * depth, 0}, {4 + 10 * depth, 1}, {0, 1}}},
       false},
      {"the square holding the hole", square, {square.front()}, false},
      {"the hole itself", square, {square.back()}, false},
      {"a band across the hole", square, {{{0, 1.5}, {4, 1.5}, {4, 2.5}, {0, 2.5}}}, false},
  };
  std::uint64_t const seed = testsupport::testSeed(20270401);
  for (std::uint64_t index = 0; index < 16; ++index) {
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e6, 1e-6);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
    for (auto const& row : rows) {
      SCOPED_TRACE(row.name);
      kernel::FlatFace const outer = placedFace(row.outer, placement), face = placedFace(row.face, placement);
      std::size_t work = 0;
      EXPECT_EQ(face.liesWithin(outer, depth, work), row.within);
    }
  }
}

TEST(GeometryKernelFlatFaces, ASolidOfManyFacesPlacesPointsByTheFacesAboutThemWhateverTheirOrder) {
  // A mesh prism of height 1 over a regular polygon of radius 1 whose every
  // other corner lies 1 mm nearer the axis (jaggedPrism: a quadrilateral a
  // side, a polygon a cap), its faces given in their order and shuffled,
  // turned about any axis, moved up to 1e4 and rounded to 1e-6, asked of
  // through a tree of their boxes (indexFaces) and face by face. Points
  // drawn in and about it, farther from its boundary than rounding carries
  // it, lie inside or outside as the closed form tells (within the outline
  // and between the caps); one inside lies at its distance in closed form
  // (to the nearest side or cap), and the ray from it level and straight
  // away from the axis leaves the prism where that ray meets the outline. Each place
  // looks at few of the faces: the work it counts (the faces and the nodes
  // of the tree of their boxes), over the points placed, stays below a
  // bound for each, for 500 and 5,000 sides half the count of faces or
  // less, where a walk over them all would cost twice that count (the faces
  // about the point and along a ray). Turned, the sides' boxes
  // overlap along their height, and a ray meets more of them.
  struct Row {
    int sides;
    std::size_t mostWork;  // for one point's place, over the points placed
  };
  Row const rows[] = {{16, 100}, {500, 250}, {5000, 2000}};
  double const inset = 1e-3, margin = 1e-6, away = 1e-4;
  std::uint64_t const seed = testsupport::testSeed(20271230);
  auto const only = testsupport::testCase();
  for (Row const& row : rows) {
    testsupport::Loop const outline = testsupport::jaggedOutline(row.sides, inset);
    std::size_t const n = outline.size();
    // In the model's frame: the distance from a point of the plane to the
    // outline, whether it lies within it (the outline is a star about the
    // axis: the side of the sector the point's angle falls in tells), and
    // how far from `at` along `way` the outline lies.
    auto const toOutline = [&](gp_XY const& p) {
      double nearest = std::numeric_limits<double>::infinity();
      for (std::size_t i = 0; i < n; ++i) {
        gp_XY const& a = outline[i];
        gp_XY const edge = outline[(i + 1) % n] - a;
        double const t = std::clamp((p - a).Dot(edge) / edge.SquareModulus(), 0.0, 1.0);
        nearest = std::min(nearest, (p - (a + t * edge)).Modulus());
      }
      return nearest;
    };
    auto const within = [&](gp_XY const& p) {
      double angle = std::atan2(p.Y(), p.X());
      if (angle < 0.0) angle += 2.0 * std::numbers::pi;
      std::size_t const i = std::min(n - 1, static_cast<std::size_t>(angle / (2.0 * std::numbers::pi) * n));
      gp_XY const& a = outline[i];
      gp_XY const& b = outline[(i + 1) % n];
      return (b - a).Crossed(p - a) > 0.0;
    };
    auto const alongTo = [&](gp_XY const& at, gp_XY const& way) {
      double nearest = std::numeric_limits<double>::infinity();
      for (std::size_t i = 0; i < n; ++i) {
        gp_XY const& a = outline[i];
        gp_XY const edge = outline[(i + 1) % n] - a;
        double const across = way.Crossed(edge);
        if (across == 0.0) continue;
        double const t = (a - at).Crossed(edge) / across, s = (a - at).Crossed(way) / across;
        if (t > 0.0 && s >= 0.0 && s <= 1.0) nearest = std::min(nearest, t);
      }
      return nearest;
    };
    for (std::uint64_t index = 0; index < 6; ++index) {
      if (only && *only != index) continue;
      testsupport::Draws draws(seed, index + 100 * static_cast<std::uint64_t>(row.sides));
      auto const placement = testsupport::randomPlacement(draws, 1e4, 1e-6);
      SCOPED_TRACE(std::to_string(row.sides) + " sides, case " + std::to_string(index) + ", seed " +
                   std::to_string(seed) + ": " + placement.name);
      testsupport::Polygons faces = testsupport::placed(testsupport::jaggedPrism(row.sides, inset, 1.0), placement);
      testsupport::Polygons shuffled = faces;
      draws.shuffle(shuffled);
      auto const inOrder = kernel::FlatSolid::of(testsupport::joinedShape(faces));
      auto const outOfOrder = kernel::FlatSolid::of(testsupport::joinedShape(shuffled));
      ASSERT_TRUE(inOrder.has_value());
      ASSERT_TRUE(outOfOrder.has_value());
      ASSERT_EQ(inOrder->faces().size(), n + 2);
      kernel::FlatSolid indexed = *inOrder, shuffledIndexed = *outOfOrder;
      indexed.indexFaces();
      shuffledIndexed.indexFaces();
      // Of a few faces, no tree is built: they are walked all the same.
      ASSERT_EQ(indexed.indexed(), row.sides > 64);
      ASSERT_FALSE(inOrder->indexed());
      auto const world = [&](gp_XYZ const& p) { return gp_Pnt(p).Transformed(placement.move).XYZ(); };
      int told = 0;
      std::size_t work = 0, places = 0;
      for (int k = 0; k < 48; ++k) {
        double const radius = draws.between(0.0, 1.2), angle = draws.between(0.0, 2.0 * std::numbers::pi);
        gp_XY const flat(radius * std::cos(angle), radius * std::sin(angle));
        double const z = draws.between(-0.2, 1.2);
        bool const inside = within(flat) && z > 0.0 && z < 1.0;
        double const apart = inside ? std::min({toOutline(flat), z, 1.0 - z}) : 0.0;
        // A point near the boundary, inside or out, is not asked of.
        if (toOutline(flat) < away || std::abs(z) < away || std::abs(z - 1.0) < away) continue;
        gp_XYZ const point = world({flat.X(), flat.Y(), z});
        // Level, straight away from the axis.
        gp_XY const way = radius > 1e-3 ? gp_XY(flat.X() / radius, flat.Y() / radius) : gp_XY(1.0, 0.0);
        gp_XYZ const direction = gp_Vec(way.X(), way.Y(), 0.0).Transformed(placement.move).XYZ();
        for (auto const& [solid, walked] :
             {std::pair{&indexed, &*inOrder}, std::pair{&shuffledIndexed, &*outOfOrder}}) {
          SCOPED_TRACE(solid == &indexed ? "faces in their order" : "faces shuffled");
          auto const place = solid->place(point, margin, &work);
          ++places;
          ASSERT_TRUE(place.has_value());
          EXPECT_EQ(*place, inside ? kernel::FlatSolid::Place::inside : kernel::FlatSolid::Place::outside);
          // Walked face by face, without the tree, the same answers.
          EXPECT_EQ(walked->place(point, margin), place);
          EXPECT_EQ(walked->distance(point), solid->distance(point));
          EXPECT_EQ(walked->firstHit(point, direction, 0.0), solid->firstHit(point, direction, 0.0));
          if (!inside) continue;
          EXPECT_NEAR(solid->distance(point), apart, 1e-5);
          auto const hit = solid->firstHit(point, direction, 0.0);
          ASSERT_TRUE(hit.has_value());
          EXPECT_NEAR(*hit, alongTo(flat, way), 1e-5);
        }
        ++told;
      }
      EXPECT_GT(told, 24);
      EXPECT_LE(work, row.mostWork * places);
    }
  }
}

/// The regular prism of `sides` sides, radius 1 and height 1 (jaggedPrism
/// with no inset) read together with the cube [50, 51]^3 of the prism's
/// frame (a 4-sided prism about x = 50.5, y = 50.5 whose corners lie half a
/// diagonal from its axis), both as `placement` places them: a solid that is
/// not convex, so told face by face, and the prism's alike wherever the cube
/// is not met.
std::optional<kernel::FlatSolid> prismWithAFarCube(int sides, testsupport::Placement const& placement) {
  testsupport::Polygons cube = testsupport::jaggedPrism(4, 0.0, 1.0);
  for (auto& face : cube)
    for (auto& loop : face)
      for (auto& corner : loop) {
        double const x = corner.x, y = corner.y;
        corner = {50.5 + 0.5 * (x - y), 50.5 + 0.5 * (x + y), 50.0 + corner.z};
      }
  TopoDS_Compound together;
  BRep_Builder builder;
  builder.MakeCompound(together);
  builder.Add(together, testsupport::joinedShape(testsupport::placed(testsupport::jaggedPrism(sides, 0.0, 1.0), placement)));
  builder.Add(together, testsupport::joinedShape(testsupport::placed(cube, placement)));
  return kernel::FlatSolid::of(together);
}

TEST(GeometryKernelFlatFaces, AConvexSolidIsToldByItsPlanesAsByItsFaces) {
  // A regular prism of 4 to 40 sides, radius 1 and height 1 (a mesh, as
  // jaggedPrism with no inset), turned about any axis and moved up to 1e4,
  // is read as convex, and its twin, the same read together with a cube far
  // off, is not. Points drawn in and about it, and rays from them
  // (drawn anyhow, along the axis and level across it, which run along its
  // sides' or caps' planes), are told by the convex one's planes as the
  // closed form tells them (in the prism's frame: below every side's plane
  // and between the caps, the depth the least distance to those planes) and
  // as its twin's faces tell them, face by face: the place within a margin,
  // whether a point lies deeper than it, and where a ray first meets a face
  // beyond a distance. Points and rays within 1e-4 of a tie are not asked
  // of.
  using Place = kernel::FlatSolid::Place;
  double const margin = 1e-3, tie = 1e-4;
  std::uint64_t const seed = testsupport::testSeed(20261230);
  auto const only = testsupport::testCase();
  for (int const sides : {4, 6, 12, 40}) {
    double const apothem = std::cos(std::numbers::pi / sides);
    // The heights over the planes in the prism's frame (positive outside):
    // each side's, then the caps'.
    auto const heights = [&](gp_XYZ const& p) {
      std::vector<double> over;
      for (int i = 0; i < sides; ++i) {
        double const angle = 2.0 * std::numbers::pi * (i + 0.5) / sides;
        over.push_back(p.X() * std::cos(angle) + p.Y() * std::sin(angle) - apothem);
      }
      over.push_back(-p.Z());
      over.push_back(p.Z() - 1.0);
      return over;
    };
    auto const normals = [&](gp_XYZ const& d) {
      std::vector<double> along;
      for (int i = 0; i < sides; ++i) {
        double const angle = 2.0 * std::numbers::pi * (i + 0.5) / sides;
        along.push_back(d.X() * std::cos(angle) + d.Y() * std::sin(angle));
      }
      along.push_back(-d.Z());
      along.push_back(d.Z());
      return along;
    };
    for (std::uint64_t index = 0; index < 8; ++index) {
      if (only && *only != index) continue;
      testsupport::Draws draws(seed, index + 100 * static_cast<std::uint64_t>(sides));
      auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e4 : 10.0, 0.0);
      SCOPED_TRACE(std::to_string(sides) + " sides, case " + std::to_string(index) + ", seed " + std::to_string(seed) +
                   ": " + placement.name);
      auto const convex = kernel::FlatSolid::of(testsupport::joinedShape(
          testsupport::placed(testsupport::jaggedPrism(sides, 0.0, 1.0), placement)));
      auto const twin = prismWithAFarCube(sides, placement);
      ASSERT_TRUE(convex.has_value());
      ASSERT_TRUE(twin.has_value());
      ASSERT_TRUE(convex->convex());
      ASSERT_FALSE(twin->convex());
      auto const world = [&](gp_XYZ const& p) { return gp_Pnt(p).Transformed(placement.move).XYZ(); };
      auto const turned = [&](gp_XYZ const& d) { return gp_Vec(d).Transformed(placement.move).XYZ(); };
      int placed = 0, hit = 0;
      for (int k = 0; k < 64; ++k) {
        double const radius = draws.between(0.0, 1.3), angle = draws.between(0.0, 2.0 * std::numbers::pi);
        gp_XYZ const flat{radius * std::cos(angle), radius * std::sin(angle), draws.between(-0.3, 1.3)};
        auto const over = heights(flat);
        double const highest = *std::max_element(over.begin(), over.end());
        gp_XYZ const point = world(flat);
        // Inside deeper than the margin, inside within it (or on the
        // boundary), or outside farther than the margin from every plane.
        std::optional<Place> expected;
        if (highest < -margin - tie) expected = Place::inside;
        else if (highest > -margin + tie && highest < -tie) expected = Place::boundary;
        else if (highest > margin + tie) expected = Place::outside;
        if (expected) {
          ++placed;
          EXPECT_EQ(convex->place(point, margin), expected) << "point " << k;
          EXPECT_EQ(twin->place(point, margin), expected) << "point " << k;
          EXPECT_EQ(convex->holdsDeep(point, margin), *expected == Place::inside) << "point " << k;
          EXPECT_EQ(twin->holdsDeep(point, margin), *expected == Place::inside) << "point " << k;
        }
        gp_XYZ direction;
        switch (k % 3) {
          case 0: direction = gp_XYZ(0, 0, draws.coin() ? 1 : -1); break;
          case 1: {
            double const level = draws.between(0.0, 2.0 * std::numbers::pi);
            direction = gp_XYZ(std::cos(level), std::sin(level), 0.0);
            break;
          }
          default: direction = draws.direction().XYZ(); break;
        }
        double const after = draws.coin() ? 0.0 : draws.between(0.0, 1.5);
        // The line's entry into every half space and its exit from the first.
        double entry = -std::numeric_limits<double>::infinity(), exit = std::numeric_limits<double>::infinity();
        bool misses = false, near = false;
        auto const along = normals(direction);
        for (std::size_t i = 0; i < over.size(); ++i) {
          if (along[i] == 0.0) {
            if (std::abs(over[i]) < tie) near = true;
            if (over[i] > 0.0) misses = true;
            continue;
          }
          double const t = -over[i] / along[i];
          if (along[i] < 0.0) entry = std::max(entry, t);
          else exit = std::min(exit, t);
        }
        double const beyond = after;
        if (near || std::abs(exit - entry) < tie || std::abs(entry - beyond) < tie || std::abs(exit - beyond) < tie)
          continue;
        // A ray that may meet the cube far off is not asked of its twin.
        bool meetsCube = true;
        for (int axis = 1; axis <= 3 && meetsCube; ++axis) {
          double const from = flat.Coord(axis), way = direction.Coord(axis);
          if (way == 0.0) meetsCube = from > 49.0 && from < 52.0;
          else meetsCube = (52.0 - from) / way > 0.0 || (49.0 - from) / way > 0.0;
        }
        if (meetsCube) {
          // Along the box grown by 1 about the cube: within it at once.
          double low = -std::numeric_limits<double>::infinity(), high = std::numeric_limits<double>::infinity();
          for (int axis = 1; axis <= 3; ++axis) {
            double const from = flat.Coord(axis), way = direction.Coord(axis);
            if (way == 0.0) continue;
            double const a = (49.0 - from) / way, b = (52.0 - from) / way;
            low = std::max(low, std::min(a, b));
            high = std::min(high, std::max(a, b));
          }
          meetsCube = low <= high && high > 0.0;
        }
        std::optional<double> first;
        if (!misses && entry < exit)
          first = entry > beyond ? std::optional(entry) : exit > beyond ? std::optional(exit) : std::nullopt;
        auto const ours = convex->firstHit(point, turned(direction), after);
        ASSERT_EQ(ours.has_value(), first.has_value()) << "ray " << k;
        if (ours) EXPECT_NEAR(*ours, *first, 1e-7) << "ray " << k;
        if (!meetsCube) {
          auto const walked = twin->firstHit(point, turned(direction), after);
          ASSERT_EQ(walked.has_value(), first.has_value()) << "ray " << k;
          if (walked) EXPECT_NEAR(*walked, *first, 1e-7) << "ray " << k;
        }
        if (first) ++hit;
      }
      EXPECT_GT(placed, 16);
      EXPECT_GT(hit, 8);
    }
  }
}


TEST(GeometryKernelFlatFaces, AConvexSolidIsToldByItsPlanesAsByItsFacesAtTies) {
  // The prism of the test above (4 to 40 sides, turned about any axis and
  // moved up to 1e4), read alone (convex: told by its planes) and with the
  // far cube (told face by face). Points drawn within 1e-12 to 1e-4 of a
  // face, of an edge or of a corner, inside and outside, and as near to a
  // margin's reach off them, are placed alike by both, with a margin and
  // with none, and told deeper than the margin alike; rays along a face's
  // plane as near to it (inside or outside), passing as near an edge or a
  // corner, and from each point drawn, first meet a face beyond a distance
  // alike. Where the walk cannot place a point (each of its rays ties), the
  // planes may: they are not asked to agree with no answer. (Far off, the
  // walk once let a ray entering through an edge pass in unseen, and the
  // planes told a line grazing a plane, or passing a rounding off an edge
  // or a corner, from the length of its chord alone.)
  using Place = kernel::FlatSolid::Place;
  double const margin = 1e-3;
  std::uint64_t const seed = testsupport::testSeed(20270114);
  auto const only = testsupport::testCase();
  auto const inPlaneOf = [](gp_XYZ const& way, gp_XYZ const& normal) {
    gp_XYZ const in = way - way.Dot(normal) * normal;
    return in / in.Modulus();
  };
  // Whether the ray meets the box [49, 52]^3 about the cube, in the prism's frame.
  auto const meetsCube = [](gp_XYZ const& from, gp_XYZ const& way) {
    double low = 0.0, high = std::numeric_limits<double>::infinity();
    for (int axis = 1; axis <= 3; ++axis) {
      double const at = from.Coord(axis), d = way.Coord(axis);
      if (d == 0.0) {
        if (at < 49.0 || at > 52.0) return false;
        continue;
      }
      double const a = (49.0 - at) / d, b = (52.0 - at) / d;
      low = std::max(low, std::min(a, b));
      high = std::min(high, std::max(a, b));
    }
    return low <= high;
  };
  for (int const sides : {4, 6, 12, 40}) {
    double const apothem = std::cos(std::numbers::pi / sides);
    auto const corner = [&](int k, double z) {
      double const angle = 2.0 * std::numbers::pi * k / sides;
      return gp_XYZ(std::cos(angle), std::sin(angle), z);
    };
    auto const sideNormal = [&](int i) {
      double const angle = 2.0 * std::numbers::pi * (i + 0.5) / sides;
      return gp_XYZ(std::cos(angle), std::sin(angle), 0.0);
    };
    for (std::uint64_t index = 0; index < 8; ++index) {
      if (only && *only != index) continue;
      testsupport::Draws draws(seed, index + 100 * static_cast<std::uint64_t>(sides));
      auto const placement = testsupport::randomPlacement(draws, draws.coin() ? 1e4 : 10.0, 0.0);
      SCOPED_TRACE(std::to_string(sides) + " sides, case " + std::to_string(index) + ", seed " + std::to_string(seed) +
                   ": " + placement.name);
      auto const convex = kernel::FlatSolid::of(testsupport::joinedShape(
          testsupport::placed(testsupport::jaggedPrism(sides, 0.0, 1.0), placement)));
      auto const twin = prismWithAFarCube(sides, placement);
      ASSERT_TRUE(convex.has_value());
      ASSERT_TRUE(twin.has_value());
      ASSERT_TRUE(convex->convex());
      ASSERT_FALSE(twin->convex());
      auto const world = [&](gp_XYZ const& p) { return gp_Pnt(p).Transformed(placement.move).XYZ(); };
      auto const turned = [&](gp_XYZ const& d) { return gp_Vec(d).Transformed(placement.move).XYZ(); };
      for (int k = 0; k < 96; ++k) {
        // How near: 1e-12 to 1e-4, even in its logarithm; off the boundary
        // itself or off the margin's reach.
        double const near = std::pow(10.0, draws.between(-12.0, -4.0));
        bool const atReach = draws.chance(0.3);
        double const off = atReach ? margin + (draws.coin() ? near : -near) : near;
        // A point on a face, an edge or a corner, the way off it (a face's
        // normal, or any way across an edge or from a corner) and, for a
        // ray through the place, a way along the face or any way.
        gp_XYZ on, way, along;
        char const* what = "";
        int const kind = k % 3;
        if (kind == 0) {
          what = "a face";
          int const f = static_cast<int>(draws.below(sides + 2));
          gp_XYZ normal;
          if (f < sides) {
            double const s = draws.between(0.05, 0.95);
            on = corner(f, 0.0) + s * (corner(f + 1, 0.0) - corner(f, 0.0)) + gp_XYZ(0, 0, draws.between(0.05, 0.95));
            normal = sideNormal(f);
          } else {
            double const r = draws.between(0.0, 0.9 * apothem), angle = draws.between(0.0, 2.0 * std::numbers::pi);
            bool const top = f == sides + 1;
            on = gp_XYZ(r * std::cos(angle), r * std::sin(angle), top ? 1.0 : 0.0);
            normal = gp_XYZ(0, 0, top ? 1.0 : -1.0);
          }
          way = draws.coin() ? normal : normal.Reversed();
          along = inPlaneOf(draws.direction().XYZ(), normal);
        } else if (kind == 1) {
          what = "an edge";
          int const e = static_cast<int>(draws.below(3 * sides));
          gp_XYZ a, b;
          if (e < sides) a = corner(e, 0.0), b = corner(e, 1.0);
          else {
            double const z = e < 2 * sides ? 0.0 : 1.0;
            a = corner(e % sides, z), b = corner(e % sides + 1, z);
          }
          on = a + draws.between(0.05, 0.95) * (b - a);
          gp_XYZ const edge = (b - a) / (b - a).Modulus();
          way = inPlaneOf(draws.direction().XYZ(), edge);
          along = draws.direction().XYZ();
        } else {
          what = "a corner";
          on = corner(static_cast<int>(draws.below(sides)), draws.coin() ? 1.0 : 0.0);
          way = draws.direction().XYZ();
          along = draws.direction().XYZ();
        }
        gp_XYZ const flat = on + off * way;
        gp_XYZ const point = world(flat);
        std::ostringstream toldText;
        toldText << "point " << k << " off " << what << " by " << std::setprecision(3) << off
                 << (atReach ? " (the margin's reach)" : "");
        std::string const told = toldText.str();
        for (double const m : {margin, 0.0}) {
          auto const walked = twin->place(point, m);
          auto const planes = convex->place(point, m);
          if (!walked) continue;
          EXPECT_EQ(planes, walked) << told << ", margin " << m;
          EXPECT_EQ(convex->holdsDeep(point, m), twin->holdsDeep(point, m)) << told << ", margin " << m;
        }
        // A ray through the point from up to 2 before it, and one from the
        // point itself, each turned about where it would meet the cube.
        struct Ray {
          double before;
          gp_XYZ way;
        };
        for (Ray ray : {Ray{draws.between(0.0, 2.0), along}, Ray{0.0, draws.direction().XYZ()}}) {
          if (meetsCube(flat - ray.before * ray.way, ray.way)) ray.way.Reverse();
          gp_XYZ const from = flat - ray.before * ray.way;
          if (meetsCube(from, ray.way)) continue;
          double const after = draws.coin() ? 0.0 : draws.between(0.0, 1.5);
          // A ray from a point within rounding of the boundary may be told
          // to meet it there or not: a hit within rounding of where the
          // look starts (some ulps of the coordinates over a grazing slope)
          // is passed over, and the look made again beyond it. Where a ray
          // grazes the plane it meets, rounding moves the hit along it as
          // far: hits are alike within that.
          double const rounding = 1e-6;
          auto const firstBeyond = [&](kernel::FlatSolid const& solid) {
            auto hit = solid.firstHit(world(from), turned(ray.way), after);
            if (hit && *hit - after <= rounding) hit = solid.firstHit(world(from), turned(ray.way), after + rounding);
            return hit;
          };
          auto const walked = firstBeyond(*twin);
          auto const planes = firstBeyond(*convex);
          std::string const which = ray.before > 0.0 ? ", the ray through it" : ", the ray from it";
          ASSERT_EQ(planes.has_value(), walked.has_value())
              << told << which << ", after " << after << ": " << planes.value_or(-1.0) << " by the planes, "
              << walked.value_or(-1.0) << " walked";
          if (planes) EXPECT_NEAR(*planes, *walked, rounding) << told << which << ", after " << after;
        }
      }
    }
  }
}

}  // namespace

TEST(GeometryKernelFlatFaces, ARoundedBoxPlacesPointsBesideItsEdgesAsItsSidesTellOrNotAtAll) {
  // A layer [0, 4] x [0, 0.15] x [0, 2] as a mesh of triangles turned about any
  // axis, moved up to 1e5 and rounded to 1e-5 (3,000 placements): each side's
  // two triangles merged lie off one plane by up to the rounding, so the solid
  // is told face by face, each face's loop taken on its own plane. Points a few
  // rounding steps inside or outside a side and 1e-4 to 2e-3 in from the side
  // meeting it at an edge are placed as the box tells, or not at all; never on
  // the wrong side. (A ray from a point 6e-5 inside a side, passing near its
  // edge, slipped between the two sides' loops and found it outside, and the
  // point as far outside inside: the boundary's witnesses then refused a right
  // cut.)
  using Place = kernel::FlatSolid::Place;
  double const margin = 3e-5;
  gp_XYZ const size(4.0, 0.15, 2.0);
  std::uint64_t const seed = testsupport::testSeed(20271229);
  auto const only = testsupport::testCase();
  // So many placements, since about one point in 10,000 drawn so sends its
  // ray near an edge.
  int asked = 0, told = 0, wrong = 0;
  std::string first;
  for (std::uint64_t index = 0; index < 3000; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, 1e5, 1e-5);
    testsupport::Polygons mesh;
    for (auto const& triangle : testsupport::boxTriangles({0, 0, 0}, {size.X(), size.Y(), size.Z()}))
      mesh.push_back(triangle);
    auto const solid = kernel::FlatSolid::of(testsupport::joinedShape(testsupport::placed(mesh, placement)));
    ASSERT_TRUE(solid.has_value()) << placement.name;
    auto const world = [&](gp_XYZ const& p) { return gp_Pnt(p).Transformed(placement.move).XYZ(); };
    // Each side (across axis k, at its low or high end) beside each of the
    // sides meeting it (across axis j).
    for (int k = 1; k <= 3; ++k)
      for (int j = 1; j <= 3; ++j) {
        if (j == k) continue;
        int const m = 6 - k - j;
        for (int sideK = 0; sideK < 2; ++sideK)
          for (int sideJ = 0; sideJ < 2; ++sideJ)
            for (bool const inside : {true, false}) {
              double const h = draws.between(6e-5, 3e-4), d = draws.between(1e-4, 2e-3);
              gp_XYZ local;
              local.SetCoord(k, sideK ? size.Coord(k) - (inside ? h : -h) : (inside ? h : -h));
              local.SetCoord(j, sideJ ? size.Coord(j) - d : d);
              local.SetCoord(m, draws.between(0.01, size.Coord(m) - 0.01));
              gp_XYZ const point = world(local);
              auto const place = solid->place(point, margin);
              ++asked;
              if (!place) continue;
              ++told;
              if (*place == (inside ? Place::inside : Place::outside) && solid->holdsDeep(point, margin) == inside)
                continue;
              if (wrong++ > 0) continue;
              std::ostringstream text;
              text << "case " << index << ": side " << k << (sideK ? " high" : " low") << " beside side " << j
                   << (sideJ ? " high" : " low") << ", " << (inside ? "inside" : "outside") << " by " << h << ", "
                   << d << " from the edge, " << placement.name;
              first = text.str();
            }
      }
  }
  EXPECT_EQ(wrong, 0) << "the first: " << first;
  // Most are told: the faces tie only along the rays passing near an edge.
  EXPECT_GT(told, asked * 3 / 4);
}

TEST(GeometryKernelFlatFaces, AWireOfEdgesLyingInsideAFaceBoundsNoneOfIt) {
  // The kernel leaves edges inside a face where another solid's edge rests
  // on it, as a wire of edges neither forward nor reversed. The square 4 x
  // 4 less the hole [1, 3] x [1, 3], with such a wire there and back along
  // (0.5, 0.5) to (0.5, 3.5), reads as the square with its hole, 12 in
  // area, the point on that edge inside it; the cube [0, 2]^3 whose top
  // carries such a wire along its diagonal reads as a solid of 8.
  auto const internalWire = [](gp_Pnt const& from, gp_Pnt const& to) {
    TopoDS_Edge const edge = BRepBuilderAPI_MakeEdge(from, to).Edge();
    BRep_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    builder.Add(wire, edge.Oriented(TopAbs_INTERNAL));
    builder.Add(wire, edge.Reversed().Oriented(TopAbs_INTERNAL));
    return wire;
  };
  BRepBuilderAPI_MakePolygon outer, hole;
  for (auto const& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}) outer.Add(gp_Pnt(x, y, 0));
  for (auto const& [x, y] : std::vector<std::pair<double, double>>{{1, 1}, {1, 3}, {3, 3}, {3, 1}}) hole.Add(gp_Pnt(x, y, 0));
  outer.Close();
  hole.Close();
  BRepBuilderAPI_MakeFace made(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), outer.Wire(), true);
  made.Add(hole.Wire());
  TopoDS_Face face = made.Face();
  face.Free(true);
  BRep_Builder().Add(face, internalWire(gp_Pnt(0.5, 0.5, 0), gp_Pnt(0.5, 3.5, 0)));
  auto const flat = kernel::flatFaceOf(face);
  ASSERT_TRUE(flat.has_value());
  EXPECT_EQ(flat->loops.size(), 2u);
  EXPECT_NEAR(flat->area, 12.0, 1e-12);
  EXPECT_EQ(flat->holds(flat->inPlane(gp_XYZ(0.5, 2.0, 0.0)), 1e-9), std::optional<bool>(true));
  EXPECT_EQ(flat->holds(flat->inPlane(gp_XYZ(2.0, 2.0, 0.0)), 1e-9), std::optional<bool>(false));

  TopoDS_Shape const cube = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(2, 2, 2)).Shape();
  for (TopExp_Explorer part(cube, TopAbs_FACE); part.More(); part.Next()) {
    TopoDS_Face top = TopoDS::Face(part.Current());
    auto const read = kernel::flatFaceOf(top);
    ASSERT_TRUE(read.has_value());
    if (read->normal.Z() < 0.5) continue;
    top.Free(true);
    BRep_Builder().Add(top, internalWire(gp_Pnt(0, 0, 2), gp_Pnt(2, 2, 2)));
  }
  auto const solids = kernel::classifiedSolids(cube);
  ASSERT_EQ(solids.size(), 1u);
  ASSERT_TRUE(solids.front().flat.has_value());
  EXPECT_EQ(solids.front().flat->faces().size(), 6u);
  ASSERT_TRUE(solids.front().volume.has_value());
  EXPECT_NEAR(*solids.front().volume, 8.0, 1e-12);
}

namespace {

/// The cube [0, 2]^3 made face by face, its edge from the origin to (2, 0,
/// 0) given twice, one edge for each of its two faces, and a face of those
/// two edges alone closing the shell between them (the kernel leaves one
/// where faces a hair apart met): a plane through the edge, bounding
/// nothing. Moved by `move`.
TopoDS_Shape cubeWithASliverFace(gp_Trsf const& move) {
  std::array<TopoDS_Vertex, 8> corners;
  BRep_Builder builder;
  for (int i = 0; i < 8; ++i) builder.MakeVertex(corners[i], gp_Pnt(2.0 * (i & 1), 2.0 * ((i >> 1) & 1), 2.0 * (i >> 2)), 1e-7);
  std::map<std::pair<int, int>, TopoDS_Edge> edges;
  auto const edgeOf = [&](int a, int b) -> TopoDS_Edge {
    auto const key = std::minmax(a, b);
    auto found = edges.find(key);
    if (found == edges.end())
      found = edges.emplace(key, BRepBuilderAPI_MakeEdge(corners[key.first], corners[key.second]).Edge()).first;
    return a < b ? found->second : TopoDS::Edge(found->second.Reversed());
  };
  TopoDS_Edge const doubled = BRepBuilderAPI_MakeEdge(corners[0], corners[1]).Edge();
  auto const faceOf = [&](std::vector<TopoDS_Edge> const& loop, gp_Pnt const& at, gp_Dir const& normal) {
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (TopoDS_Edge const& edge : loop) builder.Add(wire, edge);
    TopoDS_Face face;
    builder.MakeFace(face, new Geom_Plane(at, normal), 1e-7);
    builder.Add(face, wire);
    return face;
  };
  auto const loopOf = [&](std::vector<int> const& at) {
    std::vector<TopoDS_Edge> loop;
    for (std::size_t i = 0; i < at.size(); ++i) loop.push_back(edgeOf(at[i], at[(i + 1) % at.size()]));
    return loop;
  };
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  // Each face's corners counter-clockwise about its outward normal; the
  // floor runs along the second of the doubled edges, from (2, 0, 0) back.
  std::vector<TopoDS_Edge> floor = loopOf({0, 2, 3, 1});
  floor.back() = TopoDS::Edge(doubled.Reversed());
  builder.Add(shell, faceOf(floor, gp_Pnt(0, 0, 0), gp_Dir(0, 0, -1)));
  builder.Add(shell, faceOf(loopOf({4, 5, 7, 6}), gp_Pnt(0, 0, 2), gp_Dir(0, 0, 1)));
  builder.Add(shell, faceOf(loopOf({0, 1, 5, 4}), gp_Pnt(0, 0, 0), gp_Dir(0, -1, 0)));
  builder.Add(shell, faceOf(loopOf({2, 6, 7, 3}), gp_Pnt(0, 2, 0), gp_Dir(0, 1, 0)));
  builder.Add(shell, faceOf(loopOf({0, 4, 6, 2}), gp_Pnt(0, 0, 0), gp_Dir(-1, 0, 0)));
  builder.Add(shell, faceOf(loopOf({1, 3, 7, 5}), gp_Pnt(2, 0, 0), gp_Dir(1, 0, 0)));
  builder.Add(shell, faceOf({doubled, TopoDS::Edge(edgeOf(0, 1).Reversed())}, gp_Pnt(0, 0, 0), gp_Dir(0, -1, -1)));
  shell.Closed(true);
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid.Moved(TopLoc_Location(move));
}

}  // namespace

TEST(GeometryKernelFlatFaces, AFaceOfTwoEdgesLyingOnEachOtherAddsNothingToItsSolidWhichIsReadAndJudged) {
  // The cube [0, 2]^3 whose shell a face of two edges lying on each other
  // closes along one of its edges (cubeWithASliverFace), turned and moved
  // far: that face reads as one loop of two corners enclosing nothing, and
  // the cube as a solid of its seven faces, 8 in volume, placing a point
  // inside a hair from the doubled edge, one on it and one outside. The
  // unit cube in its corner, the two the arguments of a cut by a box apart
  // from both: a result of the cube alone passes the gate, and one holding
  // the unit cube besides, inside the other and counted twice, is refused.
  std::vector<testsupport::Placement> placements{{"as made", gp_Trsf(), 0.0}};
  std::uint64_t const seed = testsupport::testSeed(20271118);
  for (std::uint64_t index = 0; index < 4; ++index) {
    testsupport::Draws draws(seed, index);
    testsupport::Placement placement = testsupport::randomPlacement(draws, 1e4, 0.0);
    placement.name = "case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name;
    placements.push_back(placement);
  }
  for (testsupport::Placement const& placement : placements) {
    SCOPED_TRACE(placement.name);
    auto const world = [&](double x, double y, double z) { return gp_Pnt(x, y, z).Transformed(placement.move).XYZ(); };
    TopoDS_Shape const cube = cubeWithASliverFace(placement.move);
    std::optional<kernel::FlatFace> sliver;
    int faces = 0;
    for (TopExp_Explorer part(cube, TopAbs_FACE); part.More(); part.Next(), ++faces) {
      auto const read = kernel::flatFaceOf(part.Current());
      ASSERT_TRUE(read.has_value()) << "face " << faces;
      if (read->area < 1e-9) sliver = read;
    }
    EXPECT_EQ(faces, 7);
    ASSERT_TRUE(sliver.has_value());
    ASSERT_EQ(sliver->loops.size(), 1u);
    EXPECT_EQ(sliver->loops.front().size(), 2u);
    EXPECT_FALSE(sliver->pointInside().has_value());
    auto const solids = kernel::classifiedSolids(cube);
    ASSERT_EQ(solids.size(), 1u);
    ASSERT_TRUE(solids.front().flat.has_value());
    EXPECT_EQ(solids.front().flat->faces().size(), 7u);
    ASSERT_TRUE(solids.front().volume.has_value());
    EXPECT_NEAR(*solids.front().volume, 8.0, 1e-9);
    kernel::FlatSolid const& flat = *solids.front().flat;
    using Place = kernel::FlatSolid::Place;
    EXPECT_EQ(flat.place(world(1.0, 1e-3, 1e-3), 1e-6), std::optional<Place>(Place::inside));
    EXPECT_EQ(flat.place(world(1.0, 0.0, 0.0), 1e-6), std::optional<Place>(Place::boundary));
    EXPECT_EQ(flat.place(world(1.0, -1e-3, -1e-3), 1e-6), std::optional<Place>(Place::outside));
    EXPECT_EQ(flat.place(world(1.0, 1.0, 1.0), 1e-6), std::optional<Place>(Place::inside));

    TopoDS_Shape const part =
        BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(1, 1, 1)).Shape().Moved(TopLoc_Location(placement.move));
    TopoDS_Shape const apart =
        BRepPrimAPI_MakeBox(gp_Pnt(3, 3, 3), gp_Pnt(4, 4, 4)).Shape().Moved(TopLoc_Location(placement.move));
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(cube, std::nullopt));
    ASSERT_TRUE(arguments.add(part, std::nullopt));
    ASSERT_TRUE(tools.add(apart, std::nullopt));
    TopoDS_Compound both;
    BRep_Builder builder;
    builder.MakeCompound(both);
    builder.Add(both, cube);
    builder.Add(both, part);
    zol::assert::ScopedRecorder const recorder;
    EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, cube, 0.0));
    EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, both, 0.0));
  }
}
