// Whether a face of a plane lies within another face of the plane, told
// from their polygons: exact for an outer face that is not convex (an L, a
// face with a hole), its edges met along lines and at corners, up to the
// depth given; each face on a plane of its own, turned anyhow, moved far
// and rounded. And where a solid of many faces places points, how far they
// lie from it and where rays from them leave it, told from the faces about
// them alone, whatever the faces' order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "CutCases.h"
#include "GeometryKernel/FlatSolids.h"
#include "LookShapes.h"
#include "SeededDraws.h"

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

}  // namespace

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
