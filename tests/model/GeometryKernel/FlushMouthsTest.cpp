// Openings flush with a wall's faces, cut open: a wall less a window exactly
// as thick, a door flush with both faces and the foot, a window flush with
// the front alone, as meshes rounded to 1e-5 and 1e-6 and as kernel boxes,
// turned and moved far, are drawn with the surface of the open cut and a
// line through each mouth meeting no face, or refused with a report, never
// drawn shut (a skin of the rounding's thickness across a mouth) with none;
// a door a hair above its wall's foot is cut open to the foot; a skin the
// model holds, thicker than the rounding, is kept; and the gate refuses a
// shut result handed to it at any fuzzy value.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <BOPAlgo_BOP.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "CutCases.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/KernelBox.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "ScopedBooleanBudget.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using zol::assert::ScopedRecorder;

using testsupport::ScopedBooleanPlace;

/// A line through a mouth, in the wall's own frame: from `from` along
/// `along` for `length`, through no face of a right cut.
struct MouthLine {
  _3d::Point from;
  gp_Dir along;
  double length;
};

/// An opening of the wall [0, 4] x [0, 0.3] x [0, 2] (area 19.6) from `low`
/// to `high`, and the area a right cut leaves (closed form).
struct Opening {
  char const* name;
  _3d::Point low, high;
  double area;
  std::vector<MouthLine> lines;
};

_3d::Point const wallLow{0, 0, 0}, wallHigh{4, 0.3, 2};
constexpr double wallArea = 2 * (4 * 0.3 + 4 * 2 + 0.3 * 2);

/// The window as thick as the wall loses two mouths of 1 m2 and gains four
/// jambs 1 x 0.3; the door (1 x 1.5, its foot on the wall's) two mouths of
/// 1.5 m2 and its foot, and gains two jambs 1.5 x 0.3 and its head; the
/// window flush with the front alone, reaching 0.1 past the back, as the
/// first.
std::vector<Opening> openings() {
  gp_Dir const depth(0, 1, 0), up(0, 0, 1);
  return {
      {"a window as thick as the wall", {1.5, 0, 0.5}, {2.5, 0.3, 1.5}, wallArea - 2 * 1.0 + 4 * 0.3,
       {{{2.0, -1.0, 1.0}, depth, 2.3}, {{1.7, -1.0, 0.7}, depth, 2.3}}},
      {"a door flush with both faces and the foot", {1.5, 0, 0}, {2.5, 0.3, 1.5},
       wallArea - 2 * 1.5 - 0.3 + 2 * 1.5 * 0.3 + 0.3,
       {{{2.0, -1.0, 0.75}, depth, 2.3}, {{2.0, 0.15, -1.0}, up, 2.0}, {{1.7, 0.1, -1.0}, up, 2.0}}},
      {"a window flush with the front, 0.1 past the back", {1.5, 0, 0.5}, {2.5, 0.4, 1.5},
       wallArea - 2 * 1.0 + 4 * 0.3, {{{2.0, -1.0, 1.0}, depth, 2.3}, {{2.3, -1.0, 1.3}, depth, 2.3}}},
  };
}

/// Turned anyhow, moved 1e3 to 1e6 from the origin (evenly over the
/// decades) in any direction, every coordinate rounded to `grid` (none for
/// kernel boxes, whose frames are placed as given).
testsupport::Placement farPlacement(testsupport::Draws& draws, double grid) {
  gp_Dir const axis = draws.direction();
  double const angle = draws.between(0.0, 2.0 * 3.14159265358979323846);
  gp_Vec const offset = gp_Vec(draws.direction()) * std::pow(10.0, draws.between(3.0, 6.0));
  std::string const name = "turned " + std::to_string(angle) + " rad about (" + std::to_string(axis.X()) + ", " +
                           std::to_string(axis.Y()) + ", " + std::to_string(axis.Z()) + "), moved by (" +
                           std::to_string(offset.X()) + ", " + std::to_string(offset.Y()) + ", " +
                           std::to_string(offset.Z()) + "), rounded to " + std::to_string(grid);
  return {name, testsupport::turnedAndMoved(axis, angle, offset), grid};
}

/// How the operands are given.
enum class Given { meshes, kernelBoxes };

/// The kernel box from `low` to `high` placed as `placement` moves the
/// model (its corner placed, its axes turned).
kernel::KernelBox placedBox(testsupport::Placement const& placement, _3d::Point const& low, _3d::Point const& high) {
  gp_Vec const x = gp_Vec(1, 0, 0).Transformed(placement.move), z = gp_Vec(0, 0, 1).Transformed(placement.move);
  gp_Pnt const corner = gp_Pnt(low.x, low.y, low.z).Transformed(placement.move);
  return {_3d::Matrix({corner.X(), corner.Y(), corner.Z()}, {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()}),
          high.x - low.x, high.y - low.y, high.z - low.z};
}

/// The box from `low` to `high` as given: a mesh of 12 triangles placed and
/// rounded, or a kernel box.
void addBox(kernel::CutOperands& operands, Given given, testsupport::Placement const& placement, _3d::Point const& low,
            _3d::Point const& high) {
  if (given == Given::meshes) {
    ASSERT_TRUE(operands.add(
        testsupport::joinedShape(testsupport::placed(testsupport::boxTriangles(low, high), placement)), std::nullopt));
    return;
  }
  kernel::KernelBox const box = placedBox(placement, low, high);
  ASSERT_TRUE(operands.add(kernel::makeBox(box), box));
}

/// Whether the line, placed, meets a face of `shape`.
bool lineMeets(TopoDS_Shape const& shape, MouthLine const& line, gp_Trsf const& move) {
  gp_Pnt const from = gp_Pnt(line.from.x, line.from.y, line.from.z).Transformed(move);
  gp_Dir const along = line.along.Transformed(move);
  IntCurvesFace_ShapeIntersector hits;
  hits.Load(shape, 1e-7);
  hits.Perform(gp_Lin(from, along), 0.0, line.length);
  return !hits.IsDone() || hits.NbPnt() > 0;
}

/// The first report recorded, or what says none was.
std::string firstReport(ScopedRecorder const& recorder) {
  return recorder.reports().empty() ? "nothing reported" : std::string(recorder.reports().front().message);
}

/// The library's cut as the options it chooses send it: null where it is
/// refused, which must be reported; drawn, valid with nothing reported.
TopoDS_Shape cutDrawnOrReported(kernel::CutOperands const& arguments, kernel::CutOperands const& tools) {
  ScopedRecorder recorder;
  TopoDS_Shape result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
  if (result.IsNull()) {
    EXPECT_FALSE(recorder.reports().empty()) << "refused with nothing reported";
    return result;
  }
  EXPECT_TRUE(recorder.reports().empty()) << firstReport(recorder);
  EXPECT_TRUE(BRepCheck_Analyzer(result).IsValid());
  return result;
}

struct Tally {
  int cuts = 0, drawn = 0, plainShut = 0;
};

/// The wall less the opening, placed: drawn valid with the open cut's area
/// and every line through the mouths meeting nothing, with nothing
/// reported; or refused with a report. Where the kernel's own cut (at no
/// fuzzy value) closes a mouth, the gate refuses that result at the fuzzy
/// values 0 and 1e-4.
void cutOpen(Opening const& opening, Given given, testsupport::Placement const& placement, bool plainToo,
             Tally& tally) {
  SCOPED_TRACE(placement.name);
  kernel::CutOperands arguments, tools;
  addBox(arguments, given, placement, wallLow, wallHigh);
  addBox(tools, given, placement, opening.low, opening.high);
  ++tally.cuts;
  TopoDS_Shape const result = cutDrawnOrReported(arguments, tools);
  if (!result.IsNull()) {
    ++tally.drawn;
    EXPECT_NEAR(testsupport::areaOf(result), opening.area, 1e-3);
    for (auto const& line : opening.lines) EXPECT_FALSE(lineMeets(result, line, placement.move)) << "a mouth drawn shut";
  }
  if (!plainToo) return;
  TopoDS_Shape const plain = testsupport::kernelCut(arguments.shapes, tools.shapes);
  if (plain.IsNull() || !(testsupport::areaOf(plain) > opening.area + 0.5)) return;
  ++tally.plainShut;
  ScopedRecorder quiet;
  EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, plain, 0.0)) << "a shut result passed";
  EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, plain, 1e-4)) << "a shut result passed at 1e-4";
}

/// A seed and case whose placement a cut once went wrong under, drawn
/// whatever the seed.
struct Drawn {
  std::uint64_t seed, index;
};

/// Every opening at the `fixed` placements, then at `count` placements
/// drawn from `seed`, rounded to `grid`.
void cutEveryOpening(Given given, double grid, std::uint64_t seed, std::uint64_t count, bool plainToo,
                     std::vector<Drawn> const& fixed = {}) {
  std::optional<std::uint64_t> const only = testsupport::testCase();
  for (auto const& opening : openings()) {
    SCOPED_TRACE(opening.name);
    Tally tally;
    for (auto const& once : fixed) {
      testsupport::Draws draws(once.seed, once.index);
      SCOPED_TRACE("fixed: case " + std::to_string(once.index) + ", seed " + std::to_string(once.seed));
      cutOpen(opening, given, farPlacement(draws, grid), plainToo, tally);
    }
    for (std::uint64_t index = 0; index < count; ++index) {
      if (only && *only != index) continue;
      testsupport::Draws draws(seed, index);
      SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed));
      cutOpen(opening, given, farPlacement(draws, grid), plainToo, tally);
    }
    std::cout << opening.name << ": " << tally.drawn << " of " << tally.cuts << " drawn open, the rest reported; "
              << tally.plainShut << " shut by the kernel's own cut\n";
  }
}

TEST(GeometryKernelFlushMouths, MeshOpeningsRoundedTo1e5AreDrawnOpenOrRefused) {
  ScopedBooleanPlace const here(kernel::BooleanPlace::callingThread);
  // Boxes that stay parallelepipeds however rounded: every face a plane,
  // the window's and the wall's sides nearly parallel, 5 um apart.
  cutEveryOpening(Given::meshes, 1e-5, testsupport::testSeed(20270411), 64, true, {{41, 8}});
}

TEST(GeometryKernelFlushMouths, MeshOpeningsRoundedTo1e6AreDrawnOpenOrRefused) {
  ScopedBooleanPlace const here(kernel::BooleanPlace::callingThread);
  cutEveryOpening(Given::meshes, 1e-6, testsupport::testSeed(20270412), 64, true);
}

TEST(GeometryKernelFlushMouths, KernelBoxOpeningsAreDrawnOpenOrRefused) {
  cutEveryOpening(Given::kernelBoxes, 0.0, testsupport::testSeed(20270413), 64, true);
}

// The cut travels to a worker and back: the same gate there.
TEST(GeometryKernelFlushMouths, MeshOpeningsAreDrawnOpenOrRefusedInAWorker) {
  ScopedBooleanPlace const workers(kernel::BooleanPlace::workers);
  cutEveryOpening(Given::meshes, 1e-5, testsupport::testSeed(20270414), 32, false);
}

/// A part of a mesh wall cut below: from `low` to `high`, given as a mesh
/// rounded to `grid` (none: a kernel box placed as the wall), what it
/// changes of the wall's area and volume (closed forms), and lines through
/// its mouths, which a right cut's faces do not meet.
struct WallPart {
  char const* name;
  _3d::Point low, high;
  double grid;
  double area, volume;
  std::vector<MouthLine> lines;
};

/// The mesh wall [0, 4] x [0, 0.3] x [0, 2] rounded to `grid` less the
/// window [1.5, 2.5] x [0, 0.3] x [0.5, 1.5] flush with both of its faces
/// (a mesh rounded alike) and `beside`, where given, at `count` placements
/// turned anyhow and moved up to 1e5 (even cases) and 1e6 (odd ones): each
/// drawn valid, open through every mouth, of the closed forms' area and
/// volume with nothing reported, or refused with a report; never drawn
/// shut (a skin of the rounding's thickness left over a mouth, valid and of
/// the right volume).
void cutCoarseWindows(double grid, bool meshWall, std::optional<WallPart> const& beside, std::uint64_t seed,
                      std::uint64_t count, int& shut, std::vector<Drawn> const& fixed = {}) {
  gp_Dir const depth(0, 1, 0);
  WallPart const window{"the window", {1.5, 0, 0.5}, {2.5, 0.3, 1.5}, grid, -2 * 1.0 + 4 * 0.3, -0.3,
                        {{{2.0, -1.0, 1.0}, depth, 2.3}, {{1.6, -1.0, 0.6}, depth, 2.3}, {{2.4, -1.0, 1.4}, depth, 2.3}}};
  std::vector<WallPart> parts{window};
  if (beside) parts.push_back(*beside);
  double area = wallArea, volume = 4 * 0.3 * 2;
  for (WallPart const& part : parts) area += part.area, volume += part.volume;
  std::optional<std::uint64_t> const only = testsupport::testCase();
  int drawn = 0;
  std::vector<Drawn> draws = fixed;
  for (std::uint64_t index = 0; index < count; ++index)
    if (!only || *only == index) draws.push_back({seed, index});
  for (auto const& [drawnSeed, index] : draws) {
    testsupport::Draws draw(drawnSeed, index);
    auto const placement = testsupport::randomPlacement(draw, index % 2 == 0 ? 1e5 : 1e6, grid);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(drawnSeed) + ": " + placement.name);
    kernel::CutOperands arguments, tools;
    if (meshWall) {
      addBox(arguments, Given::meshes, placement, wallLow, wallHigh);
    } else {
      // A kernel box whose corner an exporter placed on the finest grid of
      // the parts it holds (none beside a kernel box): a box shows nothing
      // of its rounding, so a part rounded finer than the box's corner
      // could not tell a skin the model holds from the box's corner moved.
      double finest = grid;
      for (WallPart const& part : parts) finest = std::min(finest, part.grid);
      testsupport::Placement const corner{placement.name, placement.move, finest};
      gp_Vec const x = gp_Vec(1, 0, 0).Transformed(placement.move), z = gp_Vec(0, 0, 1).Transformed(placement.move);
      kernel::KernelBox const box{_3d::Matrix(corner(wallLow), {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()}), 4, 0.3,
                                  2};
      ASSERT_TRUE(arguments.add(kernel::makeBox(box), box));
    }
    for (WallPart const& part : parts)
      addBox(tools, part.grid > 0.0 ? Given::meshes : Given::kernelBoxes,
             testsupport::Placement{placement.name, placement.move, part.grid}, part.low, part.high);
    TopoDS_Shape const result = cutDrawnOrReported(arguments, tools);
    if (result.IsNull()) continue;
    ++drawn;
    // A mouth left shut adds its 0.8 to 1.44 m2 twice over; rounding moves
    // the faces by at most a grid's step.
    double const drawnArea = testsupport::areaOf(result);
    EXPECT_NEAR(drawnArea, area, 0.1) << "a mouth drawn shut?";
    EXPECT_NEAR(testsupport::volumeOf(result), volume, testsupport::roundingVolumeBound(grid, 2 * area));
    bool open = true;
    for (WallPart const& part : parts)
      for (MouthLine const& line : part.lines)
        if (lineMeets(result, line, placement.move)) {
          open = false;
          ADD_FAILURE() << (meshWall ? "mesh wall " : "kernel wall ") << grid << (beside ? beside->name : "") << ": "
                        << part.name << "'s mouth drawn shut, through (" << line.from.x << ", " << line.from.z
                        << "): surface " << drawnArea << " for " << area;
        }
    if (!open) ++shut;
  }
  std::cout << (meshWall ? "a mesh wall" : "a kernel wall") << " rounded to " << grid << (beside ? std::string(", beside ") + beside->name : std::string(", alone"))
            << ": " << drawn << " of " << draws.size() << " drawn open, the rest reported\n";
}

/// The parts beside the window: a door flush with both faces and the foot,
/// and a niche flush with the front, each given otherwise than the wall (a
/// mesh of another rounding, a kernel box).
std::vector<WallPart> besideTheWindow(double grid) {
  gp_Dir const depth(0, 1, 0), up(0, 0, 1);
  double const other = grid < 1e-4 ? 1e-4 : 1e-5;
  // The door loses two mouths of 0.8 x 1.8 and its foot, and gains two
  // jambs and its head; the niche loses its mouth, gains its back and four
  // sides 0.15 deep.
  return {
      {"a door of another rounding", {0.3, 0, 0}, {1.1, 0.3, 1.8}, other, -2 * 0.8 * 1.8 - 0.24 + 2 * 1.8 * 0.3 + 0.24,
       -0.8 * 0.3 * 1.8, {{{0.7, -1.0, 0.9}, depth, 2.3}, {{0.7, 0.15, -1.0}, up, 2.0}}},
      {"a niche as a kernel box", {2.9, 0, 0.5}, {3.7, 0.15, 1.5}, 0.0, 2 * (0.8 + 1) * 0.15, -0.8 * 0.15 * 1,
       {{{3.3, -1.0, 1.0}, depth, 1.1}}},
  };
}

/// Each wall given both ways less the window alone, then beside each part
/// (`fixed` draws for the mesh wall beside the niche).
void cutCoarseWindowsEverywhere(double grid, std::uint64_t seed, std::vector<Drawn> const& fixed = {}) {
  int shut = 0;
  for (bool const meshWall : {true, false}) {
    SCOPED_TRACE(meshWall ? "a mesh wall" : "a kernel wall, its corner rounded");
    cutCoarseWindows(grid, meshWall, std::nullopt, seed, 48, shut);
    for (WallPart const& beside : besideTheWindow(grid)) {
      SCOPED_TRACE(beside.name);
      bool const niche = beside.grid == 0.0;
      cutCoarseWindows(grid, meshWall, beside, seed + 1, 48, shut, meshWall && niche ? fixed : std::vector<Drawn>{});
    }
  }
  std::cout << shut << " drawn shut\n";
}

TEST(GeometryKernelFlushMouths, FlushMeshWindowsInMeshWallsRoundedTo1e5AreDrawnOpenOrRefused) {
  ScopedBooleanPlace const here(kernel::BooleanPlace::callingThread);
  cutCoarseWindowsEverywhere(1e-5, testsupport::testSeed(20271401));
}

TEST(GeometryKernelFlushMouths, FlushMeshWindowsInMeshWallsRoundedTo5e5AreDrawnOpenOrRefused) {
  ScopedBooleanPlace const here(kernel::BooleanPlace::callingThread);
  // The niche's mouth drawn shut by a skin 40 um thick, valid, of the
  // right volume.
  cutCoarseWindowsEverywhere(5e-5, testsupport::testSeed(20271403), {{3, 17}});
}

TEST(GeometryKernelFlushMouths, FlushMeshWindowsInMeshWallsRoundedTo1e4AreDrawnOpenOrRefused) {
  ScopedBooleanPlace const here(kernel::BooleanPlace::callingThread);
  cutCoarseWindowsEverywhere(1e-4, testsupport::testSeed(20271405));
}

TEST(GeometryKernelFlushMouths, FlushMeshWindowsInMeshWallsRoundedCoarselyAreDrawnOpenOrRefusedInAWorker) {
  ScopedBooleanPlace const workers(kernel::BooleanPlace::workers);
  int shut = 0;
  for (double const grid : {1e-5, 5e-5, 1e-4}) cutCoarseWindows(grid, true, std::nullopt, testsupport::testSeed(20271407), 48, shut);
  std::cout << shut << " drawn shut\n";
}

/// The solid the rectangle [x0, x1] x [y0, y1] at height z0 sweeps up to z1,
/// placed: an extruded solid of the kernel's, not a box it knows as one.
TopoDS_Shape extruded(gp_Trsf const& move, double x0, double y0, double z0, double x1, double y1, double z1) {
  BRepBuilderAPI_MakePolygon outline;
  std::array<std::pair<double, double>, 4> const corners{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
  for (auto const& [x, y] : corners) outline.Add(gp_Pnt(x, y, z0).Transformed(move));
  outline.Close();
  BRepBuilderAPI_MakeFace face(outline.Wire(), true);
  return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, z1 - z0).Transformed(move)).Shape();
}

TEST(GeometryKernelFlushMouths, ADoorAHairAboveItsWallsFootIsCutOpenToTheFoot) {
  // Its opening's foot 3.59e-7 above the wall's (as a public sample places
  // one), both extruded solids: the sheet between is thinner than the
  // distance tolerance, and the cut is the door's reaching the foot.
  double const hair = 3.59e-7;
  double const open = wallArea - 2 * 1.5 - 0.3 + 2 * 1.5 * 0.3 + 0.3;
  std::uint64_t const seed = testsupport::testSeed(20270415);
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    auto const placement = index == 0 ? testsupport::Placement{"as given", gp_Trsf(), 0.0} : farPlacement(draws, 0.0);
    SCOPED_TRACE(placement.name);
    kernel::CutOperands arguments, tools;
    ASSERT_TRUE(arguments.add(extruded(placement.move, 0, 0, 0, 4, 0.3, 2), std::nullopt));
    ASSERT_TRUE(tools.add(extruded(placement.move, 1.5, 0, hair, 2.5, 0.3, 1.5), std::nullopt));
    ScopedRecorder recorder;
    TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
    ASSERT_FALSE(result.IsNull()) << firstReport(recorder);
    EXPECT_TRUE(recorder.reports().empty());
    EXPECT_NEAR(testsupport::areaOf(result), open, 1e-4);
    EXPECT_NEAR(testsupport::volumeOf(result), 4 * 0.3 * 2 - 1.5 * 0.3, 1e-6);
    EXPECT_FALSE(lineMeets(result, {{2.0, 0.15, -1.0}, gp_Dir(0, 0, 1), 2.0}, placement.move)) << "a sheet kept";
  }
}

/// A cut whose result keeps a skin the model holds: its arguments, tool and
/// the area of the right cut (closed form), and a line through the skin,
/// which meets it.
struct HeldSkin {
  char const* name;
  std::vector<std::pair<_3d::Point, _3d::Point>> walls;
  std::pair<_3d::Point, _3d::Point> tool;
  double area;
  MouthLine line;
};

TEST(GeometryKernelFlushMouths, SkinsTheModelHoldsThickerThanTheRoundingAreKept) {
  double const niche = 5e-5, foot = 5e-6;
  // The niche loses its front's mouth and gains its back and four sides;
  // the door, its foot 5 tolerances up, keeps the wall's foot whole and
  // gains its own over it; the window through the front layer keeps the
  // back layer's face across its back.
  HeldSkin const skins[] = {
      {"a niche 50 um short of the wall's back",
       {{wallLow, wallHigh}},
       {{1.5, 0, 0.5}, {2.5, 0.3 - niche, 1.5}},
       wallArea + 4 * (0.3 - niche),
       {{2.0, -1.0, 1.0}, gp_Dir(0, 1, 0), 2.3}},
      {"a door 5 tolerances above the wall's foot",
       {{wallLow, wallHigh}},
       {{1.5, 0, foot}, {2.5, 0.3, 1.5}},
       wallArea - 2 * (1.5 - foot) + 2 * (1.5 - foot) * 0.3 + 0.3 + 0.3,
       {{2.0, 0.15, -1.0}, gp_Dir(0, 0, 1), 1.5}},
      {"a window through the front layer, flush with the back layer",
       {{{0, 0, 0}, {4, 0.1, 2}}, {{0, 0.1, 0}, {4, 0.3, 2}}},
       {{1.5, 0, 0.5}, {2.5, 0.1, 1.5}},
       2 * (4 * 0.1 + 8 + 0.2) + 2 * (4 * 0.2 + 8 + 0.4) - 2 * 1.0 + 4 * 0.1,
       {{2.0, -1.0, 1.0}, gp_Dir(0, 1, 0), 2.3}},
  };
  std::uint64_t const seed = testsupport::testSeed(20270416);
  for (auto const& skin : skins) {
    SCOPED_TRACE(skin.name);
    for (std::uint64_t index = 0; index < 8; ++index) {
      testsupport::Draws draws(seed, index);
      auto const placement = index == 0 ? testsupport::Placement{"as given", gp_Trsf(), 0.0} : farPlacement(draws, 0.0);
      SCOPED_TRACE(placement.name);
      kernel::CutOperands arguments, tools;
      for (auto const& [low, high] : skin.walls) addBox(arguments, Given::kernelBoxes, placement, low, high);
      addBox(tools, Given::kernelBoxes, placement, skin.tool.first, skin.tool.second);
      ScopedRecorder recorder;
      TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
      ASSERT_FALSE(result.IsNull()) << firstReport(recorder);
      EXPECT_TRUE(recorder.reports().empty());
      EXPECT_NEAR(testsupport::areaOf(result), skin.area, 1e-4);
      EXPECT_TRUE(lineMeets(result, skin.line, placement.move)) << "the skin lost";
    }
  }
}

TEST(GeometryKernelFlushMouths, TheGateRefusesAMouthDrawnShutAtAnyFuzzyValue) {
  // The wall less a window whose front lies 0.5 um inside the wall's: the
  // kernel's cut keeps a sheet that thin over the mouth, which the window
  // flush with the front must not; the cut by the window pushed through
  // passes. Kernel boxes, and extruded solids the gate reads face by face.
  for (bool const boxes : {true, false}) {
    SCOPED_TRACE(boxes ? "kernel boxes" : "extruded solids");
    kernel::CutOperands arguments, tools;
    TopoDS_Shape sheet, through, shut, open;
    if (boxes) {
      testsupport::Placement const given{"as given", gp_Trsf(), 0.0};
      addBox(arguments, Given::kernelBoxes, given, wallLow, wallHigh);
      addBox(tools, Given::kernelBoxes, given, {1.5, 0, 0.5}, {2.5, 0.3, 1.5});
      sheet = BRepPrimAPI_MakeBox(gp_Pnt(1.5, 5e-7, 0.5), gp_Pnt(2.5, 0.3, 1.5)).Solid();
      through = BRepPrimAPI_MakeBox(gp_Pnt(1.5, -0.1, 0.5), gp_Pnt(2.5, 0.3, 1.5)).Solid();
    } else {
      ASSERT_TRUE(arguments.add(extruded(gp_Trsf(), 0, 0, 0, 4, 0.3, 2), std::nullopt));
      ASSERT_TRUE(tools.add(extruded(gp_Trsf(), 1.5, 0, 0.5, 2.5, 0.3, 1.5), std::nullopt));
      sheet = extruded(gp_Trsf(), 1.5, 5e-7, 0.5, 2.5, 0.3, 1.5);
      through = extruded(gp_Trsf(), 1.5, -0.1, 0.5, 2.5, 0.3, 1.5);
    }
    shut = testsupport::kernelCut(arguments.shapes, {sheet});
    open = testsupport::kernelCut(arguments.shapes, {through});
    ASSERT_FALSE(shut.IsNull());
    ASSERT_FALSE(open.IsNull());
    ASSERT_NEAR(testsupport::areaOf(shut), wallArea - 1.0 + 1.0 + 4 * (0.3 - 5e-7), 1e-6);
    ASSERT_NEAR(testsupport::areaOf(open), wallArea - 2.0 + 4 * 0.3, 1e-6);
    for (double const fuzzy : {0.0, 1e-4}) {
      SCOPED_TRACE("fuzzy value " + std::to_string(fuzzy));
      {
        ScopedRecorder recorder;
        EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, shut, fuzzy));
        ASSERT_FALSE(recorder.reports().empty());
        EXPECT_EQ(recorder.reports().front().message, kernel::texts::cutResultKeepsTool);
      }
      ScopedRecorder recorder;
      EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, open, fuzzy));
      EXPECT_TRUE(recorder.reports().empty());
    }
  }
}

/// The area of a convex polygon of the x-y plane (corners in turn) that
/// lies between y = 0 and y = `depth`, clipped to the slab side by side.
double areaInSlab(std::vector<gp_XY> polygon, double depth) {
  auto const clip = [&](double bound, bool below) {
    std::vector<gp_XY> kept;
    auto const inside = [&](gp_XY const& p) { return below ? p.Y() <= bound : p.Y() >= bound; };
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
      gp_XY const& a = polygon[i];
      gp_XY const& b = polygon[(i + 1) % n];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) kept.push_back(a + (b - a) * ((bound - a.Y()) / (b.Y() - a.Y())));
    }
    polygon = kept;
  };
  clip(0.0, false);
  clip(depth, true);
  double twice = 0.0;
  for (std::size_t i = 0, n = polygon.size(); i < n; ++i) twice += polygon[i].Crossed(polygon[(i + 1) % n]);
  return 0.5 * std::abs(twice);
}

TEST(GeometryKernelFlushMouths, SkinsBesideAFlushWindowTurnedALittleAreKeptOrTheCutReported) {
  // A kernel wall [0, 8] x [0, 0.3] x [0, 2] less a window [6, 7] x [0, 0.3]
  // x [0.5, 1.5], flush with both faces but turned 1e-6 to 1e-2 rad about
  // the upright through its middle, and one of: a niche 20, 50 or 200 um
  // short of the back, a door whose foot lies 5e-6 or 5e-5 above the
  // wall's. The window's turn across the wall's whole face made every
  // exactly parallel face of the cut flush within it, and the skin under
  // the door or behind the niche was pushed out and drawn open with no
  // report. Drawn, the skin is kept (a line through it meets its faces)
  // and the volume is the closed form's, the turned window's wedges of
  // wall kept or, where thinner than its own turn carries it, opened; or
  // the cut is refused with a report.
  struct Skin {
    char const* name;
    _3d::Point low, high;
    MouthLine line;
  };
  // Each with a line through its skin: along y from the niche's cavity
  // through its back and the wall's, up from under the wall's foot into
  // the door's opening.
  MouthLine const throughBack{{2.0, 0.1, 1.0}, gp_Dir(0, 1, 0), 0.4};
  MouthLine const throughFoot{{4.0, 0.15, -0.5}, gp_Dir(0, 0, 1), 1.0};
  Skin const skins[] = {
      {"a niche 20 um short of the back", {1.5, 0, 0.5}, {2.5, 0.3 - 2e-5, 1.5}, throughBack},
      {"a niche 50 um short of the back", {1.5, 0, 0.5}, {2.5, 0.3 - 5e-5, 1.5}, throughBack},
      {"a niche 200 um short of the back", {1.5, 0, 0.5}, {2.5, 0.3 - 2e-4, 1.5}, throughBack},
      {"a door 5e-6 above the foot", {3.5, 0, 5e-6}, {4.5, 0.3, 1.5}, throughFoot},
      {"a door 5e-5 above the foot", {3.5, 0, 5e-5}, {4.5, 0.3, 1.5}, throughFoot},
  };
  double const turns[] = {1e-6, 1e-5, 1e-4, 1e-3, 1e-2};
  std::uint64_t const seed = testsupport::testSeed(20271312);
  auto const only = testsupport::testCase();
  int drawn = 0;
  for (std::uint64_t index = 0; index < 32; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    auto const placement = index == 0 ? testsupport::Placement{"as given", gp_Trsf(), 0.0} : farPlacement(draws, 0.0);
    double const turn = turns[index % std::size(turns)];
    // The window turned about the upright through (6.5, 0.15): its corner
    // and axes turned, then placed.
    gp_Trsf turning;
    turning.SetRotation(gp_Ax1(gp_Pnt(6.5, 0.15, 0.0), gp_Dir(0, 0, 1)), turn);
    testsupport::Placement const windowPlacement{placement.name, placement.move * turning, 0.0};
    // What the window takes of the wall: its plan turned, within the depth.
    std::vector<gp_XY> plan;
    for (gp_XY const& corner : {gp_XY(6, 0), gp_XY(7, 0), gp_XY(7, 0.3), gp_XY(6, 0.3)}) {
      gp_Pnt const p = gp_Pnt(corner.X(), corner.Y(), 0).Transformed(turning);
      plan.push_back({p.X(), p.Y()});
    }
    double const windowTakes = areaInSlab(plan, 0.3);
    // The two wedges of wall the turned window leaves over its mouths,
    // each half its width long and up to half its width times the turn deep.
    double const wedges = 2.0 * 0.5 * 0.5 * (0.5 * std::tan(turn));
    for (Skin const& skin : skins) {
      SCOPED_TRACE(std::string(skin.name) + ", the window turned " + std::to_string(turn) + " rad, case " +
                   std::to_string(index) + " under seed " + std::to_string(seed) + ": " + placement.name);
      kernel::CutOperands arguments, tools;
      addBox(arguments, Given::kernelBoxes, placement, {0, 0, 0}, {8, 0.3, 2});
      addBox(tools, Given::kernelBoxes, windowPlacement, {6, 0, 0.5}, {7, 0.3, 1.5});
      addBox(tools, Given::kernelBoxes, placement, skin.low, skin.high);
      double const kept = 8 * 0.3 * 2 - windowTakes * 1.0 -
                          (skin.high.x - skin.low.x) * (skin.high.y - skin.low.y) * (skin.high.z - skin.low.z);
      TopoDS_Shape const result = cutDrawnOrReported(arguments, tools);
      if (result.IsNull()) continue;
      ++drawn;
      double const volume = testsupport::volumeOf(result);
      EXPECT_TRUE(std::abs(volume - kept) <= 1e-7 || std::abs(volume - (kept - wedges)) <= 1e-7)
          << "volume " << volume << " for " << kept << " (the wedges opened: " << kept - wedges << ")";
      EXPECT_TRUE(lineMeets(result, skin.line, placement.move)) << "the skin drawn open";
      // A wedge as thin as the window's own turn leaves it over its mouths
      // (5 um at most) is opened: a line through either wedge meets nothing.
      if (turn <= 1e-5)
        for (double const x : {6.25, 6.75})
          EXPECT_FALSE(lineMeets(result, {{x, -1.0, 1.0}, gp_Dir(0, 1, 0), 2.3}, placement.move))
              << "the turned window's mouth drawn shut at x = " << x;
    }
  }
  if (!only) EXPECT_GT(drawn, 80) << "most such cuts drawn";
}

/// A tool of a kernel wall [0, length] x [0, 0.3] x [0, 2] leaving a skin
/// the model holds: from `low` to `high`, the skin `thickness` thick, and
/// the extent of the tool's face over the skin, which the tool's own turn
/// carries across (its diagonal); a line through the skin.
struct TurnedSkin {
  char const* name;
  _3d::Point low, high;
  double thickness, face;
  MouthLine line;
};

TEST(GeometryKernelFlushMouths, ATurnedToolsOwnSkinIsKeptWhereThickerThanItsTurnCarriesAcrossItsFace) {
  // A niche 20, 50 or 200 um short of the wall's back, a door whose foot
  // lies 2e-5 or 5e-5 above the wall's, each turned 1e-6 to 1e-4 rad about
  // its own upright, in walls 8 and 20 m long, kernel boxes turned and
  // moved up to 1e5 and 1e6. The pair's rounding was its turn across the
  // wall's whole face (8.25 m, not the niche's 1.4), and a door's foot,
  // turned within its plane, took that of its turned sides: the skin was
  // taken for a mouth, and opened with no report. Where the skin is thicker
  // at its thinnest than the tool's turn carries across its face's
  // diagonal, it is kept and the cut drawn, of the closed form's volume
  // (the tool's turned wedges of wall over its flush mouths kept or
  // opened) or, rarely, refused with a report; thinner, drawn valid or
  // refused with a report.
  MouthLine const throughBack{{5.5, 0.1, 1.0}, gp_Dir(0, 1, 0), 0.4};
  MouthLine const throughFoot{{4.0, 0.15, -0.5}, gp_Dir(0, 0, 1), 1.0};
  TurnedSkin const skins[] = {
      {"a niche 20 um short of the back", {5, 0, 0.5}, {6, 0.3 - 2e-5, 1.5}, 2e-5, std::sqrt(2.0), throughBack},
      {"a niche 50 um short of the back", {5, 0, 0.5}, {6, 0.3 - 5e-5, 1.5}, 5e-5, std::sqrt(2.0), throughBack},
      {"a niche 200 um short of the back", {5, 0, 0.5}, {6, 0.3 - 2e-4, 1.5}, 2e-4, std::sqrt(2.0), throughBack},
      {"a door 2e-5 above the foot", {3.5, 0, 2e-5}, {4.5, 0.3, 1.5}, 2e-5, std::hypot(1.0, 0.3), throughFoot},
      {"a door 5e-5 above the foot", {3.5, 0, 5e-5}, {4.5, 0.3, 1.5}, 5e-5, std::hypot(1.0, 0.3), throughFoot},
  };
  double const turns[] = {1e-6, 2.5e-6, 1e-5, 1e-4};
  std::uint64_t const seed = testsupport::testSeed(20271411);
  auto const only = testsupport::testCase();
  int kept = 0, keptWanted = 0, opened = 0, refusedWanted = 0;
  for (double const length : {8.0, 20.0})
    for (TurnedSkin const& skin : skins)
      for (std::uint64_t index = 0; index < 48; ++index) {
        if (only && *only != index) continue;
        testsupport::Draws draws(seed, index);
        auto const placement = testsupport::randomPlacement(draws, index % 2 == 0 ? 1e5 : 1e6, 0.0);
        double const turn = turns[index % std::size(turns)];
        double const middle = 0.5 * (skin.low.x + skin.high.x);
        gp_Trsf turning;
        turning.SetRotation(gp_Ax1(gp_Pnt(middle, 0.15, 0.0), gp_Dir(0, 0, 1)), turn);
        testsupport::Placement const toolPlacement{placement.name, placement.move * turning, 0.0};
        SCOPED_TRACE(std::string(skin.name) + " turned " + std::to_string(turn) + " rad in a wall " +
                     std::to_string(length) + " m long, case " + std::to_string(index) + ", seed " +
                     std::to_string(seed) + ": " + placement.name);
        // What the tool takes of the wall: its plan turned, within the
        // wall's depth, over its height; the wedges of wall its turned
        // faces flush with the wall's leave, up to half its width times
        // half its turn deep.
        std::vector<gp_XY> plan;
        for (gp_XY const& corner : {gp_XY(skin.low.x, skin.low.y), gp_XY(skin.high.x, skin.low.y),
                                    gp_XY(skin.high.x, skin.high.y), gp_XY(skin.low.x, skin.high.y)}) {
          gp_Pnt const p = gp_Pnt(corner.X(), corner.Y(), 0).Transformed(turning);
          plan.push_back({p.X(), p.Y()});
        }
        double const height = skin.high.z - skin.low.z, half = 0.5 * (skin.high.x - skin.low.x);
        bool const throughBoth = skin.high.y >= 0.3;
        double const wedges = (throughBoth ? 2.0 : 1.0) * 0.5 * half * (half * std::tan(turn)) * height;
        double const right = length * 0.3 * 2 - areaInSlab(plan, 0.3) * height;
        kernel::CutOperands arguments, tools;
        addBox(arguments, Given::kernelBoxes, placement, {0, 0, 0}, {length, 0.3, 2});
        addBox(tools, Given::kernelBoxes, toolPlacement, skin.low, skin.high);
        // Thinnest where the turn brings the tool's face nearest.
        bool const wanted = skin.thickness - half * std::tan(turn) > turn * skin.face;
        keptWanted += wanted;
        TopoDS_Shape const result = cutDrawnOrReported(arguments, tools);
        if (result.IsNull()) {
          refusedWanted += wanted;
          continue;
        }
        double const volume = testsupport::volumeOf(result);
        bool const skinKept = lineMeets(result, skin.line, placement.move);
        kept += skinKept;
        opened += !skinKept;
        if (wanted) {
          EXPECT_TRUE(skinKept) << "the skin opened";
          EXPECT_TRUE(volume <= right + 1e-7 && volume >= right - wedges - 1e-7)
              << "volume " << volume << " for " << right << " (the wedges opened: " << right - wedges << ")";
        } else {
          EXPECT_TRUE(volume <= right + 1e-7 && volume >= right - wedges - 1e-4 * 1.0 * height - 1e-7)
              << "volume " << volume << " for " << right;
        }
      }
  std::cout << kept << " skins kept (" << keptWanted << " thicker than their tool's turn), " << opened
            << " opened, " << refusedWanted << " cuts refused that would keep one thicker\n";
  // Refused with a report, the cut is drawn uncut: the cuts keeping a skin
  // thicker than their tool's turn are drawn (a tool turned 1e-4 leaves
  // wedges of wall over its flush mouths up to 50 um deep, which opened
  // take more than the volume's bound allows, and is refused at some
  // placements).
  if (!only) EXPECT_LE(20 * refusedWanted, keptWanted) << "more than one in twenty such cuts refused";
}

/// A skin the model holds in the kernel wall [0, 8] x [0, 0.3] x [0, 2]:
/// the tool leaving it, and the same tool reaching through it.
struct HeldSkinTool {
  char const* name;
  std::pair<_3d::Point, _3d::Point> tool, through;
};

std::vector<HeldSkinTool> heldSkinTools() {
  return {
      {"a niche 50 um short of the back", {{5, 0, 0.5}, {6, 0.3 - 5e-5, 1.5}}, {{5, 0, 0.5}, {6, 0.4, 1.5}}},
      {"a door 5e-5 above the foot", {{3.5, 0, 5e-5}, {4.5, 0.3, 1.5}}, {{3.5, 0, -0.1}, {4.5, 0.3, 1.5}}},
  };
}

/// The placements of the forged results below: as given, then turned
/// anyhow and moved up to 1e5 and 1e6 in turn.
testsupport::Placement forgedPlacement(std::uint64_t seed, std::uint64_t index) {
  testsupport::Draws draws(seed, index);
  return index == 0 ? testsupport::Placement{"as given", gp_Trsf(), 0.0}
                    : testsupport::randomPlacement(draws, index % 2 == 0 ? 1e5 : 1e6, 0.0);
}

TEST(GeometryKernelFlushMouths, ASkinOpenedBesideACurvedToolIsRefused) {
  // A skin the model holds beside a round window or a cone through the
  // wall: any tool not bounded by planes counted as taking every skin, so
  // a result opening the skin passed. The right cut passes, the one with
  // the skin opened is refused at the fuzzy values a try runs with.
  struct Curved {
    char const* name;
    double nearRadius, farRadius;
  };
  Curved const curved[] = {{"a round window", 0.3, 0.3}, {"a cone", 0.35, 0.25}};
  std::uint64_t const seed = testsupport::testSeed(20271421);
  auto const only = testsupport::testCase();
  for (HeldSkinTool const& skin : heldSkinTools())
    for (Curved const& round : curved)
      for (std::uint64_t index = 0; index < 16; ++index) {
        if (only && *only != index) continue;
        auto const placement = forgedPlacement(seed, index);
        SCOPED_TRACE(std::string(skin.name) + " beside " + round.name + ", case " + std::to_string(index) +
                     ", seed " + std::to_string(seed) + ": " + placement.name);
        kernel::CutOperands arguments, tools;
        addBox(arguments, Given::kernelBoxes, placement, {0, 0, 0}, {8, 0.3, 2});
        addBox(tools, Given::kernelBoxes, placement, skin.tool.first, skin.tool.second);
        gp_Ax2 const axis(gp_Pnt(1.5, -0.1, 1.0), gp_Dir(0, 1, 0));
        TopoDS_Shape const made = round.nearRadius == round.farRadius
                                      ? TopoDS_Shape(BRepPrimAPI_MakeCylinder(axis, round.nearRadius, 0.5).Shape())
                                      : TopoDS_Shape(BRepPrimAPI_MakeCone(axis, round.nearRadius, round.farRadius, 0.5).Shape());
        TopoDS_Shape const tool = BRepBuilderAPI_Transform(made, placement.move, true).Shape();
        ASSERT_TRUE(tools.add(tool, std::nullopt));
        kernel::CutOperands opening;
        addBox(opening, Given::kernelBoxes, placement, skin.through.first, skin.through.second);
        TopoDS_Shape const right = testsupport::kernelCut(arguments.shapes, tools.shapes);
        TopoDS_Shape const opened = testsupport::kernelCut(arguments.shapes, {opening.shapes.front(), tool});
        ASSERT_FALSE(right.IsNull());
        ASSERT_FALSE(opened.IsNull());
        for (double const fuzzy : {0.0, 1e-4}) {
          ScopedRecorder recorder;
          EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, opened, fuzzy)) << "the skin opened passed at " << fuzzy;
        }
        ScopedRecorder recorder;
        EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, right, 0.0)) << firstReport(recorder);
      }
}

TEST(GeometryKernelFlushMouths, ASkinOpenedAtAnEdgeACornerOrItsMiddleIsRefused) {
  // The skins above opened in part: a strip 0.1 m wide along an edge of the
  // tool's face, the whole of the skin's height; a corner 0.1 m square; a
  // square 0.1 m wide in the middle. Skins were looked at only at the
  // faces' inner points and a third and two thirds of the way to their
  // corners, farther than eight roundings from their edges, so the strip
  // and the corner passed.
  struct Opened {
    char const* name;
    // For the niche (a box through the back) and for the door (one through
    // the foot), in the wall's frame.
    std::pair<_3d::Point, _3d::Point> niche, door;
  };
  Opened const openings[] = {
      {"a strip along an edge", {{5, 0.2, 0.5}, {5.1, 0.4, 1.5}}, {{3.5, -0.1, -0.1}, {3.6, 0.4, 1e-3}}},
      {"a corner", {{5, 0.2, 0.5}, {5.1, 0.4, 0.6}}, {{3.5, -0.1, -0.1}, {3.6, 0.1, 1e-3}}},
      {"the middle", {{5.45, 0.2, 0.95}, {5.55, 0.4, 1.05}}, {{3.95, 0.1, -0.1}, {4.05, 0.2, 1e-3}}},
  };
  std::uint64_t const seed = testsupport::testSeed(20271422);
  auto const only = testsupport::testCase();
  auto const skins = heldSkinTools();
  for (std::size_t k = 0; k < skins.size(); ++k)
    for (Opened const& opening : openings)
      for (std::uint64_t index = 0; index < 16; ++index) {
        if (only && *only != index) continue;
        auto const placement = forgedPlacement(seed, index);
        SCOPED_TRACE(std::string(skins[k].name) + " opened at " + opening.name + ", case " + std::to_string(index) +
                     ", seed " + std::to_string(seed) + ": " + placement.name);
        kernel::CutOperands arguments, tools, piercing;
        addBox(arguments, Given::kernelBoxes, placement, {0, 0, 0}, {8, 0.3, 2});
        addBox(tools, Given::kernelBoxes, placement, skins[k].tool.first, skins[k].tool.second);
        auto const& [low, high] = k == 0 ? opening.niche : opening.door;
        addBox(piercing, Given::kernelBoxes, placement, low, high);
        TopoDS_Shape const opened =
            testsupport::kernelCut(arguments.shapes, {tools.shapes.front(), piercing.shapes.front()});
        ASSERT_FALSE(opened.IsNull());
        for (double const fuzzy : {0.0, 1e-4}) {
          ScopedRecorder recorder;
          EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, opened, fuzzy)) << "the skin opened passed at " << fuzzy;
        }
      }
}

TEST(GeometryKernelFlushMouths, ASheetOverAnyOneOfEightyMouthsIsRefused) {
  // A kernel wall [0, 8] x [0, 0.3] x [0, 2] less 40 windows 0.3 square on a
  // grid of 10 by 4, each flush with both faces: 80 mouths. The kernel's cut
  // with one window's front 0.5 um inside the wall's keeps a sheet that
  // thin over its mouth; the mouths were looked through at 64 points of the
  // largest pairs alone, and a sheet over a later window's mouth passed.
  // Refused at the fuzzy values a try runs with, the first window's, a
  // middle one's and the last one's; the right cut passes.
  testsupport::Placement const given{"as given", gp_Trsf(), 0.0};
  kernel::CutOperands arguments, tools;
  addBox(arguments, Given::kernelBoxes, given, {0, 0, 0}, {8, 0.3, 2});
  auto const window = [](int k, double front) {
    double const x = 0.25 + 0.8 * (k % 10), z = 0.2 + 0.45 * (k / 10);
    return std::pair<_3d::Point, _3d::Point>{{x, front, z}, {x + 0.3, 0.3, z + 0.3}};
  };
  for (int k = 0; k < 40; ++k) addBox(tools, Given::kernelBoxes, given, window(k, 0.0).first, window(k, 0.0).second);
  double const open = 8 * 0.3 * 2 - 40 * 0.09 * 0.3;
  TopoDS_Shape const right = testsupport::kernelCut(arguments.shapes, tools.shapes);
  ASSERT_FALSE(right.IsNull());
  ASSERT_NEAR(testsupport::volumeOf(right), open, 1e-9);
  {
    ScopedRecorder recorder;
    EXPECT_TRUE(kernel::cutResultPasses(arguments, tools, right, 0.0)) << firstReport(recorder);
  }
  for (int const sheeted : {0, 19, 39}) {
    SCOPED_TRACE("a sheet over window " + std::to_string(sheeted) + "'s mouth");
    std::vector<TopoDS_Shape> shutting = tools.shapes;
    auto const [low, high] = window(sheeted, 5e-7);
    shutting[static_cast<std::size_t>(sheeted)] =
        BRepPrimAPI_MakeBox(gp_Pnt(low.x, low.y, low.z), gp_Pnt(high.x, high.y, high.z)).Solid();
    TopoDS_Shape const shut = testsupport::kernelCut(arguments.shapes, shutting);
    ASSERT_FALSE(shut.IsNull());
    // The wall's face over the mouth and the sheet's back.
    ASSERT_NEAR(testsupport::areaOf(shut), testsupport::areaOf(right) + 2 * 0.09, 1e-5) << "no sheet kept";
    for (double const fuzzy : {0.0, 1e-4}) {
      ScopedRecorder recorder;
      EXPECT_FALSE(kernel::cutResultPasses(arguments, tools, shut, fuzzy)) << "the sheet passed at " << fuzzy;
    }
  }
}

}  // namespace
