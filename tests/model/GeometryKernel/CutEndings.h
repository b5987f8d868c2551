#pragma once
// How a cut ends in one place, on the calling thread or in a worker: the
// volume drawn, whether the kernel's checker finds it valid and the mesher
// gives each of its faces triangles, and the reports;
// whether a refusal is borne out by the kernel's own cut; and the shapes the tests of cuts in both places share: a box as a mesh of
// triangles, the stair wall, placements given by their numbers.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <Bnd_Box.hxx>
#include <BRepClass3d.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/Tessellation.h"
#include "FaceSetMeasures.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"
#include "PlainCut.h"
#include "SeededDraws.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"

namespace testsupport {

/// Whether a host drawing the shape is given every face of it: the area of
/// the face sets drawn (each face traced along its edges, or meshed where
/// the shape holds a curved one) within a hundredth of the shape's own. A
/// face the mesher leaves without triangles is drawn missing.
inline bool everyFaceDrawn(TopoDS_Shape const& shape) {
  if (shape.IsNull()) return true;
  zol::math::CurveDiscretization const discretization{0.001, 8, 64};
  zol::assert::ScopedRecorder const recorder;
  double const area = areaOf(shape);
  return std::abs(drawnArea(zol::kx::geometrykernel::faceSetsFromShapes({shape}, discretization)) - area) <=
         0.01 * area;
}

struct CutEnding {
  std::optional<double> volume;
  bool valid = false;
  bool drawable = false;  ///< every face drawn (everyFaceDrawn)
  std::vector<std::string> reports;
};

/// The cut of `arguments` less `tools`, on the calling thread or (`apart`)
/// in a worker, every operation of it run where it was asked to (or, with
/// `smallHere`, an operation the library finds small enough run on the
/// calling thread: a round opening's prism pieces merged), under no time
/// budget: how it ends depends on the operands alone, never on how loaded
/// the machine is.
inline CutEnding cutEnding(zol::kx::geometrykernel::CutOperands const& arguments,
                           zol::kx::geometrykernel::CutOperands const& tools, bool apart, bool smallHere = false) {
  namespace kernel = zol::kx::geometrykernel;
  kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
  options.apart = apart;
  options.budget = std::chrono::milliseconds::max();
  zol::assert::ScopedRecorder const recorder;
  auto const operations = kernel::kernelOperations();
  auto const runsApart = kernel::booleanRunsApart();
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  if (smallHere && apart) EXPECT_LE(kernel::booleanRunsApart() - runsApart, kernel::kernelOperations() - operations);
  else EXPECT_EQ(kernel::booleanRunsApart() - runsApart, apart ? kernel::kernelOperations() - operations : 0u);
  CutEnding ending;
  if (!result.IsNull()) {
    ending.volume = volumeOf(result);
    ending.valid = BRepCheck_Analyzer(result).IsValid();
  }
  for (auto const& report : recorder.reports()) ending.reports.push_back(report.message);
  ending.drawable = everyFaceDrawn(result);
  return ending;
}

/// The fuzzy values the ways of a cut hand the kernel: none, the distance
/// tolerance (the larger of the point tolerance and the kernel's own, at
/// most 1e-3), and a hundred times it.
inline std::array<double, 3> cutWaysFuzzyValues() {
  double const tolerance = std::min(1e-3, std::max(zol::math::Epsilon::current().point(), Precision::Confusion()));
  return {0.0, tolerance, 100.0 * tolerance};
}

/// A void shell of a solid and the nearest other shell of that solid (its
/// outer one or another void): how far apart the kernel measures them, and
/// the sum of their largest tolerances.
struct VoidReach {
  double distance = 0.0;
  double tolerances = 0.0;
};

/// The first void of a solid of `shape` that comes within the sum of its
/// and another shell's largest tolerances of that shell: a void that,
/// within those tolerances, reaches its solid's surface or another void,
/// which a result is refused for. None where every void lies apart; the
/// distance is the kernel's between the two shells.
inline std::optional<VoidReach> voidWithinTolerances(TopoDS_Shape const& shape) {
  namespace kernel = zol::kx::geometrykernel;
  for (TopExp_Explorer solids(shape, TopAbs_SOLID); solids.More(); solids.Next()) {
    TopoDS_Solid const& solid = TopoDS::Solid(solids.Current());
    std::vector<TopoDS_Shape> shells;
    for (TopoDS_Iterator part(solid); part.More(); part.Next())
      if (part.Value().ShapeType() == TopAbs_SHELL) shells.push_back(part.Value());
    if (shells.size() < 2) continue;
    TopoDS_Shell const outer = BRepClass3d::OuterShell(solid);
    std::vector<double> tolerances;
    for (auto const& shell : shells) tolerances.push_back(kernel::largestTolerance(shell));
    for (std::size_t v = 0; v < shells.size(); ++v) {
      if (shells[v].IsSame(outer)) continue;
      for (std::size_t s = 0; s < shells.size(); ++s) {
        if (s == v || (!shells[s].IsSame(outer) && s < v)) continue;
        BRepExtrema_DistShapeShape distance(shells[v], shells[s]);
        if (!distance.IsDone()) return VoidReach{0.0, tolerances[v] + tolerances[s]};
        if (distance.Value() <= tolerances[v] + tolerances[s])
          return VoidReach{distance.Value(), tolerances[v] + tolerances[s]};
      }
    }
  }
  return std::nullopt;
}

/// Whether `volume`, that of a cut of `arguments` less `tools`, is one the
/// operands' own volumes allow: no more than the arguments hold together,
/// and, for one argument of one solid, no less than it holds less all the
/// tools hold (a cut removes no more than its tools hold), each within a
/// millionth of the largest operand's volume and a layer of the kernel's
/// tolerance over the box around them all. A result off those bounds has
/// lost or gained material, however near the closed form it lies.
inline bool volumeTheOperandsAllow(zol::kx::geometrykernel::CutOperands const& arguments,
                                   zol::kx::geometrykernel::CutOperands const& tools, double volume) {
  double argumentsVolume = 0.0, toolsVolume = 0.0, largest = 0.0;
  int argumentSolids = 0;
  Bnd_Box around;
  for (auto const& shape : arguments.shapes) {
    double const own = volumeOf(shape);
    argumentsVolume += own;
    largest = std::max(largest, own);
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) ++argumentSolids;
    BRepBndLib::Add(shape, around);
  }
  for (auto const& shape : tools.shapes) {
    double const own = volumeOf(shape);
    toolsVolume += own;
    largest = std::max(largest, own);
    BRepBndLib::Add(shape, around);
  }
  double surface = 0.0;
  if (!around.IsVoid()) {
    double x0, y0, z0, x1, y1, z1;
    around.Get(x0, y0, z0, x1, y1, z1);
    double const a = x1 - x0, b = y1 - y0, c = z1 - z0;
    surface = 2.0 * (a * b + b * c + c * a);
  }
  double const slack = 1e-6 * largest + Precision::Confusion() * surface;
  if (volume > argumentsVolume + slack) return false;
  return arguments.shapes.size() != 1 || argumentSolids != 1 || volume >= argumentsVolume - toolsVolume - slack;
}

/// Whether the kernel's measure of the shape's volume moves, as the point
/// it is taken from moves across the shape's box (the box's length along
/// each axis in turn from its centre, the three moves summed), by more than
/// `tolerance` over the box's surface: faces that close within that
/// tolerance bound one volume from any point, within that much; where a
/// face's curves leave a wider gap at a vertex, its integral misses or adds
/// a sliver that the point it is measured from weighs, and the shape has no
/// one volume.
inline bool volumeMeasureMoves(TopoDS_Shape const& shape, double tolerance) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box, false);
  if (box.IsVoid()) return false;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  double const a = x1 - x0, b = y1 - y0, c = z1 - z0;
  gp_XYZ const centre(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1));
  auto const conesFrom = [&](gp_XYZ const& apex) {
    double volume = 0.0;
    for (TopExp_Explorer part(shape, TopAbs_FACE); part.More(); part.Next()) {
      TopoDS_Face const& face = TopoDS::Face(part.Current());
      BRepGProp_Face surface(face);
      BRepGProp_Domain domain(face);
      volume += BRepGProp_Vinert(surface, domain, gp_Pnt(apex)).Mass();
    }
    return volume;
  };
  double const at = conesFrom(centre);
  double const moved = std::abs(conesFrom(centre + gp_XYZ(a, 0, 0)) - at) +
                       std::abs(conesFrom(centre + gp_XYZ(0, b, 0)) - at) +
                       std::abs(conesFrom(centre + gp_XYZ(0, 0, c)) - at);
  return moved > tolerance * 2.0 * (a * b + b * c + c * a);
}

/// Fails the test where a refusal of the cut of `arguments` less `tools`
/// (whose `reports` are named) is not borne out: where the kernel's own cut
/// (non-destructive, no check of its result) at any fuzzy value the cut's
/// ways hand it (cutWaysFuzzyValues) is right: within `slack` of `left`,
/// which a right cut leaves, and within what the operands' own volumes allow
/// (volumeTheOperandsAllow: the rounding that `slack` covers may hide a
/// skin lost whole), of faces that close within the operands' tolerance
/// (volumeMeasureMoves: else its volume hangs on where it is measured
/// from, within `slack` of `left` by chance), valid to the kernel's checker, every face drawn
/// (everyFaceDrawn), within the tolerance
/// bound a drawn result is held to (resultToleranceBound of the operands,
/// whatever the fuzzy value) and holding no void within the sum of its and
/// another shell's tolerances of that shell (a result so placed is refused
/// by the rule of voids, right as it may be). A refusal stands only where
/// each of those cuts is null, off the closed form or those bounds, of no
/// one volume, invalid, not drawable, holds tolerances past the bound or such a void: a cut the
/// library could have drawn as the kernel gave it is never refused.
/// `thinnest` is the thinnest part a right cut keeps (a skin between a
/// tool's face and an argument's), where the operands hold one: the kernel
/// takes faces within the sum of their tolerances as touching, and a cut at
/// a fuzzy value is kept only with the parts thinner than ten times it as
/// they are; whether such a cut kept the part lies within `slack`, so the
/// kernel's cut where the part is no thicker than that tells nothing of the
/// refusal.
inline void expectRefusalJustified(zol::kx::geometrykernel::CutOperands const& arguments,
                                   zol::kx::geometrykernel::CutOperands const& tools, double left, double slack,
                                   std::vector<std::string> const& reports,
                                   double thinnest = std::numeric_limits<double>::infinity()) {
  namespace kernel = zol::kx::geometrykernel;
  std::vector<TopoDS_Shape> operands = arguments.shapes;
  operands.insert(operands.end(), tools.shapes.begin(), tools.shapes.end());
  double const bound = kernel::resultToleranceBound(operands, kernel::cutFuzzyValue);
  double const operandsTolerance = kernel::largestTolerance(operands);
  for (double const fuzzy : cutWaysFuzzyValues()) {
    if (thinnest <= std::max(10.0 * fuzzy, 2.0 * operandsTolerance)) continue;
    TopoDS_Shape const plain = kernelCut(arguments.shapes, tools.shapes, fuzzy);
    if (plain.IsNull()) continue;
    double const volume = volumeOf(plain), tolerance = kernel::largestTolerance(plain);
    if (std::abs(volume - left) > slack || tolerance > bound) continue;
    if (!volumeTheOperandsAllow(arguments, tools, volume)) continue;
    if (volumeMeasureMoves(plain, std::max(operandsTolerance, Precision::Confusion()))) continue;
    if (!BRepCheck_Analyzer(plain).IsValid()) continue;
    if (!everyFaceDrawn(plain)) continue;
    if (voidWithinTolerances(plain)) continue;
    std::ostringstream plainText;
    plainText.precision(10);
    plainText << "at fuzzy value " << fuzzy << ": " << volume << " (" << left << " due, within " << slack
              << "), valid, its largest tolerance " << tolerance << " against " << bound;
    ADD_FAILURE() << "refused (" << ::testing::PrintToString(reports)
                  << ") where the kernel's plain cut is right: " << plainText.str();
    return;
  }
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
                                                       double left, double bound,
                                                       double thinnest = std::numeric_limits<double>::infinity(),
                                                       bool smallHere = false) {
  CutEnding const here = cutEnding(arguments, tools, false);
  CutEnding const apart = cutEnding(arguments, tools, true, smallHere);
  EXPECT_EQ(here.volume.has_value(), apart.volume.has_value())
      << "here: " << ::testing::PrintToString(here.reports)
      << ", in a worker: " << ::testing::PrintToString(apart.reports);
  if (here.volume && apart.volume) EXPECT_NEAR(*here.volume, *apart.volume, 1e-7);
  for (CutEnding const* ending : {&here, &apart}) {
    SCOPED_TRACE(ending == &here ? "on the calling thread" : "in a worker");
    if (ending->volume) {
      EXPECT_NEAR(*ending->volume, left, bound) << "drawn off its closed form";
      EXPECT_TRUE(ending->valid) << "an invalid result drawn";
      EXPECT_TRUE(ending->drawable) << "a result drawn with faces missing";
      EXPECT_TRUE(ending->reports.empty()) << ::testing::PrintToString(ending->reports);
    } else {
      EXPECT_EQ(ending->reports.size(), 1u) << ::testing::PrintToString(ending->reports);
    }
  }
  if (here.volume && apart.volume) return here.volume;
  std::vector<std::string> reports = here.reports;
  reports.insert(reports.end(), apart.reports.begin(), apart.reports.end());
  expectRefusalJustified(arguments, tools, left, bound, reports, thinnest);
  return std::nullopt;
}

}  // namespace testsupport
