// Outlines of the parameterised profiles: the orientation rules every profile
// answers, areas of rectangles and circles against closed forms (from the
// outline points and from the kernel face), boxes that hold the outline under
// a rotated position, and the order in which broken dimension rules are told.

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "ExtrudedItems.h"
#include "KxParams.h"
#include "KxReportTexts.h"
#include "Resource/Geometric Model/KxRevolvedAreaSolid.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxCircleHollowProfileDef.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxEllipseProfileDef.h"
#include "Resource/Profile/KxIShapeProfileDef.h"
#include "Resource/Profile/KxRectangleHollowProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Profile/KxRoundedRectangleProfileDef.h"
#include "Resource/Profile/KxTrapeziumProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/CurveDiscretization.h"

#include "ProfileFixtures.h"

using namespace zol::kx;
using namespace zol::kx::resource::profile;
using zol::assert::ScopedRecorder;
using zol::generate::draw::Profile2D;
using zol::math::_2d::Point;
using namespace profilefixtures;

namespace {

namespace rp = reports::profiles;

// The rule reports, without the guard assertions of the corner drawing.
std::vector<std::string> ruleMessages(ScopedRecorder const& recorder) {
  std::vector<std::string> texts;
  for (auto const& report : recorder.reports())
    if (report.message.rfind("Assertion failed:", 0) != 0) texts.push_back(report.message);
  return texts;
}

}  // namespace

// Areas: the outline's shoelace sum (holes run the other way and subtract)
// and the kernel face's area against the closed form. Arcs are discretised,
// so their areas match within the chord tolerance.
TEST(ProfileOutline, AreasMatchClosedForms) {
  double const pi = std::numbers::pi;
  struct Case {
    char const* name;
    std::shared_ptr<KxProfileDef> profile;
    double area;
    double outlineTolerance;
    double faceTolerance;
  };
  std::vector<Case> const cases{
      {"rectangle", rectangle(4, 2), 8.0, 1e-9, 1e-9},
      {"hollow rectangle", hollowRectangle(10, 6, 1), 60.0 - 32.0, 1e-9, 1e-9},
      {"filleted hollow rectangle", hollowRectangle(10, 6, 1, 1.0, 2.0),
       (60.0 - (4 - pi) * 4.0) - (32.0 - (4 - pi) * 1.0), 0.05, 0.05},
      {"rounded rectangle", roundedRectangle(10, 6, 2), 60.0 - (4 - pi) * 4.0, 0.05, 0.05},
      {"circle", circle(2), pi * 4.0, 0.05, 1e-9},
      {"hollow circle", hollowCircle(5, 1), pi * (25.0 - 16.0), 0.2, 1e-9},
  };
  for (auto const& c : cases) {
    c.profile->transform2d(zol::math::_2d::MatrixFactory::createTranslate(Point{3, -1}));
    auto const outline = c.profile->closedProfileWithEnforcedOrientation(profileParams(), true);
    ASSERT_EQ(outline.size(), 1u) << c.name;
    EXPECT_NEAR(signedOutlineArea(outline.front()), c.area, c.outlineTolerance) << c.name;
    auto const area = faceArea(*c.profile);
    ASSERT_TRUE(area) << c.name;
    EXPECT_NEAR(*area, c.area, c.faceTolerance) << c.name;
  }
}

// The outer contour runs counter-clockwise and every hole clockwise; asking
// for the opposite, or reversing, turns both, and each arc flag stays on its
// edge.
TEST(ProfileOutline, OrientationAndEdgeFlagsFollowTheirEdges) {
  auto const profile = hollowRectangle(10, 6, 1, 1.0, std::nullopt);
  auto const plain = profile->closedProfile(profileParams());
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(plain.front().loops.size(), 2u);
  EXPECT_GT(zol::math::_2d::Polygon::signedArea(plain.front().loops[0]), 0.0);
  EXPECT_LT(zol::math::_2d::Polygon::signedArea(plain.front().loops[1]), 0.0);

  for (auto const& turned : {profile->closedProfileWithEnforcedOrientation(profileParams(), false),
                             profile->reversedClosedProfile(profileParams())}) {
    ASSERT_EQ(turned.size(), 1u);
    for (std::size_t l = 0; l < 2; ++l) {
      auto const& before = plain.front().loops[l];
      auto const& after = turned.front().loops[l];
      ASSERT_EQ(before.size(), after.size());
      std::size_t const n = before.size();
      EXPECT_LT(zol::math::_2d::Polygon::signedArea(after) * zol::math::_2d::Polygon::signedArea(before), 0.0);
      // The edge ending at new point j is the edge ending at old point (n - j) mod n.
      for (std::size_t j = 0; j < n; ++j)
        EXPECT_EQ(turned.front().edgeIsSoft(l, j), plain.front().edgeIsSoft(l, (n - j) % n)) << l << " " << j;
    }
  }
  // The sharp outer contour carries no arc; the filleted hole does.
  bool holeHasArcs = false;
  for (std::size_t j = 0; j < plain.front().loops[1].size(); ++j) holeHasArcs |= plain.front().edgeIsSoft(1, j);
  EXPECT_TRUE(holeHasArcs);
  for (std::size_t j = 0; j < 4; ++j) EXPECT_FALSE(plain.front().edgeIsSoft(0, j));
}

// Under a position turned by 30 degrees every outline point lies inside the box.
TEST(ProfileOutline, PlanarBoxHoldsTheOutlineUnderARotatedPosition) {
  std::vector<std::shared_ptr<KxParameterizedProfileDef>> const profiles{
      rectangle(4, 2), hollowRectangle(10, 6, 1, std::nullopt, 2.0), roundedRectangle(10, 6, 2), circle(2),
      hollowCircle(5, 1)};
  double const tolerance = 1e-9;
  for (auto const& profile : profiles) {
    SCOPED_TRACE(profile->className());
    profile->setPosition(placedAt({10, 5}, 30));
    auto const box = profile->planarBox(profileParams());
    ASSERT_TRUE(box);
    auto const outline = profile->closedProfile(profileParams());
    ASSERT_EQ(outline.size(), 1u);
    expectInsideBox(outline.front().loops.front(), *box, tolerance);
  }
  // Unrotated, the rectangle's box is exactly its extent around the origin.
  auto const plain = rectangle(4, 2);
  plain->setPosition(placedAt({10, 5}, 0));
  auto const box = plain->planarBox(profileParams());
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->lowerLeft().x, 8.0, 1e-12);
  EXPECT_NEAR(box->lowerLeft().y, 4.0, 1e-12);
  EXPECT_NEAR(box->upperRight().x, 12.0, 1e-12);
  EXPECT_NEAR(box->upperRight().y, 6.0, 1e-12);
}

// The rectangle starts at its lower left corner under a turned position; the
// ellipse turns with its position, SemiAxis1 along the position's x axis, in
// its outline as in its face.
TEST(ProfileOutline, PositionPlacesTheOutline) {
  auto const turned = rectangle(4, 2);
  turned->setPosition(placedAt({1, 1}, 90));
  auto const outline = turned->closedProfile(profileParams());
  ASSERT_EQ(outline.front().loops.front().size(), 4u);
  Point const first = outline.front().loops.front().front();
  EXPECT_NEAR(first.x, 1.0 + 1.0, 1e-12);  // o + (yh, -xh)
  EXPECT_NEAR(first.y, 1.0 - 2.0, 1e-12);

  auto const ellipse = std::make_shared<KxEllipseProfileDef>();
  ellipse->setSemiAxis1(3);
  ellipse->setSemiAxis2(1);
  ellipse->setPosition(placedAt({2, 0}, 90));
  ScopedRecorder recorder;
  auto const points = ellipse->closedProfile(profileParams()).front().loops.front();
  ASSERT_FALSE(points.empty());
  // Along the turned x axis, SemiAxis1 from the origin.
  EXPECT_NEAR(points.front().x, 2.0, 1e-12);
  EXPECT_NEAR(points.front().y, 3.0, 1e-12);
  zol::math::_2d::Extent outlineBox;
  for (auto const& p : points) outlineBox.uniteWith(p);
  // Within the chord error across, exact along the turned x axis.
  EXPECT_NEAR(outlineBox.lowerLeft().x, 1.0, 1e-3);
  EXPECT_NEAR(outlineBox.upperRight().x, 3.0, 1e-3);
  EXPECT_NEAR(outlineBox.lowerLeft().y, -3.0, 1e-9);
  EXPECT_NEAR(outlineBox.upperRight().y, 3.0, 1e-9);
  auto const faces = ellipse->ocProfile(profileParams());
  ASSERT_EQ(faces.size(), 1u);
  Bnd_Box faceBox;
  BRepBndLib::AddOptimal(faces.front(), faceBox, false, false);
  double x0, y0, z0, x1, y1, z1;
  faceBox.Get(x0, y0, z0, x1, y1, z1);
  EXPECT_NEAR(x0, 1.0, 1e-6);
  EXPECT_NEAR(x1, 3.0, 1e-6);
  EXPECT_NEAR(y0, -3.0, 1e-6);
  EXPECT_NEAR(y1, 3.0, 1e-6);
  EXPECT_TRUE(recorder.reports().empty());
}

// The ellipse and the trapezium have boxes of their own: exact, around the
// outline placed by a plain, a turned and a quarter-turned position.
TEST(ProfileOutline, EllipseAndTrapeziumBoxesAreExactUnderTheirPosition) {
  double const c = std::cos(std::numbers::pi / 6.0);
  double const s = 0.5;
  auto const ellipse = [] {
    auto p = std::make_shared<KxEllipseProfileDef>();
    p->setSemiAxis1(3);
    p->setSemiAxis2(1);
    return std::shared_ptr<KxParameterizedProfileDef>(p);
  };
  // Corners (-2, -1), (2, -1), (3, 1), (1, 1): the top edge sticks out right.
  auto const trapezium = [] {
    auto p = std::make_shared<KxTrapeziumProfileDef>();
    p->setBottomXDim(4);
    p->setTopXDim(2);
    p->setYDim(2);
    p->setTopXOffset(3);
    return std::shared_ptr<KxParameterizedProfileDef>(p);
  };
  struct Case {
    char const* name;
    std::function<std::shared_ptr<KxParameterizedProfileDef>()> make;
    double degrees;
    Point lowerLeft, upperRight;
  };
  // The ellipse turned by t spans sqrt((3 cos t)^2 + (sin t)^2) across and
  // sqrt((3 sin t)^2 + (cos t)^2) up: sqrt(7) and sqrt(3) at 30 degrees.
  Case const cases[] = {
      {"ellipse", ellipse, 0, {7, 4}, {13, 6}},
      {"ellipse turned by 30 degrees", ellipse, 30, {10 - std::sqrt(7.0), 5 - std::sqrt(3.0)},
       {10 + std::sqrt(7.0), 5 + std::sqrt(3.0)}},
      {"ellipse turned by 90 degrees", ellipse, 90, {9, 2}, {11, 8}},
      {"trapezium", trapezium, 0, {8, 4}, {13, 6}},
      {"trapezium turned by 30 degrees", trapezium, 30, {10 - 2 * c + s, 5 - 2 * s - c},
       {10 + 2 * c + s, 5 + 3 * s + c}},
      {"trapezium turned by 90 degrees", trapezium, 90, {9, 3}, {11, 8}},
  };
  for (auto const& k : cases) {
    SCOPED_TRACE(k.name);
    auto const profile = k.make();
    profile->setPosition(placedAt({10, 5}, k.degrees));
    ScopedRecorder recorder;
    auto const box = profile->planarBox(profileParams());
    EXPECT_TRUE(recorder.reports().empty());
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->lowerLeft().x, k.lowerLeft.x, 1e-9);
    EXPECT_NEAR(box->lowerLeft().y, k.lowerLeft.y, 1e-9);
    EXPECT_NEAR(box->upperRight().x, k.upperRight.x, 1e-9);
    EXPECT_NEAR(box->upperRight().y, k.upperRight.y, 1e-9);
    expectInsideBox(profile->closedProfile(profileParams()).front().loops.front(), *box, 1e-9);
  }
}

// Moving a profile: the identity adds no position; a scaling scales the outer
// dimensions but not the wall.
TEST(ProfileOutline, TransformMovesPositionAndScalesDimensions) {
  auto const still = rectangle(4, 2);
  still->transform2d(zol::math::_2d::Matrix());
  EXPECT_FALSE(still->Position());
  EXPECT_TRUE(still->validPosition().isIdentity());

  auto const tube = hollowRectangle(4, 2, 0.5);
  tube->transform2d(zol::math::_2d::MatrixFactory::createScale(2.0));
  ASSERT_TRUE(tube->Position());
  EXPECT_DOUBLE_EQ(tube->XDim(), 8.0);
  EXPECT_DOUBLE_EQ(tube->YDim(), 4.0);
  EXPECT_DOUBLE_EQ(tube->WallThickness(), 0.5);

  auto const ring = hollowCircle(5, 1);
  ring->transform2d(zol::math::_2d::MatrixFactory::createScale(3.0));
  EXPECT_DOUBLE_EQ(ring->Radius(), 15.0);
  EXPECT_DOUBLE_EQ(ring->WallThickness(), 3.0);
}

// A swept solid scaled across its profile: rectangles and circles take the
// scale in their dimensions; the other shaped profiles scale their Position
// only, rounded and hollow rectangles keep their radii and wall, circles
// scaled unevenly stay circles of the x scale, and each says so once. A move
// that scales nothing across the profile, or scales it evenly, leaves a circle
// without a word.
TEST(ProfileOutline, ScaledSweptSolidsTellWhatTheirProfilesKeep) {
  using zol::math::_3d::Matrix;
  std::string const kept(rp::dimensionsNotScaledMessage);
  auto const iShape = [] {
    auto p = std::make_shared<KxIShapeProfileDef>();
    p->setOverallWidth(2);
    p->setOverallDepth(4);
    p->setWebThickness(0.2);
    p->setFlangeThickness(0.3);
    return std::shared_ptr<KxProfileDef>(p);
  };
  auto const ellipse = [] {
    auto p = std::make_shared<KxEllipseProfileDef>();
    p->setSemiAxis1(3);
    p->setSemiAxis2(1);
    return std::shared_ptr<KxProfileDef>(p);
  };
  auto const trapezium = [] {
    auto p = std::make_shared<KxTrapeziumProfileDef>();
    p->setBottomXDim(4);
    p->setTopXDim(2);
    p->setYDim(1);
    p->setTopXOffset(1);
    return std::shared_ptr<KxProfileDef>(p);
  };
  struct Case {
    char const* name;
    std::function<std::shared_ptr<KxProfileDef>()> profile;
    std::vector<std::string> reports;
  };
  Case const cases[] = {
      {"rectangle", [] { return rectangle(4, 2); }, {}},
      {"circle", [] { return circle(2); }, {std::string(rp::circleUnevenScale.message)}},
      {"hollow circle", [] { return hollowCircle(5, 1); }, {std::string(rp::hollowCircleUnevenScale.message)}},
      {"rounded rectangle", [] { return roundedRectangle(10, 6, 2); }, {std::string(rp::roundingRadiusNotScaled.message)}},
      {"hollow rectangle", [] { return hollowRectangle(10, 6, 1); }, {std::string(rp::hollowWallNotScaled.message)}},
      {"I shape", iShape, {kept + "zol::kx::resource::profile::KxIShapeProfileDef"}},
      {"ellipse", ellipse, {kept + "zol::kx::resource::profile::KxEllipseProfileDef"}},
      {"trapezium", trapezium, {kept + "zol::kx::resource::profile::KxTrapeziumProfileDef"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    {
      auto const solid = testsupport::extrusion(c.profile(), {0, 0, 1}, 1.0);
      ScopedRecorder recorder;
      solid->transform(Matrix::createScale(2, 3, 1));
      EXPECT_EQ(reportMessages(recorder), c.reports);
    }
    for (auto const& matrix : {Matrix::createScale(1, 1, 3), Matrix({5, 1, 2}, {0, 1, 0}, {0, 0, 1})}) {
      auto const solid = testsupport::extrusion(c.profile(), {0, 0, 1}, 1.0);
      ScopedRecorder recorder;
      solid->transform(matrix);
      EXPECT_TRUE(recorder.reports().empty());
    }
  }
  // An even scale across leaves a circle a circle: nothing to say.
  for (auto const& profile :
       {std::shared_ptr<KxProfileDef>(circle(2)), std::shared_ptr<KxProfileDef>(hollowCircle(5, 1))}) {
    SCOPED_TRACE(profile->className());
    auto const solid = testsupport::extrusion(profile, {0, 0, 1}, 1.0);
    ScopedRecorder recorder;
    solid->transform(Matrix::createScale(2, 2, 1));
    EXPECT_TRUE(recorder.reports().empty());
  }
  // A revolution scales its profile evenly and says the same.
  auto const revolution = std::make_shared<resource::geometricmodel::KxRevolvedAreaSolid>();
  revolution->setSweptArea(iShape());
  auto const axis = std::make_shared<resource::geometry::KxAxis1Placement>();
  axis->setLocation(std::make_shared<resource::geometry::KxCartesianPoint>(zol::math::_3d::Point{10, 0, 0}));
  axis->setAxis(std::make_shared<resource::geometry::KxDirection>(zol::math::_3d::Vector{0, 1, 0}));
  revolution->setAxis(axis);
  revolution->setAngle(std::numbers::pi);
  ScopedRecorder recorder;
  revolution->transform(Matrix::createScale(2, 2, 2));
  EXPECT_EQ(reportMessages(recorder), std::vector<std::string>{kept + "zol::kx::resource::profile::KxIShapeProfileDef"});
}

// Broken dimension rules are told in a fixed order and the outline is still
// built.
TEST(ProfileOutline, DimensionReportsComeInCheckOrder) {
  struct Case {
    char const* name;
    std::function<std::shared_ptr<KxProfileDef>()> make;
    std::vector<std::string_view> expected;
  };
  std::vector<Case> const cases{
      {"sound tube", [] { return hollowRectangle(10, 10, 1, std::nullopt, 3.0); }, {}},
      {"outer fillet meets the inner corner", [] { return hollowRectangle(10, 10, 1, std::nullopt, 4.0); },
       {rp::hollowFilletsTouch}},
      {"wall of half the sides", [] { return hollowRectangle(10, 10, 5); }, {rp::hollowWallX, rp::hollowWallY}},
      {"no width", [] { return hollowRectangle(0, 10, 1); }, {rp::hollowXHalf, rp::hollowWallX}},
      {"negative inner fillet", [] { return hollowRectangle(10, 10, 1, -1.0); }, {rp::hollowInnerNegative}},
      {"inner fillet too large", [] { return hollowRectangle(10, 10, 1, 5.0); },
       {rp::hollowInnerAboveX, rp::hollowInnerAboveY}},
      {"outer fillet too large", [] { return hollowRectangle(10, 20, 1, std::nullopt, 6.0); },
       {rp::hollowOuterAboveX, rp::hollowFilletsTouch}},
      {"rectangle without width", [] { return rectangle(0, 2); }, {rp::xDimNotPositive.message}},
      {"tube whose wall fills the circle", [] { return hollowCircle(5, 5); }, {rp::hollowCircleWallRadius}},
  };
  for (auto const& c : cases) {
    auto const profile = c.make();
    ScopedRecorder recorder;
    auto const outline = profile->closedProfile(profileParams());
    std::vector<std::string> const expected(c.expected.begin(), c.expected.end());
    EXPECT_EQ(ruleMessages(recorder), expected) << c.name;
    ASSERT_EQ(outline.size(), 1u) << c.name;
    EXPECT_FALSE(outline.front().loops.front().empty()) << c.name;
  }
}

// A profile with no poly-curve of its own (the ellipse) is told so and gets an
// empty curve, yet has an exact face; the circle writes two exact arcs in its
// own axes, whatever its position.
TEST(ProfileOutline, PolyCurvesAndFacesOfCurvedProfiles) {
  auto const ellipse = std::make_shared<KxEllipseProfileDef>();
  ellipse->setSemiAxis1(3);
  ellipse->setSemiAxis2(1);
  {
    ScopedRecorder recorder;
    EXPECT_EQ(ellipse->getAsIndexedPolyCurves(profileParams()).size(), 1u);
    EXPECT_EQ(ellipse->ocProfile(profileParams()).size(), 1u);
    std::vector<std::string> const expected{
        std::string(rp::generateIndexedPolycurveMessage) + "zol::kx::resource::profile::KxEllipseProfileDef"};
    EXPECT_EQ(reportMessages(recorder), expected);
  }

  auto const disc = circle(2);
  disc->setPosition(placedAt({7, 7}, 45));
  auto const curves = disc->getAsIndexedPolyCurves(profileParams());
  ASSERT_EQ(curves.size(), 1u);
  auto const outline = curves.front()->closed2dCurveWithEdgeInformation(profileParams(), std::nullopt, std::nullopt,
                                                                        false);
  ASSERT_TRUE(outline);
  EXPECT_NEAR(zol::math::_2d::Polygon::signedArea(outline->loops.front()), std::numbers::pi * 4.0, 0.05);
}
