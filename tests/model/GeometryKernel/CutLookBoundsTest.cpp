// The checks of where a cut's result lies never pass what they did not look
// at: a wrong result of a comb-shaped wall whose gaps are filled is refused
// however many teeth the comb has (past the work the look may take, it is
// refused as unfinished rather than passed), and the right cut of the
// largest is passed, here and in a worker, as is the right cut of a jagged
// prism of many sides less a slot; a face made afresh over a hole through a wall, which
// meets none of the hole's edges, is refused by the point inside the hole.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <BRepBuilderAPI_Copy.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_XY.hxx>

#include "CutCases.h"
#include "ElevationPrisms.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/OperandSurvey.h"
#include "LookShapes.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::hole;
using testsupport::kernelBox;
using testsupport::kernelPrism;
using testsupport::Loop;
using testsupport::meshPrism;
using testsupport::rectangle;

/// The right cut by the library, here or in a worker, under no time budget
/// (the largest of these cuts takes half a minute on a quiet machine, so a
/// budget of any length would be run out on a loaded one): its volume
/// against `right`, with no report.
void expectCutRight(TopoDS_Shape const& argument, TopoDS_Shape const& tool, double right, double within) {
  for (bool const apart : {false, true}) {
    SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(argument, std::nullopt));
    ASSERT_TRUE(tools.add(tool, std::nullopt));
    kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
    options.apart = apart;
    options.budget = std::chrono::milliseconds::max();
    zol::assert::ScopedRecorder const recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, options);
    ASSERT_FALSE(result.IsNull()) << (recorder.reports().empty() ? "" : recorder.reports().front().message);
    EXPECT_NEAR(testsupport::volumeOf(result), right, within);
    EXPECT_TRUE(recorder.reports().empty());
  }
}

namespace {

struct CombRow {
  int teeth;
  gp_Trsf move;
  char const* placed;
  bool cut;  // whether the library cuts it too
  kernel::WitnessFault wrong;
  std::optional<std::size_t> work;  // the work the look may take, where not the library's
};

std::vector<CombRow> combRows() {
  // Turned, the thousand teeth's faces are too many whose boxes overlap for
  // the cut to be run at all: only the checks are asked of it.
  gp_Trsf const turned = testsupport::turnedAndMoved(gp_Dir(0.3, -0.8, 0.5), 2.2, gp_Vec(-3400.5, 1220.25, 780.0));
  auto const beyond = kernel::WitnessFault::beyondArguments;
  return {{7, gp_Trsf(), "along the axes", false, beyond},
          {60, turned, "turned and moved", false, beyond},
          {600, gp_Trsf(), "along the axes", false, beyond},
          {1000, gp_Trsf(), "along the axes", true, beyond},
          {1000, turned, "turned and moved", false, beyond},
          {2000, gp_Trsf(), "along the axes", false, beyond},
          {2000, turned, "turned and moved", false, beyond},
          {2000, gp_Trsf(), "along the axes, the look given no work past the faces' points", true,
           kernel::WitnessFault::unfinished, 0}};
}

}  // namespace

class GeometryKernelFilledComb : public ::testing::TestWithParam<std::size_t> {};

TEST_P(GeometryKernelFilledComb, IsRefusedHoweverManyTeethAndItsRightCutPassed) {
  // A comb wall 4 x 0.3 x 2 (a kernel prism) less a window [0.2, 3.8] x
  // [0.2, 1.2] through it. The wrong result fills the gaps: the wall's box
  // less the window, its faces on planes of their own (as unifying a fuse
  // of the gaps leaves them) or on the box's: every corner of its faces and
  // every face's point inside lies on the comb, the edges over the gaps do
  // not. The wrong result is refused, by a corner or a middle of the pieces
  // of those edges outside the comb. With two thousand teeth the gaps are
  // 1e-3 wide, and the middles over them lie within the tolerance bound
  // (1e-3) of the teeth's sides, but far outside the comb by the faces' own
  // tolerances. Given no work for those placements, the look ends
  // unfinished and refuses the wrong result all the same, never passes it,
  // while the right cut, which asks no such placement, is passed under that
  // bound too. The right cut is passed, as
  // the kernel gives it and copied onto shapes of its own (as a worker's
  // result is read back, no face kept as the wall's), by the checks and by
  // the cut itself, here and in a worker, of the volume in closed form.
  CombRow const row = combRows().at(GetParam());
  SCOPED_TRACE(std::to_string(row.teeth) + " teeth, " + row.placed);
  double const window = 3.6 * 1.0 * 0.3;
  double const right = testsupport::combVolume(row.teeth) - window, filled = 8.0 * 0.3 - window;
  TopoDS_Shape const wall = kernelPrism({testsupport::combOutline(row.teeth)}, row.move);
  TopoDS_Shape const opening = kernelBox({0.2, -0.1, 0.2}, {3.8, 0.4, 1.2}, row.move);
  ASSERT_NEAR(testsupport::volumeOf(wall), right + window, 1e-9);
  TopoDS_Shape const cut = testsupport::kernelCut({wall}, {opening});
  TopoDS_Shape const box = testsupport::kernelCut({kernelBox({0, 0, 0}, {4, 0.3, 2}, row.move)}, {opening});
  ASSERT_NEAR(testsupport::volumeOf(cut), right, 1e-9);
  double const depth = kernel::resultToleranceBound({wall, opening}, 1e-6);
  auto witnesses =
      kernel::cutWitnesses(testsupport::operandsRead({wall}), testsupport::operandsRead({opening}), depth);
  if (row.work) witnesses.mostPlacingWork = *row.work;
  EXPECT_EQ(kernel::witnessFault(cut, witnesses, depth), kernel::WitnessFault::none);
  EXPECT_EQ(kernel::witnessFault(BRepBuilderAPI_Copy(cut, true).Shape(), witnesses, depth),
            kernel::WitnessFault::none);
  for (TopoDS_Shape const& wrong : {box, testsupport::unifiedOnFreshPlanes(box)}) {
    ASSERT_NEAR(testsupport::volumeOf(wrong), filled, 1e-9);
    EXPECT_EQ(kernel::witnessFault(wrong, witnesses, depth), row.wrong);
  }
  if (row.cut) expectCutRight(wall, opening, right, 1e-7);
}

// Each row a test of its own: under the address build on a loaded machine
// the rows together took most of an hour, a test's limit there.
INSTANTIATE_TEST_SUITE_P(Rows, GeometryKernelFilledComb, ::testing::Range<std::size_t>(0, combRows().size()),
                         [](auto const& info) {
                           CombRow const row = combRows().at(info.param);
                           bool const turned = row.move.Form() != gp_Identity;
                           return std::to_string(row.teeth) + "Teeth" + (turned ? "TurnedAndMoved" : "AlongTheAxes") +
                                  (row.work ? "GivenNoWork" : "");
                         });

TEST(GeometryKernelCutLookBounds, AJaggedPrismOfManySidesLessASlotIsPassedHereAndInAWorker) {
  // A mesh prism of height 1 over a regular polygon of radius 1 whose every
  // other corner lies 1 mm nearer the axis (no two sides in one plane),
  // each side a quadrilateral and each cap one polygon, less a kernel slot
  // [-2, 2] x [-0.1, 0.1] x [0.3, 0.7] across it. The kernel's plain cut
  // is passed by the checks as it gives it and copied onto shapes of its
  // own (as a worker's result is read back: its caps, of as many corners as
  // the prism has sides, and its sides are the prism's corner for corner);
  // the library's cut draws it here and in a worker. The volume in closed
  // form: the outline's area less the slot's strip of it, times the
  // heights. The library's cuts of 20,000 sides take 20 to 50 s each, so
  // the library cuts the prism of 2,000 sides and the checks alone are
  // asked of 20,000 (and of 2,000 turned and moved).
  struct Row {
    int sides;
    gp_Trsf move;
    char const* placed;
    bool cut;  // whether the library cuts it too
  };
  // Turned, the prism's sides hold too many faces whose boxes overlap for
  // the cut to be run at all: only the checks are asked of it.
  gp_Trsf const turned = testsupport::turnedAndMoved(gp_Dir(-0.4, 0.7, 0.2), 1.3, gp_Vec(250.5, -120.25, 78.0));
  Row const rows[] = {{20'000, gp_Trsf(), "along the axes", false},
                      {2'000, gp_Trsf(), "along the axes", true},
                      {2'000, turned, "turned and moved", false}};
  double const inset = 1e-3;
  for (Row const& row : rows) {
    SCOPED_TRACE(std::to_string(row.sides) + " sides, " + row.placed);
    testsupport::Placement const placement{row.placed, row.move};
    TopoDS_Shape const prism =
        testsupport::joinedShape(testsupport::placed(testsupport::jaggedPrism(row.sides, inset, 1.0), placement));
    TopoDS_Shape const slot = kernelBox({-2, -0.1, 0.3}, {2, 0.1, 0.7}, row.move);
    ASSERT_FALSE(prism.IsNull());
    double const whole = testsupport::jaggedArea(row.sides, inset);
    double const right =
        whole - 0.4 * testsupport::areaWithinStrip(testsupport::jaggedOutline(row.sides, inset), -0.1, 0.1);
    ASSERT_NEAR(testsupport::volumeOf(prism), whole, 1e-9);
    TopoDS_Shape const cut = testsupport::kernelCut({prism}, {slot});
    ASSERT_NEAR(testsupport::volumeOf(cut), right, 1e-9);
    double const depth = kernel::resultToleranceBound({prism, slot}, 1e-6);
    auto const witnesses =
        kernel::cutWitnesses(testsupport::operandsRead({prism}), testsupport::operandsRead({slot}), depth);
    EXPECT_EQ(kernel::witnessFault(cut, witnesses, depth), kernel::WitnessFault::none);
    EXPECT_EQ(kernel::witnessFault(BRepBuilderAPI_Copy(cut, true).Shape(), witnesses, depth),
              kernel::WitnessFault::none);
    if (row.cut) expectCutRight(prism, slot, right, 1e-7);
  }
}

TEST(GeometryKernelCutLookBounds, AResultReadBackAsFromAWorkerIsLookedAtAsItIsHere) {
  // The kernel's cuts of mesh walls and a jagged prism, copied onto shapes
  // of their own as a worker's result is read back (no face kept as the
  // argument's, each the same corner for corner as the argument's face it
  // was kept from), are told as the kernel gives them: the right cut passes
  // in both forms, and a wrong one (the comb's gaps filled, made afresh;
  // the prism left whole) is refused in both alike. A comb wall of 30 teeth less its window as a mesh of
  // polygons, and a jagged prism of 200 sides less its slot, turned about
  // any axis, moved up to 10 or 1e5 and rounded to 1e-6; volumes against
  // their closed forms.
  std::uint64_t const seed = testsupport::testSeed(20271229);
  auto const only = testsupport::testCase();
  int const teeth = 30, sides = 200;
  double const inset = 1e-3;
  double const comb = testsupport::combVolume(teeth) - 3.6 * 0.3;
  double const jagged = testsupport::jaggedArea(sides, inset);
  double const slotted =
      jagged - 0.4 * testsupport::areaWithinStrip(testsupport::jaggedOutline(sides, inset), -0.1, 0.1);
  for (std::uint64_t index = 0; index < 16; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e5, 1e-6);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
    struct Shape {
      char const* name;
      TopoDS_Shape argument, tool;
      double whole, right;
      TopoDS_Shape wrong;
      kernel::WitnessFault fault;
    };
    TopoDS_Shape const jaggedPrism =
        testsupport::joinedShape(testsupport::placed(testsupport::jaggedPrism(sides, inset, 1.0), placement));
    Shape const shapes[] = {
        {"the comb", testsupport::joinedShape(meshPrism({testsupport::combOutline(teeth)}, placement)),
         testsupport::joinedShape(
             testsupport::placed(testsupport::boxTriangles({0.2, -0.1, 0.2}, {3.8, 0.4, 1.2}), placement)),
         testsupport::combVolume(teeth), comb,
         testsupport::joinedShape(meshPrism({rectangle(0, 0, 4, 2), hole(0.2, 0.2, 3.8, 1.2)}, placement)),
         kernel::WitnessFault::beyondArguments},
        {"the jagged prism", jaggedPrism,
         testsupport::joinedShape(
             testsupport::placed(testsupport::boxTriangles({-2, -0.1, 0.3}, {2, 0.1, 0.7}), placement)),
         jagged, slotted, jaggedPrism, kernel::WitnessFault::keepsTaken},
    };
    for (Shape const& shape : shapes) {
      SCOPED_TRACE(shape.name);
      ASSERT_FALSE(shape.argument.IsNull());
      ASSERT_FALSE(shape.tool.IsNull());
      // Rounding moves each corner up to half the grid across each axis.
      double const within = 1e-4 * shape.whole;
      ASSERT_NEAR(testsupport::volumeOf(shape.argument), shape.whole, within);
      TopoDS_Shape const cut = testsupport::kernelCut({shape.argument}, {shape.tool});
      ASSERT_NEAR(testsupport::volumeOf(cut), shape.right, within);
      double const depth = kernel::resultToleranceBound({shape.argument, shape.tool}, 1e-6);
      auto const witnesses = kernel::cutWitnesses(testsupport::operandsRead({shape.argument}),
                                                  testsupport::operandsRead({shape.tool}), depth);
      for (bool const copied : {false, true}) {
        SCOPED_TRACE(copied ? "read back" : "as the kernel gives it");
        auto const as = [&](TopoDS_Shape const& result) {
          return copied ? BRepBuilderAPI_Copy(result, true).Shape() : result;
        };
        EXPECT_EQ(kernel::witnessFault(as(cut), witnesses, depth), kernel::WitnessFault::none);
        EXPECT_EQ(kernel::witnessFault(as(shape.wrong), witnesses, depth), shape.fault);
      }
    }
  }
}

TEST(GeometryKernelCutLookBounds, AFaceCoveringAHoleThroughTheWallIsRefused) {
  // A wall 4 x 0.3 x 2 with a hole through it over [2.6, 3.4] x [0.6, 1.4]
  // less a window [0.5, 1.5] x [0.5, 1.5] through it. The wrong result has
  // the hole filled: its front and back meet none of the hole's edges, and
  // their points inside, corners and edges all lie on the wall's faces;
  // the point inside the hole does not. Made by the kernel (the wall a
  // kernel prism, turned and moved; the result unified, on the wall's
  // planes or on fresh ones) and afresh as meshes of polygons (placed,
  // moved up to 1e6, rounded to 1e-6, and tilted 1e-7 against the wall):
  // the right cuts pass, the covered ones are refused; volumes against
  // their closed forms.
  Loop const outline = rectangle(0, 0, 4, 2), through = hole(2.6, 0.6, 3.4, 1.4), window = hole(0.5, 0.5, 1.5, 1.5);
  double const right = 2.4 - 0.8 * 0.8 * 0.3 - 0.3, covered = 2.4 - 0.3;
  std::uint64_t const seed = testsupport::testSeed(20270611);
  auto const only = testsupport::testCase();
  for (std::uint64_t index = 0; index < 24; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e6, 1e-6);
    gp_Trsf tilt;
    tilt.SetRotation(gp_Ax1(gp_Pnt(2, 0.15, 1), draws.direction()), 1e-7);
    testsupport::Placement const tilted{placement.name + ", tilted 1e-7", placement.move * tilt, placement.grid};
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
    struct Result {
      char const* name;
      TopoDS_Shape shape;
      double volume;
      bool right;
    };
    // Made by the kernel.
    {
      SCOPED_TRACE("a kernel prism");
      TopoDS_Shape const wall = kernelPrism({outline, through}, placement.move);
      TopoDS_Shape const opening = kernelBox({0.5, -0.1, 0.5}, {1.5, 0.4, 1.5}, placement.move);
      TopoDS_Shape const box = kernelPrism({outline}, placement.move);
      TopoDS_Shape const coveredCut = testsupport::kernelCut({box}, {opening});
      ShapeUpgrade_UnifySameDomain unify(coveredCut, true, true, false);
      unify.Build();
      double const depth = kernel::resultToleranceBound({wall, opening}, 1e-6);
      auto const witnesses =
          kernel::cutWitnesses(testsupport::operandsRead({wall}), testsupport::operandsRead({opening}), depth);
      Result const results[] = {
          {"the right cut", testsupport::kernelCut({wall}, {opening}), right, true},
          {"the right cut on fresh planes", testsupport::unifiedOnFreshPlanes(testsupport::kernelCut({wall}, {opening})), right,
           true},
          {"covered, unified", unify.Shape(), covered, false},
          {"covered, on fresh planes", testsupport::unifiedOnFreshPlanes(coveredCut), covered, false},
      };
      for (Result const& result : results) {
        SCOPED_TRACE(result.name);
        ASSERT_FALSE(result.shape.IsNull());
        EXPECT_NEAR(testsupport::volumeOf(result.shape), result.volume, 1e-7);
        EXPECT_EQ(kernel::witnessFault(result.shape, witnesses, depth) == kernel::WitnessFault::none, result.right);
      }
    }
    // Made as meshes.
    {
      SCOPED_TRACE("meshes");
      TopoDS_Shape const wall = testsupport::joinedShape(meshPrism({outline, through}, placement));
      TopoDS_Shape const opening = testsupport::joinedShape(
          testsupport::placed(testsupport::boxTriangles({0.5, -0.1, 0.5}, {1.5, 0.4, 1.5}), placement));
      ASSERT_FALSE(wall.IsNull());
      ASSERT_FALSE(opening.IsNull());
      double const depth = kernel::resultToleranceBound({wall, opening}, 1e-6);
      auto const witnesses =
          kernel::cutWitnesses(testsupport::operandsRead({wall}), testsupport::operandsRead({opening}), depth);
      Result const results[] = {
          {"the right cut", testsupport::kernelCut({wall}, {opening}), right, true},
          {"the right cut made afresh", testsupport::joinedShape(meshPrism({outline, window, through}, placement)),
           right, true},
          {"the right cut made afresh, tilted",
           testsupport::joinedShape(meshPrism({outline, window, through}, tilted)), right, true},
          {"covered, made afresh", testsupport::joinedShape(meshPrism({outline, window}, placement)), covered, false},
          {"covered, made afresh, tilted", testsupport::joinedShape(meshPrism({outline, window}, tilted)), covered,
           false},
      };
      for (Result const& result : results) {
        SCOPED_TRACE(result.name);
        ASSERT_FALSE(result.shape.IsNull());
        EXPECT_NEAR(testsupport::volumeOf(result.shape), result.volume, 1e-4);
        EXPECT_EQ(kernel::witnessFault(result.shape, witnesses, depth) == kernel::WitnessFault::none, result.right);
      }
    }
  }
}

}  // namespace
