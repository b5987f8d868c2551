// Whether a face of a plane lies within another face of the plane, told
// from their polygons: exact for an outer face that is not convex (an L, a
// face with a hole), its edges met along lines and at corners, up to the
// depth given; each face on a plane of its own, turned anyhow, moved far
// and rounded.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/FlatSolids.h"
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

}  // namespace
