// Curved tools grazing or crossing a wall's face along their axes, far from
// the origin: a cone whose top crosses the head at mid depth, round windows
// a micrometre past a head or tangent to a foot, in plain and holed walls,
// kernel solids and meshes. Far away the kernel cut some of them wrong at
// some placements (a few per cent of the volume lost, valid to its checker,
// beside every witness), and the library drew that with no report. Each is
// drawn within 1e-4 of the closed form or refused, here and in a worker, and
// the kernel's own cut where it is wrong is refused by the gate.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "ElevationPrisms.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::Loop;

constexpr double pi = std::numbers::pi;

/// A tool along y about the elevation point (x, z), from y = -0.1 (its near
/// radius) to y = 0.4 (its far radius): a cylinder where the two are one,
/// else a cone.
struct Round {
  double x, z, nearRadius, farRadius;
  double radius(double y) const { return nearRadius + (farRadius - nearRadius) * (y + 0.1) / 0.5; }
};

struct GrazingCase {
  char const* name;
  double width;  ///< of the wall [0, width] x [0, 0.3] x [0, 2]
  int holes;     ///< square holes clear of the tool
  bool kernelSolid;
  Round tool;
};

/// The cone's top lies 1e-4 past the head at mid depth (radius 0.35 at
/// y = 0.15 about z = 1.6501); the windows' sides 1 um past the head, or
/// touching the foot.
std::vector<GrazingCase> grazingCases() {
  Round const cone{2.0, 1.6501, 0.4, 0.3};
  Round const small{2.0, 2.0 + 1e-6 - 0.1, 0.1, 0.1};
  Round const onFoot{2.0, 0.4, 0.4, 0.4};
  return {
      {"a kernel wall less the cone", 4.0, 0, true, cone},
      {"a kernel wall of 4 holes less the cone", 4.0, 4, true, cone},
      {"a mesh wall less the cone", 4.0, 0, false, cone},
      {"a mesh wall of 4 holes less the cone", 4.0, 4, false, cone},
      {"a mesh wall less a window of radius 0.1 1 um past the head", 4.0, 0, false, small},
      {"a kernel wall less a window of radius 0.1 1 um past the head", 4.0, 0, true, small},

      {"a wall of 22 faces less a window of radius 0.4 1 um past the head", 8.0, 4, true,
       {4.0, 2.0 + 1e-6 - 0.4, 0.4, 0.4}},
      {"a kernel wall less a window of radius 0.4 tangent to the foot", 4.0, 0, true, onFoot},
  };
}

/// A mesh wall less a round window of radius 0.4 a micrometre past its head
/// or tangent to its foot: far away and near, at some placements the kernel
/// took a sliver of the wall along the grazed face besides the window (1e-4
/// to 1e-2 of its volume), beside every witness; tried at every placement.
std::vector<GrazingCase> meshGrazingCases() {
  return {
      {"a mesh wall less a window of radius 0.4 1 um past the head", 4.0, 0, false,
       {2.0, 2.0 + 1e-6 - 0.4, 0.4, 0.4}},
      {"a mesh wall less a window of radius 0.4 tangent to the foot", 4.0, 0, false, {2.0, 0.4, 0.4, 0.4}},
  };
}

/// The wall's elevation: its outline and the holes, clear of the tool (x
/// within 0.5 of its axis).
std::vector<Loop> wallLoops(GrazingCase const& c) {
  std::vector<Loop> loops{testsupport::rectangle(0, 0, c.width, 2)};
  double const xs[] = {0.2, 0.8, 2.9, 3.5, 5.0, 5.6, 6.6, 7.2};
  int made = 0;
  for (double const x : xs) {
    if (made == c.holes) break;
    if (std::abs(x + 0.15 - c.tool.x) < 0.8 || x + 0.3 > c.width) continue;
    loops.push_back(testsupport::hole(x, 0.3, x + 0.3, 1.0));
    ++made;
  }
  return loops;
}

/// The area a circle of `radius` loses past a chord `distance` from its
/// centre; none where the chord misses it.
double segmentArea(double radius, double distance) {
  if (!(radius > distance)) return 0.0;
  return radius * radius * std::acos(distance / radius) - distance * std::sqrt(radius * radius - distance * distance);
}

/// What a right cut leaves: the wall less, through its depth, the disc of
/// the tool's radius there within the elevation (clipped by the head and
/// the foot), by Simpson's rule over 600 steps.
double leftOf(GrazingCase const& c) {
  double const area = c.width * 2.0 - 0.3 * 0.7 * c.holes;
  auto const taken = [&](double y) {
    double const r = c.tool.radius(y);
    return pi * r * r - segmentArea(r, 2.0 - c.tool.z) - segmentArea(r, c.tool.z);
  };
  constexpr int steps = 600;
  double const h = 0.3 / steps;
  double sum = taken(0.0) + taken(0.3);
  for (int i = 1; i < steps; ++i) sum += (i % 2 == 1 ? 4.0 : 2.0) * taken(i * h);
  return area * 0.3 - sum * h / 3.0;
}

TopoDS_Shape roundTool(Round const& round, gp_Trsf const& move) {
  gp_Ax2 const axis = gp_Ax2(gp_Pnt(round.x, -0.1, round.z), gp_Dir(0, 1, 0)).Transformed(move);
  if (round.nearRadius == round.farRadius) return BRepPrimAPI_MakeCylinder(axis, round.nearRadius, 0.5).Shape();
  return BRepPrimAPI_MakeCone(axis, round.nearRadius, round.farRadius, 0.5).Shape();
}

void expectDrawnRightOrRefused(GrazingCase const& c, testsupport::Placement const& placement) {
  SCOPED_TRACE(std::string(c.name) + ": " + placement.name);
  kernel::CutOperands wall, tool;
  std::vector<Loop> const loops = wallLoops(c);
  wall.add(c.kernelSolid ? testsupport::kernelPrism(loops, placement.move, 0.0, 0.3)
                         : testsupport::joinedShape(testsupport::meshPrism(loops, placement, 0.0, 0.3)),
           std::nullopt);
  tool.add(roundTool(c.tool, placement.move), std::nullopt);
  double const left = leftOf(c);
  testsupport::expectRightOrRefusedAlike(wall, tool, left, 1e-4);
  // The kernel's own cut where the operands lie, wrong, is refused by the
  // gate a host asks too.
  TopoDS_Shape const plain = testsupport::kernelCut(wall.shapes, tool.shapes);
  if (plain.IsNull() || std::abs(testsupport::volumeOf(plain) - left) <= 1e-4) return;
  zol::assert::ScopedRecorder const recorder;
  EXPECT_FALSE(kernel::cutResultPasses(wall, tool, plain, 0.0))
      << "the kernel's cut of " << testsupport::volumeOf(plain) << " for " << left << " passed";
}

/// Six of the drawn placements a test: two cases each, every case met over
/// the placements, and both mesh walls less the window of radius 0.4 at
/// each.
struct Chunk {
  std::uint64_t first, count;
};

}  // namespace

TEST(GeometryKernelFarGrazingCut, TheClosedFormsHoldTheGivenVolumes) {
  // The volumes the kernel's right cuts gave unplaced.
  auto const cases = grazingCases();
  EXPECT_NEAR(leftOf(cases[0]), 2.284621827, 1e-8);
  EXPECT_NEAR(leftOf(cases[4]), 2.390575222, 1e-8);
}

TEST(GeometryKernelFarGrazingCut, AtThePlacementsTheKernelCutWrongEveryCaseIsDrawnRightOrRefused) {
  // Where the kernel's cut far away lost 2 % of the wall less the cone,
  // 3.1e-3 of the mesh wall less the small window, and 1.6e-4 of the mesh
  // wall less the window of radius 0.4 past the head.
  testsupport::Placement const placements[] = {
      testsupport::placementOf(gp_Dir(-0.8700, -0.4743, 0.1350), 3.7516,
                                           gp_Vec(-61452.986, -94653.301, -27829.625), 0.0),
      testsupport::placementOf(gp_Dir(0, 0, 1), 0.0, gp_Vec(81716.341, 6952.587, 32650.755), 1e-6),
      testsupport::placementOf(gp_Dir(-0.977, 0.033, -0.211), 4.168, gp_Vec(3011.8, 5206.8, -10000.0), 1e-6),
  };
  for (auto const& placement : placements) {
    for (GrazingCase const& c : grazingCases()) expectDrawnRightOrRefused(c, placement);
    for (GrazingCase const& c : meshGrazingCases()) expectDrawnRightOrRefused(c, placement);
  }
}

class GeometryKernelFarGrazingCuts : public ::testing::TestWithParam<Chunk> {};

TEST_P(GeometryKernelFarGrazingCuts, AreDrawnRightOrRefused) {
  std::uint64_t const seed = testsupport::testSeed(20271313);
  auto const only = testsupport::testCase();
  auto const cases = grazingCases();
  Chunk const chunk = GetParam();
  for (std::uint64_t index = chunk.first; index < chunk.first + chunk.count; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    testsupport::Placement placement =
        testsupport::randomPlacement(draws, index < 24 ? 1e5 : 1e6, index % 2 == 0 ? 1e-6 : 0.0);
    placement.name = "case " + std::to_string(index) + " under seed " + std::to_string(seed) + ": " + placement.name;
    for (std::size_t const k : {index % cases.size(), (index + cases.size() / 2) % cases.size()})
      expectDrawnRightOrRefused(cases[k], placement);
    for (GrazingCase const& c : meshGrazingCases()) expectDrawnRightOrRefused(c, placement);
  }
}

INSTANTIATE_TEST_SUITE_P(Placements, GeometryKernelFarGrazingCuts,
                         ::testing::Values(Chunk{0, 6}, Chunk{6, 6}, Chunk{12, 6}, Chunk{18, 6}, Chunk{24, 6},
                                           Chunk{30, 6}, Chunk{36, 6}, Chunk{42, 6}),
                         [](auto const& info) {
                           return std::string(info.param.first < 24 ? "MovedUpTo1e5" : "MovedUpTo1e6") + "From" +
                                  std::to_string(info.param.first);
                         });
