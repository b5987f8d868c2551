// Walls of two to four layers, drawn from a seed, less a tool that takes
// one layer whole or leaves a sliver of one, and now and then a window
// through the rest: given as one argument of several solids or as one
// argument per layer, as kernel boxes or as meshes, turned about any axis,
// moved far and rounded. Each cut here and in a worker gives one verdict;
// a result drawn lies within the rounding's reach of its closed form, and
// a refusal stands only where the kernel's own cut is wrong too.

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gp_Dir.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "CutCases.h"
#include "CutEndings.h"
#include "CutFamilies.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "SeededDraws.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::familydetail::LocalBox;
using testsupport::familydetail::overlap;
using Ending = testsupport::CutEnding;

double area(LocalBox const& box) {
  double const x = box.h.x - box.l.x, y = box.h.y - box.l.y, z = box.h.z - box.l.z;
  return 2.0 * (x * y + y * z + z * x);
}

/// The part of `box` inside `within` (empty boxes count nothing).
std::optional<LocalBox> clipped(LocalBox const& box, LocalBox const& within) {
  LocalBox const part{{std::max(box.l.x, within.l.x), std::max(box.l.y, within.l.y), std::max(box.l.z, within.l.z)},
                      {std::min(box.h.x, within.h.x), std::min(box.h.y, within.h.y), std::min(box.h.z, within.h.z)}};
  if (part.l.x >= part.h.x || part.l.y >= part.h.y || part.l.z >= part.h.z) return std::nullopt;
  return part;
}

/// One case of the table: its operands as the library is handed them, what
/// a right cut leaves and how far the rounding lets it stray.
struct LayersCut {
  std::string name;
  kernel::CutOperands arguments, tools;
  double left = 0.0, bound = 0.0;
  /// The thinnest part a right cut keeps: the sliver the tool leaves, where
  /// it leaves one.
  double thinnest = std::numeric_limits<double>::infinity();
};

/// Case `index` under `seed`.
LayersCut layersCut(std::uint64_t seed, std::uint64_t index) {
  testsupport::Draws draws(seed, index);
  std::size_t const count = 2 + draws.below(3);
  std::vector<LocalBox> layers;
  double y = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    double const thickness = draws.between(0.02, 0.15);
    layers.push_back({{0, y, 0}, {4, y + thickness, 2}});
    y += thickness;
  }
  double const back = y;
  bool const meshes = draws.coin(), oneArgument = draws.coin();
  // The tool reaches past the wall in x and z, and past its back where it
  // runs to the last layer's back; a sliver it leaves lies at the layer's
  // front or its back.
  std::size_t const taken = draws.below(count);
  bool const sliver = draws.coin(), sliverInFront = draws.coin();
  double const thin = draws.between(1e-4, 1e-3);
  double y0 = layers[taken].l.y, y1 = taken + 1 == count ? back + 0.1 : layers[taken].h.y;
  if (sliver) (sliverInFront ? y0 : y1) = sliverInFront ? y0 + thin : layers[taken].h.y - thin;
  LocalBox const tool{{-1, y0, -1}, {5, y1, 3}};
  bool const window = draws.coin();
  LocalBox const through{{1, -0.1, 0.5}, {1.9, back + 0.1, 1.5}};
  gp_Dir const axis = draws.direction();
  double const angle = draws.between(0.0, 2.0 * 3.14159265358979323846);
  gp_Vec const offset = gp_Vec(draws.direction()) * draws.between(1e4, 1e5);
  double const grid = draws.coin() ? 1e-5 : 1e-6;
  testsupport::Placement const placement = testsupport::placementOf(axis, angle, offset, grid);

  LayersCut cut;
  if (sliver) cut.thinnest = thin;
  // To first order every face of a right cut moves with its operand, by
  // no more than the rounding moves a corner: its volume strays by at most
  // that times its faces' area, which each layer's faces and the tools'
  // faces inside it bound.
  double faces = 0.0;
  for (LocalBox const& layer : layers) {
    double const inTool = overlap(layer, tool);
    double const inWindow = window ? overlap(layer, through) : 0.0;
    double const inBoth = window ? overlap(layer, *clipped(tool, through)) : 0.0;
    cut.left += layer.volume() - (inTool + inWindow - inBoth);
    faces += area(layer);
    if (auto const part = clipped(tool, layer)) faces += area(*part);
    if (auto const part = clipped(through, layer); window && part) faces += area(*part);
  }
  cut.bound = testsupport::roundingVolumeBound(grid, faces);

  auto const shape = [&](LocalBox const& box) -> std::pair<TopoDS_Shape, std::optional<kernel::KernelBox>> {
    if (meshes) return {testsupport::joinedShape(testsupport::placed(testsupport::boxMesh(box.l, box.h), placement)), {}};
    auto const kernelBox = testsupport::familydetail::placedKernelBox(box, placement);
    return {kernel::makeBox(kernelBox), kernelBox};
  };
  std::vector<TopoDS_Shape> solids;
  for (LocalBox const& layer : layers) {
    auto const [solid, box] = shape(layer);
    if (oneArgument) solids.push_back(solid);
    else cut.arguments.add(solid, box);
  }
  if (oneArgument) cut.arguments.add(testsupport::compoundOf(solids), std::nullopt);
  auto const [toolShape, toolBox] = shape(tool);
  cut.tools.add(toolShape, toolBox);
  if (window) {
    auto const [windowShape, windowBox] = shape(through);
    cut.tools.add(windowShape, windowBox);
  }

  std::ostringstream name;
  name.precision(17);
  name << "case " << index << " under seed " << seed << ": " << count << " layers (";
  for (LocalBox const& layer : layers) name << (&layer == &layers.front() ? "" : ", ") << layer.h.y - layer.l.y;
  name << ") as " << (meshes ? "meshes" : "kernel boxes") << ", "
       << (oneArgument ? "one argument of them all" : "an argument each") << ", less a tool over [" << y0 << ", "
       << y1 << "] in y " << (sliver ? "leaving a sliver " : "taking layer ") << (sliver ? thin : double(taken));
  if (sliver) name << (sliverInFront ? " at the front of layer " : " at the back of layer ") << taken;
  name << (window ? " and a window through the rest, " : ", ") << placement.name;
  cut.name = name.str();
  return cut;
}

}  // namespace

TEST(GeometryKernelLayersTable, LayersLessAToolTakingOneWholeOrLeavingASliverAreDrawnRightOrRefusedWithCause) {
  // A layer or a sliver lost whole, drawn valid with no report, is what
  // this table is for: cut one solid at a time, four mesh layers lost the
  // 20 mm front one (1.065 for 1.207), and two layers lost the 0.1 mm
  // sliver a tool left (1.19999 for 1.2008), in both places.
  std::uint64_t const seed = testsupport::testSeed(20270719);
  auto const only = testsupport::testCase();
  constexpr std::uint64_t cases = 48;
  for (std::uint64_t index = 0; index < cases; ++index) {
    if (only && *only != index) continue;
    LayersCut const cut = layersCut(seed, index);
    SCOPED_TRACE(cut.name);
    testsupport::expectRightOrRefusedAlike(cut.arguments, cut.tools, cut.left, cut.bound, cut.thinnest);
  }
}

TEST(GeometryKernelLayersTable, ARefusalIsToldWhereTheKernelsOwnCutIsRightAndBorneOutWhereItIsWrong) {
  // The check every refusal above meets, held to a wall of two kernel
  // boxes less a window, which the kernel cuts right: a refusal of it is a
  // failure; held to another closed form, or with no tool to cut by (the
  // kernel's cut fails), it is borne out.
  kernel::CutOperands arguments, tools;
  for (LocalBox const& layer : {LocalBox{{0, 0, 0}, {4, 0.15, 2}}, LocalBox{{0, 0.15, 0}, {4, 0.3, 2}}})
    arguments.add(kernel::makeBox(testsupport::familydetail::placedKernelBox(layer, {"", gp_Trsf(), 0.0})),
                  std::nullopt);
  tools.add(kernel::makeBox(testsupport::familydetail::placedKernelBox({{1, -0.1, 0.5}, {1.9, 0.4, 1.5}},
                                                                        {"", gp_Trsf(), 0.0})),
            std::nullopt);
  double const left = 4 * 0.3 * 2 - 0.9 * 0.3 * 1;
  EXPECT_NONFATAL_FAILURE(testsupport::expectRefusalJustified(arguments, tools, left, 1e-9, {"refused"}),
                          "where the kernel's plain cut is right");
  testsupport::expectRefusalJustified(arguments, tools, left - 0.15, 1e-9, {"refused"});
  testsupport::expectRefusalJustified(arguments, {}, left, 1e-9, {"refused"});
}
