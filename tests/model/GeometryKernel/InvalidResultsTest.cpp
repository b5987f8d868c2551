// Cuts whose kernel result is invalid to the kernel's checker though its
// volume is right: refused with one report, or drawn valid, never drawn
// invalid, on the calling thread and in a worker alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "CutFamilies.h"
#include "ElevationPrisms.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using testsupport::CutEnding;
using testsupport::boxMesh;
using testsupport::placementOf;
using testsupport::Polygons;

/// Two layers given as two arguments, the front [0, 4] x [0, 0.15] x [0, 2]
/// a kernel box and the back [0, 4] x [0.15, 0.3] x [0, 2] a mesh of 12
/// triangles, less a niche mesh [1, 1.9] x [-0.1, end] x [0.5, 1.5], all
/// placed alike.
std::pair<kernel::CutOperands, kernel::CutOperands> kernelAndMeshLayersLessNiche(
    testsupport::Placement const& placement, double end) {
  kernel::CutOperands layers, niche;
  auto const front = testsupport::familydetail::placedKernelBox({{0, 0, 0}, {4, 0.15, 2}}, placement);
  layers.add(kernel::makeBox(front), front);
  layers.add(testsupport::joinedShape(testsupport::placed(boxMesh({0, 0.15, 0}, {4, 0.3, 2}), placement)),
             std::nullopt);
  niche.add(testsupport::joinedShape(testsupport::placed(boxMesh({1, -0.1, 0.5}, {1.9, end, 1.5}), placement)),
            std::nullopt);
  return {std::move(layers), std::move(niche)};
}

/// What a right cut of the layers less their niche ending at `end` leaves.
double layersLeft(double end) { return 4 * 0.3 * 2 - 0.9 * end * 1.0; }

/// What a right cut of the holed wall less its window leaves: the wall
/// 4 x 0.3 x 2 less its hole 0.8 x 0.8 and the window's part in it,
/// 1.1 x 0.3 x 0.4.
constexpr double holedLeft = 4 * 0.3 * 2 - 0.8 * 0.3 * 0.8 - 1.1 * 0.3 * 0.4;

/// The corners are rounded to 1e-5, each moving by up to 8.7 um, over
/// faces of some 20 square metres: a volume within 2e-4 of the closed form.
constexpr double roundedVolume = 2e-4;

/// The wall [0, 4] x [0, 0.3] x [0, 2] with a hole through it over
/// [2.6, 3.4] in x and [0.6, 1.4] in z, a mesh of polygons (the caps each
/// one polygon of two loops), placed.
Polygons holedWall(testsupport::Placement const& placement) {
  return testsupport::meshPrism({testsupport::rectangle(0, 0, 4, 2), testsupport::hole(2.6, 0.6, 3.4, 1.4)},
                                placement);
}

/// The holed wall less a window mesh [1.5, 2.6] x [-0.1, 0.4] x [0.6, 1.0]
/// that joins its hole, of 12 triangles or 6 quadrilaterals, placed alike.
std::pair<kernel::CutOperands, kernel::CutOperands> holedWallLessWindow(testsupport::Placement const& placement,
                                                                        bool triangles) {
  kernel::CutOperands wall, window;
  wall.add(testsupport::joinedShape(holedWall(placement)), std::nullopt);
  _3d::Point const low{1.5, -0.1, 0.6}, high{2.6, 0.4, 1.0};
  Polygons const mesh = triangles ? boxMesh(low, high) : testsupport::polygonsOf(testsupport::boxQuads(low, high));
  window.add(testsupport::joinedShape(testsupport::placed(mesh, placement)), std::nullopt);
  return {std::move(wall), std::move(window)};
}

/// Where the niche ends: at the layers' contact, 1 um short of it, 1 um past it.
constexpr double nicheEnds[] = {0.15, 0.15 - 1e-6, 0.15 + 1e-6};

/// A flat face as a loop of corners, counter-clockwise seen from outside.
using Loop = std::vector<gp_Pnt>;

/// The six faces of the box from `low` to `high`.
std::vector<Loop> boxLoops(gp_Pnt const& low, gp_Pnt const& high) {
  double const x0 = low.X(), y0 = low.Y(), z0 = low.Z(), x1 = high.X(), y1 = high.Y(), z1 = high.Z();
  return {
      {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}},
      {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}},
      {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}},
  };
}

/// One solid of one shell of the faces `loops`, placed by `placement`
/// (not rounded): the faces share each corner and each edge they meet at,
/// however many meet there, and a face given again turned round (the same
/// corners the other way) is the same face held a second time, reversed.
TopoDS_Shape oneShellSolid(std::vector<Loop> const& loops, testsupport::Placement const& placement) {
  auto const keyOf = [](gp_Pnt const& p) { return std::array<double, 3>{p.X(), p.Y(), p.Z()}; };
  std::map<std::array<double, 3>, TopoDS_Vertex> vertices;
  std::map<std::pair<std::uintptr_t, std::uintptr_t>, TopoDS_Edge> edges;
  std::map<std::vector<std::array<double, 3>>, TopoDS_Face> faces;
  auto const vertexAt = [&](gp_Pnt const& p) {
    auto [at, added] = vertices.try_emplace(keyOf(p));
    if (added) at->second = BRepBuilderAPI_MakeVertex(p.Transformed(placement.move)).Vertex();
    return at->second;
  };
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  for (auto const& loop : loops) {
    std::vector<std::array<double, 3>> corners;
    for (auto const& p : loop) corners.push_back(keyOf(p));
    std::sort(corners.begin(), corners.end());
    if (auto const known = faces.find(corners); known != faces.end()) {
      builder.Add(shell, known->second.Reversed());
      continue;
    }
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    gp_XYZ normal(0, 0, 0);
    for (std::size_t i = 0; i < loop.size(); ++i) {
      gp_Pnt const& a = loop[i];
      gp_Pnt const& b = loop[(i + 1) % loop.size()];
      normal += a.XYZ().Crossed(b.XYZ());
      TopoDS_Vertex const from = vertexAt(a), to = vertexAt(b);
      auto const one = reinterpret_cast<std::uintptr_t>(from.TShape().get());
      auto const other = reinterpret_cast<std::uintptr_t>(to.TShape().get());
      auto [at, added] = edges.try_emplace(std::make_pair(std::min(one, other), std::max(one, other)));
      if (added) at->second = BRepBuilderAPI_MakeEdge(from, to).Edge();
      TopoDS_Vertex first, last;
      TopExp::Vertices(at->second, first, last);
      builder.Add(wire, first.IsSame(from) ? at->second : TopoDS::Edge(at->second.Reversed()));
    }
    wire.Closed(true);
    gp_Pln const plane(loop.front().Transformed(placement.move), gp_Dir(normal).Transformed(placement.move));
    TopoDS_Face const face = BRepBuilderAPI_MakeFace(plane, wire, true).Face();
    faces.emplace(corners, face);
    builder.Add(shell, face);
  }
  shell.Closed(BRep_Tool::IsClosed(shell));
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid;
}

/// The loops of all the boxes given, in one list.
std::vector<Loop> loopsOfBoxes(std::vector<std::pair<gp_Pnt, gp_Pnt>> const& boxes) {
  std::vector<Loop> loops;
  for (auto const& [low, high] : boxes)
    for (auto& loop : boxLoops(low, high)) loops.push_back(std::move(loop));
  return loops;
}

/// Two unit blocks [0, 1] x [0, 1] x [0, 1] and [1, 2] x [1, 2] x [0, 1]
/// meeting along their edge x = y = 1 under a slab [0, 2] x [0, 2] x [1, 2]
/// that joins them: one solid of 6 whose shell holds that edge in four
/// faces, the faces about it one sheet through the slab.
std::vector<Loop> blocksUnderASlab() {
  return {
      {{0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {0, 2, 2}},
      {{0, 0, 2}, {0, 2, 2}, {0, 2, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 0, 1}, {2, 0, 2}, {0, 0, 2}},
      {{2, 1, 0}, {2, 2, 0}, {2, 2, 2}, {2, 0, 2}, {2, 0, 1}, {2, 1, 1}},
      {{1, 2, 1}, {0, 2, 1}, {0, 2, 2}, {2, 2, 2}, {2, 2, 0}, {1, 2, 0}},
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
      {{1, 1, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}},
      {{1, 0, 1}, {1, 1, 1}, {2, 1, 1}, {2, 0, 1}},
      {{0, 1, 1}, {0, 2, 1}, {1, 2, 1}, {1, 1, 1}},
      {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
      {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}},
      {{1, 1, 1}, {1, 2, 1}, {1, 2, 0}, {1, 1, 0}},
      {{1, 1, 0}, {2, 1, 0}, {2, 1, 1}, {1, 1, 1}},
  };
}

}  // namespace

TEST(GeometryKernelInvalidResults, KernelAndMeshLayersLessANicheAtTheirContactAreDrawnValid) {
  // The kernel split the front's face at the contact along the back's
  // diagonal, which passes the niche's corner: the wire's lines on that
  // face met at a corner of 25 degrees with their ends 2 um apart, so they
  // cross 5 um inside both, beyond the vertex's 2.8 um, and the kernel's
  // checker finds the wire crossing itself. Its closed form took edges
  // sharing a vertex for meeting there and passed it, drawn here and in a
  // worker alike. Now drawn valid (the kernel's other tries give one).
  // The placements of the seeded test below drawn invalid after that: the
  // kernel's back layer held a sliver of the front on both sides (seed 13,
  // case 47), or a bubble of three faces on one of its edges (seed 20,
  // case 0), each shell closing edge by edge though not one sheet to the
  // kernel's checker; now drawn valid, each right at all three niche ends.
  // And one whose right cuts were refused, each 1.1e-6 to 7.5e-6 above the
  // bound its operands' volumes set, the layers' faces rounded 3e-6 off
  // their planes (seed 3, case 51): now held to that bound within a layer of
  // the operands' tolerance over the tools' box. And two whose right cuts
  // were drawn with a face missing, the mesher giving it no triangles: a
  // hole of two edges between the same two vertices and a face of two such
  // edges (seed 2, case 98), a vertex inside a face where the niche's
  // corner touched it (seed 4, case 28); now drawn whole.
  auto const drawn = [](std::uint64_t seed, std::uint64_t index) {
    testsupport::Draws draws(seed, index);
    return testsupport::randomPlacement(draws, 1e6, 1e-5);
  };
  testsupport::Placement const placements[] = {
      placementOf(gp_Dir(-0.77289377562457562, 0.4443259006129272, -0.45300077885727674), 3.5158255770669333,
                  gp_Vec(-188285.33487407604, -251336.14727250958, 280204.04347170936), 1e-5),
      placementOf(gp_Dir(0.850635, -0.463419, 0.248318), 3.213047928, gp_Vec(593348.328, 476786.467, -552439.102),
                  1e-5),
      drawn(13, 47),
      drawn(20, 0),
      drawn(3, 51),
      drawn(2, 98),
      drawn(4, 28),
  };
  for (auto const& placement : placements)
    for (double const end : nicheEnds) {
      SCOPED_TRACE(placement.name + ", the niche ending at " + std::to_string(end));
      auto const [layers, niche] = kernelAndMeshLayersLessNiche(placement, end);
      EXPECT_TRUE(testsupport::expectRightOrRefusedAlike(layers, niche, layersLeft(end), roundedVolume))
          << "a right cut refused";
    }
}

TEST(GeometryKernelInvalidResults, KernelAndMeshLayersLessANicheAreNeverDrawnInvalidInSeededPlacements) {
  // Turned about any axis, moved up to 1,000 km, rounded to 1e-5; each
  // placement with the niche ending at the contact, 1 um short or 1 um past
  // it in turn. Each drawn valid and right, or refused where the kernel's
  // own cut is wrong too.
  std::uint64_t const seed = testsupport::testSeed(1);
  auto const only = testsupport::testCase();
  constexpr std::uint64_t placements = 240;
  for (std::uint64_t i = 0; i < placements; ++i) {
    if (only && *only != i) continue;
    testsupport::Draws draws(seed, i);
    auto const placement = testsupport::randomPlacement(draws, 1e6, 1e-5);
    double const end = nicheEnds[i % std::size(nicheEnds)];
    SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(seed) + ": " + placement.name +
                 ", the niche ending at " + std::to_string(end));
    auto const [layers, niche] = kernelAndMeshLayersLessNiche(placement, end);
    testsupport::expectRightOrRefusedAlike(layers, niche, layersLeft(end), roundedVolume);
  }
}

TEST(GeometryKernelInvalidResults, AHoledWallOfPolygonsJoinsValid) {
  // Each edge's and corner's tolerance was set to the corners' distance off
  // their faces' planes exactly, and the kernel's checker, measuring again,
  // found an edge a rounding beyond its plane (2.10948110757e-6 against
  // 2.10948110752e-6): 299 of 300 such walls invalid. The same for a box.
  std::uint64_t const seed = testsupport::testSeed(1);
  for (std::uint64_t i = 0; i < 40; ++i) {
    testsupport::Draws draws(seed, i);
    auto const placement = testsupport::randomPlacement(draws, 1e5, 1e-5);
    SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(seed) + ": " + placement.name);
    auto const wall = testsupport::join(holedWall(placement));
    EXPECT_TRUE(wall.valid) << "the holed wall";
    EXPECT_EQ(wall.solids, 1);
    EXPECT_NEAR(wall.volume, 4 * 0.3 * 2 - 0.8 * 0.3 * 0.8, roundedVolume);
    EXPECT_TRUE(wall.reports.empty()) << ::testing::PrintToString(wall.reports);
    auto const box = testsupport::join(testsupport::placed(boxMesh({0, 0, 0}, {4, 0.3, 2}), placement));
    EXPECT_TRUE(box.valid) << "the box";
  }
}

TEST(GeometryKernelInvalidResults, AHoledWallLessAWindowJoiningItsHoleIsDrawnValid) {
  // The first placement drew both windows invalid here and in a worker
  // (a wire crossing itself, as for the layers); the second is as it was
  // reported.
  testsupport::Placement const placements[] = {
      placementOf(gp_Dir(0.91568382094082157, -0.12458644174710125, 0.38210124129609113), 0.2213510793744651,
                  gp_Vec(-1539.3659051924635, -49253.826713573304, 20202.371735216886), 1e-5),
      placementOf(gp_Dir(-0.0441, 0.8341, 0.5499), 5.716135, gp_Vec(-52694.7, 6839.3, 99657.6), 1e-5),
  };
  for (auto const& placement : placements)
    for (bool const triangles : {true, false}) {
      SCOPED_TRACE(placement.name + (triangles ? ", a window of triangles" : ", a window of quadrilaterals"));
      auto const [wall, window] = holedWallLessWindow(placement, triangles);
      bool const drawn = testsupport::expectRightOrRefusedAlike(wall, window, holedLeft, roundedVolume).has_value();
      EXPECT_TRUE(drawn) << "a right cut refused";
    }
}

TEST(GeometryKernelInvalidResults, AShellInTwoPiecesIsRefusedAsTheKernelsCheckerRefusesIt) {
  // A solid whose one shell is two closed pieces: apart, sharing a face it
  // holds on both sides (what the kernel gave for the layers less a niche,
  // a sliver between them held by both), or touching along an edge that
  // four of its faces hold (a bubble of three faces on an edge of the back
  // layer). Each edge runs once each way and closes, so counting edges
  // passes it; the kernel's checker finds the shell not one sheet. A shell
  // holding an edge in four faces whose pieces about it join elsewhere is
  // one sheet, and stays accepted. Turned and moved from a fixed seed.
  using Fault = kernel::ResultFault;
  struct Row {
    char const* name;
    std::vector<Loop> loops;
    Fault fault;
  };
  Row const rows[] = {
      {"a box", loopsOfBoxes({{{0, 0, 0}, {1, 1, 1}}}), Fault::none},
      {"two boxes apart", loopsOfBoxes({{{0, 0, 0}, {1, 1, 1}}, {{2, 0, 0}, {3, 1, 1}}}), Fault::invalid},
      {"two boxes sharing a face held on both sides", loopsOfBoxes({{{0, 0, 0}, {1, 1, 1}}, {{1, 0, 0}, {2, 1, 1}}}),
       Fault::invalid},
      {"two boxes touching along an edge", loopsOfBoxes({{{0, 0, 0}, {1, 1, 1}}, {{1, 1, 0}, {2, 2, 1}}}),
       Fault::invalid},
      {"two blocks touching along an edge under a slab joining them", blocksUnderASlab(), Fault::none},
  };
  std::uint64_t const seed = testsupport::testSeed(1);
  for (std::uint64_t i = 0; i < 20; ++i) {
    testsupport::Draws draws(seed, i);
    auto const placement = testsupport::randomPlacement(draws, 1e4, 0.0);
    for (auto const& row : rows) {
      SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(seed) + ": " + placement.name + ", " +
                   row.name);
      TopoDS_Shape const solid = oneShellSolid(row.loops, placement);
      EXPECT_EQ(BRepCheck_Analyzer(solid).IsValid(), row.fault == Fault::none) << "the kernel's checker";
      EXPECT_EQ(kernel::resultFault(solid, kernel::resultLimits({}, 1e-6)), row.fault);
    }
  }
}
