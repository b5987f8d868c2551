// The checks of where a cut's result lies never pass what they did not look
// at: a wrong result of a comb-shaped wall whose gaps are filled is refused
// however many teeth the comb has (past the work the look may take, it is
// refused as unfinished rather than passed), and the right cut of the
// largest is passed; a face made afresh over a hole through a wall, which
// meets none of the hole's edges, is refused by the point inside the hole.

#include <gtest/gtest.h>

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
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "PlainCut.h"
#include "ScopedBooleanBudget.h"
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

/// The shape's faces of one plane merged (as a fuse's result is unified),
/// then copied onto surfaces of their own.
TopoDS_Shape unifiedOnFreshPlanes(TopoDS_Shape const& shape) {
  ShapeUpgrade_UnifySameDomain unify(shape, true, true, false);
  unify.SetLinearTolerance(1e-5);
  unify.SetAngularTolerance(1e-4);
  unify.Build();
  return BRepBuilderAPI_Copy(unify.Shape(), true).Shape();
}

/// A comb 4 x 2 in the elevation: `teeth` teeth up to its head, they and the
/// gaps between them each 4 / (2 teeth - 1) wide, the gaps 0.5 deep.
Loop combOutline(int teeth) {
  double const width = 4.0 / (2.0 * teeth - 1.0);
  Loop comb{{0, 0}, {4, 0}};
  for (int k = teeth - 1; k >= 0; --k) {
    double const right = k == teeth - 1 ? 4.0 : (2.0 * k + 1.0) * width, left = 2.0 * k * width;
    comb.push_back({right, 2});
    comb.push_back({left, 2});
    if (k > 0) {
      comb.push_back({left, 1.5});
      comb.push_back({left - width, 1.5});
    }
  }
  return comb;
}

TEST(GeometryKernelCutLookBounds, AFilledCombIsRefusedHoweverManyTeethAndItsRightCutPassed) {
  // A comb wall 4 x 0.3 x 2 (a kernel prism) less a window [0.2, 3.8] x
  // [0.2, 1.2] through it. The wrong result fills the gaps: the wall's box
  // less the window, its faces on planes of their own (as unifying a fuse
  // of the gaps leaves them) or on the box's: every corner of its faces and
  // every face's point inside lies on the comb, the edges over the gaps do
  // not. With a thousand teeth the look runs past the work it may take,
  // and is refused all the same. The right cut is passed, by the checks
  // and by the cut itself, of the volume in closed form.
  struct Row {
    int teeth;
    gp_Trsf move;
    char const* placed;
    bool cut;  // whether the library cuts it too
  };
  // Turned, the thousand teeth's faces are too many whose boxes overlap for
  // the cut to be run at all: only the checks are asked of it.
  gp_Trsf const turned = testsupport::turnedAndMoved(gp_Dir(0.3, -0.8, 0.5), 2.2, gp_Vec(-3400.5, 1220.25, 780.0));
  Row const rows[] = {{7, gp_Trsf(), "along the axes", false},   {60, turned, "turned and moved", false},
                      {600, gp_Trsf(), "along the axes", false}, {1000, gp_Trsf(), "along the axes", true},
                      {1000, turned, "turned and moved", false}};
  for (Row const& row : rows) {
    SCOPED_TRACE(std::to_string(row.teeth) + " teeth, " + row.placed);
    double const width = 4.0 / (2.0 * row.teeth - 1.0);
    double const window = 3.6 * 1.0 * 0.3;
    double const right = (8.0 - (row.teeth - 1) * width * 0.5) * 0.3 - window, filled = 8.0 * 0.3 - window;
    TopoDS_Shape const wall = kernelPrism({combOutline(row.teeth)}, row.move);
    TopoDS_Shape const opening = kernelBox({0.2, -0.1, 0.2}, {3.8, 0.4, 1.2}, row.move);
    ASSERT_NEAR(testsupport::volumeOf(wall), right + window, 1e-9);
    TopoDS_Shape const cut = testsupport::kernelCut({wall}, {opening});
    TopoDS_Shape const box = testsupport::kernelCut({kernelBox({0, 0, 0}, {4, 0.3, 2}, row.move)}, {opening});
    ASSERT_NEAR(testsupport::volumeOf(cut), right, 1e-9);
    double const depth = kernel::resultToleranceBound({wall, opening}, 1e-6);
    auto const witnesses =
        kernel::cutWitnesses(testsupport::operandsRead({wall}), testsupport::operandsRead({opening}), depth);
    EXPECT_EQ(kernel::witnessFault(cut, witnesses, depth), kernel::WitnessFault::none);
    for (TopoDS_Shape const& wrong : {box, unifiedOnFreshPlanes(box)}) {
      ASSERT_NEAR(testsupport::volumeOf(wrong), filled, 1e-9);
      EXPECT_NE(kernel::witnessFault(wrong, witnesses, depth), kernel::WitnessFault::none);
    }
    if (!row.cut) continue;
    // The cut itself passes the right one, here and in a worker.
    for (bool const apart : {false, true}) {
      SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
      kernel::CutOperands arguments, tools;
      ASSERT_TRUE(arguments.add(wall, std::nullopt));
      ASSERT_TRUE(tools.add(opening, std::nullopt));
      kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
      options.apart = apart;
      // The budget meant for a plain build, stretched as a sanitizer's slows it.
      options.budget = kernel::defaultBooleanBudget * testsupport::slowdown;
      zol::assert::ScopedRecorder const recorder;
      TopoDS_Shape const result = kernel::cut(arguments, tools, options);
      ASSERT_FALSE(result.IsNull()) << (recorder.reports().empty() ? "" : recorder.reports().front().message);
      EXPECT_NEAR(testsupport::volumeOf(result), right, 1e-7);
      EXPECT_TRUE(recorder.reports().empty());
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
          {"the right cut on fresh planes", unifiedOnFreshPlanes(testsupport::kernelCut({wall}, {opening})), right,
           true},
          {"covered, unified", unify.Shape(), covered, false},
          {"covered, on fresh planes", unifiedOnFreshPlanes(coveredCut), covered, false},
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
