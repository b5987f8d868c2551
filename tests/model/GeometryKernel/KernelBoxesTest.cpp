// The box of a shape as the kernel measures it, which the checks of a
// boolean measure face by face: a plane bounded by straight edges is boxed
// without the kernel's curve and surface tools, and must come out as the
// kernel boxes it, to the last bit, however the shape is turned, moved or
// placed.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/KernelBox.h"
#include "GeometryKernel/OperandSurvey.h"
#include "SeededDraws.h"

namespace kernel = zol::kx::geometrykernel;

namespace {

constexpr double pi = 3.14159265358979323846;

std::array<double, 6> corners(Bnd_Box const& box) {
  std::array<double, 6> c{};
  box.Get(c[0], c[1], c[2], c[3], c[4], c[5]);
  return c;
}

Bnd_Box kernelBox(TopoDS_Shape const& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  return box;
}

/// The shapes together, in one compound.
TopoDS_Shape compoundOf(std::initializer_list<TopoDS_Shape> shapes) {
  TopoDS_Compound together;
  BRep_Builder builder;
  builder.MakeCompound(together);
  for (auto const& shape : shapes) builder.Add(together, shape);
  return together;
}

/// A prism over a polygon of `sides` corners about the origin (a star where
/// `star`), its corners rounded to `rounding`.
TopoDS_Shape prism(testsupport::Draws& draws, int sides, bool star, double rounding) {
  BRepBuilderAPI_MakePolygon polygon;
  double const radius = draws.between(0.2, 3.0);
  for (int i = 0; i < sides; ++i) {
    double const angle = 2.0 * pi * i / sides;
    double const r = star && i % 2 == 1 ? 0.45 * radius : radius;
    auto const rounded = [&](double x) { return rounding > 0.0 ? std::round(x / rounding) * rounding : x; };
    polygon.Add(gp_Pnt(rounded(r * std::cos(angle)), rounded(r * std::sin(angle)), 0.0));
  }
  polygon.Close();
  TopoDS_Face const face = BRepBuilderAPI_MakeFace(polygon.Wire(), true);
  // Drawn in turn (braces fix the order), so that a seed draws the same
  // with every compiler.
  gp_Vec const along{draws.between(-0.5, 0.5), draws.between(-0.5, 0.5), draws.between(0.1, 4.0)};
  return BRepPrimAPI_MakePrism(face, along);
}

/// A box made here of lengths 0.01 to 10, turned about any axis and moved up
/// to 1e6 (or 10), with the frame it was drawn in.
struct DrawnBox {
  gp_Pnt origin;
  gp_Dir x, z;
  kernel::KernelBox box;
};
DrawnBox drawnBox(testsupport::Draws& draws) {
  namespace _3d = zol::math::_3d;
  double const far = draws.coin() ? 1e6 : 10.0;
  gp_Pnt const origin{draws.between(-far, far), draws.between(-far, far), draws.between(-far, far)};
  gp_Dir const z = draws.direction();
  gp_Ax2 axes(origin, z);
  axes.Rotate(gp_Ax1(origin, z), draws.between(0.0, 2.0 * pi));
  gp_Dir const x = axes.XDirection();
  // Drawn in turn (braces fix the order), so that a seed draws the same
  // with every compiler.
  kernel::KernelBox const box{
      _3d::Matrix({origin.X(), origin.Y(), origin.Z()}, {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()}),
      draws.between(0.01, 10.0), draws.between(0.01, 10.0), draws.between(0.01, 10.0)};
  return {origin, x, z, box};
}

/// `check` of 200 boxes drawn under `seed` (drawnBox), each with the shape
/// the kernel makes of it.
template <typename Check>
void forDrawnBoxes(std::uint64_t seed, Check const& check) {
  for (std::uint64_t index = 0; index < 200; ++index) {
    testsupport::Draws draws(seed, index);
    DrawnBox const drawn = drawnBox(draws);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed));
    TopoDS_Shape const shape = kernel::makeBox(drawn.box);
    ASSERT_FALSE(shape.IsNull());
    check(draws, drawn, shape);
  }
}

}  // namespace

TEST(GeometryKernelShapeBoxes, ABoxAlongTheAxesIsItsCornersWidenedByItsTolerance) {
  TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 4, 5, 6).Shape();
  auto const c = corners(kernel::boxOfShape(box, false));
  double const tolerance = 1e-7;
  std::array<double, 6> const expected{1 - tolerance, 2 - tolerance, 3 - tolerance,
                                       5 + tolerance, 7 + tolerance, 9 + tolerance};
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(c[k], expected[k], 1e-15) << k;
}

TEST(GeometryKernelShapeBoxes, AShapeIsBoxedAsTheKernelBoxesItTurnedMovedPlacedOrRounded) {
  std::uint64_t const seed = testsupport::testSeed(0x6b0c5e11);
  for (std::uint64_t index = 0; index < 300; ++index) {
    testsupport::Draws draws(seed, index);
    std::string kind;
    TopoDS_Shape shape;
    switch (draws.below(7)) {
      case 0: {
        kind = "box";
        gp_Pnt const corner{draws.between(-2, 2), draws.between(-2, 2), draws.between(-2, 2)};
        std::array<double, 3> const sides{draws.between(0.1, 5), draws.between(0.1, 5), draws.between(0.1, 5)};
        shape = BRepPrimAPI_MakeBox(corner, sides[0], sides[1], sides[2]).Shape();
        break;
      }
      case 1: {
        kind = "prism";
        int const sides = 3 + static_cast<int>(draws.below(9));
        double const rounding = draws.coin() ? 1e-6 : 0.0;
        shape = prism(draws, sides, false, rounding);
        break;
      }
      case 2: {
        kind = "star prism";
        int const sides = 6 + 2 * static_cast<int>(draws.below(6));
        double const rounding = draws.coin() ? 1e-9 : 0.0;
        shape = prism(draws, sides, true, rounding);
        break;
      }
      case 3: {
        kind = "two solids";
        shape = compoundOf({prism(draws, 4, false, 0.0), BRepPrimAPI_MakeBox(gp_Pnt(3, 0, 0), 1, 2, 3).Shape()});
        break;
      }
      case 4: {
        kind = "face";
        bool const star = draws.coin();
        shape = TopExp_Explorer(prism(draws, 5, star, 0.0), TopAbs_FACE).Current();
        break;
      }
      case 5: {
        kind = "a solid, an edge and a vertex";
        TopoDS_Shape const solid = prism(draws, 4, false, 0.0);
        double const x = draws.between(-9, 9), y = draws.between(-9, 9), z = draws.between(-9, 9);
        shape = compoundOf({solid, BRepBuilderAPI_MakeEdge(gp_Pnt(x, 0, 0), gp_Pnt(0, y, 1)).Shape(),
                            BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, z)).Shape()});
        break;
      }
      default: {
        // A curved face among planes: left to the kernel, the rest boxed here.
        kind = "cylinder";
        double const radius = draws.between(0.1, 2), height = draws.between(0.1, 3);
        shape = BRepPrimAPI_MakeCylinder(radius, height).Shape();
        break;
      }
    }
    gp_Trsf turn;
    gp_Dir const axis = draws.direction();
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), axis), draws.between(0.0, 2.0 * pi));
    gp_Trsf move;
    double const far = draws.coin() ? 1e6 : 10.0;
    move.SetTranslation(gp_Vec{draws.between(-far, far), draws.between(-far, far), draws.between(-far, far)});
    gp_Trsf const placement = move * turn;
    switch (draws.below(3)) {
      case 0:
        shape = shape.Moved(TopLoc_Location(placement));
        kind += ", placed";
        break;
      case 1:
        shape = BRepBuilderAPI_Transform(shape, placement, true).Shape();
        kind += ", turned and moved";
        break;
      default:
        kind += ", as made";
        break;
    }
    if (draws.chance(0.15)) {
      // An edge of a larger tolerance widens the box.
      BRep_Builder().UpdateEdge(TopoDS::Edge(TopExp_Explorer(shape, TopAbs_EDGE).Current()), draws.between(1e-6, 1e-3));
      kind += ", one edge loose";
    }
    if (draws.chance(0.1)) {
      // A triangulated face is boxed by its triangulation, as the kernel boxes it.
      BRepMesh_IncrementalMesh(shape, 0.1);
      kind += ", meshed";
    }
    SCOPED_TRACE("case " + std::to_string(index) + ": " + kind);
    Bnd_Box const ours = kernel::boxOfShape(shape, false);
    Bnd_Box const theirs = kernelBox(shape);
    ASSERT_EQ(ours.IsVoid(), theirs.IsVoid());
    EXPECT_EQ(corners(ours), corners(theirs));
  }
}

TEST(GeometryKernelShapeBoxes, ABoxMadeHereIsBoxedFromItsCornersAsItsShapeIs) {
  // A box made here, of lengths 0.01 to 10, turned about any axis and moved
  // up to 1e6: told from its corners, its box is its shape's as the checks
  // box it face by face, within the rounding of its corners' coordinates
  // (the kernel finds them from its own frame: a few parts in 1e13 of the
  // box's reach from the origin).
  auto const check = [](testsupport::Draws&, DrawnBox const& drawn, TopoDS_Shape const& shape) {
    kernel::KernelBox const& box = drawn.box;
    auto const ours = corners(kernel::kernelBoxBounds(box));
    auto const theirs = corners(kernel::boxOfShape(shape, false));
    double const reach = gp_Vec(drawn.origin.XYZ()).Magnitude() + box.x + box.y + box.z;
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(ours[k], theirs[k], 4e-12 * reach) << k;
  };
  forDrawnBoxes(testsupport::testSeed(0x6b0c5e12), check);
}

TEST(GeometryKernelShapeBoxes, ABoxMadeHereIsReadFromItsCornersAsItsFacesReadIt) {
  // A box made here, of lengths 0.01 to 10, turned about any axis and moved
  // up to 1e6: read in closed form, it is what reading its shape face by
  // face gives, face for face in the kernel's order (each face's outward
  // normal, plane, corners, area and box), as convex, of the same volume,
  // and placing points drawn about it alike.
  forDrawnBoxes(testsupport::testSeed(0x6b0c5e13), [](testsupport::Draws& draws, DrawnBox const& drawn,
                                                         TopoDS_Shape const& shape) {
    auto const& [origin, x, z, box] = drawn;
    auto const read = kernel::FlatSolid::of(shape);
    ASSERT_TRUE(read.has_value());
    auto const closed = kernel::FlatSolid::ofBox(gp_Ax2(origin, z, x), box.x, box.y, box.z, 1e-7);
    double const reach = gp_Vec(origin.XYZ()).Magnitude() + box.x + box.y + box.z;
    double const within = 4e-12 * reach;
    ASSERT_EQ(closed.faces().size(), read->faces().size());
    for (std::size_t i = 0; i < read->faces().size(); ++i) {
      SCOPED_TRACE("face " + std::to_string(i));
      kernel::FlatFace const& ours = closed.faces()[i];
      kernel::FlatFace const& theirs = read->faces()[i];
      EXPECT_GT(ours.normal.Dot(theirs.normal), 1.0 - 1e-12);
      EXPECT_NEAR((ours.origin - theirs.origin).Dot(theirs.normal), 0.0, within);
      EXPECT_NEAR(ours.area, theirs.area, 1e-12 * ours.area);
      ASSERT_EQ(ours.loops.size(), 1u);
      ASSERT_EQ(theirs.loops.size(), 1u);
      ASSERT_EQ(ours.loops.front().size(), theirs.loops.front().size());
      for (gp_XY const& corner : ours.loops.front()) {
        gp_XYZ const at = ours.at(corner);
        bool const found = std::any_of(theirs.loops.front().begin(), theirs.loops.front().end(),
                                       [&](gp_XY const& other) { return (theirs.at(other) - at).Modulus() <= within; });
        EXPECT_TRUE(found) << "a corner the face read from its shape lacks";
      }
      EXPECT_NEAR((ours.box.low - theirs.box.low).Modulus(), 0.0, within);
      EXPECT_NEAR((ours.box.high - theirs.box.high).Modulus(), 0.0, within);
    }
    EXPECT_EQ(closed.convex(), read->convex());
    // Measured about the origin: the rounding of each corner's coordinates
    // times the area it sweeps.
    double const area = 2.0 * (box.x * box.y + box.y * box.z + box.z * box.x);
    EXPECT_NEAR(kernel::measureSolid(closed).volume, box.x * box.y * box.z, 1e-14 * reach * area);
    for (int k = 0; k < 20; ++k) {
      gp_XYZ p = origin.XYZ();
      gp_Dir const y = z.Crossed(x);
      p += draws.between(-0.2, 1.2) * box.x * x.XYZ() + draws.between(-0.2, 1.2) * box.y * y.XYZ() +
           draws.between(-0.2, 1.2) * box.z * z.XYZ();
      EXPECT_EQ(closed.place(p, 1e-6), read->place(p, 1e-6));
    }
  });
}
