// Profiles bounded by curves and profiles made of other profiles: outlines
// and kernel faces measured against closed forms, the orientation of holes,
// the centre-line thickening, composite, derived and mirrored outlines, and
// the reports of incomplete profiles.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS_Face.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxParams.h"
#include "KxReportTexts.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxArbitraryProfileDefWithVoids.h"
#include "Resource/Profile/KxCenterLineProfileDef.h"
#include "Resource/Profile/KxCompositeProfileDef.h"
#include "Resource/Profile/KxDerivedProfileDef.h"
#include "Resource/Profile/KxEdgeFlags.h"
#include "Resource/Profile/KxMirroredProfileDef.h"
#include "Resource/Profile/KxOpenCrossProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Profile/KxRoundedRectangleProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/Epsilon.h"

#include "ProfileFixtures.h"

using namespace zol::kx;
using namespace zol::kx::resource::profile;
using resource::geometry::KxCartesianTransformationOperator2D;
using resource::geometry::KxPolyline;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using zol::generate::draw::isCounterClockwisePolygon;
using zol::generate::draw::Profile2D;
using zol::math::_2d::Point;
using namespace profilefixtures;

namespace {

// The result carries kind, message, function, file and line, so comparing it with a recorded
// report checks where the report was raised as well as what it says. Two reports with the same
// words from different places are not equal.
RecordedAssert asRecorded(reports::FixedReport const& fixed) {
  return {fixed.site.kind, std::string(fixed.message), std::string(fixed.site.function), std::string(fixed.site.file),
          fixed.site.line};
}

// The flag closes the line, so the loop is given without repeating its first point: a rectangle
// has four points, not five.
std::shared_ptr<KxPolyline> closedPolyline(Loop const& points) {
  auto polyline = std::make_shared<KxPolyline>();
  polyline->setPoints(points, true);
  return polyline;
}

std::shared_ptr<KxPolyline> openPolyline(Loop const& points) {
  auto polyline = std::make_shared<KxPolyline>();
  polyline->setPoints(points, false);
  return polyline;
}

/// A rectangle from (x, y) of the given size, counter-clockwise or not.
Loop box(double x, double y, double w, double h, bool counterClockwise = true) {
  Loop loop{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  // The first corner stays in front and the other three are reversed. A box of 4 by 3 at the
  // origin then runs (0, 0), (0, 3), (4, 3), (4, 0), so both senses start at the same point.
  if (!counterClockwise) loop = {loop[0], loop[3], loop[2], loop[1]};
  return loop;
}

std::shared_ptr<KxArbitraryClosedProfileDef> closedProfileOf(Loop const& outer) {
  auto profile = std::make_shared<KxArbitraryClosedProfileDef>();
  profile->setOuterCurve(closedPolyline(outer));
  return profile;
}

// Holes are passed on in the order and sense in which they are given. Nothing is turned here, so a
// test decides for itself whether a hole runs with or against the outer loop.
std::shared_ptr<KxArbitraryProfileDefWithVoids> profileWithVoids(Loop const& outer, std::vector<Loop> const& holes) {
  auto profile = std::make_shared<KxArbitraryProfileDefWithVoids>();
  profile->setOuterCurve(closedPolyline(outer));
  std::vector<std::shared_ptr<resource::geometry::KxCurve>> inner;
  for (auto const& hole : holes) inner.push_back(closedPolyline(hole));
  profile->setInnerCurves(inner);
  return profile;
}

std::shared_ptr<KxCenterLineProfileDef> centreLine(Loop const& points, double thickness) {
  auto profile = std::make_shared<KxCenterLineProfileDef>();
  profile->setCurve(openPolyline(points));
  profile->setThickness(thickness);
  return profile;
}

/// An L section: legs 4 along x and 6 along y, 1 thick, corner at the origin.
std::shared_ptr<KxArbitraryClosedProfileDef> lSection() {
  // The points run counter-clockwise and enclose 4 * 1 for the lower leg plus 1 * 5 for the rest
  // of the upright one, 9 in all. The tests below rely on that area and that sense.
  return closedProfileOf({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 6}, {0, 6}});
}

/// The kernel face of an outline's outer loop.
TopoDS_Face faceOfOuterLoop(Profile2D const& outline) {
  // The points are laid in the plane z = 0, and just the first loop is used. An outline with holes
  // would therefore be measured too large, and one without loops must not be passed, since front()
  // needs an element.
  std::vector<zol::math::_3d::Point> points;
  for (auto const& p : outline.loops.front()) points.push_back({p.x, p.y, 0.0});
  return TopoDS_Face(BRepBuilderAPI_MakeFace(getClosedWireFromPoints(points), false).Face());
}

}  // namespace

// --- Areas against closed forms -------------------------------------------------------

TEST(CurveProfileArea, OutlineAndFaceAgainstClosedForms) {
  // Each profile is measured twice, once from its outline and once from its kernel face, against
  // an area worked out by hand. A fault in one of the two paths shows up as a difference from that
  // number.
  struct Case {
    char const* name;
    std::shared_ptr<KxProfileDef> profile;
    double area;
  };
  // Thickened by 1, this line gives a lower bar from x = 0 to 10.5, area 10.5, and an upright one
  // from y = 0.5 to 10, area 9.5. That makes 20, the length of the line times the thickness. The
  // piece gained outside the corner equals the piece lost inside it.
  Loop const lCentre{{0, 0}, {10, 0}, {10, 10}};
  // The void cases all expect 93, that is 100 - 4 - 3, whichever way the outer curve and the holes
  // were drawn. The clockwise rectangle likewise expects a positive 12, so the sense of a loop
  // must not reach the area as a sign.
  for (auto const& c : std::vector<Case>{
           {"closed, counter-clockwise", closedProfileOf(box(0, 0, 4, 3)), 12.0},
           {"closed, clockwise", closedProfileOf(box(1, 1, 4, 3, false)), 12.0},
           {"L section", lSection(), 4.0 + 5.0},
           {"voids given against the outer curve",
            profileWithVoids(box(0, 0, 10, 10), {box(1, 1, 2, 2, false), box(5, 5, 3, 1, false)}), 100.0 - 4.0 - 3.0},
           {"voids given the same way as the outer curve",
            profileWithVoids(box(0, 0, 10, 10), {box(1, 1, 2, 2), box(5, 5, 3, 1)}), 100.0 - 4.0 - 3.0},
           {"voids in a clockwise outer curve",
            profileWithVoids(box(0, 0, 10, 10, false), {box(1, 1, 2, 2, false), box(5, 5, 3, 1)}), 93.0},
           {"straight centre line", centreLine({{0, 0}, {10, 0}}, 1.0), 10.0 * 1.0},
           {"slanted centre line", centreLine({{0, 0}, {3, 4}}, 2.0), 5.0 * 2.0},
           // An L of two legs 10 long: the mitred corner square is counted once.
           {"L-shaped centre line", centreLine(lCentre, 1.0), (10.0 + 10.0) * 1.0},
           {"L-shaped centre line, thick", centreLine(lCentre, 2.0), (10.0 + 10.0) * 2.0},
           {"three-legged centre line", centreLine({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, 1.0), 30.0},
       }) {
    SCOPED_TRACE(c.name);
    auto const outlines = c.profile->closedProfile(profileParams());
    // The count is asserted, not merely expected, because front() on an empty list below would be
    // undefined.
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_NEAR(enclosedArea(outlines.front()), c.area, 1e-9);
    auto const faces = c.profile->ocProfile(profileParams());
    ASSERT_EQ(faces.size(), 1u);
    // The kernel's area gets a wider tolerance, 1e-6, than the 1e-9 allowed for the outline.
    EXPECT_NEAR(faceArea(faces.front()), c.area, 1e-6);
  }
}

// --- Orientation of holes ----------------------------------------------------------------

TEST(CurveProfileVoids, HolesRunAgainstTheOuterLoop) {
  // The four combinations cover holes that already run against the outer loop and holes that have
  // to be turned. In either case the outer loop keeps the sense it was given, and the hole adapts
  // to it.
  for (bool const outerCounterClockwise : {true, false}) {
    for (bool const holeCounterClockwise : {true, false}) {
      auto const profile =
          profileWithVoids(box(0, 0, 10, 10, outerCounterClockwise), {box(1, 1, 2, 2, holeCounterClockwise)});
      auto const outlines = profile->closedProfile(profileParams());
      ASSERT_EQ(outlines.size(), 1u);
      ASSERT_EQ(outlines[0].loops.size(), 2u);
      EXPECT_EQ(isCounterClockwisePolygon(outlines[0].loops[0]), outerCounterClockwise);
      EXPECT_EQ(isCounterClockwisePolygon(outlines[0].loops[1]), !outerCounterClockwise);
      // The edge information is a variant, and std::get throws when another alternative is held.
      // The line thus checks two things: a single flag stands for the whole outline, and it is
      // false for these polylines.
      EXPECT_EQ(std::get<bool>(outlines[0].edgeInformation), false);
      // Enforced orientation then gives the outer loop counter-clockwise, the hole clockwise.
      auto const enforced = profile->closedProfileWithEnforcedOrientation(profileParams(), true);
      EXPECT_TRUE(isCounterClockwisePolygon(enforced[0].loops[0]));
      EXPECT_FALSE(isCounterClockwisePolygon(enforced[0].loops[1]));
    }
  }
}

TEST(CurveProfileVoids, HolesThatGiveNoClosedOutlineAreLeftOutAndTold) {
  auto const profile = profileWithVoids(box(0, 0, 10, 10), {box(1, 1, 2, 2, false)});
  // This is a copy of the list, so the entries added below reach the profile only through
  // setInnerCurves.
  auto inner = profile->InnerCurves();
  auto off = std::make_shared<KxPolyline>();  // lies outside the plane: no 2D outline
  off->setPoints(std::vector<zol::math::_3d::Point>{{5, 5, 1}, {6, 5, 1}, {6, 6, 1}}, true);
  inner.push_back(off);
  // The list now holds one usable hole, one line off the plane and one null. The outline keeps two
  // loops, the outer one and the usable hole, and the two bad entries together give a single
  // report.
  inner.push_back(nullptr);
  profile->setInnerCurves(inner);
  ScopedRecorder recorder;
  auto const outlines = profile->closedProfile(profileParams());
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0].loops.size(), 2u);
  // Comparing the whole list fixes the number of reports as well as their content, so an extra
  // report fails the test too.
  EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{asRecorded(reports::profarb::voidsInnerNotClosed)}));
}

// --- Centre lines ------------------------------------------------------------------------

TEST(CurveProfileCentreLine, HalfTheThicknessOnEachSide) {
  // The expected outline runs along the right-hand side of the line first and comes back along the
  // left. For the line from (10, 0) to (0, 0) the right-hand side is the upper one, so that loop
  // starts at (10, 0.5). The ends are cut square at the end points and do not reach beyond them.
  struct Case {
    char const* name;
    Loop line;
    double thickness;
    Loop outline;
  };
  // At the vertex (10, 0) of the left turn this gives the outer corner (10.5, -0.5) and the inner
  // corner (9.5, 0.5).
  double const mitre = 0.5;  // the corner of a right-angled turn: half the thickness along both axes
  for (auto const& c : std::vector<Case>{
           {"straight", {{0, 0}, {10, 0}}, 1.0, {{0, -0.5}, {10, -0.5}, {10, 0.5}, {0, 0.5}}},
           {"backwards", {{10, 0}, {0, 0}}, 1.0, {{10, 0.5}, {0, 0.5}, {0, -0.5}, {10, -0.5}}},
           {"left turn",
            {{0, 0}, {10, 0}, {10, 10}},
            1.0,
            {{0, -0.5}, {10 + mitre, -mitre}, {10.5, 10}, {9.5, 10}, {10 - mitre, mitre}, {0, 0.5}}},
       }) {
    SCOPED_TRACE(c.name);
    auto const outlines = centreLine(c.line, c.thickness)->closedProfile(profileParams());
    ASSERT_EQ(outlines.size(), 1u);
    expectLoop(outlines[0].loops[0], c.outline);
    EXPECT_EQ(std::get<bool>(outlines[0].edgeInformation), false);
  }
}

TEST(CurveProfileCentreLine, SharpTurnKeepsTheSidesHalfTheThicknessAway) {
  // A turn by 120 degrees: the corner lies (T/2) / cos(60 deg) from the vertex.
  double const angle = 2.0 * std::acos(-1.0) / 3.0;
  // The second leg is 5 long and ends near (7.5, 4.33), so it runs back above the first one. Half
  // the turn is 60 degrees with a cosine of 0.5, which puts the corners 0.5 / 0.5 = 1 away from
  // the vertex, twice the half thickness.
  Loop const line{{0, 0}, {10, 0}, {10 + 5 * std::cos(angle), 5 * std::sin(angle)}};
  auto const outlines = centreLine(line, 1.0)->closedProfile(profileParams());
  ASSERT_EQ(outlines.size(), 1u);
  auto const& loop = outlines[0].loops[0];
  ASSERT_EQ(loop.size(), 6u);
  // With three points on each side the loop is 0, 1, 2 along one side and 3, 4, 5 back along the
  // other. Points 1 and 4 are therefore the two corners at the middle vertex (10, 0), and the rest
  // belong to the ends.
  for (std::size_t k : {1u, 4u})
    EXPECT_NEAR(std::hypot(loop[k].x - 10.0, loop[k].y), 0.5 / std::cos(angle / 2.0), 1e-12) << k;
}

TEST(CurveProfileCentreLine, ThicknessAgainstThePointTolerance) {
  zol::math::EpsilonSave const saved;
  // The limit is read from the setting in force instead of being written as a number, so the cases
  // below follow it when it changes.
  double const tolerance = zol::math::Epsilon::current().point();
  struct Case {
    double thickness;
    bool reported;
  };
  // The limit itself still counts as too thin: a thickness equal to the tolerance is reported,
  // twice the tolerance is accepted. A negative thickness is refused and not taken by its size.
  for (auto const& c : {Case{0.0, true}, Case{-1.0, true}, Case{tolerance, true}, Case{2.0 * tolerance, false}}) {
    SCOPED_TRACE(c.thickness);
    ScopedRecorder recorder;
    auto const outlines = centreLine({{0, 0}, {10, 0}}, c.thickness)->closedProfile(profileParams());
    // A report and an empty result go together: a thickness that is refused gives no outline, and
    // one that gives an outline is not reported.
    EXPECT_EQ(outlines.empty(), c.reported);
    EXPECT_EQ(recorder.reports(), c.reported ? std::vector<RecordedAssert>{asRecorded(reports::profarb::centreLineThickness)}
                                             : std::vector<RecordedAssert>{});
  }
}

TEST(CurveProfileCentreLine, MissingOrTooShortLine) {
  {
    ScopedRecorder recorder;
    auto profile = std::make_shared<KxCenterLineProfileDef>();
    profile->setThickness(1.0);
    EXPECT_TRUE(profile->closedProfile(profileParams()).empty());
    EXPECT_TRUE(profile->ocProfile(profileParams()).empty());
    // The outline and the face each report the missing curve, so two questions leave the same
    // report twice. Nothing is remembered between calls to suppress the second.
    EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{asRecorded(reports::profarb::centreLineWithoutCurve),
                                                               asRecorded(reports::profarb::centreLineWithoutCurve)}));
  }
  {
    // A line of one point: no outline, and the profile adds no report.
    ScopedRecorder recorder;
    // One point gives no direction to offset from, so there is nothing to thicken. Unlike the
    // missing curve above, this case stays silent.
    auto const line = std::make_shared<KxPolyline>();
    line->setPoints(std::vector<std::shared_ptr<resource::geometry::KxCartesianPoint>>{
        std::make_shared<resource::geometry::KxCartesianPoint>(Point{1, 1})});
    auto const profile = std::make_shared<KxCenterLineProfileDef>();
    profile->setCurve(line);
    profile->setThickness(1.0);
    EXPECT_TRUE(profile->closedProfile(profileParams()).empty());
    EXPECT_TRUE(recorder.reports().empty());
  }
}

// --- Incomplete closed profiles ------------------------------------------------------------

TEST(CurveProfileClosed, MissingOrOpenOuterCurve) {
  // This triangle is closed but lies at z = 1, outside the profile plane. It gives a curve that is
  // present yet yields no 2D outline, which is a different case from having no curve at all.
  auto off = std::make_shared<KxPolyline>();
  off->setPoints(std::vector<zol::math::_3d::Point>{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, true);
  {
    auto const profile = std::make_shared<KxArbitraryClosedProfileDef>();
    ScopedRecorder recorder;
    EXPECT_TRUE(profile->closedProfile(profileParams()).empty());
    EXPECT_TRUE(profile->ocProfile(profileParams()).empty());
    EXPECT_EQ(profile->planarBox(profileParams()), std::nullopt);
    // Three questions leave two reports. Without a curve the outline is empty without a word,
    // while the face and the box each report under a text of their own.
    EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{asRecorded(reports::profarb::closedFaceWithoutCurve),
                                                               asRecorded(reports::profarb::closedBoxWithoutCurve)}));
  }
  {
    auto const profile = std::make_shared<KxArbitraryClosedProfileDef>();
    profile->setOuterCurve(off);
    ScopedRecorder recorder;
    EXPECT_TRUE(profile->closedProfile(profileParams()).empty());
    EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{asRecorded(reports::profarb::closedOuterNotClosed)}));
  }
  {
    // The profile with voids follows the same pattern but raises its own reports. One recorder
    // covers both stages here, so the list also fixes their order: first the face without a curve,
    // then the outer curve that gives no closed outline.
    auto const profile = std::make_shared<KxArbitraryProfileDefWithVoids>();
    ScopedRecorder recorder;
    EXPECT_TRUE(profile->closedProfile(profileParams()).empty());
    EXPECT_TRUE(profile->ocProfile(profileParams()).empty());
    profile->setOuterCurve(off);
    EXPECT_TRUE(profile->closedProfile(profileParams()).empty());
    EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{asRecorded(reports::profarb::voidsFaceWithoutCurve),
                                                               asRecorded(reports::profarb::voidsOuterNotClosed)}));
  }
}

TEST(CurveProfileClosed, PlanarBoxIsTheOuterCurvesBox) {
  // The outer curve spans x from -2 to 2 and y from 1 to 4. The hole lies inside it and must leave
  // no trace in the box.
  auto const profile = profileWithVoids(box(-2, 1, 4, 3), {box(-1, 2, 1, 1)});
  auto const planar = profile->planarBox(profileParams());
  ASSERT_TRUE(planar);
  EXPECT_EQ(planar->lowerLeft().x, -2.0);
  EXPECT_EQ(planar->lowerLeft().y, 1.0);
  EXPECT_EQ(planar->upperRight().x, 2.0);
  EXPECT_EQ(planar->upperRight().y, 4.0);
}

TEST(CurveProfileClosed, TransformMovesEveryCurveOnce) {
  auto const profile = profileWithVoids(box(0, 0, 10, 10), {box(1, 1, 2, 2, false)});
  auto inner = profile->InnerCurves();
  // Both entries point to one curve object, so moving the curve once per entry would move it
  // twice.
  inner.push_back(inner.front());  // the same curve twice
  profile->setInnerCurves(inner);
  // The last two numbers shift by 5 along x. The hole at x = 1 has to arrive at 6; a second move
  // of the shared curve would put it at 11.
  profile->transform2d(zol::math::_2d::Matrix(std::array<double, 6>{1, 0, 0, 1, 5, 0}));
  auto const outlines = profile->closedProfile(profileParams());
  ASSERT_EQ(outlines.size(), 1u);
  // The shared curve is moved once but still counts as two holes, which makes three loops with the
  // outer one.
  ASSERT_EQ(outlines[0].loops.size(), 3u);
  expectLoop(outlines[0].loops[0], box(5, 0, 10, 10));
  expectLoop(outlines[0].loops[1], box(6, 1, 2, 2, false));
  expectLoop(outlines[0].loops[2], box(6, 1, 2, 2, false));
}

TEST(CurveProfileClosed, CurveIsTheOuterCurvesThroughTheMemoizer) {
  auto const profile = profileWithVoids(box(0, 0, 10, 10), {box(1, 1, 2, 2, false)});
  ocMemoizer memoizer;
  auto const first = profile->ocCurve(memoizer);
  ASSERT_TRUE(first);
  // The profile and the memoizer have to give the same curve object, not just an equal one, so the
  // curve is built once for those who share the memoizer. The void plays no part in it.
  EXPECT_EQ(first, memoizer.getCurve(*profile->OuterCurve()));
  EXPECT_EQ(profile->ocCurve(memoizer), first);
}

// Each question is answered with an empty result and a report, so a caller that goes on without
// geometry still works. The box asks for the outline itself, which is why three calls leave four
// reports.
TEST(CurveProfileOpenCross, AnswersNoGeometry) {
  KxOpenCrossProfileDef const profile;
  ScopedRecorder recorder;
  EXPECT_TRUE(profile.closedProfile(profileParams()).empty());
  EXPECT_TRUE(profile.ocProfile(profileParams()).empty());
  EXPECT_EQ(profile.planarBox(profileParams()), std::nullopt);
  ASSERT_EQ(recorder.reports().size(), 4u);  // outline, face, box and the box's own outline
  for (auto const& report : recorder.reports())
    EXPECT_NE(report.message.find("not implemented for class: "), std::string::npos) << report.message;
}

// --- Composite profiles ------------------------------------------------------------------------

TEST(CompositeProfile, MembersInOrderAreasAddUp) {
  auto const nested = std::make_shared<KxCompositeProfileDef>();
  nested->setProfiles({closedProfileOf(box(20, 0, 1, 1)), lSection()});
  auto const composite = std::make_shared<KxCompositeProfileDef>();
  // The null member is skipped and the nested composite is opened in its place, so the three
  // outlines come in the order rectangle, small square, L section, with areas 6, 1 and 9.
  composite->setProfiles({rectangle(2, 3), nullptr, nested});
  auto const outlines = composite->closedProfile(profileParams());
  ASSERT_EQ(outlines.size(), 3u);
  EXPECT_NEAR(enclosedArea(outlines[0]), 6.0, 1e-12);
  EXPECT_NEAR(enclosedArea(outlines[1]), 1.0, 1e-12);
  EXPECT_NEAR(enclosedArea(outlines[2]), 9.0, 1e-12);
  auto const faces = composite->ocProfile(profileParams());
  ASSERT_EQ(faces.size(), 3u);
  double total = 0.0;
  for (auto const& face : faces) total += faceArea(face);
  // The faces follow the same flattening as the outlines, one for each simple member, and add up
  // to 16.
  EXPECT_NEAR(total, 6.0 + 1.0 + 9.0, 1e-6);
}

TEST(CompositeProfile, BoxAroundTheMembersBoxes) {
  auto const composite = std::make_shared<KxCompositeProfileDef>();
  // Without members there is nothing to enclose, and the answer is no box rather than an empty
  // one.
  EXPECT_EQ(composite->planarBox(profileParams()), std::nullopt);
  // The first member spans x 0 to 1 and y 0 to 1, the last one x 5 to 6 and y -2 to 0, which
  // together give (0, -2) to (6, 1). The member between them has no curve and must neither spoil
  // the result nor pull it anywhere.
  composite->setProfiles({closedProfileOf(box(0, 0, 1, 1)), std::make_shared<KxArbitraryClosedProfileDef>(),
                          closedProfileOf(box(5, -2, 1, 2))});
  ScopedRecorder recorder;  // the member without a curve reports and has no box
  auto const planar = composite->planarBox(profileParams());
  ASSERT_TRUE(planar);
  EXPECT_EQ(planar->lowerLeft().x, 0.0);
  EXPECT_EQ(planar->lowerLeft().y, -2.0);
  EXPECT_EQ(planar->upperRight().x, 6.0);
  EXPECT_EQ(planar->upperRight().y, 1.0);
}

TEST(CompositeProfile, TransformMovesEachMemberOnce) {
  auto const member = closedProfileOf(box(0, 0, 1, 1));
  auto const composite = std::make_shared<KxCompositeProfileDef>();
  // The same object is entered twice. A move for each entry would take it from y = 0 to 6, while
  // the check below expects 3.
  composite->setProfiles({member, member});
  composite->transform2d(zol::math::_2d::Matrix(std::array<double, 6>{1, 0, 0, 1, 0, 3}));
  expectLoop(member->closedProfile(profileParams())[0].loops[0], box(0, 3, 1, 1));
}

// --- Derived and mirrored profiles -------------------------------------------------------------

TEST(DerivedProfile, OperatorMapsEveryPoint) {
  // The area factor is the size of the determinant of the matrix without its shift. Scale 2 gives
  // 2 * 2 = 4 and so an area of 36 from the parent's 9; scale 0.5 with a turn gives 0.25 and so
  // 2.25.
  struct Case {
    char const* name;
    zol::math::_2d::Matrix matrix;
    double areaFactor;
  };
  auto const parent = lSection();
  // The parent is shared by the cases and its points are read once, before the first of them. A
  // derived profile that moved its parent instead of mapping the result would therefore fail from
  // the second case on.
  auto const parentLoop = parent->closedProfile(profileParams())[0].loops[0];
  for (auto const& c : std::vector<Case>{
           {"translation", zol::math::_2d::Matrix(std::array<double, 6>{1, 0, 0, 1, 5, 0}), 1.0},
           {"rotation by 90 degrees and translation", zol::math::_2d::Matrix(std::array<double, 6>{0, 1, -1, 0, 2, 3}),
            1.0},
           {"uniform scale 2", zol::math::_2d::Matrix(std::array<double, 6>{2, 0, 0, 2, 0, 0}), 4.0},
           {"scale 0.5 turned", zol::math::_2d::Matrix(std::array<double, 6>{0, 0.5, -0.5, 0, 1, 1}), 0.25},
       }) {
    SCOPED_TRACE(c.name);
    auto const derived = std::make_shared<KxDerivedProfileDef>();
    derived->setParentProfile(parent);
    derived->setOperator(KxCartesianTransformationOperator2D::createTransformation(c.matrix));
    auto const outlines = derived->closedProfile(profileParams());
    ASSERT_EQ(outlines.size(), 1u);
    Loop expected;
    // The expected points keep the parent's order, so the operator may change where a point lies
    // but not its place in the loop.
    for (auto const& p : parentLoop) expected.push_back(c.matrix.transform(p));
    expectLoop(outlines[0].loops[0], expected, 1e-12);
    EXPECT_NEAR(enclosedArea(outlines[0]), 9.0 * c.areaFactor, 1e-9);
    // This face is built in the test from the outline's points, separately from the profile's own
    // face checked below. If just one of them is wrong, the fault is in that path.
    EXPECT_NEAR(faceArea(faceOfOuterLoop(outlines[0])), 9.0 * c.areaFactor, 1e-6);
    // The profile's own face, so that a derived profile can be swept.
    auto const faces = derived->ocProfile(profileParams());
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(faceArea(faces[0]), 9.0 * c.areaFactor, 1e-6);
  }
}

TEST(DerivedProfile, WithoutParentOrOperator) {
  auto const derived = std::make_shared<KxDerivedProfileDef>();
  ScopedRecorder recorder;
  // A missing parent is quiet: no outline and no report.
  EXPECT_TRUE(derived->closedProfile(profileParams()).empty());
  EXPECT_TRUE(recorder.reports().empty());
  derived->setParentProfile(rectangle(2, 4));
  // The operator is still missing, and the parent's outline comes through unchanged, as if the
  // operator were the identity.
  auto const outlines = derived->closedProfile(profileParams());
  ASSERT_EQ(outlines.size(), 1u);
  expectLoop(outlines[0].loops[0], rectangle(2, 4)->closedProfile(profileParams())[0].loops[0]);
}

// The derived profile maps points and does nothing more, so negating x turns a counter-clockwise
// parent into a clockwise loop. The mirrored profile below differs exactly here, since it reverses
// the order of the points as well.
TEST(DerivedProfile, MirroringOperatorTurnsTheLoops) {
  auto const derived = std::make_shared<KxDerivedProfileDef>();
  derived->setParentProfile(lSection());
  derived->setOperator(KxCartesianTransformationOperator2D::createTransformation(
      zol::math::_2d::Matrix(std::array<double, 6>{-1, 0, 0, 1, 0, 0})));
  auto const outlines = derived->closedProfile(profileParams());
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_FALSE(isCounterClockwisePolygon(outlines[0].loops[0]));
}

TEST(MirroredProfile, ReflectedInTheYAxisKeepingItsSense) {
  auto const parent = lSection();
  auto const parentLoop = parent->closedProfile(profileParams())[0].loops[0];
  // The parent's sense is asserted first, because the checks below on keeping that sense would
  // mean nothing if it were clockwise.
  ASSERT_TRUE(isCounterClockwisePolygon(parentLoop));
  // The stored operator is itself the reflection in the y axis. Applied on top of the built-in one
  // it would cancel it and bring back the parent's x values, so equal results in both passes show
  // that the mirroring happens once.
  for (bool const withOperator : {false, true}) {
    SCOPED_TRACE(withOperator ? "stored operator" : "no operator");
    auto const mirrored = std::make_shared<KxMirroredProfileDef>();
    mirrored->setParentProfile(parent);
    if (withOperator)
      mirrored->setOperator(KxCartesianTransformationOperator2D::createTransformation(
          zol::math::_2d::Matrix(std::array<double, 6>{-1, 0, 0, 1, 0, 0})));
    auto const outlines = mirrored->closedProfile(profileParams());
    ASSERT_EQ(outlines.size(), 1u);
    auto const& loop = outlines[0].loops[0];
    EXPECT_TRUE(isCounterClockwisePolygon(loop));
    // The same points, each (x, y) taken to (-x, y), walked the other way round.
    ASSERT_EQ(loop.size(), parentLoop.size());
    std::size_t const n = loop.size();
    // With the six points of the L section, mirrored point 0 comes from parent point 5 and point 1
    // from parent point 4, so (1, 6) becomes (-1, 6). The values are compared exactly, since
    // changing a sign rounds nothing.
    for (std::size_t j = 0; j < n; ++j) {
      EXPECT_EQ(loop[j].x, -parentLoop[n - 1 - j].x) << j;
      EXPECT_EQ(loop[j].y, parentLoop[n - 1 - j].y) << j;
    }
    EXPECT_NEAR(enclosedArea(outlines[0]), 9.0, 1e-12);
    // The loop is already counter-clockwise, so asking for that sense must not turn it again.
    auto const planar = mirrored->closedProfileWithEnforcedOrientation(profileParams(), true);
    EXPECT_TRUE(isCounterClockwisePolygon(planar[0].loops[0]));
    auto const faces = mirrored->ocProfile(profileParams());
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(faceArea(faces[0]), 9.0, 1e-6);
  }
}

TEST(MirroredProfile, ArcFlagsFollowTheirEdges) {
  // Point j of the mirrored loop is parent point n-1-j; the edge ending there
  // is the parent's edge ending at point (n-j) mod n, walked the other way.
  auto const parent = std::make_shared<KxRoundedRectangleProfileDef>();
  parent->setXDim(4);
  parent->setYDim(2);
  // The rounded corners give the outline both arcs and straight edges, so its flags differ from
  // edge to edge. With equal flags a wrong shift would go unnoticed.
  parent->setRoundingRadius(0.5);
  auto const original = parent->closedProfile(profileParams());
  ASSERT_EQ(original.size(), 1u);
  // The flags are held here as one list per loop, and std::get throws if they come in another
  // form. The reference points into the outline above, which has to stay alive as long as it is
  // used.
  auto const& parentFlags = std::get<std::vector<std::vector<bool>>>(original[0].edgeInformation)[0];
  auto const mirrored = std::make_shared<KxMirroredProfileDef>();
  mirrored->setParentProfile(parent);
  auto const outlines = mirrored->closedProfile(profileParams());
  ASSERT_EQ(outlines.size(), 1u);
  auto const& flags = std::get<std::vector<std::vector<bool>>>(outlines[0].edgeInformation)[0];
  auto const& loop = outlines[0].loops[0];
  auto const& parentLoop = original[0].loops[0];
  std::size_t const n = parentLoop.size();
  ASSERT_EQ(flags.size(), n);
  ASSERT_EQ(loop.size(), n);
  // For j = 1 the flag comes from parent point n - 1, where the mirrored edge starts, because a
  // flag belongs to the point at which its edge ends and the walk is reversed. For j = 0 the index
  // n - j would be n, one past the end, and the remainder brings it back to 0, the parent's
  // closing edge.
  for (std::size_t j = 0; j < n; ++j) {
    EXPECT_EQ(loop[j].x, -parentLoop[n - 1 - j].x) << j;
    EXPECT_EQ(flags[j], parentFlags[(n - j) % n]) << j;
  }
}

// --- Arc flags per loop ------------------------------------------------------------------------

TEST(EdgeFlagsPerContour, SpreadsTheSingleFlagOverEveryPoint) {
  // The last member is the value expected for each point. Having no information at all has to come
  // out like a single false flag, that is, as straight edges.
  struct Case {
    char const* name;
    Profile2D::EdgeInformation information;
    bool spread;
  };
  for (auto const& c : std::vector<Case>{{"single flag true", true, true},
                                         {"single flag false", false, false},
                                         {"no information", std::monostate{}, false}}) {
    SCOPED_TRACE(c.name);
    Profile2D profile;
    // The loops have four and three points, so the lists must take their lengths from their own
    // loops and not from the first one.
    profile.loops = {box(0, 0, 1, 1), Loop{{0.2, 0.2}, {0.4, 0.2}, {0.3, 0.4}}};
    profile.edgeInformation = c.information;
    // The result is bound by reference, because the test goes on to change a flag through it and
    // then looks for the change in later calls.
    auto& flags = edgeFlagsPerContour(profile);
    EXPECT_EQ(flags, (std::vector<std::vector<bool>>{std::vector<bool>(4, c.spread), std::vector<bool>(3, c.spread)}));
    // Called again, the same lists.
    flags[1][2] = !c.spread;
    EXPECT_EQ(&edgeFlagsPerContour(profile), &flags);
    EXPECT_EQ(edgeFlagsPerContour(profile)[1][2], !c.spread);
  }
}
