// Revolutions drawn ring by ring and the kernel solid of a tapered
// revolution, sewn from the face set it is drawn as so that it takes the end
// profile along; measured against the polyhedron that the rings bound.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include "FaceSetMeasures.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometric Model/KxRevolvedAreaSolid.h"
#include "Resource/Geometric Model/KxRevolvedAreaSolidTapered.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/StraightLine.h"

namespace {

using zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered;
namespace geometry = zol::kx::resource::geometry;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
constexpr double pi = std::numbers::pi;

std::shared_ptr<zol::kx::resource::profile::KxRectangleProfileDef> taperedRectangle(double x0, double x1) {
  auto profile = std::make_shared<zol::kx::resource::profile::KxRectangleProfileDef>();
  profile->setXDim(x1 - x0);
  profile->setYDim(1);
  auto position = std::make_shared<geometry::KxAxis2Placement2D>();
  position->setLocation(std::make_shared<geometry::KxCartesianPoint>(_2d::Point{(x0 + x1) / 2, 0.5}));
  profile->setPosition(position);
  return profile;
}

/// [1, 2] x [0, 1] blending into [1, 3] x [0, 1] while turning by `angle`
/// about the profile's y axis.
std::shared_ptr<geometry::KxAxis1Placement> profileYAxis() {
  auto axis = std::make_shared<geometry::KxAxis1Placement>();
  axis->setLocation(std::make_shared<geometry::KxCartesianPoint>(_3d::Point{0, 0, 0}));
  axis->setAxis(std::make_shared<geometry::KxDirection>(_3d::Vector{0, 1, 0}));
  return axis;
}

std::shared_ptr<KxRevolvedAreaSolidTapered> widening(double angle) {
  auto solid = std::make_shared<KxRevolvedAreaSolidTapered>();
  solid->setSweptArea(taperedRectangle(1, 2));
  solid->setEndSweptArea(taperedRectangle(1, 3));
  solid->setAxis(profileYAxis());
  solid->setAngle(angle);
  return solid;
}

double kernelVolume(std::vector<TopoDS_Shape> const& shapes) {
  double volume = 0.0;
  for (auto const& shape : shapes) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    volume += properties.Mass();
  }
  return volume;
}

TEST(RevolutionFaceSet, ACurvedProfileGivesOneClosedOutwardFaceSet) {
  // A circle of radius 0.5 about (2, 0): its sides are soft, joined with the
  // caps into one face set over one point list.
  zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  auto circle = std::make_shared<zol::kx::resource::profile::KxCircleProfileDef>();
  circle->setRadius(0.5);
  auto position = std::make_shared<geometry::KxAxis2Placement2D>();
  position->setLocation(std::make_shared<geometry::KxCartesianPoint>(_2d::Point{2, 0}));
  circle->setPosition(position);
  for (double const angle : {pi / 2, 2 * pi}) {
    SCOPED_TRACE(angle);
    zol::kx::resource::geometricmodel::KxRevolvedAreaSolid solid;
    solid.setSweptArea(circle);
    solid.setAxis(profileYAxis());
    solid.setAngle(angle);
    testsupport::RecordingSink sink(discretization);
    zol::assert::ScopedRecorder recorder;
    solid.draw(zol::kx::KxDrawParams(sink));
    EXPECT_TRUE(recorder.reports().empty());
    ASSERT_EQ(sink.polygonSets.size(), 1u);
    std::size_t const steps = discretization.numberOfArcSegments(2.5, angle);
    bool const full = angle > 6;
    std::size_t const rings = full ? steps : steps + 1;
    auto const& faceSet = sink.polygonSets[0];
    ASSERT_EQ(faceSet.points.size() % rings, 0u);
    double const n = static_cast<double>(faceSet.points.size() / rings);
    EXPECT_EQ(faceSet.faces.size(), static_cast<std::size_t>(n) * steps + (full ? 0 : 2));
    // Each step turns the regular polygon about the axis: its area times the
    // chord factor of its centre's path.
    double const area = n / 2 * 0.25 * std::sin(2 * pi / n);
    double const expected = static_cast<double>(steps) * std::sin(angle / static_cast<double>(steps)) * area * 2;
    EXPECT_NEAR(testsupport::enclosedVolume(faceSet), expected, 1e-9);
  }
}

TEST(TaperedRevolutionShape, TakesTheEndProfileAlong) {
  zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  for (double const angle : {pi / 2, pi}) {
    SCOPED_TRACE(angle);
    auto const solid = widening(angle);
    zol::assert::ScopedRecorder recorder;
    auto const shapes = solid->ocRepresentation(zol::kx::KxParams(discretization));
    EXPECT_TRUE(recorder.reports().empty());
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_FALSE(shapes[0].IsNull());
    EXPECT_EQ(shapes[0].ShapeType(), TopAbs_SOLID);
    // Between the rings at steps i and i + 1 the section is the fan from the
    // axis to the outer radii 2 + i/n and 2 + (i+1)/n less the one to the
    // inner radius 1, one high.
    std::size_t const n = discretization.numberOfArcSegments(3, angle);
    double const step = angle / static_cast<double>(n);
    double expected = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      double const r0 = 2.0 + static_cast<double>(i) / static_cast<double>(n);
      double const r1 = 2.0 + static_cast<double>(i + 1) / static_cast<double>(n);
      expected += 0.5 * (r0 * r1 - 1.0) * std::sin(step);
    }
    EXPECT_NEAR(kernelVolume(shapes), expected, 1e-9);
    // The drawn face set bounds the same solid.
    testsupport::RecordingSink sink(discretization);
    solid->draw(zol::kx::KxDrawParams(sink));
    EXPECT_NEAR(testsupport::enclosedVolume(sink.polygonSets), expected, 1e-9);
  }
}

TEST(TaperedRevolutionShape, IsPlacedAndRefusedLikeItsDrawing) {
  auto const solid = widening(pi / 2);
  solid->setPosition(std::make_shared<geometry::KxAxis2Placement3D>(_3d::Matrix({0, 0, 5}, {1, 0, 0}, {0, 0, 1})));
  auto const shapes = solid->ocRepresentation(zol::kx::KxParams(zol::math::CurveDiscretization{0.01, 8, 64}));
  ASSERT_EQ(shapes.size(), 1u);
  Bnd_Box box;
  BRepBndLib::AddOptimal(shapes[0], box, false, false);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  // The end profile, turned a quarter about y, reaches to z = 5 - 3; the
  // plain revolution of the start profile would stop at z = 5 - 2.
  EXPECT_NEAR(x0, 0, 1e-7);
  EXPECT_GT(x1, 2);
  EXPECT_NEAR(y0, 0, 1e-7);
  EXPECT_NEAR(y1, 1, 1e-7);
  EXPECT_NEAR(z0, 2, 1e-7);
  EXPECT_NEAR(z1, 5, 1e-7);

  solid->setEndSweptArea(nullptr);
  zol::assert::ScopedRecorder recorder;
  EXPECT_TRUE(solid->ocRepresentation(zol::kx::KxParams(zol::math::CurveDiscretization{0.01, 8, 64})).empty());
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "End swept area should exist");
  EXPECT_EQ(recorder.reports()[0].function,
            "zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::ocRepresentation");
}

}  // namespace

namespace {

std::shared_ptr<zol::kx::resource::profile::KxCircleProfileDef> circleAt(double radius, _2d::Point centre) {
  auto circle = std::make_shared<zol::kx::resource::profile::KxCircleProfileDef>();
  circle->setRadius(radius);
  auto position = std::make_shared<geometry::KxAxis2Placement2D>();
  position->setLocation(std::make_shared<geometry::KxCartesianPoint>(centre));
  circle->setPosition(position);
  return circle;
}

}  // namespace

// A circle growing into one of twice its radius: discretised alone the two
// circles have different point counts; cut alike they pair up, and the solid
// follows the growing section (volume 3 * integral of pi r^2 over the turn,
// r growing linearly from 1 to 2: 7 pi^2 / 2 for a quarter turn).
TEST(TaperedRevolutionShape, ArcsOfOtherRadiiPairUp) {
  zol::math::CurveDiscretization const discretization{0.005, 8, 64};
  ASSERT_NE(discretization.numberOfCircleSegments(1), discretization.numberOfCircleSegments(2));
  auto solid = std::make_shared<KxRevolvedAreaSolidTapered>();
  solid->setSweptArea(circleAt(1, {3, 0}));
  solid->setEndSweptArea(circleAt(2, {3, 0}));
  solid->setAxis(profileYAxis());
  solid->setAngle(pi / 2);
  zol::assert::ScopedRecorder recorder;
  testsupport::RecordingSink sink(discretization);
  solid->draw(zol::kx::KxDrawParams(sink));
  auto const shapes = solid->ocRepresentation(zol::kx::KxParams(discretization));
  EXPECT_TRUE(recorder.reports().empty());
  ASSERT_EQ(sink.polygonSets.size(), 1u);
  double const expected = 3.5 * pi * pi;
  // The polygons lie inside their circles: a little less, within 2 percent.
  EXPECT_NEAR(testsupport::enclosedVolume(sink.polygonSets[0]), expected, 0.02 * expected);
  EXPECT_NEAR(kernelVolume(shapes), expected, 0.02 * expected);
}

namespace {

using zol::kx::resource::geometricmodel::KxRevolvedAreaSolid;

/// The functions of the reports made meanwhile whose message is `message`.
std::vector<std::string> functionsReporting(zol::assert::ScopedRecorder const& recorder, std::string_view message) {
  std::vector<std::string> functions;
  for (auto const& report : recorder.reports())
    if (report.message == message) functions.emplace_back(report.function);
  return functions;
}

constexpr std::string_view axisInsideProfile =
    "By informal proposition, the AxisLine shall not intersect the interior of the SweptArea";

}  // namespace

TEST(RevolvedAreaSolid, TheAxisCrossesAPolygonOnlyInsideAnEdge) {
  std::vector<_2d::Point> const square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  double const diagonal = std::sqrt(0.5);
  struct Case {
    char const* name;
    _2d::Point point;
    _2d::Vector direction;
    bool crosses;
  };
  for (auto const& c : {Case{"x = 1", {1, 0}, {0, 1}, true}, Case{"x = 3", {3, 0}, {0, 1}, false},
                        Case{"touching the corner (2, 2)", {2, 2}, {diagonal, -diagonal}, false},
                        Case{"along the edge x = 0", {0, 5}, {0, -1}, false},
                        Case{"y = 1, backwards", {7, 1}, {-1, 0}, true}}) {
    zol::assert::ScopedRecorder recorder;
    EXPECT_EQ(KxRevolvedAreaSolid::axisCrossesPolygon(_2d::StraightLine(c.point, c.direction), square), c.crosses)
        << c.name;
    EXPECT_TRUE(recorder.reports().empty()) << c.name;
  }
}

TEST(RevolvedAreaSolid, AnAxisThroughTheProfileIsToldAndTheSolidDrawnAllTheSame) {
  // [-1, 1] x [0, 1] about the y axis: the axis runs through its inside.
  zol::math::CurveDiscretization const discretization{0.01, 8, 64};
  KxRevolvedAreaSolid solid;
  solid.setSweptArea(taperedRectangle(-1, 1));
  solid.setAxis(profileYAxis());
  solid.setAngle(pi / 2);
  {
    zol::assert::ScopedRecorder recorder;
    testsupport::RecordingSink sink(discretization);
    solid.draw(zol::kx::KxDrawParams(sink));
    EXPECT_EQ(sink.polygonSets.size(), 1u);
    EXPECT_EQ(functionsReporting(recorder, axisInsideProfile),
              std::vector<std::string>{"zol::kx::resource::geometricmodel::KxRevolvedAreaSolid::generateFaceSet"});
  }
  // Beside the axis there is nothing to tell.
  solid.setSweptArea(taperedRectangle(0, 1));
  {
    zol::assert::ScopedRecorder recorder;
    testsupport::RecordingSink sink(discretization);
    solid.draw(zol::kx::KxDrawParams(sink));
    EXPECT_EQ(sink.polygonSets.size(), 1u);
    EXPECT_TRUE(recorder.reports().empty());
  }

  // A tapered solid is told by its end profile: [1, 2] widening to [-1, 3].
  auto const tapered = widening(pi / 2);
  tapered->setEndSweptArea(taperedRectangle(-1, 3));
  zol::assert::ScopedRecorder recorder;
  testsupport::RecordingSink sink(discretization);
  tapered->draw(zol::kx::KxDrawParams(sink));
  EXPECT_EQ(sink.polygonSets.size(), 1u);
  EXPECT_EQ(
      functionsReporting(recorder, axisInsideProfile),
      std::vector<std::string>{"zol::kx::resource::geometricmodel::KxRevolvedAreaSolidTapered::generateFaceSet"});
}
