#pragma once
// How a cut ends in one place, on the calling thread or in a worker: the
// volume drawn, whether the kernel's checker finds it valid, and the reports;
// whether a refusal is borne out by the kernel's own cut; and the shapes the tests of cuts in both places share: a box as a mesh of
// triangles, the stair wall, placements given by their numbers.

#include <chrono>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace testsupport {

struct CutEnding {
  std::optional<double> volume;
  bool valid = false;
  std::vector<std::string> reports;
};

/// The cut of `arguments` less `tools`, on the calling thread or (`apart`)
/// in a worker, every operation of it run where it was asked to, under no
/// time budget: how it ends depends on the operands alone, never on how
/// loaded the machine is.
inline CutEnding cutEnding(zol::kx::geometrykernel::CutOperands const& arguments,
                           zol::kx::geometrykernel::CutOperands const& tools, bool apart) {
  namespace kernel = zol::kx::geometrykernel;
  kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
  options.apart = apart;
  options.budget = std::chrono::milliseconds::max();
  zol::assert::ScopedRecorder const recorder;
  auto const operations = kernel::kernelOperations();
  auto const runsApart = kernel::booleanRunsApart();
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  EXPECT_EQ(kernel::booleanRunsApart() - runsApart, apart ? kernel::kernelOperations() - operations : 0u);
  CutEnding ending;
  if (!result.IsNull()) {
    ending.volume = volumeOf(result);
    ending.valid = BRepCheck_Analyzer(result).IsValid();
  }
  for (auto const& report : recorder.reports()) ending.reports.push_back(report.message);
  return ending;
}

/// Fails the test where a refusal of the cut of `arguments` less `tools`
/// (whose `reports` are named) is not borne out: where the kernel's own cut
/// (no fuzzy value, non-destructive, no check of its result) is right,
/// within `slack` of `left`, which a right cut leaves, valid to the
/// kernel's checker and within the tolerance bound a drawn result is held
/// to (resultToleranceBound of the operands). A refusal stands only where
/// that cut is null, off the closed form, invalid, or holds tolerances past
/// the bound: a cut the library could have drawn as the kernel gave it is
/// never refused.
inline void expectRefusalJustified(zol::kx::geometrykernel::CutOperands const& arguments,
                                   zol::kx::geometrykernel::CutOperands const& tools, double left, double slack,
                                   std::vector<std::string> const& reports) {
  namespace kernel = zol::kx::geometrykernel;
  TopoDS_Shape const plain = kernelCut(arguments.shapes, tools.shapes);
  if (plain.IsNull()) return;
  std::vector<TopoDS_Shape> operands = arguments.shapes;
  operands.insert(operands.end(), tools.shapes.begin(), tools.shapes.end());
  double const bound = kernel::resultToleranceBound(operands, kernel::cutFuzzyValue);
  double const volume = volumeOf(plain), tolerance = kernel::largestTolerance(plain);
  bool const valid = BRepCheck_Analyzer(plain).IsValid();
  std::ostringstream plainText;
  plainText.precision(10);
  plainText << volume << " (" << left << " due, within " << slack << "), " << (valid ? "valid" : "invalid")
            << ", its largest tolerance " << tolerance << " against " << bound;
  EXPECT_FALSE(std::abs(volume - left) <= slack && valid && tolerance <= bound)
      << "refused (" << ::testing::PrintToString(reports) << ") where the kernel's plain cut is right: "
      << plainText.str();
}

/// The box from `low` to `high` as a mesh of triangles.
inline Polygons boxMesh(zol::math::_3d::Point const& low, zol::math::_3d::Point const& high) {
  Polygons mesh;
  for (auto const& triangle : boxTriangles(low, high)) mesh.push_back(triangle);
  return mesh;
}

/// A placement given by its numbers, rounded to `grid`, named with every
/// digit.
inline Placement placementOf(gp_Dir const& axis, double angle, gp_Vec const& offset, double grid) {
  std::ostringstream name;
  name.precision(17);
  name << "turned " << angle << " rad about (" << axis.X() << ", " << axis.Y() << ", " << axis.Z() << "), moved by ("
       << offset.X() << ", " << offset.Y() << ", " << offset.Z() << "), rounded to " << grid;
  return {name.str(), turnedAndMoved(axis, angle, offset), grid};
}

/// The stair wall: a prism 0.3 thick in y over the outline (0, 0), (4, 0),
/// (4, 0.8), (3.2, 0.8), (3.2, 1.4), (2.4, 1.4), (2.4, 2), (0, 2) in x-z, a
/// mesh of triangles (each cap a fan from the corner at the origin, each
/// side two), 1.968 in volume.
inline Polygons stairWall() {
  namespace _3d = zol::math::_3d;
  double const outline[][2] = {{0, 0}, {4, 0}, {4, 0.8}, {3.2, 0.8}, {3.2, 1.4}, {2.4, 1.4}, {2.4, 2}, {0, 2}};
  std::size_t const n = std::size(outline);
  auto const at = [&](std::size_t i, double y) { return _3d::Point{outline[i % n][0], y, outline[i % n][1]}; };
  Polygons mesh;
  for (std::size_t k = 1; k + 1 < n; ++k) {
    mesh.push_back({{at(0, 0), at(k, 0), at(k + 1, 0)}});
    mesh.push_back({{at(0, 0.3), at(k + 1, 0.3), at(k, 0.3)}});
  }
  for (std::size_t i = 0; i < n; ++i) {
    mesh.push_back({{at(i, 0), at(i, 0.3), at(i + 1, 0.3)}});
    mesh.push_back({{at(i, 0), at(i + 1, 0.3), at(i + 1, 0)}});
  }
  return mesh;
}

/// What a right cut of the stair wall less its door leaves: the door
/// [1.8, 2.4] x [-0.1, 0.4] x [0, 1.4] along the riser at x = 2.4 takes
/// 0.6 x 0.3 x 1.4 of it.
constexpr double stairLeft = 1.968 - 0.6 * 0.3 * 1.4;

/// The cut here and in a worker: one verdict in both places, each drawn
/// result within `bound` of `left`, valid and unreported, the two within
/// 1e-7 of each other, each refusal reported once and borne out by the
/// plain kernel cut (expectRefusalJustified). The volume drawn here, where
/// it was drawn in both places.
inline std::optional<double> expectRightOrRefusedAlike(zol::kx::geometrykernel::CutOperands const& arguments,
                                                       zol::kx::geometrykernel::CutOperands const& tools,
                                                       double left, double bound) {
  CutEnding const here = cutEnding(arguments, tools, false);
  CutEnding const apart = cutEnding(arguments, tools, true);
  EXPECT_EQ(here.volume.has_value(), apart.volume.has_value())
      << "here: " << ::testing::PrintToString(here.reports)
      << ", in a worker: " << ::testing::PrintToString(apart.reports);
  if (here.volume && apart.volume) EXPECT_NEAR(*here.volume, *apart.volume, 1e-7);
  for (CutEnding const* ending : {&here, &apart}) {
    SCOPED_TRACE(ending == &here ? "on the calling thread" : "in a worker");
    if (ending->volume) {
      EXPECT_NEAR(*ending->volume, left, bound) << "drawn off its closed form";
      EXPECT_TRUE(ending->valid) << "an invalid result drawn";
      EXPECT_TRUE(ending->reports.empty()) << ::testing::PrintToString(ending->reports);
    } else {
      EXPECT_EQ(ending->reports.size(), 1u) << ::testing::PrintToString(ending->reports);
    }
  }
  if (here.volume && apart.volume) return here.volume;
  std::vector<std::string> reports = here.reports;
  reports.insert(reports.end(), apart.reports.begin(), apart.reports.end());
  expectRefusalJustified(arguments, tools, left, bound, reports);
  return std::nullopt;
}

}  // namespace testsupport
