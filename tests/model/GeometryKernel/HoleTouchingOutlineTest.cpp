// Faces whose hole touches their outline, or another hole: the closed-form
// check of plane faces, which stands in for the kernel's checker, cannot
// tell from the polygons alone whether such wires only touch, and hands
// them to the kernel's checker. A cut whose result holds such a face is
// drawn valid to the kernel's checker, or refused with one report, here
// and in a worker; and over seeded results of kernel cuts (a window at a
// stair wall's reflex corner, at a hole's corner, joining a hole along an
// edge, two windows meeting at a corner, a diamond window touching the
// wall's head), turned, moved far and rounded, no result the kernel's
// checker finds invalid passes the result's checks; nor does a face made
// so, its hole's corner on the outline's (one vertex, or two), a hair
// inside or across it, on one of its edges, or on another hole's.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Line.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "CutCases.h"
#include "ElevationPrisms.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::hole;
using testsupport::Loop;
using testsupport::rectangle;

/// A stair wall's elevation, 4 x 2 stepping down twice to its right end,
/// its reflex corners (3.2, 0.8) and (2.4, 1.4).
Loop const stair{{0, 0}, {4, 0}, {4, 0.8}, {3.2, 0.8}, {3.2, 1.4}, {2.4, 1.4}, {2.4, 2}, {0, 2}};
/// What the stair's elevation encloses.
constexpr double stairArea = 4 * 0.8 + 3.2 * 0.6 + 2.4 * 0.6;

/// How one cut ended in one place: the result drawn, or the reports.
struct Ending {
  TopoDS_Shape result;
  std::vector<std::string> reports;
};

Ending cutIn(std::vector<TopoDS_Shape> const& walls, std::vector<TopoDS_Shape> const& openings, bool apart) {
  kernel::CutOperands arguments, tools;
  for (auto const& wall : walls) EXPECT_TRUE(arguments.add(wall, std::nullopt));
  for (auto const& opening : openings) EXPECT_TRUE(tools.add(opening, std::nullopt));
  kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
  options.apart = apart;
  zol::assert::ScopedRecorder const recorder;
  Ending ending;
  ending.result = kernel::cut(arguments, tools, options);
  for (auto const& report : recorder.reports()) ending.reports.push_back(report.message);
  return ending;
}

/// A wall (a kernel prism over `wall`, placed) less a window from `low` to
/// `high` (a mesh of triangles, placed and rounded, or a kernel box, placed),
/// cut on the calling thread and in a worker: drawn valid to the kernel's
/// checker, of the volume `left` within `within`, with nothing reported; or
/// refused with one report, but only where the kernel's own cut is wrong
/// (null, invalid to its checker, or off the volume): a right cut the kernel
/// makes is never refused for the checks' sake.
void expectValidOrRefusedInBothPlaces(std::vector<Loop> const& wall, gp_Pnt const& low, gp_Pnt const& high,
                                      bool meshWindow, testsupport::Placement const& placement, double left,
                                      double within) {
  TopoDS_Shape const wallShape = testsupport::kernelPrism(wall, placement.move);
  TopoDS_Shape const window =
      meshWindow ? testsupport::joinedShape(testsupport::placed(
                       testsupport::boxTriangles({low.X(), low.Y(), low.Z()}, {high.X(), high.Y(), high.Z()}),
                       placement))
                 : testsupport::kernelBox(low, high, placement.move);
  ASSERT_FALSE(wallShape.IsNull());
  ASSERT_FALSE(window.IsNull());
  TopoDS_Shape const plain = testsupport::kernelCut({wallShape}, {window});
  bool const plainRight = !plain.IsNull() && BRepCheck_Analyzer(plain).IsValid() &&
                          std::abs(testsupport::volumeOf(plain) - left) <= within;
  for (bool const apart : {false, true}) {
    SCOPED_TRACE(apart ? "in a worker" : "on the calling thread");
    Ending const ending = cutIn({wallShape}, {window}, apart);
    if (ending.result.IsNull()) {
      EXPECT_EQ(ending.reports.size(), 1u) << ::testing::PrintToString(ending.reports);
      EXPECT_FALSE(plainRight) << "a cut the kernel makes right and valid refused: "
                               << ::testing::PrintToString(ending.reports);
      continue;
    }
    EXPECT_TRUE(BRepCheck_Analyzer(ending.result).IsValid()) << "an invalid result drawn with no report";
    EXPECT_NEAR(testsupport::volumeOf(ending.result), left, within);
    EXPECT_TRUE(ending.reports.empty()) << ::testing::PrintToString(ending.reports);
  }
}

TEST(GeometryKernelHoleTouchingOutline, ACutLeavingAHoleThatTouchesTheOutlineIsDrawnValidOrRefusedHereAndInAWorker) {
  // A stair wall (a kernel prism) less a mesh window whose corner is one
  // of the stair's reflex corners, turned, moved far and rounded to 1e-5;
  // a wall with a hole through it over [2.6, 3.4] x [0.6, 1.4] less a
  // window joining the hole along its side x = 2.6. The kernel gave, for
  // the window [1.26271, 2.4] x [0.74572, 1.4] at the upper reflex corner
  // placed as below, a front face whose hole touches its outline there,
  // which its checker finds intersecting (in both places), and the check
  // of plane faces passed it. Each is drawn valid to the kernel's checker,
  // of the volume in closed form, or refused with one report, on the
  // calling thread and in a worker.
  testsupport::Placement const stairPlaced{
      "turned about (0.8645, 0.4496, 0.2245) by 3.163293 rad, moved (900.4, 770.0, 844.1), rounded to 1e-5",
      testsupport::turnedAndMoved(gp_Dir(0.8645, 0.4496, 0.2245), 3.163293, gp_Vec(900.4, 770.0, 844.1)), 1e-5};
  testsupport::Placement const alongAxes{"along the axes", gp_Trsf(), 0.0};
  // The case the kernel got invalid: drawn as the seeded look for such cuts
  // drew it (its window's corner and its placement, with every digit).
  testsupport::Draws draws(777, 142);
  double const x0 = draws.between(1.6, 2.4) - 0.6;
  draws.between(0.1, 0.5);
  double const z0 = draws.between(0.7, 1.3);
  testsupport::Placement const upperPlaced = testsupport::randomPlacement(draws, 1e6, 1e-5);
  Loop const through = hole(2.6, 0.6, 3.4, 1.4);
  double const holed = (8.0 - 0.8 * 0.8) * 0.3, stairWall = stairArea * 0.3;
  struct Row {
    char const* name;
    std::vector<Loop> wall;
    gp_Pnt low, high;
    bool meshWindow;
    testsupport::Placement const& placement;
    double left;
  };
  Row const rows[] = {
      {"a stair wall less a mesh window at its lower reflex corner", {stair}, {2.6, -0.1, 0.3}, {3.2, 0.4, 0.8}, true,
       stairPlaced, stairWall - 0.6 * 0.5 * 0.3},
      {"a stair wall less a mesh window at its upper reflex corner", {stair}, {x0, -0.1, z0}, {2.4, 0.4, 1.4}, true,
       upperPlaced, stairWall - (2.4 - x0) * (1.4 - z0) * 0.3},
      {"a stair wall less a kernel box at its lower reflex corner", {stair}, {2.6, -0.1, 0.3}, {3.2, 0.4, 0.8}, false,
       alongAxes, stairWall - 0.6 * 0.5 * 0.3},
      {"a holed wall less a kernel box joining the hole", {rectangle(0, 0, 4, 2), through}, {1.5, -0.1, 0.6},
       {2.6, 0.4, 1.0}, false, alongAxes, holed - 1.1 * 0.4 * 0.3},
      {"a holed wall less a mesh window joining the hole", {rectangle(0, 0, 4, 2), through}, {1.5, -0.1, 0.6},
       {2.6, 0.4, 1.0}, true, stairPlaced, holed - 1.1 * 0.4 * 0.3},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(std::string(row.name) + ", " + row.placement.name);
    // The rounding moves the window's corners by up to 1e-5: its faces by
    // as much over some 1.2 square metres.
    expectValidOrRefusedInBothPlaces(row.wall, row.low, row.high, row.meshWindow, row.placement, row.left, 3e-5);
  }
}

TEST(GeometryKernelHoleTouchingOutline, NoResultTheKernelsCheckerRefusesPassesTheResultsChecks) {
  // Each case a wall cut with windows that leave a hole touching the
  // outline or another hole: at a corner, along an edge, or with a corner
  // on an edge; the wall and the windows kernel prisms turned and moved up
  // to 1e6, or meshes of polygons turned, moved and rounded to 1e-6, or a
  // kernel prism less meshes rounded to 1e-5. The kernel's own cut: the
  // result's checks, whose check of plane faces stands in for the kernel's
  // checker, never pass a result that checker finds invalid. The library's
  // cut: drawn valid to the kernel's checker, or refused.
  struct Family {
    char const* name;
    std::vector<Loop> wall;
    std::vector<Loop> windows;  // each a prism's elevation
  };
  Loop const through = hole(2.6, 0.6, 3.4, 1.4), box = rectangle(0, 0, 4, 2);
  std::uint64_t const seed = testsupport::testSeed(20270613);
  auto const only = testsupport::testCase();
  int compared = 0, invalid = 0;
  for (std::uint64_t index = 0; index < 48; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    // The windows' free corners drawn, their touching corner fixed.
    double const a = draws.between(1.6, 2.4), b = draws.between(0.1, 0.5), c = draws.between(0.7, 1.3);
    Family const families[] = {
        {"a window at the stair's lower reflex corner", {stair}, {rectangle(a, b, 3.2, 0.8)}},
        {"a window at the stair's upper reflex corner", {stair}, {rectangle(a - 0.6, c, 2.4, 1.4)}},
        {"a window at the hole's corner", {box, through}, {rectangle(a - 0.6, b, 2.6, 0.6)}},
        {"a window joining the hole along its side", {box, through}, {rectangle(a - 0.6, 0.6, 2.6, c)}},
        {"two windows meeting at a corner", {box}, {rectangle(0.5, 0.4, 1.5, 1.0), rectangle(1.5, 1.0, a, 1.6)}},
        {"a diamond window touching the wall's head",
         {box},
         {{{a, 2.0 - 2 * b}, {a + b, 2.0 - b}, {a, 2.0}, {a - b, 2.0 - b}}}},
        {"a diamond window touching the hole's side",
         {box, through},
         {{{2.6 - b, c}, {2.6 - b / 2, c - b / 2}, {2.6, c}, {2.6 - b / 2, c + b / 2}}}},
    };
    std::size_t const form = index % 3;
    auto const placement = testsupport::randomPlacement(draws, 1e6, form == 0 ? 0.0 : form == 1 ? 1e-6 : 1e-5);
    char const* const forms[] = {", kernel prisms, ", ", meshes, ", ", a kernel prism less meshes, "};
    for (Family const& family : families) {
      SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + family.name +
                   forms[form] + placement.name);
      TopoDS_Shape const wall =
          form == 1 ? testsupport::joinedShape(testsupport::meshPrism(family.wall, placement))
                    : testsupport::kernelPrism(family.wall, placement.move);
      std::vector<TopoDS_Shape> windows;
      for (auto const& window : family.windows)
        windows.push_back(form == 0 ? testsupport::kernelPrism({window}, placement.move, -0.1, 0.4)
                                    : testsupport::joinedShape(testsupport::meshPrism({window}, placement, -0.1, 0.4)));
      ASSERT_FALSE(wall.IsNull());
      // Operands the kernel's checker refuses are left out: its verdict on
      // the result then tells of the cut alone.
      bool valid = BRepCheck_Analyzer(wall).IsValid();
      for (auto const& window : windows) valid = valid && !window.IsNull() && BRepCheck_Analyzer(window).IsValid();
      if (!valid) continue;
      TopoDS_Shape const plain = testsupport::kernelCut({wall}, windows);
      if (!plain.IsNull()) {
        std::vector<TopoDS_Shape> operands{wall};
        operands.insert(operands.end(), windows.begin(), windows.end());
        bool const ours = kernel::resultFault(plain, kernel::resultLimits(operands, 1e-6)) == kernel::ResultFault::none;
        bool const theirs = BRepCheck_Analyzer(plain).IsValid();
        ++compared;
        invalid += theirs ? 0 : 1;
        EXPECT_TRUE(theirs || !ours) << "the kernel's cut valid to the result's checks, invalid to the kernel's checker";
      }
      Ending const ending = cutIn({wall}, windows, false);
      EXPECT_TRUE(ending.result.IsNull() || BRepCheck_Analyzer(ending.result).IsValid())
          << "the library's cut drawn invalid";
      EXPECT_EQ(ending.reports.size(), ending.result.IsNull() ? 1u : 0u) << ::testing::PrintToString(ending.reports);
    }
  }
  std::cout << compared << " of the kernel's cuts compared, " << invalid << " of them invalid to its checker\n";
}

/// A face on the plane z = 0 over the loops (the first its outline, the
/// rest holes), each corner a vertex of its own but where a corner of an
/// earlier loop lies at the very same point and `share` says so: then the
/// two loops share that vertex, and the later loop's edges run not to it but
/// to its point moved by `stray` along both axes, the vertex's tolerance
/// widened to cover that (as the kernel merges a rounded mesh's corner into
/// a wall's). Every edge and vertex given at least `tolerance`, then the
/// face turned and moved by `move`.
TopoDS_Shape planeFace(std::vector<Loop> const& loops, bool share, double tolerance, gp_Trsf const& move,
                       double stray = 0.0) {
  BRep_Builder builder;
  std::map<std::pair<double, double>, TopoDS_Vertex> made;
  std::optional<BRepBuilderAPI_MakeFace> face;
  for (Loop const& loop : loops) {
    std::vector<TopoDS_Vertex> corners;
    std::vector<gp_Pnt> ends;
    for (gp_XY const& p : loop) {
      auto const key = std::make_pair(p.X(), p.Y());
      auto const found = made.find(key);
      if (share && found != made.end()) {
        corners.push_back(found->second);
        ends.emplace_back(p.X() + stray, p.Y() + stray, 0.0);
        builder.UpdateVertex(found->second, std::max(tolerance, 3.0 * std::abs(stray)));
        continue;
      }
      corners.push_back(BRepBuilderAPI_MakeVertex(gp_Pnt(p.X(), p.Y(), 0.0)));
      builder.UpdateVertex(corners.back(), tolerance);
      ends.emplace_back(p.X(), p.Y(), 0.0);
      made.emplace(key, corners.back());
    }
    BRepBuilderAPI_MakeWire wire;
    for (std::size_t i = 0, n = corners.size(); i < n; ++i) {
      gp_Pnt const& from = ends[i];
      gp_Pnt const& to = ends[(i + 1) % n];
      Handle(Geom_Line) const line = new Geom_Line(from, gp_Dir(gp_Vec(from, to)));
      wire.Add(BRepBuilderAPI_MakeEdge(line, corners[i], corners[(i + 1) % n], 0.0, from.Distance(to)).Edge());
    }
    if (!face) face.emplace(gp_Pln(), wire.Wire());
    else face->Add(wire.Wire());
  }
  TopoDS_Shape const shape = face->Face();
  for (TopExp_Explorer edge(shape, TopAbs_EDGE); edge.More(); edge.Next())
    builder.UpdateEdge(TopoDS::Edge(edge.Current()), tolerance);
  return BRepBuilderAPI_Transform(shape, move, true).Shape();
}

TEST(GeometryKernelHoleTouchingOutline, NoFaceWhoseHoleTouchesItsOutlineIsValidToOurCheckAndInvalidToTheKernels) {
  // Faces of a stair's elevation, of a box's, each with a hole (or two)
  // touching the outline: a window's corner on the stair's reflex corner,
  // sharing its vertex (the window's edges running to it, or to a point
  // 4 um off it either way within its widened tolerance) or at the same
  // point with one of its own, a hair inside the stair or across its
  // outline; a diamond's corner on the
  // box's head (the head split there or not), a hair below it or above;
  // two windows meeting at a corner. Their tolerances as made (1e-7) or
  // 1e-5, turned about any axis and moved up to 1e6. The result's checks,
  // whose check of plane faces stands in for the kernel's checker, never
  // pass a face that checker finds invalid; where both are asked, which
  // faces it refuses shows in their rows (the kernel finds wires meeting
  // at a point of two vertices intersecting, at one vertex not).
  std::uint64_t const seed = testsupport::testSeed(20270614);
  auto const only = testsupport::testCase();
  Loop const box = rectangle(0, 0, 4, 2);
  int checked = 0, invalid = 0;
  for (std::uint64_t index = 0; index < 16; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e6, 0.0);
    double const a = draws.between(1.0, 3.0), b = draws.between(0.2, 0.5);
    for (double const hair : {0.0, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, -1e-9, -1e-7, -1e-5}) {
      // The head split at the diamond's corner where it touches the head.
      Loop head{{0, 0}, {4, 0}, {4, 2}, {a, 2}, {0, 2}};
      struct Row {
        char const* name;
        std::vector<Loop> loops;
      };
      Row const rows[] = {
          {"a window at the stair's reflex corner", {stair, hole(2.6, 0.3, 3.2 - hair, 0.8 - hair)}},
          {"a window at the stair's reflex corner, moved along its head", {stair, hole(2.6, 0.3, 3.2 - hair, 0.8)}},
          {"a diamond at the box's head", {box, {{a, 2 - 2 * b}, {a + b, 2 - b}, {a, 2 - hair}, {a - b, 2 - b}}}},
          {"a diamond at the split head", {head, {{a, 2 - 2 * b}, {a + b, 2 - b}, {a, 2 - hair}, {a - b, 2 - b}}}},
          {"two windows meeting at a corner",
           {box, hole(0.5, 0.4, 1.5, 1.0), hole(1.5 + hair, 1.0 + hair, 2.5, 1.6)}},
      };
      for (Row const& row : rows)
        for (double const stray : {0.0, 4e-6, -4e-6})
          for (bool const share : {true, false})
            for (double const tolerance : {1e-7, 1e-5}) {
              if (stray != 0.0 && !share) continue;
              SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + row.name +
                           ", off by " + std::to_string(hair) + (share ? ", vertices shared" : ", vertices apart") +
                           ", the edges to a shared vertex straying " + std::to_string(stray) + ", tolerance " +
                           std::to_string(tolerance) + ", " + placement.name);
              TopoDS_Shape const face = planeFace(row.loops, share, tolerance, placement.move, stray);
              kernel::ResultFault const fault = kernel::resultFault(face, kernel::resultLimits({}, 1e-6));
              bool const theirs = BRepCheck_Analyzer(face).IsValid();
              ++checked;
              invalid += theirs ? 0 : 1;
              // Both ways: refusing every face would pass the first alone.
              EXPECT_TRUE(theirs || fault != kernel::ResultFault::none)
                  << "valid to the check of plane faces, invalid to the kernel's checker";
              EXPECT_TRUE(!theirs || fault != kernel::ResultFault::invalid)
                  << "invalid to the check of plane faces, valid to the kernel's checker";
            }
    }
  }
  std::cout << checked << " faces checked, " << invalid << " of them invalid to the kernel's checker\n";
}

}  // namespace
