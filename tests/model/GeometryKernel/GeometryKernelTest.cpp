// The geometry kernel module: merging of points, boxes handed to the boolean
// cut, the cut itself and its time budget, polygons joined into solids, and
// what the model hands the kernel.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Standard_ConstructionError.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include "Data.h"
#include "ExtrudedItems.h"
#include "FaceSetMeasures.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/PointTolerance.h"
#include "GeometryKernel/ScopedBooleanBudget.h"
#include "GeometryKernel/Sewing.h"
#include "GeometryKernel/Tessellation.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Profile/KxRoundedRectangleProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "ShapeMeasures.h"
#include "WorkerReports.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource;
using zol::kx::geometrykernel::PointMerger;
using testsupport::enclosedVolume;
namespace _3d = zol::math::_3d;
namespace _2d = zol::math::_2d;

// The parameters are built on the first call and shared by the tests after it, so the reference
// stays valid for the whole run and nobody can change what a later test sees.
KxParams const& kernelParams() {
  static KxParams const parameters(zol::math::CurveDiscretization{0.001, 8, 64});
  return parameters;
}

// --- Merging points ------------------------------------------------------------------

/// The first listed point within `tolerance` of `point` on every coordinate,
/// appended when there is none: what the merger must answer, by a full scan.
std::uint32_t scannedIndex(std::vector<_3d::Point>& points, _3d::Point const& point, double tolerance) {
  // Going from the front makes the earliest stored point win when several lie within the
  // tolerance. A coordinate that is NaN, or a difference of two equal infinities (also NaN), fails
  // the comparison, so such a point does not even meet its own twin and is appended again.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (std::abs(points[i].x - point.x) <= tolerance && std::abs(points[i].y - point.y) <= tolerance &&
        std::abs(points[i].z - point.z) <= tolerance)
      return static_cast<std::uint32_t>(i);
  points.push_back(point);
  return static_cast<std::uint32_t>(points.size() - 1);
}

/// Points on both sides of cell borders, chains of points each within the
/// tolerance of the next (so the first of a chain must win), and points the
/// grid cannot place.
std::vector<_3d::Point> awkwardPoints(double tolerance) {
  // The loops give 13 * 5 * 3 = 195 points and the list below adds 8, few enough for the quadratic
  // scan they are compared with.
  std::vector<_3d::Point> points;
  // A zero, negative or NaN tolerance fails the test and falls back to 1e-3, so the points still
  // spread out. An infinite tolerance passes it, and the loops then yield infinite coordinates,
  // and NaN wherever 0 is multiplied by infinity.
  double const step = tolerance > 0.0 ? tolerance : 1e-3;
  for (int i = -6; i <= 6; ++i)
    for (int j = -2; j <= 2; ++j) {
      // Neighbours along x are 0.7 of a step apart. Counted in steps, x runs -4.2, -3.5, -2.8: the
      // second merges with the first, while the third is close to the second, which was not
      // stored, but 1.4 away from the first.
      double const x = i * step * 0.7;
      // Rows are 1.9 steps apart, so points of neighbouring rows in the plane z = 0 do not meet,
      // yet a point halfway between can reach both.
      double const y = j * step * 1.9;
      points.push_back({x, y, 0.0});
      // A z of 0.999 steps is just within the tolerance of the plane z = 0, and the -1.001 of the
      // next point is just beyond it, so an error of a whole grid cell in either direction shows.
      points.push_back({x + step, y - step, step * 0.999});
      points.push_back({-x, y + 0.5 * step, -step * 1.001});
    }
  double const infinity = std::numeric_limits<double>::infinity();
  double const nan = std::numeric_limits<double>::quiet_NaN();
  // 1e300 divided by a small tolerance is far beyond any integer type, and infinities and NaN have
  // no cell at all. Most are listed twice to show whether equal ones meet: the two at 1e300 do for
  // a tolerance of zero or more, the two infinite ones have no finite difference.
  for (_3d::Point const& p : std::vector<_3d::Point>{{1e300, 0, 0},
                                                     {1e300, 0, 0},
                                                     {-1e300, 1e300, 0},
                                                     {infinity, 0, 0},
                                                     {infinity, 0, 0},
                                                     {nan, 0, 0},
                                                     {0, 0, 0},
                                                     {0, 0, 0}})
    points.push_back(p);
  return points;
}

// The merger and the scan are fed the same points in the same order, and their answers are
// compared point by point. Order matters here: which point is stored first decides the index of
// those that come later.
TEST(GeometryKernelPointMerger, GivesTheFirstPointWithinTheToleranceAsAFullScanWould) {
  struct Case {
    char const* name;
    double tolerance;
  };
  Case const cases[] = {
      {"the library's point tolerance", 1e-6},
      {"a coarse tolerance", 0.25},
      {"no tolerance: equal points only", 0.0},
      {"a negative tolerance: no two points meet", -1.0},
      {"a tolerance that is not a number", std::numeric_limits<double>::quiet_NaN()},
      {"an infinite tolerance: all finite points meet", std::numeric_limits<double>::infinity()},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // A merger remembers its points, so a new one is needed for each tolerance, just as the
    // scanned list starts empty.
    PointMerger merger(c.tolerance);
    std::vector<_3d::Point> scanned;
    std::size_t index = 0;
    for (auto const& point : awkwardPoints(c.tolerance)) {
      SCOPED_TRACE(index++);
      EXPECT_EQ(merger.indexOf(point), scannedIndex(scanned, point, c.tolerance));
    }
    // Equal indices alone would not show a merger that stores points it never hands out; the count
    // does.
    EXPECT_EQ(merger.points().size(), scanned.size());
  }
}

// --- Boxes for the cut ---------------------------------------------------------------

std::shared_ptr<profile::KxProfileDef> rectangle(double x, double y, _2d::Point at = {0, 0},
                                                 _2d::Vector along = {1, 0}) {
  auto profile = std::make_shared<profile::KxRectangleProfileDef>();
  profile->setXDim(x);
  profile->setYDim(y);
  // The position is the middle of the rectangle, not a corner: x = 5, y = 0.2 placed at {2.5, 0.1}
  // covers 0 to 5 by 0 to 0.2. The default leaves it centred on the origin with its x side along
  // the x axis.
  profile->setPosition(std::make_shared<geometry::KxAxis2Placement2D>(at, along));
  return profile;
}

using testsupport::extrusion;

using testsupport::volumeOf;

Bnd_Box boxOf(TopoDS_Shape const& shape) {
  Bnd_Box box;
  // The two false flags leave out any triangulation and the tolerances of the shape. A box widened
  // by tolerances could not be compared with another to 1e-7.
  BRepBndLib::AddOptimal(shape, box, false, false);
  return box;
}

// The box is compared with the prism the same solid gives the kernel, not with numbers written
// here, so both must agree on placement, direction and depth. Volume alone would miss a box in the
// wrong place, and the corners alone would miss one turned within the same bounds.
TEST(GeometryKernelBoxes, AnExtrudedRectangleIsTheBoxItsPrismFills) {
  struct Case {
    char const* name;
    std::shared_ptr<geometricmodel::KxExtrudedAreaSolid> solid;
  };
  _3d::Matrix const tilted({1, 2, 3}, _3d::Vector{1, 1, 0}, _3d::Vector{0, 0, 1});
  // The axes {1, 0, 0} and {0, -1, 1} are perpendicular, so the whole solid leans but its edges
  // still meet at right angles and it remains a box.
  _3d::Matrix const leaning({0, 0, 0}, _3d::Vector{1, 0, 0}, _3d::Vector{0, -1, 1});
  Case const cases[] = {
      {"centred, upwards", extrusion(rectangle(5, 0.2), {0, 0, 1}, 3, _3d::Matrix())},
      {"moved and turned profile", extrusion(rectangle(2, 1, {4, -1}, {0, 1}), {0, 0, 1}, 2, _3d::Matrix())},
      {"downwards", extrusion(rectangle(2, 1, {1, 1}), {0, 0, -1}, 1.5, _3d::Matrix())},
      {"turned and moved solid", extrusion(rectangle(3, 2, {0.5, 0.5}, {1, 1}), {0, 0, 2}, 4, tilted)},
      {"leaning solid", extrusion(rectangle(1, 1), {0, 0, 1}, 1, leaning)},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    auto const box = c.solid->kernelBox(kernelParams());
    // The box is optional and is dereferenced on the next line, so the test has to stop here when
    // there is none.
    ASSERT_TRUE(box);
    TopoDS_Shape const made = geometrykernel::makeBox(*box);
    auto const prisms = c.solid->ocRepresentation(kernelParams());
    ASSERT_EQ(prisms.size(), 1u);
    EXPECT_NEAR(volumeOf(made), volumeOf(prisms.front()), 1e-9);
    // Two empty shapes would have equal volumes and pass the comparison above.
    EXPECT_GT(volumeOf(made), 0.0);
    Bnd_Box const expected = boxOf(prisms.front());
    Bnd_Box const actual = boxOf(made);
    EXPECT_NEAR(actual.CornerMin().Distance(expected.CornerMin()), 0.0, 1e-7);
    EXPECT_NEAR(actual.CornerMax().Distance(expected.CornerMax()), 0.0, 1e-7);
  }
}

// The solids here either have a side that is not flat, edges that do not meet at right angles, or
// no volume. The oblique direction {0, 1, 1} slants the sides against the profile's plane, unlike
// the leaning solid of the test before, whose profile turns along with its direction.
TEST(GeometryKernelBoxes, OtherExtrusionsAreNoBox) {
  auto circle = std::make_shared<profile::KxCircleProfileDef>();
  circle->setRadius(1);
  auto rounded = std::make_shared<profile::KxRoundedRectangleProfileDef>();
  rounded->setXDim(2);
  rounded->setYDim(1);
  rounded->setRoundingRadius(0.1);
  struct Case {
    char const* name;
    std::shared_ptr<geometricmodel::KxExtrudedAreaSolid> solid;
  };
  Case const cases[] = {
      {"a circle", extrusion(circle, {0, 0, 1}, 1, _3d::Matrix())},
      {"a rounded rectangle", extrusion(rounded, {0, 0, 1}, 1, _3d::Matrix())},
      {"an oblique direction", extrusion(rectangle(1, 1), {0, 1, 1}, 1, _3d::Matrix())},
      {"no depth", extrusion(rectangle(1, 1), {0, 0, 1}, 0, _3d::Matrix())},
      {"an empty rectangle", extrusion(rectangle(0, 1), {0, 0, 1}, 1, _3d::Matrix())},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.solid->kernelBox(kernelParams()));
  }
}

// --- The cut -----------------------------------------------------------------------------

TEST(GeometryKernelCut, WallWithOpeningsKeepsItsVolumeAndOutwardFaces) {
  // A wall 5 x 0.2 x 3 with a door and a window, and a round opening that is
  // no box, so boxes and general solids meet in one cut.
  auto const wall = extrusion(rectangle(5, 0.2, {2.5, 0.1}), {0, 0, 1}, 3, _3d::Matrix());
  // The door covers x 1 to 2 and y -0.1 to 0.3, so it sticks out 0.1 on both sides of the wall,
  // while its foot lies exactly in the wall's base. Only 0.2 of its 0.4 thickness removes
  // anything.
  auto const door = extrusion(rectangle(1, 0.4, {1.5, 0.1}), {0, 0, 1}, 2.1, _3d::Matrix());
  // The window covers x 3 to 4.2 and z 1 to 2, clear of the door and of the round opening (x 4.15
  // to 4.65, z 2.25 to 2.75). The volumes removed can be subtracted one by one only because no
  // openings overlap.
  auto const window = extrusion(rectangle(1.2, 0.4, {3.6, 0.1}), {0, 0, 1}, 1, _3d::Matrix({0, 0, 1}, {1, 0, 0}, {0, 0, 1}));
  auto round = std::make_shared<profile::KxCircleProfileDef>();
  round->setRadius(0.25);
  round->setPosition(std::make_shared<geometry::KxAxis2Placement2D>(_2d::Point{0, -2.5}));
  // The round opening runs through the wall along y, its centre 2.5 up (the
  // solid's y axis points down).
  auto const porthole = extrusion(round, {0, 0, 1}, 0.4, _3d::Matrix({4.4, -0.1, 0}, {1, 0, 0}, {0, 1, 0}));
  // This is 3 - 0.42 - 0.24 = 2.34.
  double const solid = 5 * 0.2 * 3 - 1 * 0.2 * 2.1 - 1.2 * 0.2 * 1;

  struct Case {
    char const* name;
    std::vector<KxImplicitClippingTask::ClipObject> openings;
    double volume;
    double tolerance;
  };
  _3d::Matrix const identity;
  // Flat faces are drawn exactly, hence 1e-9. The cylinder is drawn with flat facets, so the hole
  // differs a little from the true circle; 2e-3 is about a twentieth of the 0.0393 it removes.
  Case const cases[] = {
      {"boxes only", {{door, identity}, {window, identity}}, solid, 1e-9},
      {"boxes and a cylinder", {{door, identity}, {window, identity}, {porthole, identity}},
       solid - std::numbers::pi * 0.25 * 0.25 * 0.2, 2e-3},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    KxImplicitClippingTask const task(kernelParams(), wall, identity, c.openings);
    auto const result = task.process();
    auto const* faceSets = dynamic_cast<KxPolygonalFaceSetResult const*>(result.get());
    // The task can also answer with another kind of result, such as an item left uncut, for which
    // the cast gives null.
    ASSERT_NE(faceSets, nullptr);
    // The volume is signed by the turn of the faces, so this checks their direction along with the
    // size of the openings.
    EXPECT_NEAR(enclosedVolume(faceSets->faceSets), c.volume, c.tolerance);
  }
}

TEST(GeometryKernelCut, ToolBoxesCutDownToTheArgumentRemoveWhatTheWholeToolRemoves) {
  // A wall 5 x 0.2 x 3, turned and moved, cut by boxes reaching beyond it or
  // lying on its faces: each must leave what the same cut leaves when the
  // kernel is not told the operands are boxes, and point its faces outwards.
  _3d::Matrix const frame({7, -3, 1}, _3d::Vector{std::cos(0.5), std::sin(0.5), 0}, _3d::Vector{0, 0, 1});
  // Corner and axes are given in the wall's own coordinates, and the frame then carries wall and
  // tool alike. The expected volumes can thus be read off an upright wall although the kernel
  // works on a turned one.
  auto const box = [&](_3d::Point const& corner, _3d::Vector const& x, _3d::Vector const& z, double dx, double dy,
                       double dz) {
    return geometrykernel::KernelBox{_3d::Matrix(corner, x, z) * frame, dx, dy, dz};
  };
  _3d::Vector const ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};
  auto const wall = box({0, 0, 0}, ex, ez, 5, 0.2, 3);
  struct Case {
    char const* name;
    geometrykernel::KernelBox tool;
    double removed;
  };
  // The removed volume is that of the overlap only: the box reaching below the base is 2 high but
  // takes 1 * 0.1 * 1. With x along the wall's y, the turned box's own y points down the wall, so
  // from x = 3.2 it covers 2 to 3.2. The askew box reaches y = 0.141 at most, still inside the 0.2
  // of the wall.
  Case const cases[] = {
      {"door on the base, thicker than the wall", box({1, -0.1, 0}, ex, ez, 1, 0.4, 2.1), 1 * 0.2 * 2.1},
      {"reaching below the base", box({1, 0.05, -1}, ex, ez, 1, 0.1, 2), 1 * 0.1 * 1},
      {"opening as thick as the wall", box({3, 0, 1}, ex, ez, 1.2, 0.2, 1), 1.2 * 0.2 * 1},
      // Axes running along the wall's in another order: x along the wall's y.
      {"turned axes", box({3.2, 0, 1}, ey, ez, 0.2, 1.2, 1), 1.2 * 0.2 * 1},
      {"the whole end and beyond", box({4.5, -1, -1}, ex, ez, 1, 2, 5), 0.5 * 0.2 * 3},
      {"the whole wall", box({-1, -1, -1}, ex, ez, 7, 2, 5), 5 * 0.2 * 3},
      {"touching from outside", box({5, 0, 0}, ex, ez, 1, 0.2, 3), 0.0},
      {"askew on the base", box({2.5, 0, 0}, _3d::Vector{std::sqrt(0.5), std::sqrt(0.5), 0}, ez, 0.1, 0.1, 1), 0.01 * 1},
  };
  double const fuzzy = 1e-6;
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // Both pairs hold the same solids and differ only in whether the kernel box is passed along,
    // so a difference between the results comes from the box path.
    geometrykernel::CutOperands asBoxes, asSolids;
    asBoxes.add(geometrykernel::makeBox(wall), wall);
    asSolids.add(geometrykernel::makeBox(wall), std::nullopt);
    geometrykernel::CutOperands toolAsBox, toolAsSolid;
    toolAsBox.add(geometrykernel::makeBox(c.tool), c.tool);
    toolAsSolid.add(geometrykernel::makeBox(c.tool), std::nullopt);
    TopoDS_Shape const fast =
        geometrykernel::cut(asBoxes, toolAsBox, geometrykernel::cutOptions(asBoxes, toolAsBox, fuzzy));
    TopoDS_Shape const general =
        geometrykernel::cut(asSolids, toolAsSolid, geometrykernel::cutOptions(asSolids, toolAsSolid, fuzzy));
    // Boxes made here cannot be inside out, so only general solids are checked.
    EXPECT_FALSE(geometrykernel::cutOptions(asBoxes, toolAsBox, fuzzy).checkInverted);
    EXPECT_TRUE(geometrykernel::cutOptions(asSolids, toolAsSolid, fuzzy).checkInverted);
    // Boxes alone are cut on the calling thread, and so are general solids
    // of as few flat faces.
    EXPECT_FALSE(geometrykernel::cutOptions(asBoxes, toolAsBox, fuzzy).apart);
    EXPECT_FALSE(geometrykernel::cutOptions(asSolids, toolAsSolid, fuzzy).apart);
    ASSERT_FALSE(fast.IsNull());
    ASSERT_FALSE(general.IsNull());
    // The result of the boxes is held against arithmetic first and the general cut against it
    // after, so a mistake common to both ways is found too.
    EXPECT_NEAR(volumeOf(fast), 5 * 0.2 * 3 - c.removed, 1e-9);
    EXPECT_NEAR(volumeOf(general), volumeOf(fast), 1e-9);
    Bnd_Box const expected = boxOf(general);
    Bnd_Box const actual = boxOf(fast);
    // When the whole wall is removed nothing is left to measure and both boxes are void. A void
    // box has no corners and raises an error when asked for them, hence the check before they are
    // compared.
    ASSERT_EQ(actual.IsVoid(), expected.IsVoid());
    if (!expected.IsVoid()) {
      EXPECT_NEAR(actual.CornerMin().Distance(expected.CornerMin()), 0.0, 1e-7);
      EXPECT_NEAR(actual.CornerMax().Distance(expected.CornerMax()), 0.0, 1e-7);
    }
    auto const faceSets = geometrykernel::faceSetsFromShapes({fast}, kernelParams().curveDiscretization());
    // Faces pointing inwards would give the negative of this volume.
    EXPECT_NEAR(enclosedVolume(faceSets), 5 * 0.2 * 3 - c.removed, 1e-9) << "faces point outwards";
  }
}

// An empty shape and a null shape mean different things here: empty is a valid result with nothing
// left, null tells the caller that the cut failed.
TEST(GeometryKernelCut, AnEmptyResultThatTheToolsCannotExplainIsAFailure) {
  // An inside-out tool stands for everything outside it: the kernel cuts the
  // whole wall away, though the tool lies beside it. Only a tool whose box
  // holds the wall's can remove everything.
  TopoDS_Shape const wall = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 5, 0.2, 3).Solid();
  struct Case {
    char const* name;
    TopoDS_Shape tool;
    // Whether the empty result is accepted, not whether anything of the wall is left.
    bool kept;
  };
  // The first tool spans x 10 to 11, well clear of the wall's end at 5, so an ordinary box there
  // would remove nothing. The second spans -1 to 6, -1 to 1 and -1 to 4 and so holds the wall on
  // all sides.
  Case const cases[] = {
      {"inside-out tool beside the wall", BRepPrimAPI_MakeBox(gp_Pnt(10, 0, 0), 1, 1, 1).Solid().Reversed(), false},
      {"tool around the whole wall", BRepPrimAPI_MakeBox(gp_Pnt(-1, -1, -1), 7, 2, 5).Solid(), true},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    geometrykernel::CutOperands arguments, tools;
    arguments.add(wall, std::nullopt);
    tools.add(c.tool, std::nullopt);
    // The recorder has to exist before the cut runs to collect what the cut reports.
    zol::assert::ScopedRecorder recorder;
    TopoDS_Shape const result = geometrykernel::cut(arguments, tools, geometrykernel::cutOptions(arguments, tools, 1e-6));
    if (c.kept) {
      ASSERT_FALSE(result.IsNull());
      EXPECT_NEAR(volumeOf(result), 0.0, 1e-12);
      EXPECT_TRUE(recorder.reports().empty());
    } else {
      EXPECT_TRUE(result.IsNull());
      ASSERT_EQ(recorder.reports().size(), 1u);
      EXPECT_EQ(recorder.reports()[0].message, geometrykernel::texts::cutEmptyUnexplained);
    }
  }
}

TEST(GeometryKernelCut, ArgumentsWithoutFacesLeaveNothingToExplain) {
  // A line through a box and out of it: what is left has no faces, yet it is
  // the result, not the kernel losing its way.
  geometrykernel::CutOperands arguments, tools;
  // The edge runs from x = -1 to 2, 3 long, through the middle of the box and not along one of its
  // faces. The box takes 0 to 1, which leaves two pieces of 1.
  arguments.add(BRepBuilderAPI_MakeEdge(gp_Pnt(-1, 0.5, 0.5), gp_Pnt(2, 0.5, 0.5)).Edge(), std::nullopt);
  tools.add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 1, 1).Solid(), std::nullopt);
  zol::assert::ScopedRecorder recorder;
  TopoDS_Shape const result = geometrykernel::cut(arguments, tools, geometrykernel::cutOptions(arguments, tools, 1e-6));
  ASSERT_FALSE(result.IsNull());
  EXPECT_TRUE(recorder.reports().empty());
  GProp_GProps properties;
  // An edge has neither volume nor area, so length is the only measure that can tell a right
  // result from an empty one.
  BRepGProp::LinearProperties(result, properties);
  EXPECT_NEAR(properties.Mass(), 2.0, 1e-9) << "the line less its metre inside the box";
}

// --- Tessellation ---------------------------------------------------------------------------

TEST(GeometryKernelTessellation, MirroredSolidsShowTheirOutsideWhateverTheHandednessOfTheirSurfaces) {
  // A mirror leaves the surfaces' frames left-handed; a mirror with an uneven
  // scale makes every surface a general one.
  gp_Trsf mirror;
  // The values are the rows of a 3 x 4 matrix. The -1 in the second row flips y, which makes the
  // determinant negative and turns right-handed frames into left-handed ones.
  mirror.SetValues(1, 0, 0, 1, 0, -1, 0, 0, 0, 0, 1, 0);
  gp_GTrsf unevenMirror;
  unevenMirror.SetValue(1, 1, 1);
  // The -2 flips y and stretches it as well, so volumes double. A plain transformation allows only
  // one scale for all axes, which is why the general kind is needed.
  unevenMirror.SetValue(2, 2, -2);
  unevenMirror.SetValue(3, 3, 1);
  struct Solid {
    char const* name;
    TopoDS_Shape shape;
    // The volume before mirroring; the uneven scale is allowed for where it is compared.
    double volume;
  };
  double const pi = std::numbers::pi;
  // The sphere stands at y = 2, so the mirror really moves it, to y = -2.
  Solid const solids[] = {
      {"box", BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 2, 1, 3).Solid(), 6},
      {"cylinder", BRepPrimAPI_MakeCylinder(1, 2).Solid(), 2 * pi},
      {"sphere", BRepPrimAPI_MakeSphere(gp_Pnt(0, 2, 0), 1).Solid(), 4 * pi / 3},
  };
  for (auto const& solid : solids) {
    for (bool uneven : {false, true}) {
      SCOPED_TRACE(std::string(solid.name) + (uneven ? ", mirrored with an uneven scale" : ", mirrored"));
      // The last argument asks for a copy of the geometry, so that the mirror is worked into the
      // surfaces themselves.
      TopoDS_Shape const shape = uneven ? BRepBuilderAPI_GTransform(solid.shape, unevenMirror, true).Shape()
                                        : BRepBuilderAPI_Transform(solid.shape, mirror, true).Shape();
      // The kernel's own volume; under the uneven scale its surfaces are
      // approximations, so it is near twice the solid's only.
      double const volume = volumeOf(shape);
      // The kernel's solid is checked before it is drawn, so that a bad input is not mistaken for
      // bad tessellation. For the unevenly mirrored cylinder the target is 4 * pi, about 12.57,
      // give or take a hundredth.
      ASSERT_NEAR(volume, solid.volume * (uneven ? 2 : 1), 0.01 * volume) << "in the kernel";
      zol::assert::ScopedRecorder recorder;
      auto const faceSets = geometrykernel::faceSetsFromShapes({shape}, kernelParams().curveDiscretization());
      // Curved faces are meshed: a little less than the solid.
      EXPECT_NEAR(enclosedVolume(faceSets), volume, 0.03 * volume) << "drawn";
      EXPECT_TRUE(recorder.reports().empty());
    }
  }
}

// The two ways of drawing must agree on the numbering of points as well as on their places, since
// the loops are compared as indices.
TEST(GeometryKernelTessellation, AShapeOfTrianglesIsDrawnFromItsCornersAsTheMesherDrawsIt) {
  // A tetrahedron of four triangles, mirrored, used reversed, and a soup of
  // loose triangles: drawn alone, and beside a square, which takes the whole
  // shape through the mesher, they give the same points and loops.
  using Loops = geometrykernel::PolygonLoops;
  // The corners are the origin and the unit points on the axes, which gives a volume of 1/6. The
  // loops are wound to face outwards: the first, in the plane z = 0, has its normal along -z.
  std::vector<Loops> const tetrahedron{{{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
                                       {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
                                       {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
                                       {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
  // These triangles share no edges, so they enclose nothing and have no volume to compare.
  std::vector<Loops> const soup{{{{0, 0, 0}, {2, 0.1, 0}, {1, 1.5, 0.3}}},
                                {{{0, 0, 1}, {1, 0.2, 2}, {0.5, 2, 1.5}}},
                                {{{3, 0, 0}, {3, 1, 1}, {2.5, 0.5, 2}}}};
  TopoDS_Shape const solid = geometrykernel::shapeFromPolygons(tetrahedron, reports::geometrychecks::tessellation);
  gp_Trsf mirror;
  mirror.SetValues(1, 0, 0, 1, 0, -1, 0, 0, 0, 0, 1, 0);
  struct Case {
    char const* name;
    TopoDS_Shape shape;
    std::optional<double> volume;  // of a closed shape
  };
  // A reversed solid is expected at -1/6: its turn is kept in the drawing and not put right,
  // whereas the mirrored one comes out positive like the original.
  Case const cases[] = {
      {"a tetrahedron", solid, 1.0 / 6},
      {"a mirrored tetrahedron", BRepBuilderAPI_Transform(solid, mirror, true).Shape(), 1.0 / 6},
      {"a tetrahedron used reversed", solid.Reversed(), -1.0 / 6},
      {"loose triangles", geometrykernel::shapeFromPolygons(soup, reports::geometrychecks::tessellation), std::nullopt},
  };
  // The square lies at z = 5, above all the shapes (the highest reaches 2), so it shares no corner
  // with them and adds exactly four points and one face.
  TopoDS_Face const square =
      BRepBuilderAPI_MakeFace(
          BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 5), gp_Pnt(1, 0, 5), gp_Pnt(1, 1, 5), gp_Pnt(0, 1, 5), true).Wire())
          .Face();
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.shape.IsNull());
    TopoDS_Compound besideSquare;
    BRep_Builder builder;
    builder.MakeCompound(besideSquare);
    // The shape goes in before the square so that its points and faces are numbered first. The
    // other way round, the indices compared below would be shifted.
    builder.Add(besideSquare, c.shape);
    builder.Add(besideSquare, square);
    zol::assert::ScopedRecorder const recorder;
    auto const alone = geometrykernel::faceSetsFromShapes({c.shape}, kernelParams().curveDiscretization());
    auto const meshed = geometrykernel::faceSetsFromShapes({besideSquare}, kernelParams().curveDiscretization());
    EXPECT_TRUE(recorder.reports().empty());
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(meshed.size(), 1u);
    auto const& a = alone.front();
    auto const& m = meshed.front();
    // The sizes are asserted and not merely expected, because the loops below index both sets by
    // the sizes of the first.
    ASSERT_EQ(m.faces.size(), a.faces.size() + 1);
    ASSERT_EQ(m.points.size(), a.points.size() + 4);
    for (std::size_t i = 0; i < a.points.size(); ++i) {
      // The coordinates are compared exactly and not to a tolerance: both ways must hand on the
      // corner values unchanged.
      EXPECT_EQ(a.points[i].x, m.points[i].x) << i;
      EXPECT_EQ(a.points[i].y, m.points[i].y) << i;
      EXPECT_EQ(a.points[i].z, m.points[i].z) << i;
    }
    for (std::size_t f = 0; f < a.faces.size(); ++f) {
      EXPECT_EQ(a.faces[f].outer, m.faces[f].outer) << f;
      EXPECT_EQ(a.faces[f].inners, m.faces[f].inners) << f;
    }
    if (c.volume) EXPECT_NEAR(enclosedVolume(alone), *c.volume, 1e-12) << "faces point outwards";
  }
}

// --- The time budget of a boolean ----------------------------------------------------------

using testsupport::ScopedBooleanBudget;

// Each operation runs twice on the same operands and options, with only the budget changed in
// between, so the null shape of the second run can be laid to the budget alone.
TEST(GeometryKernelBudget, AnOperationOutOfBudgetIsStoppedWithAReportAndGivesNoShape) {
  TopoDS_Shape const wall = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 5, 0.2, 3).Solid();
  TopoDS_Shape const door = BRepPrimAPI_MakeBox(gp_Pnt(1, -0.1, 0), 1, 0.4, 2.1).Solid();
  // The cut takes lists of operands where the other two operations take two shapes, so this
  // wrapper gives all three the same signature.
  auto const cutDoor = [&](geometrykernel::BooleanOptions const& options) {
    geometrykernel::CutOperands arguments, tools;
    arguments.add(wall, std::nullopt);
    tools.add(door, std::nullopt);
    return geometrykernel::cut(arguments, tools, options);
  };
  struct Case {
    char const* name;
    std::function<TopoDS_Shape(geometrykernel::BooleanOptions const&)> run;
    double volume;
  };
  // The door is 1 x 0.4 x 2.1 = 0.84, half of it inside the wall. So the cut leaves 3 - 0.42 =
  // 2.58, the common part is 0.42, and the fused solid has 3 + 0.84 - 0.42 = 3.42.
  Case const cases[] = {
      {"cut", cutDoor, 3 - 0.2 * 2.1},
      {"common", [&](auto const& o) { return geometrykernel::common(wall, door, o, "failed", "null"); }, 0.2 * 2.1},
      {"fuse", [&](auto const& o) { return geometrykernel::fuse(wall, door, o, "failed", "null"); }, 3 + 0.2 * 2.1},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new options carries the process's budget: the library's default as
    // this program set it (scaled in a sanitizer build).
    geometrykernel::BooleanOptions options;
    EXPECT_EQ(options.budget, testsupport::programBooleanBudget());
    // Drawn under no budget, which no machine's load runs out.
    options.budget = std::chrono::milliseconds::max();
    TopoDS_Shape const done = c.run(options);
    ASSERT_FALSE(done.IsNull());
    EXPECT_NEAR(volumeOf(done), c.volume, 1e-9);

    // With nothing left to spend, the operation has to stop whatever the speed of the machine, so
    // the outcome does not depend on timing.
    options.budget = std::chrono::milliseconds(0);
    zol::assert::ScopedRecorder recorder;
    EXPECT_TRUE(c.run(options).IsNull());
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].message, geometrykernel::texts::booleanStopped);
  }
}

// Here the budget is not passed in with options but set for the whole process, and the task has to
// pick it up by itself.
TEST(GeometryKernelBudget, AClippingTaskOutOfTheProcesssBudgetKeepsTheItemUncut) {
  auto const wall = extrusion(rectangle(5, 0.2, {2.5, 0.1}), {0, 0, 1}, 3, _3d::Matrix());
  auto const door = extrusion(rectangle(1, 0.4, {1.5, 0.1}), {0, 0, 1}, 2.1, _3d::Matrix());
  auto const round = std::make_shared<profile::KxCircleProfileDef>();
  round->setRadius(0.08);
  round->setPosition(std::make_shared<geometry::KxAxis2Placement2D>(_2d::Point{1.5, 0.1}));
  // The shaft is 4 high and leaves the wall through its top at 3, so it removes a height of 3. Its
  // circle covers y 0.02 to 0.18 and stays within the thickness of the wall.
  auto const shaft = extrusion(round, {0, 0, 1}, 4, _3d::Matrix());
  _3d::Matrix const identity;
  struct Case {
    char const* name;
    std::shared_ptr<geometricmodel::KxExtrudedAreaSolid> opening;
    // The volume left after the cut, not the volume removed.
    double cut;
  };
  // A box cut by a box is the kernel's quickest case; a cylinder makes it a
  // general one.
  Case const cases[] = {{"door", door, 3 - 0.2 * 2.1}, {"round shaft", shaft, 3 - std::numbers::pi * 0.08 * 0.08 * 3}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new task is made on each call, so the two runs share nothing but their inputs, and the
    // budget in force at the call is the one that counts.
    auto const clipped = [&] {
      return KxImplicitClippingTask(kernelParams(), wall, identity, {{c.opening, identity}}).process();
    };
    // The lambda is called on the spot so that the unlimited budget ends with it, while the result
    // outlives it and can be measured afterwards.
    auto const result = [&] {
      ScopedBooleanBudget const unlimited(std::chrono::milliseconds::max());
      return clipped();
    }();
    auto const* faceSets = dynamic_cast<KxPolygonalFaceSetResult const*>(result.get());
    ASSERT_NE(faceSets, nullptr);
    EXPECT_NEAR(enclosedVolume(faceSets->faceSets), c.cut, 1e-3);
    zol::assert::ScopedRecorder recorder;
    {
      // The inner block confines the zero budget to this one run, so the next case does not start
      // under it.
      ScopedBooleanBudget const none(std::chrono::milliseconds(0));
      // The wall is kept uncut, to be drawn as without openings.
      auto const stopped = clipped();
      auto const* uncut = dynamic_cast<KxUncutItemResult const*>(stopped.get());
      // A missing opening must not pass for a finished cut: the answer has to be of its own kind
      // and give its reason, so the caller can tell it from a wall that was cut.
      ASSERT_NE(uncut, nullptr);
      EXPECT_EQ(uncut->reason, KxUncutItemResult::Reason::CutRefused);
    }
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].message, geometrykernel::texts::booleanStopped);
  }
}

// --- What the model hands the kernel ---------------------------------------------------

TEST(GeometryKernelCircle, NegativeRadiusRaisesTheKernelsOwnError) {
  auto circle = std::make_shared<profile::KxCircleProfileDef>();
  circle->setRadius(-1);
  try {
    circle->ocProfile(kernelParams());
    // Without this the test would pass silently if no exception were thrown, as the only other
    // check is in the handler.
    FAIL() << "no error";
  } catch (Standard_ConstructionError const& error) {
    EXPECT_EQ(std::string(error.GetMessageString()), "gp_Circ::SetRadius() - radius should be positive number");
  }
}

TEST(GeometryKernelModel, DataAnnouncesItsDestruction) {
  std::vector<Data const*> destroyed;
  // The handler keeps addresses only. By the time they are compared the model is gone, so they
  // must not be dereferenced.
  auto const handler = Data::destroyedEvent().iHandlerAdd([&](Data const& model) { destroyed.push_back(&model); });
  auto model = std::make_shared<Data>();
  Data const* const address = model.get();
  EXPECT_TRUE(destroyed.empty());
  // This pointer is the only owner, so the reset destroys the model at once.
  model.reset();
  // The event belongs to the class and outlives this test, while the handler holds a reference to
  // a local vector. It is removed before the assertions, since a failed one returns early and
  // would leave the handler behind.
  Data::destroyedEvent().vHandlerRemove(handler);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed.front(), address);
}

}  // namespace

namespace {

using Loops = zol::kx::geometrykernel::PolygonLoops;

/// A 3 x 3 x 1 frame around a 1 x 1 hole: top and bottom with the hole as
/// an inner loop, four outer and four inner sides. The sides are given in
/// either turn on purpose: joining turns them to face the same way.
std::vector<Loops> frame() {
  // The volume is 3 * 3 - 1 * 1 = 8 at a height of 1. Both loops are listed counter-clockwise seen
  // from above.
  std::vector<_2d::Point> const outer{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, hole{{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  auto at = [](std::vector<_2d::Point> const& loop, double z, bool reversed) {
    std::vector<_3d::Point> points;
    for (auto const& p : loop) points.push_back({p.x, p.y, z});
    if (reversed) std::reverse(points.begin(), points.end());
    return points;
  };
  // The hole of the top runs the same way as its outer loop, while in the bottom the two run
  // opposite ways, so both arrangements are covered.
  std::vector<Loops> polygons{{at(outer, 1, false), at(hole, 1, false)}, {at(outer, 0, true), at(hole, 0, false)}};
  for (auto const* loop : {&outer, &hole})
    for (std::size_t i = 0; i < 4; ++i) {
      auto const& a = (*loop)[i];
      auto const& b = (*loop)[(i + 1) % 4];
      // For the outer loop this order gives sides that face outwards. For the hole the same order
      // gives sides facing into the material: the one at y = 1 has its normal along -y, where the
      // frame is solid. Those four are the ones that joining has to turn.
      polygons.push_back({{{a.x, a.y, 0}, {b.x, b.y, 0}, {b.x, b.y, 1}, {a.x, a.y, 1}}});
    }
  return polygons;
}

std::vector<Loops> cube(_3d::Point low, double size) {
  auto const [x, y, z] = std::array<double, 3>{low.x, low.y, low.z};
  double const s = size;
  // All six faces are wound to point outwards, and a corner shared by three faces is computed by
  // the same expression in each, so its coordinates are equal to the last bit.
  return {{{{x, y, z}, {x, y + s, z}, {x + s, y + s, z}, {x + s, y, z}}},
          {{{x, y, z + s}, {x + s, y, z + s}, {x + s, y + s, z + s}, {x, y + s, z + s}}},
          {{{x, y, z}, {x + s, y, z}, {x + s, y, z + s}, {x, y, z + s}}},
          {{{x + s, y, z}, {x + s, y + s, z}, {x + s, y + s, z + s}, {x + s, y, z + s}}},
          {{{x + s, y + s, z}, {x, y + s, z}, {x, y + s, z + s}, {x + s, y + s, z + s}}},
          {{{x, y + s, z}, {x, y, z}, {x, y, z + s}, {x, y + s, z + s}}}};
}

}  // namespace

// What counts as connected is a shared edge, not a shared point, and the cases are chosen to tell
// the two apart.
TEST(GeometryKernelJoin, PolygonsJoinIntoSolidsThroughTheirSharedEdges) {
  struct Case {
    char const* name;
    std::vector<Loops> polygons;
    TopAbs_ShapeEnum type;
    int solids;
    double volume;
  };
  auto twoCubes = cube({0, 0, 0}, 1);
  // The second cube has an edge of 2 and so a volume of 8, which makes 9 together. It starts at x
  // = 5, clear of the first.
  for (auto& polygon : cube({5, 0, 0}, 2)) twoCubes.push_back(polygon);
  auto sharedCorner = cube({0, 0, 0}, 1);
  // The cubes touch at the point {1, 1, 1} alone. They have no edge in common and must stay two
  // solids instead of becoming one.
  for (auto& polygon : cube({1, 1, 1}, 1)) sharedCorner.push_back(polygon);
  for (auto const& c : {Case{"a frame with holes in two faces", frame(), TopAbs_SOLID, 1, 8.0},
                        Case{"two cubes apart", twoCubes, TopAbs_COMPOUND, 2, 9.0},
                        Case{"two cubes meeting at a corner", sharedCorner, TopAbs_COMPOUND, 2, 2.0}}) {
    zol::assert::ScopedRecorder const reports;
    TopoDS_Shape const shape = geometrykernel::shapeFromPolygons(c.polygons, reports::geometrychecks::tessellation);
    ASSERT_FALSE(shape.IsNull()) << c.name;
    // A single solid is handed back as it is; only several are wrapped in a compound.
    EXPECT_EQ(shape.ShapeType(), c.type) << c.name;
    int solids = 0;
    for (TopExp_Explorer each(shape, TopAbs_SOLID); each.More(); each.Next()) ++solids;
    EXPECT_EQ(solids, c.solids) << c.name;
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    // The kernel's volume is negative for a solid turned inside out, so the frame would give -8
    // here if its sides had been turned the wrong way.
    EXPECT_NEAR(properties.Mass(), c.volume, 1e-9) << c.name;
    // The right volume does not prove a sound solid, so the kernel's own checker looks at the
    // topology and geometry as well.
    EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid()) << c.name;
    EXPECT_TRUE(reports.reports().empty()) << c.name;
  }
}
