// The checks of a cut's result: a wall and an opening whose head or foot
// lies half a micrometre off the wall's, boxes turned anyhow and moved, are
// cut valid to the kernel's checker and to the volume they must leave, or
// refused and reported where the kernel's own cut of them is wrong, never
// given back invalid with nothing said; a result with a face inside the
// wall on no face of the tool is refused though its volume, its points and
// its faces' validity pass, and so is one on planes of its own along an
// L-shaped wall's faces that fills the wall's notch.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopoDS_Solid.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_XY.hxx>

#include "CutCases.h"
#include "JoinedPolygons.h"
#include "LookShapes.h"
#include "MeshFixtures.h"
#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/KernelBox.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/PolygonTriangulation.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "ScopedBooleanBudget.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using zol::assert::ScopedRecorder;

/// The kernel box from `corner` along the axes, `x` by `y` by `z`, placed as
/// `move` turns and moves the frame of the model.
kernel::KernelBox placedBox(gp_Trsf const& move, gp_Pnt const& corner, double x, double y, double z) {
  gp_Pnt const origin = corner.Transformed(move);
  gp_Vec const along = gp_Vec(1, 0, 0).Transformed(move), up = gp_Vec(0, 0, 1).Transformed(move);
  return {_3d::Matrix({origin.X(), origin.Y(), origin.Z()}, {along.X(), along.Y(), along.Z()},
                      {up.X(), up.Y(), up.Z()}),
          x, y, z};
}

struct Slab {
  gp_Pnt corner;
  double x, y, z;
};

/// How the cuts of a test hand over their boxes: as the kernel boxes they
/// are, or as solids the cut is not told are boxes.
enum class Handed { asBoxes, asSolids };

/// A wall 4 x 0.3 x 2 less a window 1 x 0.5 x 0.9 through it (or as thick
/// as the wall) whose head lies 0.5 um below the wall's head; three layers
/// 4 x 0.1 x 2 stacked through the thickness less a door 1 x 0.5 x 1.4 (or
/// as thick as the three) whose foot lies 0.5 um above or below the wall's
/// foot. Each is cut as it stands (a sliver of 0.5 um left over the window,
/// or under the door) or with the opening's face moved out past the wall's
/// (the sliver gone): the two differ by 0.5 um times the opening's section.
/// Turned about any axis, moved up to 100 from the origin, 64 placements
/// each: the result is valid to the kernel's checker, its volume between
/// the two; or the cut is refused and reported, only where the kernel's own
/// cut of the same shapes is not so (none, invalid, or its volume outside
/// the two), so that no cut a case decides right is refused.
void cutOpeningsAHairOff(Handed handed) {
  double const hair = 5e-7;
  struct Family {
    char const* name;
    std::vector<Slab> walls;
    Slab opening;
    double removedAsGiven, removedThrough;
  };
  std::vector<Slab> const layers{{{0, 0, 0}, 4, 0.1, 2}, {{0, 0.1, 0}, 4, 0.1, 2}, {{0, 0.2, 0}, 4, 0.1, 2}};
  Family const families[] = {
      {"a window a hair below the wall's head", {{{0, 0, 0}, 4, 0.3, 2}}, {{1, -0.1, 1.1 - hair}, 1, 0.5, 0.9},
       1 * 0.3 * 0.9, 1 * 0.3 * (0.9 + hair)},
      {"a window as thick as the wall a hair below its head", {{{0, 0, 0}, 4, 0.3, 2}},
       {{1, 0, 1.1 - hair}, 1, 0.3, 0.9}, 1 * 0.3 * 0.9, 1 * 0.3 * (0.9 + hair)},
      {"three layers, a door a hair above their foot", layers, {{1, -0.1, hair}, 1, 0.5, 1.4},
       1 * 0.3 * 1.4, 1 * 0.3 * (1.4 + hair)},
      {"three layers, a door as thick as they a hair above their foot", layers, {{1, 0, hair}, 1, 0.3, 1.4},
       1 * 0.3 * 1.4, 1 * 0.3 * (1.4 + hair)},
      {"three layers, a door a hair below their foot", layers, {{1, -0.1, -hair}, 1, 0.5, 1.4 + hair},
       1 * 0.3 * 1.4, 1 * 0.3 * 1.4},
  };
  std::uint64_t const seed = testsupport::testSeed(20270301);
  std::optional<std::uint64_t> const only = testsupport::testCase();
  constexpr std::uint64_t cases = 64;
  for (auto const& family : families) {
    SCOPED_TRACE(family.name);
    for (std::uint64_t index = 0; index < cases; ++index) {
      if (only && *only != index) continue;
      testsupport::Draws draws(seed, index);
      auto const placement = testsupport::randomPlacement(draws, 100.0, 0.0);
      SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
      kernel::CutOperands arguments, tools;
      std::vector<TopoDS_Shape> walls, openings;
      auto const add = [&](kernel::CutOperands& side, std::vector<TopoDS_Shape>& shapes, Slab const& slab) {
        auto const box = placedBox(placement.move, slab.corner, slab.x, slab.y, slab.z);
        shapes.push_back(kernel::makeBox(box));
        side.add(shapes.back(), handed == Handed::asBoxes ? std::optional(box) : std::nullopt);
      };
      double wall = 0.0;
      for (auto const& slab : family.walls) {
        add(arguments, walls, slab);
        wall += slab.x * slab.y * slab.z;
      }
      add(tools, openings, family.opening);
      // Right: valid, its volume between the two cuts, up to how far the
      // kernel's tolerances (and a try with the distance tolerance as fuzzy
      // value) let its faces lie.
      double const slack = 1e-7;
      double const least = wall - std::max(family.removedAsGiven, family.removedThrough) - slack;
      double const most = wall - std::min(family.removedAsGiven, family.removedThrough) + slack;
      auto const right = [&](TopoDS_Shape const& shape) {
        if (shape.IsNull() || !BRepCheck_Analyzer(shape).IsValid()) return false;
        double const volume = testsupport::volumeOf(shape);
        return volume > least && volume < most;
      };
      ScopedRecorder recorder;
      TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools));
      if (result.IsNull()) {
        EXPECT_FALSE(recorder.reports().empty()) << "a cut given back null with nothing reported";
        EXPECT_FALSE(right(testsupport::kernelCut(walls, openings))) << "a cut the kernel gets right refused";
        continue;
      }
      EXPECT_TRUE(BRepCheck_Analyzer(result).IsValid()) << "an invalid result given back";
      double const volume = testsupport::volumeOf(result);
      EXPECT_GT(volume, least);
      EXPECT_LT(volume, most);
    }
  }
}

using testsupport::ScopedBooleanPlace;

TEST(GeometryKernelCutResultChecks, AnOpeningAHairOffAWallsHeadOrFootIsCutValidOrRefused) {
  // Handed over as kernel boxes, and as solids on the calling thread.
  cutOpeningsAHairOff(Handed::asBoxes);
  ScopedBooleanPlace const here(kernel::BooleanPlace::callingThread);
  cutOpeningsAHairOff(Handed::asSolids);
}

// Cut in a worker, the result travels back in the kernel's binary form,
// whose directions are normalised again as they are read. The kernel sets
// the tolerance of the sliver's edges to the very distance between an edge's
// line and its curve on a face, so that the checker's verdict on the result
// read back may differ from its verdict on the worker's own: what the host
// is given must be what passed the checks.
TEST(GeometryKernelCutResultChecks, AnOpeningAHairOffAWallsHeadOrFootIsCutValidOrRefusedInAWorker) {
  ScopedBooleanPlace const workers(kernel::BooleanPlace::workers);
  cutOpeningsAHairOff(Handed::asSolids);
}

/// What the cuts of flush openings came to: how many were drawn, and which
/// were refused although the kernel's plain cut of the same shapes (no
/// check, no other try) is right, open (one solid of one shell) and valid.
struct FlushTally {
  int cuts = 0, drawn = 0;
  std::vector<std::string> rightRefused;
};

/// A wall 4 x 0.3 x 2 (a kernel box, its corner placed and rounded) less an
/// opening from `low` to `high` flush with one or both of its faces, a mesh
/// of 12 triangles each of whose corners is placed and rounded: every cut
/// is drawn of the volume a right cut leaves (`left`) and valid to the
/// kernel's checker, or refused with one report, and none is refused whose
/// plain kernel cut is right (its tolerances within the bound), open and
/// valid. Rounded to 1e-5, ten
/// tolerances, the opening's mouth lies a few tolerances in and out of the
/// wall's face at its corners, and its faces are not quite planar (the mesh
/// itself is invalid to the checker): the kernel gave back the wall whole
/// about the opening as a cavity of the right volume, its mouth's corners
/// past the wall's face, a void that reaches its solid's surface. The
/// corners rounded move the niche's faces by up to 8.7e-6 over its 1.47
/// square metres, and a skin under its mouth measures up to twice that
/// over 0.9.
void cutFlushOpening(testsupport::Placement const& placement, zol::math::_3d::Point const& low,
                     zol::math::_3d::Point const& high, double left, double area, FlushTally& tally,
                     bool refusalAllowed = false) {
  SCOPED_TRACE(placement.name);
  double const within = 3e-5;
  gp_Vec const x = gp_Vec(1, 0, 0).Transformed(placement.move), z = gp_Vec(0, 0, 1).Transformed(placement.move);
  kernel::KernelBox const wall{_3d::Matrix(placement({0, 0, 0}), {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()}), 4,
                               0.3, 2};
  TopoDS_Shape const wallShape = kernel::makeBox(wall);
  TopoDS_Shape const opening =
      testsupport::joinedShape(testsupport::placed(testsupport::boxTriangles(low, high), placement));
  kernel::CutOperands arguments, tools;
  ASSERT_TRUE(arguments.add(wallShape, wall));
  ASSERT_TRUE(tools.add(opening, std::nullopt));
  ++tally.cuts;
  ScopedRecorder recorder;
  kernel::BooleanOptions const options = kernel::cutOptions(arguments, tools);
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  if (result.IsNull()) {
    EXPECT_EQ(recorder.reports().size(), 1u);
    // Right: of the volume a right cut leaves, its tolerances within the
    // bound a result may hold (a part whose tolerance is a wall's thickness
    // passes the checker however far its curves lie from each other, as the
    // kernel's plain cut of such a window at times gives).
    TopoDS_Shape const plain = testsupport::kernelCut({wallShape}, {opening});
    int solids = 0, shells = 0;
    for (TopExp_Explorer solid(plain, TopAbs_SOLID); solid.More(); solid.Next()) ++solids;
    for (TopExp_Explorer shell(plain, TopAbs_SHELL); shell.More(); shell.Next()) ++shells;
    if (!plain.IsNull() && solids == 1 && shells == 1 && BRepCheck_Analyzer(plain).IsValid() &&
        std::abs(testsupport::volumeOf(plain) - left) <= within &&
        kernel::largestTolerance(plain) <= kernel::resultToleranceBound({wallShape, opening}, options.fuzzyValue) &&
        !refusalAllowed) {
      std::string const why = recorder.reports().empty() ? "nothing" : recorder.reports().front().message;
      tally.rightRefused.push_back(placement.name + ": " + why);
      ADD_FAILURE() << "refused (" << why << ") though the plain kernel cut is right, open and valid";
    }
    return;
  }
  ++tally.drawn;
  EXPECT_TRUE(recorder.reports().empty());
  EXPECT_TRUE(BRepCheck_Analyzer(result).IsValid()) << "an invalid result given back";
  EXPECT_NEAR(testsupport::volumeOf(result), left, within);
  // A mouth drawn shut over its cavity holds the volume alike.
  EXPECT_NEAR(testsupport::areaOf(result), area, 1e-3) << "a mouth drawn shut";
}

/// The niche [1, 1.9] x [0, 0.15] x [0.5, 1.5] flush with the wall's front.
void cutFlushNiche(testsupport::Placement const& placement, FlushTally& tally) {
  // The mouth taken off the front, the niche's back and four sides added.
  cutFlushOpening(placement, {1, 0, 0.5}, {1.9, 0.15, 1.5}, 4 * 0.3 * 2 - 0.9 * 0.15 * 1,
                  2 * (4 * 0.3 + 4 * 2 + 0.3 * 2) + 2 * (0.9 + 1) * 0.15, tally);
}

/// The place booleans run in for a cut: where they run by default (the
/// kernel meets the opening's mouth lying nearly on the wall's face, so in
/// a worker) and on the calling thread.
template <typename Cut>
void cutEverywhere(Cut const& cut) {
  cut();
  ScopedBooleanPlace const here(kernel::BooleanPlace::callingThread);
  cut();
}

void cutFlushNicheEverywhere(testsupport::Placement const& placement, FlushTally& tally) {
  cutEverywhere([&] { cutFlushNiche(placement, tally); });
}

/// What the cuts came to: none refused whose plain kernel cut is right, and
/// most drawn (a check that refused every cut would pass nothing wrong).
void expectMostDrawnNoneRightRefused(FlushTally const& tally, char const* what) {
  std::cout << tally.drawn << " of " << tally.cuts << " " << what << " drawn, the rest reported\n";
  EXPECT_TRUE(tally.rightRefused.empty()) << tally.rightRefused.size() << " right cuts refused, the first "
                                          << tally.rightRefused.front();
  EXPECT_GT(2 * tally.drawn, tally.cuts) << "fewer than half the " << what << " drawn";
}

TEST(GeometryKernelCutResultChecks, AMeshNicheFlushWithAWallsFaceIsCutValidOrRefused) {
  // Placements the kernel gave the cavity for, invalid to its checker, or
  // valid to it but a void reaching the wall's front; the one a tester met
  // it under, as far as its numbers were written; and the smallest case met
  // (the niche's rounded front corners -3.99 to +4.70 um from the wall's
  // front, the result's largest tolerance 4.72e-6).
  struct Drawn {
    gp_Dir axis;
    double angle;
    gp_Vec offset;
  };
  Drawn const drawnInvalid[] = {
      {{-0.86047672135401465, 0.31104734679714624, 0.40352120149789089}, 2.599029571222629,
       {204.11759969650399, -1294.0296235154904, -2031.2840855529971}},
      {{-0.33471637529478226, 0.50852079740955258, -0.79332940618098569}, 0.25323942303657088,
       {5338.3419122410769, 5933.1549098996775, 5783.1246253020345}},
      {{-0.6272, -0.4361, -0.6453}, 4.650056, {-2110.2, -5625.1, 562.9}},
      {{-0.651591, 0.275981, 0.706586}, 5.615277994, {-1898.093, 1784.800, 9903.599}},
      // Moved far: refused for tolerances above the bound, where the
      // kernel's plain cut is open, valid and of the right volume.
      {{0.829394, 0.499481, -0.250247}, 5.959637489, {271151.124, 105499.682, -565640.940}},
  };
  FlushTally tally;
  for (auto const& d : drawnInvalid)
    cutFlushNicheEverywhere({"turned " + std::to_string(d.angle) + " rad about a skew axis, moved by (" +
                                 std::to_string(d.offset.X()) + ", " + std::to_string(d.offset.Y()) + ", " +
                                 std::to_string(d.offset.Z()) + "), rounded to 1e-5",
                             testsupport::turnedAndMoved(d.axis, d.angle, d.offset), 1e-5},
                            tally);
  // Seeded cases that gave a cavity whose mouth's corners lay outside the
  // wall at points of its edges no vertex or face's middle tells.
  for (auto const& [seed, index] : {std::pair<std::uint64_t, std::uint64_t>{20261231, 29}}) {
    testsupport::Draws draws(seed, index);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed));
    cutFlushNicheEverywhere(testsupport::randomPlacement(draws, 1e4, 1e-5), tally);
  }
  // Turned about any axis, moved up to 1e4, rounded to 1e-5.
  std::uint64_t const seed = testsupport::testSeed(20270305);
  std::optional<std::uint64_t> const only = testsupport::testCase();
  constexpr std::uint64_t cases = 128;
  for (std::uint64_t index = 0; index < cases; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed));
    cutFlushNicheEverywhere(testsupport::randomPlacement(draws, 1e4, 1e-5), tally);
  }
  expectMostDrawnNoneRightRefused(tally, "flush niches");
}

/// The wall's area less the window's two mouths, with its four jambs.
constexpr double flushWindowArea = 2 * (4 * 0.3 + 4 * 2 + 0.3 * 2) - 2 * 0.9 + 2 * (0.9 + 1) * 0.3;

TEST(GeometryKernelCutResultChecks, AMeshWindowFlushWithBothOfAWallsFacesIsCutValidOrRefused) {
  // A window [1, 1.9] x [0, 0.3] x [0.5, 1.5] whose front and back lie on
  // the wall's: rounded, the kernel may close either mouth over a cavity.
  // Turned about any axis, moved up to 1e4, rounded to 1e-5; in both places.
  FlushTally tally;
  // A placement whose result holds a sliver triangle of the window's mesh,
  // edges of 6 and 20 um, tolerances of 2.6 um: valid to the kernel's
  // checker, as the plain cut is right, open and valid.
  {
    testsupport::Draws draws(23, 59);
    SCOPED_TRACE("case 59, seed 23");
    auto const placement = testsupport::randomPlacement(draws, 1e4, 1e-5);
    cutEverywhere([&] {
      cutFlushOpening(placement, {1, 0, 0.5}, {1.9, 0.3, 1.5}, 4 * 0.3 * 2 - 0.9 * 0.3, flushWindowArea, tally);
    });
  }
  // Placements whose window's back lay 9 um inside the wall's, the back
  // left shut by a skin that thick (20.74 for 18.94 m2): the window's
  // corners rounded off its planes farther than its faces' own bends show.
  // Drawn open or refused with a report (the kernel's cut of the operands
  // moved near the origin keeps the skin, a fuzzy value merges it as a gap
  // of the operands thinner than it, and the window pushed through is
  // refused for its volume), never drawn shut.
  for (auto const& [seed, index] : {std::pair<std::uint64_t, std::uint64_t>{28, 9}, {17, 44}, {24, 57}}) {
    testsupport::Draws draws(seed, index);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed));
    auto const placement = testsupport::randomPlacement(draws, 1e4, 1e-5);
    FlushTally once;
    cutEverywhere([&] {
      cutFlushOpening(placement, {1, 0, 0.5}, {1.9, 0.3, 1.5}, 4 * 0.3 * 2 - 0.9 * 0.3, flushWindowArea, once, true);
    });
  }
  std::uint64_t const seed = testsupport::testSeed(20270307);
  std::optional<std::uint64_t> const only = testsupport::testCase();
  constexpr std::uint64_t cases = 96;
  for (std::uint64_t index = 0; index < cases; ++index) {
    if (only && *only != index) continue;
    testsupport::Draws draws(seed, index);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed));
    auto const placement = testsupport::randomPlacement(draws, 1e4, 1e-5);
    cutEverywhere([&] {
      cutFlushOpening(placement, {1, 0, 0.5}, {1.9, 0.3, 1.5}, 4 * 0.3 * 2 - 0.9 * 0.3, flushWindowArea, tally);
    });
  }
  expectMostDrawnNoneRightRefused(tally, "flush windows");
}

namespace {

/// Whether two shapes of one structure hold the same numbers, bit for bit:
/// each vertex's point and tolerance, each face's plane and tolerance, each
/// edge's tolerance, lines and curves on faces (their axes and ranges), and
/// every part's flags. One line for each part that differs.
std::vector<std::string> bitsThatDiffer(TopoDS_Shape const& a, TopoDS_Shape const& b) {
  auto const same = [](auto const& x, auto const& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  std::vector<std::string> differ;
  for (TopAbs_ShapeEnum const type : {TopAbs_VERTEX, TopAbs_EDGE, TopAbs_WIRE, TopAbs_FACE, TopAbs_SHELL, TopAbs_SOLID}) {
    TopExp_Explorer x(a, type), y(b, type);
    for (int i = 0; x.More() || y.More(); x.Next(), y.Next(), ++i) {
      std::string const part = "part " + std::to_string(i) + " of type " + std::to_string(int(type));
      if (!x.More() || !y.More()) {
        differ.push_back(part + ": missing");
        break;
      }
      TopoDS_Shape const &p = x.Current(), &q = y.Current();
      if (p.Checked() != q.Checked() || p.Closed() != q.Closed() || p.Orientable() != q.Orientable() ||
          p.Free() != q.Free() || p.Modified() != q.Modified() || p.Convex() != q.Convex())
        differ.push_back(part + ": flags");
      if (type == TopAbs_VERTEX) {
        TopoDS_Vertex const &u = TopoDS::Vertex(p), &v = TopoDS::Vertex(q);
        if (!same(BRep_Tool::Pnt(u).XYZ(), BRep_Tool::Pnt(v).XYZ()) || BRep_Tool::Tolerance(u) != BRep_Tool::Tolerance(v))
          differ.push_back(part + ": point or tolerance");
      } else if (type == TopAbs_FACE) {
        auto const u = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(TopoDS::Face(p)));
        auto const v = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(TopoDS::Face(q)));
        if (u.IsNull() || v.IsNull() || !same(u->Position(), v->Position()) ||
            BRep_Tool::Tolerance(TopoDS::Face(p)) != BRep_Tool::Tolerance(TopoDS::Face(q)))
          differ.push_back(part + ": plane or tolerance");
      } else if (type == TopAbs_EDGE) {
        if (BRep_Tool::Tolerance(TopoDS::Edge(p)) != BRep_Tool::Tolerance(TopoDS::Edge(q)))
          differ.push_back(part + ": tolerance");
        auto const& u = Handle(BRep_TEdge)::DownCast(p.TShape())->Curves();
        auto const& v = Handle(BRep_TEdge)::DownCast(q.TShape())->Curves();
        BRep_ListIteratorOfListOfCurveRepresentation i(u), j(v);
        for (; i.More() && j.More(); i.Next(), j.Next()) {
          auto const gu = Handle(BRep_GCurve)::DownCast(i.Value()), gv = Handle(BRep_GCurve)::DownCast(j.Value());
          if (gu.IsNull() != gv.IsNull() || (!gu.IsNull() && (gu->First() != gv->First() || gu->Last() != gv->Last())))
            differ.push_back(part + ": a curve's range");
          if (i.Value()->IsCurve3D()) {
            auto const lu = Handle(Geom_Line)::DownCast(i.Value()->Curve3D());
            auto const lv = Handle(Geom_Line)::DownCast(j.Value()->Curve3D());
            if (lu.IsNull() || lv.IsNull() || !same(lu->Position(), lv->Position())) differ.push_back(part + ": line");
          } else if (i.Value()->IsCurveOnSurface()) {
            auto const lu = Handle(Geom2d_Line)::DownCast(i.Value()->PCurve());
            auto const lv = Handle(Geom2d_Line)::DownCast(j.Value()->PCurve());
            if (lu.IsNull() || lv.IsNull() || !same(lu->Position(), lv->Position()))
              differ.push_back(part + ": curve on a face");
          }
        }
        if (i.More() || j.More()) differ.push_back(part + ": curves");
      }
    }
  }
  return differ;
}

}  // namespace

TEST(GeometryKernelCutResultChecks, AWorkersAnswerHoldsWhatPassedTheChecksAsTheHostReadsIt) {
  // A box 2 x 1 x 3 turned anyhow and moved, whose planes, lines and curves
  // on faces have directions to their last bits, and a mesh wall of
  // triangles so placed and rounded: answered as done, the host reads back
  // every number the worker checked as it was (the kernel's binary form
  // alone normalises each direction again as it reads it, moving its last
  // bits, and clears a face's mark that it was checked), and so does a
  // worker read the operands of a request. The checker's verdict and the
  // volume are the same.
  std::uint64_t const seed = testsupport::testSeed(20270303);
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, 1e5, 1e-5);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
    TopoDS_Shape const box = kernel::makeBox(placedBox(placement.move, {0, 0, 0}, 2, 1, 3));
    TopoDS_Shape const wall =
        testsupport::joinedShape(testsupport::placed(testsupport::boxTriangles({0, 0, 0}, {4, 0.3, 2}), placement));
    for (TopoDS_Shape const* shape : {&box, &wall}) {
      SCOPED_TRACE(shape == &box ? "the box" : "the wall");
      kernel::KernelOutcome const outcome{kernel::KernelEnding::done, *shape};
      kernel::KernelOutcome const read = kernel::decodeBooleanAnswer(kernel::encodeBooleanAnswer(outcome));
      ASSERT_EQ(read.ending, kernel::KernelEnding::done);
      ASSERT_FALSE(read.shape.IsNull());
      EXPECT_EQ(bitsThatDiffer(*shape, read.shape), std::vector<std::string>{});
      EXPECT_EQ(BRepCheck_Analyzer(read.shape).IsValid(), BRepCheck_Analyzer(*shape).IsValid());
      EXPECT_EQ(testsupport::volumeOf(read.shape), testsupport::volumeOf(*shape));
    }
    kernel::BooleanRun run{kernel::BooleanKind::cut, 0.0, true, {wall}, {box}, kernel::resultLimits({wall, box}, 1e-6)};
    auto const request = kernel::decodeBooleanRequest(
        kernel::encodeBooleanRequest(run, std::chrono::milliseconds(1000), kernel::currentToleranceRecord()));
    ASSERT_TRUE(request);
    EXPECT_EQ(bitsThatDiffer(wall, request->run.arguments.front()), std::vector<std::string>{});
    EXPECT_EQ(bitsThatDiffer(box, request->run.tools.front()), std::vector<std::string>{});
  }
}

TEST(GeometryKernelCutResultChecks, AResultWithAFaceInsideTheWallOnNoFaceOfTheToolIsRefused) {
  // A wall 4 x 0.3 x 2 and a window 1.1 x 0.5 x 0.9 through it: a right
  // cut leaves 2.103. Wrong results whose volume lies within its bounds,
  // valid solids that hold every point the right cut keeps and none it
  // takes, with faces inside the wall on no face of the tool: the wall cut
  // by a window made afresh, 1 wide (2.13 left: the sides of its hole lie
  // inside the tool too, which the check of the result's faces finds
  // first), and the right cut split in two solids across the wall away
  // from the window (the two faces of the split lie inside the wall, on
  // nothing the cut was made of). Turned anyhow and moved.
  double const depth = 1e-3;
  std::uint64_t const seed = testsupport::testSeed(20270302);
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, 100.0, 0.0);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
    auto const box = [&](gp_Pnt const& corner, double x, double y, double z) {
      return kernel::makeBox(placedBox(placement.move, corner, x, y, z));
    };
    TopoDS_Shape const wall = box({0, 0, 0}, 4, 0.3, 2);
    TopoDS_Shape const window = box({1, -0.1, 0.8}, 1.1, 0.5, 0.9);
    TopoDS_Shape const right = testsupport::kernelCut({wall}, {window});
    TopoDS_Shape const afresh = testsupport::kernelCut({wall}, {box({1.05, -0.1, 0.8}, 1.0, 0.5, 0.9)});
    TopoDS_Shape const split =
        testsupport::compoundOf({testsupport::kernelCut({box({0, 0, 0}, 3, 0.3, 2)}, {window}), box({3, 0, 0}, 1, 0.3, 2)});
    auto const witnesses = kernel::cutWitnesses(testsupport::operandsRead({wall}), testsupport::operandsRead({window}),
                                                depth);
    kernel::ResultLimits limits = kernel::resultLimits({wall, window}, 1e-6);
    limits.removed = {window};
    struct Case {
      char const* name;
      TopoDS_Shape result;
      double volume;
      kernel::ResultFault resultFault;
      kernel::WitnessFault witnessFault;
    };
    Case const cases[] = {
        {"the right cut", right, 2.4 - 1.1 * 0.3 * 0.9, kernel::ResultFault::none, kernel::WitnessFault::none},
        {"cut by a window made afresh", afresh, 2.4 - 1.0 * 0.3 * 0.9, kernel::ResultFault::insideRemoved,
         kernel::WitnessFault::offOperands},
        {"the right cut split across the wall", split, 2.4 - 1.1 * 0.3 * 0.9, kernel::ResultFault::none,
         kernel::WitnessFault::offOperands},
    };
    for (auto const& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_FALSE(c.result.IsNull());
      EXPECT_NEAR(testsupport::volumeOf(c.result), c.volume, 1e-9);
      EXPECT_TRUE(BRepCheck_Analyzer(c.result).IsValid());
      EXPECT_EQ(kernel::resultFault(c.result, limits), c.resultFault);
      EXPECT_EQ(kernel::witnessFault(c.result, witnesses, depth), c.witnessFault);
    }
  }
}

/// The faces of the prism 0.3 thick (y from 0 to 0.3) over `front`, loops
/// of the wall's elevation (x along it, z up; the first loop its outline
/// counter-clockwise, the rest holes clockwise), each corner placed and
/// rounded as `placement` says, facing out: each face one polygon, or, with
/// `triangles`, cut into triangles as a mesh gives them.
testsupport::Polygons elevationPrism(std::vector<std::vector<gp_XY>> const& front,
                                     testsupport::Placement const& placement, bool triangles = false) {
  auto const at = [&](gp_XY const& p, double y) { return placement({p.X(), y, p.Y()}); };
  testsupport::Polygons faces;
  zol::kx::geometrykernel::PolygonLoops nearCap, farCap;
  std::vector<std::vector<kernel::triangulation::Flat>> flat;
  std::vector<gp_XY> corners;
  for (auto const& loop : front) {
    std::vector<_3d::Point> nearLoop, farLoop;
    flat.emplace_back();
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
      gp_XY const& a = loop[i];
      gp_XY const& b = loop[(i + 1) % n];
      nearLoop.push_back(at(a, 0.0));
      farLoop.insert(farLoop.begin(), at(a, 0.3));
      flat.back().push_back({a.X(), a.Y()});
      corners.push_back(a);
      if (triangles) {
        faces.push_back({{at(a, 0.0), at(a, 0.3), at(b, 0.3)}});
        faces.push_back({{at(a, 0.0), at(b, 0.3), at(b, 0.0)}});
      } else {
        faces.push_back({{at(a, 0.0), at(a, 0.3), at(b, 0.3), at(b, 0.0)}});
      }
    }
    nearCap.push_back(nearLoop);
    farCap.push_back(farLoop);
  }
  if (!triangles) {
    faces.push_back(nearCap);
    faces.push_back(farCap);
    return faces;
  }
  // Counter-clockwise in the elevation: facing -y on the near cap.
  for (auto const& t : kernel::triangulation::triangulate(flat)) {
    faces.push_back({{at(corners[t[0]], 0.0), at(corners[t[1]], 0.0), at(corners[t[2]], 0.0)}});
    faces.push_back({{at(corners[t[2]], 0.3), at(corners[t[1]], 0.3), at(corners[t[0]], 0.3)}});
  }
  return faces;
}

TEST(GeometryKernelCutResultChecks, AResultOnPlanesOfItsOwnAlongAnLShapedWallsFacesIsPlacedByItsCorners) {
  // A wall 4 x 0.3 x 2 less the notch [3.7, 4] x [1.7, 2] at its head (an L
  // in elevation, 2.373), less a window [1, 2] x [0.8, 1.7] through it: a
  // right cut leaves 2.103. The right cut, by the kernel and made afresh;
  // and a wrong result of 2.13, the notch filled (by a fuse, the faces
  // unified, then copied onto surfaces of their own; and made afresh as a
  // solid of its own polygons). The wrong results' faces lie on no surface
  // of the wall, but along its planes; the point inside each lies on a face
  // of the wall, or in the window's hole, so that only their corners over
  // the notch tell them (outside the wall). Turned anyhow, moved near and
  // far, rounded to 1e-6. The checks read the faces as polygons: what the
  // kernel's checker makes of a shape joined that far off is not asked.
  std::uint64_t const seed = testsupport::testSeed(20270304);
  std::vector<gp_XY> const window{{1, 0.8}, {1, 1.7}, {2, 1.7}, {2, 0.8}};
  for (std::uint64_t index = 0; index < 8; ++index) {
    testsupport::Draws draws(seed, index);
    auto const placement = testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e6, 1e-6);
    SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
    auto const joined = [&](std::vector<std::vector<gp_XY>> const& front) {
      return testsupport::joinedShape(elevationPrism(front, placement));
    };
    std::vector<gp_XY> const ell{{0, 0}, {4, 0}, {4, 1.7}, {3.7, 1.7}, {3.7, 2}, {0, 2}};
    TopoDS_Shape const wall = joined({ell});
    TopoDS_Shape const opening = testsupport::joinedShape(testsupport::placed(
        testsupport::boxTriangles({1, -0.1, 0.8}, {2, 0.4, 1.7}), placement));
    TopoDS_Shape const notch = joined({{{3.7, 1.7}, {4, 1.7}, {4, 2}, {3.7, 2}}});
    ASSERT_FALSE(wall.IsNull());
    ASSERT_FALSE(opening.IsNull());
    ASSERT_FALSE(notch.IsNull());
    TopoDS_Shape const right = testsupport::kernelCut({wall}, {opening});
    ASSERT_FALSE(right.IsNull());
    BRepAlgoAPI_Fuse fuse(right, notch);
    ASSERT_TRUE(fuse.IsDone());
    ShapeUpgrade_UnifySameDomain unify(fuse.Shape(), true, true, false);
    unify.SetLinearTolerance(1e-5);
    unify.SetAngularTolerance(1e-4);
    unify.Build();
    TopoDS_Shape const filled = BRepBuilderAPI_Copy(unify.Shape(), true).Shape();
    double const depth = kernel::resultToleranceBound({wall, opening}, 1e-6);
    auto const witnesses = kernel::cutWitnesses(testsupport::operandsRead({wall}),
                                                testsupport::operandsRead({opening}), depth);
    testsupport::WitnessCase const cases[] = {
        {"the right cut", right, 2.103, kernel::WitnessFault::none},
        {"the right cut made afresh", joined({ell, window}), 2.103, kernel::WitnessFault::none},
        {"the notch filled by a fuse, unified, on surfaces of its own", filled, 2.13,
         kernel::WitnessFault::beyondArguments},
        {"the notch filled, made afresh", joined({{{0, 0}, {4, 0}, {4, 2}, {0, 2}}, window}), 2.13,
         kernel::WitnessFault::beyondArguments},
    };
    for (auto const& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_FALSE(c.result.IsNull());
      EXPECT_NEAR(testsupport::volumeOf(c.result), c.volume, 1e-4);
      EXPECT_EQ(kernel::witnessFault(c.result, witnesses, depth), c.fault);
    }
  }
}

using testsupport::unifiedOnFreshPlanes;

/// How a wall's prism is made: by the kernel (a face of its elevation swept
/// through the thickness), or joined from a mesh of polygons or triangles.
enum class Made { kernelPrism, polygons, triangles };

/// The prism 0.3 thick over the loop `outline` of the elevation, made as
/// `made` says and placed as `placement` says (a kernel prism is turned and
/// moved, not rounded).
TopoDS_Shape wallPrism(std::vector<gp_XY> const& outline, Made made, testsupport::Placement const& placement) {
  if (made != Made::kernelPrism)
    return testsupport::joinedShape(elevationPrism({outline}, placement, made == Made::triangles));
  BRepBuilderAPI_MakePolygon polygon;
  for (gp_XY const& p : outline) polygon.Add(gp_Pnt(p.X(), 0.0, p.Y()));
  polygon.Close();
  TopoDS_Shape const prism = BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire(), true), gp_Vec(0, 0.3, 0));
  return BRepBuilderAPI_Transform(prism, placement.move, true).Shape();
}

TEST(GeometryKernelCutResultChecks, AResultFillingAWallsGapsFromCornerToCornerIsPlacedAlongItsEdges) {
  // Walls 0.3 thick whose elevation is not convex, each less a window
  // through it: the L of the test above (the notch [3.7, 4] x [1.7, 2]); a
  // comb of 7 teeth 0.3 wide on a base, the 6 gaps between them 0.317 wide
  // and 0.5 deep, 4.002 x 2, less [0.5, 3.5] x [0.3, 1.2]; a U of 4 x 2
  // whose notch [0.5, 1.2] x [1.2, 2] lies off its middle, less [0.3, 3.7]
  // x [0.2, 1.0]. Each made by the kernel and as meshes of polygons and of
  // triangles, and cut by the kernel: the right cut, and the same unified
  // onto fresh planes, pass; so do right cuts made afresh as polygons and
  // as triangles, tilted 1e-7 or not. A wrong result with what the wall
  // lacks filled (by a fuse, unified onto fresh planes; made afresh as
  // polygons and as triangles, tilted 1e-7 or not) is refused, though every
  // corner of each of its faces lies on the wall (the comb's teeth, the
  // U's notch) and so does each face's point inside: the edges from corner
  // to corner over the gaps tell it. Every result is checked against the
  // wall made each of the three ways. Turned about any axis, moved up to 10
  // or 1e6, rounded to 1e-6; volumes against their closed forms.
  struct Family {
    char const* name;
    std::vector<gp_XY> outline, window;
    std::vector<std::vector<gp_XY>> filling;
    double right, filled;
  };
  auto const rectangle = [](double x0, double z0, double x1, double z1) {
    return std::vector<gp_XY>{{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
  };
  // Holes wound clockwise.
  auto const hole = [](double x0, double z0, double x1, double z1) {
    return std::vector<gp_XY>{{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
  };
  double const tooth = 0.3, gap = 0.317, gapDepth = 0.5;
  int const teeth = 7;
  double const combLength = teeth * tooth + (teeth - 1) * gap;
  std::vector<gp_XY> comb{{0, 0}, {combLength, 0}};
  std::vector<std::vector<gp_XY>> gaps;
  for (int k = teeth - 1; k >= 0; --k) {
    double const right = k * (tooth + gap) + tooth;
    comb.push_back({right, 2});
    comb.push_back({right - tooth, 2});
    if (k > 0) {
      comb.push_back({right - tooth, 2 - gapDepth});
      comb.push_back({right - tooth - gap, 2 - gapDepth});
      gaps.push_back(rectangle(right - tooth - gap, 2 - gapDepth, right - tooth, 2));
    }
  }
  // (0, 2) closes the loop to (0, 0).
  Family const families[] = {
      {"an L", {{0, 0}, {4, 0}, {4, 1.7}, {3.7, 1.7}, {3.7, 2}, {0, 2}}, hole(1, 0.8, 2, 1.7),
       {rectangle(3.7, 1.7, 4, 2)}, (4 * 2 - 0.3 * 0.3) * 0.3 - 1 * 0.9 * 0.3, 4 * 2 * 0.3 - 1 * 0.9 * 0.3},
      {"a comb", comb, hole(0.5, 0.3, 3.5, 1.2), gaps,
       (combLength * 2 - (teeth - 1) * gap * gapDepth) * 0.3 - 3 * 0.9 * 0.3, combLength * 2 * 0.3 - 3 * 0.9 * 0.3},
      {"a U notched off its middle", {{0, 0}, {4, 0}, {4, 2}, {1.2, 2}, {1.2, 1.2}, {0.5, 1.2}, {0.5, 2}, {0, 2}},
       hole(0.3, 0.2, 3.7, 1.0), {rectangle(0.5, 1.2, 1.2, 2)}, (4 * 2 - 0.7 * 0.8) * 0.3 - 3.4 * 0.8 * 0.3,
       4 * 2 * 0.3 - 3.4 * 0.8 * 0.3},
  };
  Made const made[] = {Made::kernelPrism, Made::polygons, Made::triangles};
  char const* const madeNames[] = {"made by the kernel", "a mesh of polygons", "a mesh of triangles"};
  std::uint64_t const seed = testsupport::testSeed(20270305);
  for (auto const& family : families) {
    SCOPED_TRACE(family.name);
    double x0 = family.outline.front().X(), x1 = x0, z1 = family.outline.front().Y();
    for (gp_XY const& p : family.outline) x0 = std::min(x0, p.X()), x1 = std::max(x1, p.X()), z1 = std::max(z1, p.Y());
    double const wx0 = family.window[0].X(), wz0 = family.window[0].Y();
    double const wx1 = family.window[2].X(), wz1 = family.window[2].Y();
    for (std::uint64_t index = 0; index < 16; ++index) {
      testsupport::Draws draws(seed, index);
      auto const placement = testsupport::randomPlacement(draws, index % 2 == 0 ? 10.0 : 1e6, 1e-6);
      // Tilted 1e-7 about an axis through the wall's middle before it is
      // placed: the wall's planes and the result's apart by that angle.
      gp_Trsf tilt;
      tilt.SetRotation(gp_Ax1(gp_Pnt(0.5 * (x0 + x1), 0.15, 0.5 * z1), draws.direction()), 1e-7);
      testsupport::Placement const tilted{placement.name + ", tilted 1e-7", placement.move * tilt, placement.grid};
      SCOPED_TRACE("case " + std::to_string(index) + ", seed " + std::to_string(seed) + ": " + placement.name);
      std::vector<std::vector<gp_XY>> const rightFront{family.outline, family.window};
      std::vector<std::vector<gp_XY>> const filledFront{rectangle(x0, 0, x1, z1), family.window};
      struct Afresh {
        char const* name;
        std::vector<std::vector<gp_XY>> const& front;
        bool triangles;
        testsupport::Placement const& placement;
        double volume;
        kernel::WitnessFault fault;
      };
      auto const none = kernel::WitnessFault::none, beyond = kernel::WitnessFault::beyondArguments;
      Afresh const madeAfresh[] = {
          {"the right cut made afresh", rightFront, false, placement, family.right, none},
          {"the right cut made afresh, tilted", rightFront, false, tilted, family.right, none},
          {"the right cut made afresh as triangles", rightFront, true, placement, family.right, none},
          {"the right cut made afresh as triangles, tilted", rightFront, true, tilted, family.right, none},
          {"filled, made afresh", filledFront, false, placement, family.filled, beyond},
          {"filled, made afresh, tilted", filledFront, false, tilted, family.filled, beyond},
          {"filled, made afresh as triangles", filledFront, true, placement, family.filled, beyond},
          {"filled, made afresh as triangles, tilted", filledFront, true, tilted, family.filled, beyond},
      };
      std::vector<testsupport::WitnessCase> afresh;
      for (auto const& a : madeAfresh)
        afresh.push_back({a.name, testsupport::joinedShape(elevationPrism(a.front, a.placement, a.triangles)),
                          a.volume, a.fault});
      for (std::size_t m = 0; m < std::size(made); ++m) {
        SCOPED_TRACE(madeNames[m]);
        TopoDS_Shape const wall = wallPrism(family.outline, made[m], placement);
        ASSERT_FALSE(wall.IsNull());
        EXPECT_NEAR(testsupport::volumeOf(wall), family.right + (wx1 - wx0) * (wz1 - wz0) * 0.3, 1e-4);
        TopoDS_Shape const opening =
            made[m] == Made::kernelPrism
                ? TopoDS_Shape(kernel::makeBox(placedBox(placement.move, {wx0, -0.1, wz0}, wx1 - wx0, 0.5, wz1 - wz0)))
                : testsupport::joinedShape(
                      testsupport::placed(testsupport::boxTriangles({wx0, -0.1, wz0}, {wx1, 0.4, wz1}), placement));
        ASSERT_FALSE(opening.IsNull());
        TopoDS_Shape const right = testsupport::kernelCut({wall}, {opening});
        ASSERT_FALSE(right.IsNull());
        BRepAlgoAPI_Fuse fuse;
        TopTools_ListOfShape fused, fillers;
        fused.Append(right);
        for (auto const& piece : family.filling) fillers.Append(wallPrism(piece, made[m], placement));
        fuse.SetArguments(fused);
        fuse.SetTools(fillers);
        fuse.Build();
        ASSERT_TRUE(fuse.IsDone());
        double const depth = kernel::resultToleranceBound({wall, opening}, 1e-6);
        auto const witnesses = kernel::cutWitnesses(testsupport::operandsRead({wall}),
                                                    testsupport::operandsRead({opening}), depth);
        std::vector<testsupport::WitnessCase> cases{
            {"the right cut", right, family.right, kernel::WitnessFault::none},
            {"the right cut unified on fresh planes", unifiedOnFreshPlanes(right), family.right,
             kernel::WitnessFault::none},
            {"filled by a fuse, unified on fresh planes", unifiedOnFreshPlanes(fuse.Shape()), family.filled,
             kernel::WitnessFault::beyondArguments},
        };
        cases.insert(cases.end(), afresh.begin(), afresh.end());
        for (auto const& c : cases) {
          SCOPED_TRACE(c.name);
          ASSERT_FALSE(c.result.IsNull());
          EXPECT_NEAR(testsupport::volumeOf(c.result), c.volume, 1e-4);
          EXPECT_EQ(kernel::witnessFault(c.result, witnesses, depth), c.fault);
        }
      }
    }
  }
}

}  // namespace
