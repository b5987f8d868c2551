// The points a right cut keeps hold every argument's material, however the
// operands are given: layers of a wall as one argument of several solids or
// as several arguments, a curved tool beside the niche, a tool taking a
// layer whole, a sliver thinner than the tolerance bound that a tool
// leaves before its face, and the teeth of a comb a slot along its gaps'
// floor leaves standing apart. A result lacking a layer, the sliver or a
// tooth is told (lacksKept); the right result, built as the boxes a right
// cut leaves, lacks none and keeps nothing a tool takes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/OperandSurvey.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "ElevationPrisms.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;

/// A box of the wall's local frame.
struct Slab {
  _3d::Point low, high;
  double volume() const { return (high.x - low.x) * (high.y - low.y) * (high.z - low.z); }
  double surface() const {
    double const a = high.x - low.x, b = high.y - low.y, c = high.z - low.z;
    return 2.0 * (a * b + b * c + c * a);
  }
};

/// The box as a mesh of 12 triangles, placed.
TopoDS_Shape mesh(Slab const& slab, testsupport::Placement const& placement) {
  return testsupport::joinedShape(testsupport::placed(testsupport::boxMesh(slab.low, slab.high), placement));
}

/// The slab less a hole along y through it whole over [x0, x1] x [z0, z1]
/// (inside the slab's), as a mesh of triangles facing outwards: its front
/// and back split along the hole's lines into eight quadrilaterals, its
/// outer sides where those lines meet them, so that no corner lies on
/// another triangle's edge.
testsupport::Polygons holedMesh(Slab const& slab, double x0, double x1, double z0, double z1) {
  double const xs[] = {slab.low.x, x0, x1, slab.high.x}, zs[] = {slab.low.z, z0, z1, slab.high.z};
  double const y0 = slab.low.y, y1 = slab.high.y;
  std::vector<testsupport::MeshLoop> quads;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < 3; ++k) {
      if (i == 1 && k == 1) continue;
      quads.push_back({{xs[i], y0, zs[k]}, {xs[i + 1], y0, zs[k]}, {xs[i + 1], y0, zs[k + 1]}, {xs[i], y0, zs[k + 1]}});
      quads.push_back({{xs[i + 1], y1, zs[k]}, {xs[i], y1, zs[k]}, {xs[i], y1, zs[k + 1]}, {xs[i + 1], y1, zs[k + 1]}});
    }
  for (std::size_t k = 0; k < 3; ++k) {
    quads.push_back({{xs[0], y1, zs[k]}, {xs[0], y0, zs[k]}, {xs[0], y0, zs[k + 1]}, {xs[0], y1, zs[k + 1]}});
    quads.push_back({{xs[3], y0, zs[k]}, {xs[3], y1, zs[k]}, {xs[3], y1, zs[k + 1]}, {xs[3], y0, zs[k + 1]}});
  }
  for (std::size_t i = 0; i < 3; ++i) {
    quads.push_back({{xs[i], y0, zs[0]}, {xs[i], y1, zs[0]}, {xs[i + 1], y1, zs[0]}, {xs[i + 1], y0, zs[0]}});
    quads.push_back({{xs[i], y0, zs[3]}, {xs[i + 1], y0, zs[3]}, {xs[i + 1], y1, zs[3]}, {xs[i], y1, zs[3]}});
  }
  // The hole's sides, facing into it.
  quads.push_back({{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}});
  quads.push_back({{x1, y1, z0}, {x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}});
  quads.push_back({{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}});
  quads.push_back({{x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}});
  testsupport::Polygons triangles;
  for (auto const& q : quads) {
    triangles.push_back({{q[0], q[1], q[2]}});
    triangles.push_back({{q[0], q[2], q[3]}});
  }
  return triangles;
}

/// The layer holed through along y by `niche` (holedMesh over the niche's
/// span in x and z) as a cut draws it, placed: each corner on the layer's
/// faces as placed, not rounded on its own. A corner on the layer's edges
/// lies between the edge's corners as placed, that share of the way; a
/// corner of the hole where the niche's edge along y, as placed, meets the
/// plane of the layer's triangle it lies in, as placed. Rounded on their
/// own, the hole's corners would lie off the layer's faces by up to the
/// rounding, farther than the tolerances within which a cut's faces lie on
/// the faces they are pieces of.
TopoDS_Shape holedLayer(Slab const& layer, Slab const& niche, testsupport::Placement const& placement) {
  auto const xyz = [](_3d::Point const& p) { return gp_XYZ(p.x, p.y, p.z); };
  auto const placedAt = [&](_3d::Point const& p) { return xyz(placement(p)); };
  auto const triangles = testsupport::boxTriangles(layer.low, layer.high);
  auto polygons = holedMesh(layer, niche.low.x, niche.high.x, niche.low.z, niche.high.z);
  for (auto& polygon : polygons)
    for (auto& loop : polygon)
      for (auto& p : loop) {
        gp_XYZ const local = xyz(p);
        std::optional<gp_XYZ> onFace;
        for (auto const& triangle : triangles) {
          gp_XYZ const a = xyz(triangle[0][0]), b = xyz(triangle[0][1]), c = xyz(triangle[0][2]);
          gp_XYZ const normal = (b - a) ^ (c - a);
          double const squared = normal.SquareModulus();
          if (std::abs((local - a).Dot(normal)) > 1e-12 * squared) continue;
          double const ofA = ((b - local) ^ (c - local)).Dot(normal) / squared;
          double const ofB = ((c - local) ^ (a - local)).Dot(normal) / squared;
          double const ofC = 1.0 - ofA - ofB;
          if (ofA < -1e-12 || ofB < -1e-12 || ofC < -1e-12) continue;
          gp_XYZ const A = placedAt(triangle[0][0]), B = placedAt(triangle[0][1]), C = placedAt(triangle[0][2]);
          bool const holeCorner = (p.x == niche.low.x || p.x == niche.high.x) && (p.z == niche.low.z || p.z == niche.high.z);
          if (holeCorner) {
            gp_XYZ const from = placedAt({p.x, niche.low.y, p.z}), to = placedAt({p.x, niche.high.y, p.z});
            gp_XYZ const plane = (B - A) ^ (C - A);
            onFace = from + (to - from) * ((A - from).Dot(plane) / (to - from).Dot(plane));
          } else {
            onFace = A * ofA + B * ofB + C * ofC;
          }
          break;
        }
        if (!onFace) throw std::logic_error("a corner of the holed layer off its faces");
        p = {onFace->X(), onFace->Y(), onFace->Z()};
      }
  return testsupport::joinedShape(polygons);
}

/// The sliver [low.x, high.x] x [low.y, low.y + thickness] x [low.z, high.z]
/// of `layer` as a cut draws it: its corners on the layer's front the
/// layer's corners as placed, the others on the layer's edges as placed,
/// that share of the way from each front corner to the back one behind it.
/// Rounded on their own, those would lie off the layer's sides by up to the
/// rounding, farther than the tolerances within which a cut's faces lie on
/// the faces they are pieces of.
TopoDS_Shape sliverMesh(Slab const& layer, double thickness, testsupport::Placement const& placement) {
  double const share = thickness / (layer.high.y - layer.low.y);
  auto polygons = testsupport::boxMesh(layer.low, {layer.high.x, layer.low.y + thickness, layer.high.z});
  for (auto& polygon : polygons)
    for (auto& loop : polygon)
      for (auto& p : loop) {
        _3d::Point const front = placement({p.x, layer.low.y, p.z});
        if (p.y == layer.low.y) {
          p = front;
          continue;
        }
        _3d::Point const back = placement({p.x, layer.high.y, p.z});
        p = {front.x + share * (back.x - front.x), front.y + share * (back.y - front.y),
             front.z + share * (back.z - front.z)};
      }
  return testsupport::joinedShape(polygons);
}

/// The right cut of two layers, each layer's cut alone and their compound:
/// the compound lacks nothing, either layer alone lacks the other.
void expectOnlyBothLayersPass(TopoDS_Shape const& frontCut, TopoDS_Shape const& backCut,
                              kernel::CutWitnesses const& witnesses, double depth) {
  EXPECT_EQ(kernel::witnessFault(testsupport::compoundOf({frontCut, backCut}), witnesses, depth),
            kernel::WitnessFault::none)
      << "the right cut";
  EXPECT_EQ(kernel::witnessFault(frontCut, witnesses, depth), kernel::WitnessFault::lacksKept) << "the back layer lost";
  EXPECT_EQ(kernel::witnessFault(backCut, witnesses, depth), kernel::WitnessFault::lacksKept) << "the front layer lost";
}

/// The shapes as a cut's arguments: each its own, or all one argument of as
/// many solids.
std::vector<kernel::OperandSolids> asArguments(std::vector<TopoDS_Shape> const& shapes, bool oneArgument) {
  if (oneArgument) return testsupport::operandsRead({testsupport::compoundOf(shapes)});
  return testsupport::operandsRead(shapes);
}

/// The tolerance bound the checks of a cut of these operands hold a result
/// to (with no fuzzy value).
double depthOf(std::vector<TopoDS_Shape> const& arguments, std::vector<TopoDS_Shape> const& tools) {
  std::vector<TopoDS_Shape> all = arguments;
  all.insert(all.end(), tools.begin(), tools.end());
  return kernel::resultToleranceBound(all, 0.0);
}

/// The closed form's volume error of boxes whose corners are rounded to
/// `grid`: each face moves by less than the grid.
double roundingBound(std::vector<Slab> const& slabs, double grid) {
  double area = 0.0;
  for (auto const& slab : slabs) area += slab.surface();
  return area * grid + 1e-9;
}

/// A kernel cylinder of radius `radius` about the wall's line x = `x`,
/// z = `z`, from y = -0.1 to 0.4 (through both layers), placed as the
/// meshes are (turned and moved; a kernel solid is not rounded).
TopoDS_Shape cylinder(double x, double z, double radius, testsupport::Placement const& placement) {
  gp_Ax2 const axis = gp_Ax2(gp_Pnt(x, -0.1, z), gp_Dir(0, 1, 0)).Transformed(placement.move);
  return BRepPrimAPI_MakeCylinder(axis, radius, 0.5).Shape();
}

/// The kernel's cut of `argument` by `tools` whose volume is `left` within
/// `bound`: with no fuzzy value, or where the kernel gets that wrong, the
/// first of a few small ones that is; null where none is.
TopoDS_Shape rightCut(TopoDS_Shape const& argument, std::vector<TopoDS_Shape> const& tools, double left,
                      double bound) {
  for (double const fuzzy : {0.0, 1e-6, 1e-5}) {
    TopoDS_Shape const cut = testsupport::kernelCut({argument}, tools, fuzzy);
    if (!cut.IsNull() && std::abs(testsupport::volumeOf(cut) - left) <= bound) return cut;
  }
  return {};
}

constexpr double pi = std::numbers::pi;

}  // namespace

TEST(GeometryKernelKeptPoints, TwoLayersLessANicheOrACylinderLackingEitherLayerAreToldHoweverGiven) {
  // A wall of two layers [0, 4] x [0, 0.15 | 0.15, 0.3] x [0, 2] as meshes,
  // given as one argument of two solids or as two arguments, less a niche
  // mesh ending at their contact, a kernel cylinder through both beside the
  // niche, or both: the right cut lacks nothing, a result lacking the back
  // layer (which no tool's face looks into where the niche alone cuts) or
  // the front one is told. With the cylinder alone, no point came of a tool
  // bounded by planes before. What the niche leaves is built in closed form:
  // the front layer holed through as a mesh whose corners lie on the
  // layer's faces as placed, as a cut places them (holedLayer: its hole's
  // corners rounded on their own reached past the layer, under seed
  // 20270101, case 4), the back layer whole (the niche ends at its face). The kernel's own cut of a rounded layer by the
  // niche, whose back lies on the layer's up to the rounding, is wrong at
  // some placements at every fuzzy value tried (its volume far off, or near
  // it while it keeps the niche's middle), so that is not how the right
  // result is built. The cylinder, whose faces lie along none of the
  // layers', is cut by the kernel from each layer (holed or whole) alone,
  // its volume the closed form.
  std::uint64_t const seed = testsupport::testSeed(20271103);
  auto const only = testsupport::testCase();
  Slab const front{{0, 0, 0}, {4, 0.15, 2}}, back{{0, 0.15, 0}, {4, 0.3, 2}};
  Slab const niche{{1, -0.1, 0.5}, {1.9, 0.15, 1.5}};
  double const radius = 0.3, round = pi * radius * radius;
  enum class Tools { niche, cylinder, both };
  int built = 0;
  for (std::uint64_t index = 0; index < 16; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    double const grid = draws.coin() ? 1e-5 : 1e-6;
    testsupport::Placement const placement = testsupport::randomPlacement(draws, draws.between(1e4, 1e5), grid);
    TopoDS_Shape const frontShape = mesh(front, placement), backShape = mesh(back, placement);
    TopoDS_Shape const frontHoled = holedLayer(front, niche, placement);
    double const nicheTakes = 0.9 * 0.15 * 1.0;
    ASSERT_NEAR(testsupport::volumeOf(frontHoled), front.volume() - nicheTakes, roundingBound({front, niche}, grid))
        << "case " << index << ": the front layer holed by the niche";
    for (Tools const kind : {Tools::niche, Tools::cylinder, Tools::both})
      for (bool const oneArgument : {true, false}) {
        SCOPED_TRACE("case " + std::to_string(index) + " under seed " + std::to_string(seed) +
                     (kind == Tools::niche ? ": the niche" : kind == Tools::cylinder ? ": the cylinder" : ": both") +
                     (oneArgument ? ", one argument of two solids, " : ", two arguments, ") + placement.name);
        std::vector<TopoDS_Shape> tools;
        if (kind != Tools::cylinder) tools.push_back(mesh(niche, placement));
        if (kind != Tools::niche) tools.push_back(cylinder(3.0, 1.0, radius, placement));
        double const frontLeft =
            front.volume() - (kind != Tools::cylinder ? nicheTakes : 0.0) - (kind != Tools::niche ? round * 0.15 : 0.0);
        double const backLeft = back.volume() - (kind != Tools::niche ? round * 0.15 : 0.0);
        // The mesh's faces move by the rounding; the cylinder's are exact.
        TopoDS_Shape const frontLessNiche = kind != Tools::cylinder ? frontHoled : frontShape;
        TopoDS_Shape const frontCut =
            kind == Tools::niche ? frontLessNiche
                                 : rightCut(frontLessNiche, {tools.back()}, frontLeft, roundingBound({front, niche}, grid));
        TopoDS_Shape const backCut =
            kind == Tools::niche ? backShape : rightCut(backShape, {tools.back()}, backLeft, roundingBound({back}, grid));
        // At a few placements the kernel's own cut of the rounded holed
        // layer by the cylinder is off its closed form at every fuzzy value
        // tried (0.95 for 1.02 under seed 69, case 0): there is no right
        // result to hold the check to.
        if (frontCut.IsNull() || backCut.IsNull()) continue;
        ++built;
        double const depth = depthOf({frontShape, backShape}, tools);
        auto const witnesses = kernel::cutWitnesses(asArguments({frontShape, backShape}, oneArgument),
                                                    testsupport::operandsRead(tools), depth);
        expectOnlyBothLayersPass(frontCut, backCut, witnesses, depth);
      }
  }
  // Most cases build their right results: the table asks the check of
  // them.
  if (!only) EXPECT_GE(built, 16 * 3 * 2 - 4);
}

TEST(GeometryKernelKeptPoints, AKeptPointTheClassifierOfACurvedCutMisplacesAlongItsEdgesIsToldAside) {
  // The two layers less the niche and the cylinder, placed as the test above
  // places its case 11 under seed 7: the kernel's classifier of the front
  // layer's right cut (the layer holed by the niche, less the cylinder)
  // leaves outside a kept point of that layer in the plane of the niche's
  // top, along the edges the hole leaves in the layer's faces, and holds it
  // a hair away. The right cut lacks nothing; without either layer, it lacks
  // a kept point.
  testsupport::Draws draws(7, 11);
  double const grid = draws.coin() ? 1e-5 : 1e-6;
  testsupport::Placement const placement = testsupport::randomPlacement(draws, draws.between(1e4, 1e5), grid);
  SCOPED_TRACE(placement.name);
  Slab const front{{0, 0, 0}, {4, 0.15, 2}}, back{{0, 0.15, 0}, {4, 0.3, 2}};
  Slab const niche{{1, -0.1, 0.5}, {1.9, 0.15, 1.5}};
  double const radius = 0.3, round = pi * radius * radius;
  TopoDS_Shape const frontShape = mesh(front, placement), backShape = mesh(back, placement);
  TopoDS_Shape const frontHoled = testsupport::joinedShape(
      testsupport::placed(holedMesh(front, niche.low.x, niche.high.x, niche.low.z, niche.high.z), placement));
  TopoDS_Shape const cylinderShape = cylinder(3.0, 1.0, radius, placement);
  std::vector<TopoDS_Shape> const tools{mesh(niche, placement), cylinderShape};
  TopoDS_Shape const frontCut = rightCut(frontHoled, {cylinderShape}, front.volume() - 0.9 * 0.15 * 1.0 - round * 0.15,
                                         roundingBound({front, niche}, grid));
  TopoDS_Shape const backCut = rightCut(backShape, {cylinderShape}, back.volume() - round * 0.15, roundingBound({back}, grid));
  ASSERT_FALSE(frontCut.IsNull()) << "no right cut of the front layer";
  ASSERT_FALSE(backCut.IsNull()) << "no right cut of the back layer";
  double const depth = depthOf({frontShape, backShape}, tools);
  for (bool const oneArgument : {true, false}) {
    SCOPED_TRACE(oneArgument ? "one argument of two solids" : "two arguments");
    auto const witnesses = kernel::cutWitnesses(asArguments({frontShape, backShape}, oneArgument),
                                                testsupport::operandsRead(tools), depth);
    gp_Trsf const back = placement.move.Inverted();
    bool misplaced = false;
    for (auto const& point : witnesses.kept) {
      gp_Pnt const local = gp_Pnt(point).Transformed(back);
      if (local.Y() < 0.15 && BRepClass3d_SolidClassifier(frontCut, gp_Pnt(point), depth).State() == TopAbs_OUT)
        misplaced = true;
    }
    EXPECT_TRUE(misplaced) << "the classifier places every kept point of the front layer right: this case no "
                              "longer looks at a misplaced one";
    expectOnlyBothLayersPass(frontCut, backCut, witnesses, depth);
  }
}

TEST(GeometryKernelKeptPoints, TheSliverATwoLayerCutLeavesIsWitnessedAtTheCasesPlacements) {
  // Two mesh layers less a tool [-1, 5] x [1e-4, 0.15] x [-1, 3] that leaves
  // a sliver 1e-4 thick at the front, placed as the cuts that lost the
  // sliver were (rounded to 1e-5), as two arguments and as one of two
  // solids: the sliver's middle is kept, so a result of the back layer
  // alone is told, the back layer and the sliver together are not.
  testsupport::Placement const placements[] = {
      testsupport::placementOf(gp_Dir(0.121735, 0.982091, 0.143799), 0.224915703,
                               gp_Vec(-52520.987, -88449.107, 64098.423), 1e-5),
      testsupport::placementOf(gp_Dir(0.296811, -0.917057, 0.266288), 0.755606024,
                               gp_Vec(41644.773, -56931.246, -59342.395), 1e-5),
  };
  Slab const front{{0, 0, 0}, {4, 0.15, 2}}, back{{0, 0.15, 0}, {4, 0.3, 2}};
  Slab const tool{{-1, 1e-4, -1}, {5, 0.15, 3}}, sliver{{0, 0, 0}, {4, 1e-4, 2}};
  for (auto const& placement : placements)
    for (bool const oneArgument : {true, false}) {
      SCOPED_TRACE(placement.name + (oneArgument ? ", one argument of two solids" : ", two arguments"));
      TopoDS_Shape const frontShape = mesh(front, placement), backShape = mesh(back, placement);
      TopoDS_Shape const toolShape = mesh(tool, placement);
      TopoDS_Shape const sliverShape = mesh(sliver, placement), backLeft = mesh(back, placement);
      EXPECT_NEAR(testsupport::volumeOf(sliverShape), sliver.volume(), roundingBound({sliver}, 1e-5));
      double const depth = depthOf({frontShape, backShape}, {toolShape});
      auto const witnesses = kernel::cutWitnesses(asArguments({frontShape, backShape}, oneArgument),
                                                  testsupport::operandsRead({toolShape}), depth);
      EXPECT_FALSE(witnesses.thin.empty());
      EXPECT_EQ(kernel::witnessFault(testsupport::compoundOf({sliverShape, backLeft}), witnesses, depth),
                kernel::WitnessFault::none)
          << "the right cut";
      EXPECT_EQ(kernel::witnessFault(backLeft, witnesses, depth), kernel::WitnessFault::lacksKept)
          << "the sliver lost";
      EXPECT_EQ(kernel::witnessFault(sliverShape, witnesses, depth), kernel::WitnessFault::lacksKept)
          << "the back layer lost";
    }
}

TEST(GeometryKernelKeptPoints, LayersLessAToolTakingOneWholeOrLeavingASliverLackingAnyPartAreTold) {
  // Walls of 2 to 4 mesh layers across [0, 0.3] (each at least 0.02 thick)
  // over [0, 4] x [0, 2], given as one argument of as many solids or as one
  // argument a layer, less a mesh tool over [-1, 5] x [-1, 3] that takes one
  // layer whole or all of it but a sliver 1e-4 to 1e-3 thick at its front,
  // turned about any axis, moved 1e4 to 1e5 and rounded to 1e-5 or 1e-6: the
  // right result (the layers left, as boxes placed alike, and the sliver,
  // its corners off the layer's front on the layer's edges) lacks nothing
  // and keeps nothing the tool takes; without any one of its parts, it
  // lacks a kept point.
  std::uint64_t const seed = testsupport::testSeed(20271104);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 32; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    std::size_t const count = 2 + draws.below(3);
    std::vector<double> ys{0.0};
    double const least = 0.02, spare = 0.3 - least * static_cast<double>(count);
    std::vector<double> shares;
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) total += shares.emplace_back(draws.between(0.1, 1.0));
    for (std::size_t i = 0; i + 1 < count; ++i) ys.push_back(ys.back() + least + spare * shares[i] / total);
    ys.push_back(0.3);
    std::size_t const cut = draws.below(count);
    bool const sliver = draws.coin();
    double const thickness = sliver ? draws.between(1e-4, 1e-3) : 0.0;
    bool const oneArgument = draws.coin();
    double const grid = draws.coin() ? 1e-5 : 1e-6;
    testsupport::Placement const placement = testsupport::randomPlacement(draws, draws.between(1e4, 1e5), grid);
    SCOPED_TRACE("case " + std::to_string(index) + " under seed " + std::to_string(seed) + ": " +
                 std::to_string(count) + " layers, layer " + std::to_string(cut) +
                 (sliver ? " cut but a sliver of " + std::to_string(thickness) : std::string(" taken whole")) +
                 (oneArgument ? ", one argument, " : ", an argument a layer, ") + placement.name);
    std::vector<Slab> layers, left;
    for (std::size_t i = 0; i < count; ++i) {
      layers.push_back({{0, ys[i], 0}, {4, ys[i + 1], 2}});
      if (i != cut) left.push_back(layers.back());
    }
    if (sliver) left.push_back({{0, ys[cut], 0}, {4, ys[cut] + thickness, 2}});
    Slab const tool{{-1, ys[cut] + thickness, -1}, {5, ys[cut + 1], 3}};
    std::vector<TopoDS_Shape> argumentShapes, leftShapes;
    for (auto const& layer : layers) argumentShapes.push_back(mesh(layer, placement));
    double leftVolume = 0.0;
    for (auto const& part : left) {
      leftShapes.push_back(mesh(part, placement));
      leftVolume += part.volume();
    }
    if (sliver) leftShapes.back() = sliverMesh(layers[cut], thickness, placement);
    TopoDS_Shape const toolShape = mesh(tool, placement);
    ASSERT_NEAR(testsupport::volumeOf(leftShapes), leftVolume, roundingBound(left, grid));
    double const depth = depthOf(argumentShapes, {toolShape});
    auto const witnesses = kernel::cutWitnesses(asArguments(argumentShapes, oneArgument),
                                                testsupport::operandsRead({toolShape}), depth);
    EXPECT_EQ(kernel::witnessFault(testsupport::compoundOf(leftShapes), witnesses, depth), kernel::WitnessFault::none)
        << "the right cut";
    for (std::size_t lost = 0; lost < leftShapes.size(); ++lost) {
      std::vector<TopoDS_Shape> lacking = leftShapes;
      lacking.erase(lacking.begin() + static_cast<std::ptrdiff_t>(lost));
      EXPECT_EQ(kernel::witnessFault(testsupport::compoundOf(lacking), witnesses, depth),
                kernel::WitnessFault::lacksKept)
          << (sliver && lost + 1 == leftShapes.size() ? "the sliver lost" : "a layer lost: " + std::to_string(lost));
    }
  }
}

TEST(GeometryKernelKeptPoints, FacesMeantToLieOnOnePlaneHoldNoSliverBetweenThem) {
  // A wall mesh less a niche whose back lies on the wall's front up to the
  // rounding (1e-7 to 1e-5 in or out, rounded to 1e-5): what lies between
  // the two faces is rounding, not a part, so no point of a thin part (one
  // of a depth below the tolerance bound) is placed in it, and the wall less
  // the whole niche lacks nothing.
  std::uint64_t const seed = testsupport::testSeed(20271105);
  Slab const wall{{0, 0, 0}, {4, 0.3, 2}};
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    testsupport::Placement const placement = testsupport::randomPlacement(draws, draws.between(1e4, 1e5), 1e-5);
    for (double const front : {1e-7, 1e-6, 5e-6, 1e-5, -1e-6, -1e-5}) {
      SCOPED_TRACE("case " + std::to_string(index) + " under seed " + std::to_string(seed) + ": front " +
                   std::to_string(front) + ", " + placement.name);
      Slab const niche{{1, front, 0.5}, {1.9, 0.15, 1.5}};
      TopoDS_Shape const wallShape = mesh(wall, placement), nicheShape = mesh(niche, placement);
      // The niche taken from the front: what is left of the wall as
      // rounded, a hair from the closed form.
      Slab const whole{{1, -0.1, 0.5}, {1.9, 0.15, 1.5}};
      TopoDS_Shape const right = rightCut(wallShape, {mesh(whole, placement)}, wall.volume() - 0.9 * 0.15,
                                          roundingBound({wall, whole}, 1e-5));
      ASSERT_FALSE(right.IsNull()) << "no right cut";
      double const depth = depthOf({wallShape}, {nicheShape});
      auto const witnesses =
          kernel::cutWitnesses(testsupport::operandsRead({wallShape}), testsupport::operandsRead({nicheShape}), depth);
      for (auto const& thin : witnesses.thin) EXPECT_EQ(thin.depth, depth) << "a point of a thin part";
      EXPECT_EQ(kernel::witnessFault(right, witnesses, depth), kernel::WitnessFault::none);
    }
  }
}

TEST(GeometryKernelKeptPoints, EachSolidACombLessASlotLeavesIsWitnessed) {
  // A comb 4 x 2 of 20 teeth, the 19 gaps between them 0.5 deep and 1 mm
  // wide, 0.3 thick, a mesh of one polygon a face, less a slot mesh [0.5,
  // 3.5] x [-0.1, 0.4] x [1.2, 1.5] whose top lies along the gaps' floor:
  // the 14 teeth wholly over the slot stand apart on it, 0.19905 x 0.5 x
  // 0.3 each, solids of their own beside the rest. No tool's face looks into
  // such a tooth, nor do the comb's largest faces (its front and back, which
  // the slot crosses). Turned about any axis (the first two as seeds gave
  // them, under which a cut lost a tooth whole and was passed), moved up to
  // 1e4 and rounded to 1e-5: the right cut (the kernel's of the comb and the
  // slot along the axes, its volume and its solids as the closed form says,
  // placed alike) lacks nothing; without any one of its solids, it lacks a
  // kept point.
  int const teeth = 20;
  double const length = 4.0, depth = 0.5, gap = 1e-3;
  double const tooth = (length - (teeth - 1) * gap) / teeth;
  int standing = 0;
  for (int k = 0; k < teeth; ++k) standing += k * (tooth + gap) >= 0.5 && k * (tooth + gap) + tooth <= length - 0.5;
  ASSERT_EQ(standing, 14);
  testsupport::Loop const comb = testsupport::combOutline(teeth, length, depth, gap);
  _3d::Point const slotLow{0.5, -0.1, 1.2}, slotHigh{length - 0.5, 0.4, 1.5};
  TopoDS_Shape const along = testsupport::kernelCut(
      {testsupport::kernelPrism({comb}, gp_Trsf())},
      {testsupport::kernelBox(gp_Pnt(slotLow.x, slotLow.y, slotLow.z), gp_Pnt(slotHigh.x, slotHigh.y, slotHigh.z),
                              gp_Trsf())});
  std::vector<TopoDS_Shape> solids;
  for (TopExp_Explorer solid(along, TopAbs_SOLID); solid.More(); solid.Next()) solids.push_back(solid.Current());
  double const right = (length * 2 - (teeth - 1) * gap * depth) * 0.3 - (length - 1.0) * 0.3 * 0.3;
  ASSERT_NEAR(testsupport::volumeOf(along), right, 1e-9);
  ASSERT_EQ(solids.size(), static_cast<std::size_t>(standing + 1));
  std::vector<testsupport::Placement> const placements = testsupport::fixedAndSeededPlacements(
      {testsupport::placementOf(gp_Dir(-0.0227914146, -0.986992416, -0.159143087), 5.7742854,
                                gp_Vec(137.128591, -1065.1161, -1199.22342), 1e-5),
       testsupport::placementOf(gp_Dir(-0.921253, -0.371992, 0.113641), 3.290474675,
                                gp_Vec(-2064.760, -3710.053, 4888.111), 1e-5)},
      testsupport::testSeed(20271118), 4, 1e4, 1e-5);
  for (testsupport::Placement const& placement : placements) {
    SCOPED_TRACE(placement.name);
    TopoDS_Shape const argument = testsupport::joinedShape(testsupport::meshPrism({comb}, placement));
    TopoDS_Shape const slot = testsupport::joinedShape(
        testsupport::placed(testsupport::boxTriangles(slotLow, slotHigh), placement));
    double const bound = depthOf({argument}, {slot});
    auto const witnesses =
        kernel::cutWitnesses(testsupport::operandsRead({argument}), testsupport::operandsRead({slot}), bound);
    std::vector<TopoDS_Shape> moved;
    for (TopoDS_Shape const& solid : solids) moved.push_back(solid.Moved(TopLoc_Location(placement.move)));
    EXPECT_EQ(kernel::witnessFault(testsupport::compoundOf(moved), witnesses, bound), kernel::WitnessFault::none)
        << "the right cut";
    for (std::size_t lost = 0; lost < moved.size(); ++lost) {
      std::vector<TopoDS_Shape> lacking = moved;
      lacking.erase(lacking.begin() + static_cast<std::ptrdiff_t>(lost));
      EXPECT_EQ(kernel::witnessFault(testsupport::compoundOf(lacking), witnesses, bound),
                kernel::WitnessFault::lacksKept)
          << "solid " << lost << " lost, " << testsupport::volumeOf(moved[lost]) << " in volume";
    }
  }
}
