// The families of cuts that exporters' walls, doors and windows make
// (CutFamilies.h): each case checked against what a right cut leaves, in
// closed form. None is wrong in silence; every case the kernel's plain cut
// gets right is drawn right; a case not drawn right is refused with one
// report, and at least 99 % of each family is drawn right.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/CutFamilies.h"
#include "SeededDraws.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using zol::assert::ScopedRecorder;

class GeometryKernelCutFamilies : public ::testing::TestWithParam<testsupport::CutFamily> {};

TEST_P(GeometryKernelCutFamilies, EveryCaseIsDrawnRightOrRefusedWhereTheKernelsOwnCutIsWrong) {
  std::uint64_t const seed = testsupport::testSeed(20261218);
  auto const only = testsupport::testCase();
  std::size_t const family = static_cast<std::size_t>(GetParam());
  int cases = 0, right = 0;
  for (std::uint64_t index = family; index < testsupport::cutFamilyCases; index += testsupport::cutFamilyCount) {
    if (only && *only != index) continue;
    testsupport::FamilyCut const cut = testsupport::familyCut(seed, index);
    SCOPED_TRACE(cut.name);
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools));
    ++cases;
    if (testsupport::cutRight(result, cut.left)) {
      ++right;
      EXPECT_TRUE(recorder.reports().empty());
      continue;
    }
    // Not drawn right: refused, with one report, and only where the
    // kernel's own cut is wrong too.
    ASSERT_TRUE(result.IsNull()) << "wrong in silence: " << testsupport::volumeOf(result) << " for " << cut.left;
    EXPECT_EQ(recorder.reports().size(), 1u);
    EXPECT_FALSE(testsupport::plainCutRight(cut)) << "the kernel's plain cut is right, the library's refused: "
                                                  << (recorder.reports().empty() ? "" : recorder.reports().front().message);
  }
  EXPECT_GE(right, cases - cases / 100) << right << " of " << cases << " drawn right";
}

TEST(GeometryKernelCutFamilyCases, DoorsThroughThreeLayersTheKernelGaveAPieceOfTheDoorBeyondAreDrawnRight) {
  // Doors flush with (or a tolerance above) the foot of a wall of three
  // touching layers, turned and moved far: the kernel's own cut, valid to
  // its checker, gave the outer layer's shell the piece of the door beyond
  // the wall and measured a door's worth of the layer less, with no point
  // a tool takes or leaves out of place.
  struct Drawn {
    std::uint64_t seed, index;
  };
  for (Drawn const drawn : {Drawn{5, 169}, Drawn{44, 64}, Drawn{46, 384}, Drawn{48, 49}, Drawn{58, 169}}) {
    testsupport::FamilyCut const cut = testsupport::familyCut(drawn.seed, drawn.index);
    SCOPED_TRACE(cut.name);
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools));
    EXPECT_TRUE(testsupport::cutRight(result, cut.left))
        << (result.IsNull() ? 0.0 : testsupport::volumeOf(result)) << " for " << cut.left;
    EXPECT_TRUE(recorder.reports().empty());
  }
}

TEST(GeometryKernelCutFamilyCases, AToolFlushWithTheFacesOfNeighbouringCubesTakesItsCubesAloneOrIsReported) {
  // Unit cubes as one mesh (each cube a part) or as kernel boxes, a tool
  // taking exactly a middle column, cube or slab, its faces flush with
  // the neighbours' faces: the kernel, meeting those faces, may refuse the
  // cut; a try that moves the tool's faces out must not shave the
  // neighbours to draw it. Each cut leaves the cubes less what the tool
  // takes, or is refused with one report.
  std::uint64_t const seed = testsupport::testSeed(20261219);
  auto const only = testsupport::testCase();
  int cases = 0, right = 0;
  for (std::uint64_t index = 0; index < testsupport::flushBlockCases; ++index) {
    if (only && *only != index) continue;
    testsupport::FamilyCut const cut = testsupport::flushBlockCut(seed, index);
    SCOPED_TRACE(cut.name);
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools));
    ++cases;
    if (testsupport::cutRight(result, cut.left, cut.tolerance)) {
      ++right;
      EXPECT_TRUE(recorder.reports().empty()) << recorder.reports().front().message;
      continue;
    }
    ASSERT_TRUE(result.IsNull()) << "wrong in silence: " << testsupport::volumeOf(result) << " for " << cut.left;
    EXPECT_EQ(recorder.reports().size(), 1u);
  }
  std::cout << right << " of " << cases << " cuts drawn right, the rest reported\n";
}

std::string familyName(::testing::TestParamInfo<testsupport::CutFamily> const& info) {
  static char const* const names[] = {"DoorFoot", "FlushDoorFoot", "WindowHead", "EndOpening", "TouchingParts"};
  return names[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Families, GeometryKernelCutFamilies,
                         ::testing::Values(testsupport::CutFamily::doorFoot, testsupport::CutFamily::flushDoorFoot,
                                           testsupport::CutFamily::windowHead, testsupport::CutFamily::endOpening,
                                           testsupport::CutFamily::touchingParts),
                         familyName);

}  // namespace
