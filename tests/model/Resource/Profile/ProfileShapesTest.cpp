// The shaped parameterised profiles (I, asymmetric I, L, C, T, U, Z,
// trapezium) beside the rectangles, circles and the ellipse: the area of every
// parameterised profile's kernel face against its closed form, outlines that
// run counter-clockwise, boxes that hold them under a turned position, the
// exact corner points the sections are drawn through, the faces refused for
// dimensions that break a rule of the section; then the per-class rules of the
// T, U, Z and trapezium profiles, the profile and section properties and the
// reinforcement properties through the generic object interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


#include "KxParams.h"
#include "KxReportTexts.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxAsymmetricIShapeProfileDef.h"
#include "Resource/Profile/KxCShapeProfileDef.h"
#include "Resource/Profile/KxCircleHollowProfileDef.h"
#include "Resource/Profile/KxCircleProfileDef.h"
#include "Resource/Profile/KxEllipseProfileDef.h"
#include "Resource/Profile/KxIShapeProfileDef.h"
#include "Resource/Profile/KxLShapeProfileDef.h"
#include "Resource/Profile/KxProfileProperties.h"
#include "Resource/Profile/KxRectangleHollowProfileDef.h"
#include "Resource/Profile/KxRectangleProfileDef.h"
#include "Resource/Profile/KxReinforcingBarRoleEnum.h"
#include "Resource/Profile/KxReinforcingBarSurfaceEnum.h"
#include "Resource/Profile/KxRoundedRectangleProfileDef.h"
#include "Resource/Profile/KxSectionProperties.h"
#include "Resource/Profile/KxSectionTypeEnum.h"
#include "Resource/Profile/KxTShapeProfileDef.h"
#include "Resource/Profile/KxTrapeziumProfileDef.h"
#include "Resource/Profile/KxUShapeProfileDef.h"
#include "Resource/Profile/KxZShapeProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/CurveDiscretization.h"

#include "DepartureRules.h"
#include "ProfileFixtures.h"

using namespace zol::kx;
using namespace zol::kx::resource::profile;
using zol::assert::ScopedRecorder;
using zol::generate::draw::Profile2D;
using zol::math::_2d::Point;
using namespace profilefixtures;

namespace {

namespace rs = reports::profileshapes;
double const quarterCorner = 1.0 - std::numbers::pi / 4.0;  // a square corner less its quarter disc, per r²

// --- Makers with the dimensions in schema order ----------------------------------

std::shared_ptr<KxParameterizedProfileDef> iShape(double w, double d, double tw, double tf,
                                                  std::optional<double> r = std::nullopt) {
  auto p = std::make_shared<KxIShapeProfileDef>();
  p->setOverallWidth(w);
  p->setOverallDepth(d);
  p->setWebThickness(tw);
  p->setFlangeThickness(tf);
  // The optional is handed on as it is, so a missing radius stays unset, which the tests tell
  // apart from a radius of 0.
  p->setFilletRadius(r);
  return p;
}

// The bottom flange's values come first and the top's last, split by the depth and web. Several
// neighbouring arguments are plain or optional doubles, so a swapped pair still compiles and shows
// only as a wrong area or corner.
std::shared_ptr<KxParameterizedProfileDef> asymmetricI(double wb, double d, double tw, double tb,
                                                       std::optional<double> rb, double wt, std::optional<double> tt,
                                                       std::optional<double> rt) {
  auto p = std::make_shared<KxAsymmetricIShapeProfileDef>();
  p->setBottomFlangeWidth(wb);
  p->setOverallDepth(d);
  p->setWebThickness(tw);
  p->setBottomFlangeThickness(tb);
  p->setBottomFlangeFilletRadius(rb);
  p->setTopFlangeWidth(wt);
  p->setTopFlangeThickness(tt);
  p->setTopFlangeFilletRadius(rt);
  return p;
}

// No width means equal legs: depth 100 and thickness 10 give the area 10 · 190 and corners from
// -50 to 50 both ways.
std::shared_ptr<KxParameterizedProfileDef> lShape(double d, std::optional<double> w, double t,
                                                  std::optional<double> f = std::nullopt,
                                                  std::optional<double> e = std::nullopt) {
  auto p = std::make_shared<KxLShapeProfileDef>();
  p->setDepth(d);
  p->setWidth(w);
  p->setThickness(t);
  p->setFilletRadius(f);
  p->setEdgeRadius(e);
  return p;
}

// The girth is the length of the lip measured from the outer face: with depth 200 and girth 20 the
// lower lip ends at y = -100 + 20 = -80.
std::shared_ptr<KxParameterizedProfileDef> cShape(double d, double w, double t, double g,
                                                  std::optional<double> r = std::nullopt) {
  auto p = std::make_shared<KxCShapeProfileDef>();
  p->setDepth(d);
  p->setWidth(w);
  p->setWallThickness(t);
  p->setGirth(g);
  p->setInternalFilletRadius(r);
  return p;
}

// The three optional radii run fillet, flange edge, web edge. To set only the web edge, the two
// before it must be passed as std::nullopt.
std::shared_ptr<KxParameterizedProfileDef> tShape(double d, double b, double tw, double tf,
                                                  std::optional<double> f = std::nullopt,
                                                  std::optional<double> e = std::nullopt,
                                                  std::optional<double> w = std::nullopt) {
  auto p = std::make_shared<KxTShapeProfileDef>();
  p->setDepth(d);
  p->setFlangeWidth(b);
  p->setWebThickness(tw);
  p->setFlangeThickness(tf);
  p->setFilletRadius(f);
  p->setFlangeEdgeRadius(e);
  p->setWebEdgeRadius(w);
  return p;
}

/// A channel or a Z: the same six dimensions, laid out differently.
template <class Flanged>
std::shared_ptr<KxParameterizedProfileDef> flangedShape(double d, double b, double tw, double tf,
                                                        std::optional<double> f, std::optional<double> e) {
  // Nothing but the setter names ties the two classes together here; a setter renamed in one of
  // them breaks the build of this template and not a test.
  auto p = std::make_shared<Flanged>();
  p->setDepth(d);
  p->setFlangeWidth(b);
  p->setWebThickness(tw);
  p->setFlangeThickness(tf);
  p->setFilletRadius(f);
  p->setEdgeRadius(e);
  return p;
}

std::shared_ptr<KxParameterizedProfileDef> uShape(double d, double b, double tw, double tf,
                                                  std::optional<double> f = std::nullopt,
                                                  std::optional<double> e = std::nullopt) {
  return flangedShape<KxUShapeProfileDef>(d, b, tw, tf, f, e);
}

std::shared_ptr<KxParameterizedProfileDef> zShape(double d, double b, double tw, double tf,
                                                  std::optional<double> f = std::nullopt,
                                                  std::optional<double> e = std::nullopt) {
  return flangedShape<KxZShapeProfileDef>(d, b, tw, tf, f, e);
}

std::shared_ptr<KxParameterizedProfileDef> trapezium(double bx, double tx, double y, double o) {
  auto p = std::make_shared<KxTrapeziumProfileDef>();
  p->setBottomXDim(bx);
  p->setTopXDim(tx);
  p->setYDim(y);
  p->setTopXOffset(o);
  return p;
}

std::shared_ptr<KxParameterizedProfileDef> ellipse(double a, double b) {
  auto p = std::make_shared<KxEllipseProfileDef>();
  p->setSemiAxis1(a);
  p->setSemiAxis2(b);
  return p;
}

// Gives only the outer loop; holes are dropped. Anything but exactly one outline with a loop gives
// an empty vector, so a caller sees a failed comparison and no access past the end.
std::vector<Point> outlinePoints(KxProfileDef const& profile) {
  auto const outline = profile.closedProfile(profileParams());
  if (outline.size() != 1 || outline.front().loops.empty()) return {};
  return outline.front().loops.front();
}

// One parameterised profile with real dimensions and its area in closed form.
struct AreaCase {
  char const* name;
  // A factory and not a finished profile: the table is shared and lives on, while the area test
  // sets a position on what it gets, so it needs an object of its own.
  std::function<std::shared_ptr<KxParameterizedProfileDef>()> make;
  // Net area with holes taken off, in the square of the unit of the dimensions. It does not depend
  // on the position.
  double area;
  double relativeTolerance;  // 1e-9 for straight edges; the chord error for arcs
  // False makes the area test expect that no face comes back; the outline and the box are checked
  // either way.
  bool hasFace = true;
};

// Built on the first call and kept until the program ends, so the reference handed out stays
// valid.
std::vector<AreaCase> const& areaCases() {
  double const pi = std::numbers::pi;
  // Relative, so a filleted section of 8700 may be off by about 1.7. The circles and ellipses in
  // the table keep 1e-9 all the same, which a face made of a moderate number of chords could not
  // meet.
  double const curved = 2e-4;
  // The closed forms start from the sharp section. The C of 200 by 80 with wall 2 is 16000 less
  // the inside 76 · 196 = 14896, less the opening 2 · 160 = 320 between the lips, so 784. In the
  // filleted C the same radius rounds the inner and the outer corner, so gain and loss cancel and
  // no arc term appears. A trapezium is (10 + 4) / 2 · 6 = 42 whatever its top offset, hence two
  // cases with one area.
  static std::vector<AreaCase> const cases{
      {"rectangle", [] { return rectangle(4, 2); }, 8.0, 1e-9},
      {"rounded rectangle", [] { return roundedRectangle(10, 6, 2); }, 60.0 - 4.0 * quarterCorner * 4.0, curved},
      {"hollow rectangle", [] { return hollowRectangle(10, 6, 1, std::nullopt, std::nullopt); }, 60.0 - 32.0, 1e-9},
      {"filleted hollow rectangle", [] { return hollowRectangle(10, 6, 1, 1.0, 2.0); },
       (60.0 - 4.0 * quarterCorner * 4.0) - (32.0 - 4.0 * quarterCorner * 1.0), curved},
      {"circle", [] { return circle(2); }, pi * 4.0, 1e-9},
      {"hollow circle", [] { return hollowCircle(5, 1); }, pi * (25.0 - 16.0), 1e-9},
      {"ellipse", [] { return ellipse(3, 1); }, pi * 3.0, 1e-9},
      {"upright ellipse", [] { return ellipse(1, 3); }, pi * 3.0, 1e-9},
      {"I", [] { return iShape(200, 300, 10, 15); }, 2.0 * 200 * 15 + 270.0 * 10, 1e-9},
      {"filleted I", [] { return iShape(200, 300, 10, 15, 12.0); },
       2.0 * 200 * 15 + 270.0 * 10 + 4.0 * quarterCorner * 144.0, curved},
      {"asymmetric I", [] { return asymmetricI(200, 300, 10, 20, 10.0, 150, 12.0, 8.0); },
       200.0 * 20 + 150.0 * 12 + (300.0 - 32.0) * 10 + quarterCorner * (2.0 * 100 + 2.0 * 64), curved},
      {"equal-leg L", [] { return lShape(100, std::nullopt, 10); }, 10.0 * 190, 1e-9},
      {"rounded L", [] { return lShape(100, 80.0, 10, 8.0, 5.0); }, 10.0 * 170 + quarterCorner * (64.0 - 2.0 * 25),
       curved},
      {"L with edge radius of the thickness", [] { return lShape(100, std::nullopt, 10, std::nullopt, 10.0); },
       10.0 * 190 - 2.0 * quarterCorner * 100.0, curved},
      {"C", [] { return cShape(200, 80, 2, 20); }, 784.0, 1e-9},
      {"filleted C", [] { return cShape(200, 80, 4, 30, 3.0); }, 16000.0 - 72.0 * 192 - 4.0 * (200.0 - 60), curved},
      {"T", [] { return tShape(200, 100, 10, 15); }, 100.0 * 15 + 185.0 * 10, 1e-9},
      {"rounded T", [] { return tShape(200, 100, 10, 15, 8.0, 6.0, 4.0); },
       100.0 * 15 + 185.0 * 10 + quarterCorner * (2.0 * 64 - 2.0 * 36 - 2.0 * 16), curved},
      {"T with web edges meeting", [] { return tShape(200, 100, 10, 15, std::nullopt, 15.0, 5.0); },
       100.0 * 15 + 185.0 * 10 - quarterCorner * (2.0 * 225 + 2.0 * 25), curved},
      {"U", [] { return uShape(100, 50, 5, 8); }, 5000.0 - 45.0 * 84, 1e-9},
      {"rounded U", [] { return uShape(100, 50, 5, 8, 6.0, 4.0); },
       5000.0 - 45.0 * 84 + quarterCorner * (2.0 * 36 - 2.0 * 16), curved},
      {"Z", [] { return zShape(100, 50, 10, 10); }, 2.0 * 50 * 10 + 10.0 * 80, 1e-9},
      {"rounded Z", [] { return zShape(100, 50, 10, 10, 5.0, 3.0); },
       2.0 * 50 * 10 + 10.0 * 80 + quarterCorner * (2.0 * 25 - 2.0 * 9), curved},
      {"trapezium", [] { return trapezium(10, 4, 6, 3); }, 42.0, 1e-9},
      {"leaning trapezium", [] { return trapezium(10, 4, 6, -2); }, 42.0, 1e-9},
  };
  return cases;
}

}  // namespace

// Every parameterised profile, placed by a position turned by 30 degrees: the
// kernel face has the closed-form area, the outline runs counter-clockwise
// (holes the other way) and encloses the same area, and the planar box holds
// every outline point.
TEST(ProfileShapes, EveryParameterisedProfileHasItsAreaAnOrientedOutlineAndABoxAroundIt) {
  for (AreaCase const& c : areaCases()) {
    SCOPED_TRACE(c.name);
    auto const profile = c.make();
    // Off the origin and at an angle that is no multiple of 90 degrees, so an outline, face or box
    // that left out the position, or applied it differently from the others, would not agree with
    // them.
    profile->setPosition(placedAt({10, 5}, 30));
    ScopedRecorder recorder;

    auto const outline = profile->closedProfile(profileParams());
    // Assertions and not expectations, because front() on an empty vector is undefined. A failure
    // here ends the whole test, so the cases after it do not run.
    ASSERT_EQ(outline.size(), 1u);
    auto const& loops = outline.front().loops;
    ASSERT_FALSE(loops.empty());
    double enclosed = 0.0;
    // Loop 0 is the outer boundary and the later ones are holes.
    for (std::size_t l = 0; l < loops.size(); ++l) {
      // Positive for a counter-clockwise loop and negative for a clockwise one. The orientation
      // check and the sum below both rest on that sign.
      double const signedArea = zol::math::_2d::Polygon::signedArea(loops[l]);
      if (l == 0)
        EXPECT_GT(signedArea, 0.0);
      else
        EXPECT_LT(signedArea, 0.0) << "hole " << l;
      // Holes count negative, so the plain sum is the net area: the hollow rectangle gives 60 - 32
      // = 28.
      enclosed += signedArea;
    }
    // The outline is a polygon, whose chords cut area off each outer arc, so it gets more room
    // than the face. Every tolerance in the table lies below 2e-3, so 2e-3 is the bound that
    // applies: the circle of radius 2, listed with 1e-9, may be off by 0.025 here.
    EXPECT_NEAR(enclosed, c.area, c.area * std::max(c.relativeTolerance, 2e-3));

    auto const area = faceArea(*profile);
    if (c.hasFace) {
      // The optional must hold a value before it is dereferenced in the next check.
      ASSERT_TRUE(area);
      EXPECT_NEAR(*area, c.area, c.area * c.relativeTolerance);
    } else {
      EXPECT_FALSE(area);
    }

    auto const box = profile->planarBox(profileParams());
    ASSERT_TRUE(box);
    // Holes are checked along with the outer loop. The slack only takes up the rounding of the
    // turn by 30 degrees, since a corner may lie right on the edge of the box.
    for (auto const& loop : loops) expectInsideBox(loop, *box, 1e-9);
  }
}

// Without fillets the sections are drawn through exactly these corners, from
// the start the section's shape fixes; the closing edge is implied.
TEST(ProfileShapes, SharpSectionsRunThroughTheirCorners) {
  struct Case {
    char const* name;
    std::shared_ptr<KxParameterizedProfileDef> profile;
    // In outline order, starting at the outline's own first point. The same corners begun
    // elsewhere are a different list, so a changed start shows up as a failure.
    std::vector<Point> corners;
  };
  // Corners follow from half extents about the centre. For the I, 200 / 2 = 100 and 300 / 2 = 150,
  // the flange's inner face lies at 150 - 15 = 135 and the web's at 10 / 2 = 5. The Z is 2 · 50 -
  // 10 = 90 wide, so it runs from -45 to 45. The trapezium's offset counts from the bottom left
  // corner: -5 + 3 = -2, and the top of 4 ends at 2. An edge radius of 15 on a thickness of 10 is
  // dropped whole, not cut down to 10.
  std::vector<Case> const cases{
      {"I",
       iShape(200, 300, 10, 15),
       {{-100, -150}, {100, -150}, {100, -135}, {5, -135}, {5, 135}, {100, 135}, {100, 150}, {-100, 150}, {-100, 135},
        {-5, 135}, {-5, -135}, {-100, -135}}},
      {"asymmetric I without top flange thickness takes the bottom's",
       asymmetricI(200, 300, 10, 15, std::nullopt, 200, std::nullopt, std::nullopt),
       {{-100, -150}, {100, -150}, {100, -135}, {5, -135}, {5, 135}, {100, 135}, {100, 150}, {-100, 150}, {-100, 135},
        {-5, 135}, {-5, -135}, {-100, -135}}},
      {"L", lShape(100, std::nullopt, 10), {{-50, -50}, {50, -50}, {50, -40}, {-40, -40}, {-40, 50}, {-50, 50}}},
      {"L whose edge radius exceeds the thickness", lShape(100, std::nullopt, 10, std::nullopt, 15.0),
       {{-50, -50}, {50, -50}, {50, -40}, {-40, -40}, {-40, 50}, {-50, 50}}},
      {"C",
       cShape(200, 80, 2, 20),
       {{40, -80}, {38, -80}, {38, -98}, {-38, -98}, {-38, 98}, {38, 98}, {38, 80}, {40, 80}, {40, 100}, {-40, 100},
        {-40, -100}, {40, -100}}},
      {"T", tShape(200, 100, 10, 15), {{-50, 100}, {-50, 85}, {-5, 85}, {-5, -100}, {5, -100}, {5, 85}, {50, 85}, {50, 100}}},
      {"T with a fillet of 0", tShape(200, 100, 10, 15, 0.0),
       {{-50, 100}, {-50, 85}, {-5, 85}, {-5, -100}, {5, -100}, {5, 85}, {50, 85}, {50, 100}}},
      {"U", uShape(100, 50, 5, 8), {{-25, -50}, {25, -50}, {25, -42}, {-20, -42}, {-20, 42}, {25, 42}, {25, 50}, {-25, 50}}},
      // Radii out of their range are not applied, in the arcs nor in the lengths.
      {"T whose web edge radius exceeds half the web", tShape(200, 100, 10, 15, std::nullopt, std::nullopt, 6.0),
       {{-50, 100}, {-50, 85}, {-5, 85}, {-5, -100}, {5, -100}, {5, 85}, {50, 85}, {50, 100}}},
      {"U whose edge radius exceeds the flange", uShape(100, 50, 5, 8, std::nullopt, 9.0),
       {{-25, -50}, {25, -50}, {25, -42}, {-20, -42}, {-20, 42}, {25, 42}, {25, 50}, {-25, 50}}},
      {"Z", zShape(100, 50, 10, 10), {{-5, -50}, {45, -50}, {45, -40}, {5, -40}, {5, 50}, {-45, 50}, {-45, 40}, {-5, 40}}},
      {"trapezium", trapezium(10, 4, 6, 3), {{-5, -3}, {5, -3}, {2, 3}, {-2, 3}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    auto const outline = c.profile->closedProfile(profileParams());
    ASSERT_EQ(outline.size(), 1u);
    auto const& points = outline.front().loops.front();
    // The whole loop is compared, so a corner repeated at the end to close the outline would fail
    // as well.
    expectLoop(points, c.corners);
    // Straight edges must not carry the flag that marks arcs, not even where a radius was given
    // but not applied.
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_FALSE(outline.front().edgeIsSoft(0, i)) << i;
  }
}

// Arcs: each fillet is a quarter arc between the straight faces it joins, its
// points flagged as arc edges; an edge radius equal to the thickness leaves no
// straight piece beside its arc.
TEST(ProfileShapes, FilletsAndRoundingsAreQuarterArcsBetweenTheFaces) {
  // Goes through the curve that the profile generates, not through closedProfile, so the fillet is
  // checked on the polycurve itself.
  auto const filletedI = iShape(200, 300, 10, 15, 12.0)->generateIndexedPolycurve();
  auto const points = filletedI->curve2d(profileParams(), std::nullopt, std::nullopt, false);
  ASSERT_TRUE(points);
  // The first arc runs from (17, -135) to (5, -123): every discretised point
  // keeps the radius to its centre (17, -123).
  std::size_t onFirstArc = 0;
  // The square from x = 5 to 17 and y = -135 to -123 picks out the fillet beside the lower right
  // flange: 17 = 5 + 12 and -123 = -135 + 12. The slack of 1e-9 keeps the two end points of the
  // arc inside it.
  for (Point const& p : *points) {
    if (p.x < 5.0 - 1e-9 || p.x > 17.0 + 1e-9 || p.y < -135.0 - 1e-9 || p.y > -123.0 + 1e-9) continue;
    EXPECT_NEAR(std::hypot(p.x - 17.0, p.y + 123.0), 12.0, 1e-9);
    ++onFirstArc;
  }
  // Both ends of the arc lie at distance 12 from the centre even if a straight chamfer joins them.
  // Only a third point between them shows that an arc was drawn.
  EXPECT_GE(onFirstArc, 3u);

  // The L with an edge radius of its thickness: the toe is one arc from
  // (50, -50) to (40, -40), and the leg end one from (-40, 40) to (-50, 50).
  auto const angle = lShape(100, std::nullopt, 10, std::nullopt, 10.0)->closedProfile(profileParams());
  ASSERT_EQ(angle.size(), 1u);
  auto const& loop = angle.front().loops.front();
  // The last point is the far end of the second arc. The outline does not repeat its first point,
  // (-50, -50), after it.
  EXPECT_NEAR(loop.back().x, -50.0, 1e-12);
  EXPECT_NEAR(loop.back().y, 50.0, 1e-12);
  EXPECT_TRUE(angle.front().edgeIsSoft(0, loop.size() - 1));  // the outline ends on the arc
  // Points 0 and 1 are the corners (-50, -50) and (50, -50), so index 2 is the first step along
  // the arc. A straight piece in front of the arc would push it to a later index.
  EXPECT_TRUE(angle.front().edgeIsSoft(0, 2));                // the toe starts with the arc

  // The C's top right outer rounding runs from (40, 97) to (37, 100) about (37, 97).
  auto const channel = cShape(200, 80, 2, 20, 3.0)->closedProfile(profileParams());
  // Guards against an empty check: were no point picked out by the loop below, none of its
  // distance checks would run.
  bool passesTopRight = false;
  // The inner fillet has the same radius about (35, 95), and its middle, near (37.12, 97.12), also
  // lies beyond (37, 97). Its points never pass x = 38 or y = 98, the wall's inner faces, while a
  // point between the ends of the outer arc passes at least one of them. The ends (40, 97) and
  // (37, 100) are left out by the strict comparisons, so only points within the arc count.
  for (Point const& p : channel.front().loops.front())
    if (p.x > 37.0 && p.y > 97.0 && (p.x > 38.0 + 1e-9 || p.y > 98.0 + 1e-9)) {  // not the inner fillet
      EXPECT_NEAR(std::hypot(p.x - 37.0, p.y - 97.0), 3.0, 1e-9);
      passesTopRight = true;
    }
  EXPECT_TRUE(passesTopRight);
}

// The box: the nominal extent around Position's origin, and with the turn of
// Position the box of the turned extent; slopes and radii do not change it.
TEST(ProfileShapes, BoxesAreTheNominalExtentUnderPosition) {
  // Local extent -100 to 100 by -150 to 150. Moved by (50, 20) it becomes -50 to 150 by -130 to
  // 170.
  auto const beam = iShape(200, 300, 10, 15, 12.0);
  beam->setPosition(placedAt({50, 20}, 0));
  auto box = beam->planarBox(profileParams());
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->lowerLeft().x, -50.0, 1e-9);
  EXPECT_NEAR(box->lowerLeft().y, -130.0, 1e-9);
  EXPECT_NEAR(box->upperRight().x, 150.0, 1e-9);
  EXPECT_NEAR(box->upperRight().y, 170.0, 1e-9);

  // The same object gets a second position, so a box kept from the first call would be noticed.
  // Turned by 90 degrees, the depth of 300 lies along x and the width of 200 along y.
  beam->setPosition(placedAt({50, 20}, 90));
  box = beam->planarBox(profileParams());
  EXPECT_NEAR(box->lowerLeft().x, 50.0 - 150.0, 1e-9);
  EXPECT_NEAR(box->upperRight().y, 20.0 + 100.0, 1e-9);

  // The maker hands back the base class, which is enough for boxes and outlines; the cast is
  // needed to reach the setters of the Z.
  auto const zed = std::dynamic_pointer_cast<KxZShapeProfileDef>(zShape(100, 50, 10, 10, 5.0, 3.0));
  // Taken while the fillet is still 5, and compared further down with the box after the fillet is
  // cleared.
  auto const plain = zed->planarBox(profileParams());
  zed->setFilletRadius(std::nullopt);
  auto const sloped = std::dynamic_pointer_cast<KxTShapeProfileDef>(tShape(200, 100, 10, 15));
  // Box and outline must be taken before the slopes are set; afterwards there would be nothing to
  // compare with.
  auto const tBox = sloped->planarBox(profileParams());
  auto const tOutline = outlinePoints(*sloped);
  sloped->setWebSlope(0.1);
  sloped->setFlangeSlope(0.2);
  ASSERT_TRUE(plain);
  // Half of 2 · 50 - 10: the flanges point to opposite sides and share the web's thickness.
  EXPECT_NEAR(plain->lowerLeft().x, -45.0, 1e-12);
  EXPECT_NEAR(plain->upperRight().x, 45.0, 1e-12);
  EXPECT_NEAR(plain->upperRight().y, 50.0, 1e-12);
  // Exact equality is meant here and in the next check: a value that plays no part in the box
  // cannot even change its rounding.
  EXPECT_EQ(zed->planarBox(profileParams())->upperRight().x, plain->upperRight().x);
  EXPECT_EQ(sloped->planarBox(profileParams())->lowerLeft().x, tBox->lowerLeft().x);
  // Tolerance 0, so both slopes leave the drawn outline untouched as well, not just the box.
  expectLoop(outlinePoints(*sloped), tOutline, 0.0);  // the very same points
}

// The asymmetric I without a top flange thickness says so on every outline
// (while reports are on) and draws the top flange as thick as the bottom one.
TEST(ProfileShapes, AsymmetricIWithoutTopFlangeThicknessIsTold) {
  auto const beam = asymmetricI(200, 300, 10, 20, std::nullopt, 150, std::nullopt, std::nullopt);
  // Must exist before the face is asked for, since the message is read from it afterwards.
  ScopedRecorder recorder;
  auto const area = faceArea(*beam);
  ASSERT_TRUE(area);
  // The top flange counts with 20, the bottom's thickness: 4000 + 3000 + 260 · 10 = 9600, where
  // the web is 300 - 2 · 20 = 260 high.
  EXPECT_NEAR(*area, 200.0 * 20 + 150.0 * 20 + 260.0 * 10, 1e-6);
  // The whole list is compared, so one face means one message; a second telling or any other
  // report fails.
  EXPECT_EQ(reportMessages(recorder), std::vector<std::string>{std::string(rs::topFlangeThicknessMissing.message)});
  EXPECT_EQ(recorder.reports().front().function, rs::topFlangeThicknessMissing.site.function);
}

// Dimensions that break a rule of the section: every broken rule is told, in
// order, from the profile's face operation, and no face is made; the outline
// is still drawn from the values as they are.
TEST(ProfileShapes, FacesAreRefusedForBrokenDimensions) {
  struct Case {
    char const* name;
    std::shared_ptr<KxParameterizedProfileDef> profile;
    // Where the report has to come from. Some messages are shared by several sections, such as the
    // one for radii longer than the web, so the text alone would not show which profile refused.
    reports::ReportSite site;
    // Messages in the order they are told. Two entries mean that one dimension breaks two rules
    // and the first does not stop the check.
    std::vector<std::string_view> expected;
  };
  std::vector<Case> const cases{
      {"I without depth", iShape(200, 0, 10, 15), rs::iShapeFace,
       {rs::overallDepthPositive, rs::iFlangeThickness}},
      {"I with flanges filling the depth", iShape(200, 300, 10, 150), rs::iShapeFace,
       {rs::iFlangeThickness}},
      {"I whose fillet is longer than the flange", iShape(200, 300, 10, 15, 100.0), rs::iShapeFace,
       {rs::iFilletRadius}},
      {"I with a negative fillet", iShape(200, 300, 10, 15, -1.0), rs::iShapeFace, {rs::filletRadiusNegative}},
      {"I with a web as wide as the flanges", iShape(10, 300, 10, 15), rs::iShapeFace,
       {rs::iWebThickness}},
      {"asymmetric I whose top fillet is too large", asymmetricI(200, 300, 10, 20, 10.0, 100, 12.0, 50.0),
       rs::asymmetricIShapeFace, {rs::asymmetricTopFillet}},
      {"asymmetric I whose flanges fill the depth", asymmetricI(200, 30, 10, 20, std::nullopt, 100, 12.0, std::nullopt),
       rs::asymmetricIShapeFace, {rs::asymmetricFlangeThickness}},
      {"asymmetric I whose fillets leave no web", asymmetricI(200, 100, 10, 20, 40.0, 200, 20.0, 40.0),
       rs::asymmetricIShapeFace, {rs::radiiLongerThanWeb}},
      {"L with a negative thickness", lShape(100, 80.0, -10), rs::lShapeFace, {rs::thicknessPositive}},
      {"L thicker than its width", lShape(100, 8.0, 10), rs::lShapeFace, {rs::lThickness}},
      {"L whose fillet is longer than the leg", lShape(100, 80.0, 10, 75.0), rs::lShapeFace, {rs::radiiLongerThanLeg}},
      {"C with a wall of half the width", cShape(200, 80, 40, 60), rs::cShapeFace,
       {rs::cWallThickness}},
      {"C with lips longer than half the depth", cShape(200, 80, 2, 100), rs::cShapeFace, {rs::cGirth}},
      {"C whose fillet is longer than the lip", cShape(200, 80, 2, 20, 19.0), rs::cShapeFace,
       {rs::lipTooShort}},
      {"T without width", tShape(200, 0, 10, 15), rs::tShapeFace,
       {rs::flangeWidthPositive, rs::webThicknessBelowFlangeWidth}},
      {"T whose fillet is longer than the flange", tShape(200, 100, 10, 15, 46.0), rs::tShapeFace,
       {rs::radiiLongerThanFlange}},
      {"T with a negative web edge radius", tShape(200, 100, 10, 15, std::nullopt, std::nullopt, -2.0),
       rs::tShapeFace, {rs::webEdgeRadiusNegative}},
      {"U with flanges filling the depth", uShape(100, 50, 5, 50), rs::uShapeFace,
       {rs::flangeThicknessBelowHalfDepth}},
      {"U whose fillet is longer than the web", uShape(100, 50, 5, 8, 43.0), rs::uShapeFace,
       {rs::radiiLongerThanWeb}},
      {"Z whose fillet is longer than the flange", zShape(100, 50, 10, 10, 41.0), rs::zShapeFace,
       {rs::radiiLongerThanFlange}},
      {"Z without web", zShape(100, 50, 0, 10), rs::zShapeFace, {rs::webThicknessPositive}},
      {"trapezium without height", trapezium(10, 4, 0, 3), rs::trapeziumFace, {rs::yDimPositive}},
      {"trapezium with a negative top", trapezium(10, -4, 6, 3), rs::trapeziumFace, {rs::topXDimPositive}},
  };
  // One recorder for each case, so the messages compared below belong to that case alone.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedRecorder recorder;
    EXPECT_TRUE(c.profile->ocProfile(profileParams()).empty());
    // The table holds string views while the recorded messages come as strings, so the views are
    // copied to compare like with like.
    std::vector<std::string> const expected(c.expected.begin(), c.expected.end());
    EXPECT_EQ(reportMessages(recorder), expected);
    for (auto const& report : recorder.reports()) {
      EXPECT_EQ(report.function, c.site.function);
      EXPECT_EQ(report.file, c.site.file);
      EXPECT_EQ(report.kind, 0);
    }
    // The messages of the face are done with; the outline is asked for as a separate step and its
    // reports are not judged.
    recorder.clear();
    EXPECT_FALSE(outlinePoints(*c.profile).empty());
  }
}

// --- The generic interface --------------------------------------------------------

namespace {

// Rows name the class, the attribute and one rule, then the texts that the rule needs, and last a
// value. An attribute under several rules has several rows.
std::vector<departures::RuleCase> const& shapeRuleCases() {
  using departures::RuleCase;
  using R = departures::Rule;
  // The rows for unknown attributes pin down what sets similar classes apart: the T has radii for
  // flange edge and web edge but no EdgeRadius, while the U has EdgeRadius and no WebEdgeRadius,
  // and the Z has no FlangeSlope although the U does. Texts given for a refusal are the ones that
  // must be refused, so "tapered" stands there because only the capitals match. The row with a
  // value passes empty braces for the texts, to reach the place of the value.
  static std::vector<RuleCase> const cases = {
      // T, U, Z and trapezium: required dimensions refuse unset, optional ones clear.
      {"IfcTShapeProfileDef", "Depth", R::Required},
      {"IfcTShapeProfileDef", "Depth", R::UnsetRefused},
      {"IfcTShapeProfileDef", "Depth", R::TextRefused, {"three hundred"}},
      {"IfcTShapeProfileDef", "Depth", R::LengthPresented},
      {"IfcTShapeProfileDef", "FlangeEdgeRadius", R::Optional},
      {"IfcTShapeProfileDef", "FlangeEdgeRadius", R::EmptyReadsUnsetSilently},
      {"IfcTShapeProfileDef", "FlangeEdgeRadius", R::LengthPresented},
      {"IfcTShapeProfileDef", "WebSlope", R::UnsetClears},
      {"IfcTShapeProfileDef", "WebSlope", R::QuantityPresented},
      {"IfcTShapeProfileDef", "EdgeRadius", R::Unknown},
      {"IfcTrapeziumProfileDef", "TopXOffset", R::Required},
      {"IfcTrapeziumProfileDef", "TopXOffset", R::UnsetRefused},
      {"IfcTrapeziumProfileDef", "YDim", R::NumberRefused, {"integer"}},
      {"IfcUShapeProfileDef", "EdgeRadius", R::Optional},
      {"IfcUShapeProfileDef", "FlangeSlope", R::QuantityPresented},
      {"IfcUShapeProfileDef", "WebEdgeRadius", R::Unknown},
      {"IfcZShapeProfileDef", "FilletRadius", R::UnsetClears},
      {"IfcZShapeProfileDef", "FlangeSlope", R::Unknown},
      {"IfcIShapeProfileDef", "FlangeSlope", R::Optional},
      {"IfcAsymmetricIShapeProfileDef", "TopFlangeThickness", R::Optional},
      {"IfcAsymmetricIShapeProfileDef", "TopFlangeWidth", R::Required},
      {"IfcLShapeProfileDef", "Width", R::Optional},
      {"IfcLShapeProfileDef", "LegSlope", R::QuantityPresented},
      {"IfcCShapeProfileDef", "Girth", R::Required},
      // Profile and section properties.
      {"IfcProfileProperties", "ProfileDefinition", R::Required},
      {"IfcProfileProperties", "ProfileDefinition", R::EmptyReadsEntity},
      {"IfcProfileProperties", "ProfileDefinition", R::ReportedNoText},
      {"IfcProfileProperties", "ProfileDefinition", R::NotListed},
      {"IfcSectionProperties", "SectionType", R::Listed},
      {"IfcSectionProperties", "SectionType", R::Text, {"UNIFORM"}},
      {"IfcSectionProperties", "SectionType", R::Enumerated, {"TAPERED", "UNIFORM"}},
      {"IfcSectionProperties", "SectionType", R::TextRefused, {"tapered"}},
      {"IfcSectionProperties", "StartProfile", R::EmptyReadsEntity},
      {"IfcSectionProperties", "StartProfile", R::ReportedNoText},
      {"IfcSectionProperties", "EndProfile", R::Optional},
      {"IfcSectionProperties", "EndProfile", R::EmptyReadsUnset},
      {"IfcSectionProperties", "EndProfile", R::NotListed},
      // Reinforcement properties.
      {"IfcReinforcementBarProperties", "TotalCrossSectionArea", R::QuantityPresented},
      {"IfcReinforcementBarProperties", "SteelGrade", R::Listed},
      {"IfcReinforcementBarProperties", "BarSurface", R::Enumerated, {"PLAIN", "TEXTURED"}},
      {"IfcReinforcementBarProperties", "BarSurface", R::EmptyReadsUnsetSilently},
      {"IfcReinforcementBarProperties", "EffectiveDepth", R::EmptyReadsUnset},
      {"IfcReinforcementBarProperties", "EffectiveDepth", R::LengthPresented},
      {"IfcReinforcementBarProperties", "BarCount", R::NumberRefused, {"real"}},
      {"IfcReinforcementBarProperties", "BarCount", R::NotPresentedNorEnumerated},
      {"IfcSectionReinforcementProperties", "ReinforcementRole", R::Text, {"NOTDEFINED"}},
      {"IfcSectionReinforcementProperties", "ReinforcementRole", R::Value, {}, LocalValue("NOTDEFINED")},
      {"IfcSectionReinforcementProperties", "ReinforcementRole", R::TextRefused, {"BOTTOM"}},
      {"IfcSectionReinforcementProperties", "TransversePosition", R::Optional},
      {"IfcSectionReinforcementProperties", "SectionDefinition", R::ReportedNoText},
      {"IfcSectionReinforcementProperties", "SectionDefinition", R::NotListed},
      {"IfcSectionReinforcementProperties", "CrossSectionReinforcementDefinitions", R::EmptyReadsList},
      {"IfcSectionReinforcementProperties", "CrossSectionReinforcementDefinitions", R::NotListed},
  };
  return cases;
}

}  // namespace

// A new rule needs only a new row in the table, no test of its own.
TEST(ProfileShapesInterface, RulesOfTheProfilesAndTheirProperties) { departures::checkRules(shapeRuleCases()); }

// Text and values of the dimensions: a text that does not read leaves the
// dimension as it was, an unset optional one unset.
TEST(ProfileShapesInterface, DimensionsFromTextAndValues) {
  // The object is made from its schema name and reached only through attribute names, so neither
  // the concrete class nor its setters appear.
  auto const t = departures::make("IfcTShapeProfileDef");
  EXPECT_TRUE(t->setAttributeFromString("Depth", "300"));
  EXPECT_EQ(t->getLocalValue("Depth"), LocalValue(300.0));
  // Refused by the return value, and the reading that follows shows that the 300 was neither
  // cleared nor set to 0.
  EXPECT_FALSE(t->setAttributeFromString("Depth", "three hundred"));
  EXPECT_EQ(t->getLocalValue("Depth"), LocalValue(300.0));
  EXPECT_FALSE(t->setAttributeFromString("FilletRadius", "abc"));
  // The state is asked for by index, since an unset dimension holds no number to compare with.
  EXPECT_EQ(t->getLocalValue("FilletRadius").index(), LocalValue::UnsetIndex);
  EXPECT_TRUE(t->setAttributeFromString("FilletRadius", "12.5"));
  EXPECT_EQ(t->getLocalValue("FilletRadius"), LocalValue(12.5));
  // The T does not have this attribute, so even a readable number is refused.
  EXPECT_FALSE(t->setAttributeFromString("EdgeRadius", "2"));

  auto const u = departures::make("IfcUShapeProfileDef");
  EXPECT_TRUE(u->setAttributeFromString("ProfileName", "UPN 100"));
  EXPECT_EQ(u->getAttributeAsString("ProfileName"), "UPN 100");

  auto const z = departures::make("IfcZShapeProfileDef");
  EXPECT_TRUE(z->setLocalValue(LocalValue(4.0), "FilletRadius"));
  // Setting the unset value on an optional dimension counts as success and clears the 4.0; on a
  // required one the rule table expects a refusal.
  EXPECT_TRUE(z->setLocalValue(LocalValue(zol::kx::details::Unset{}), "FilletRadius"));
  EXPECT_EQ(z->getLocalValue("FilletRadius").index(), LocalValue::UnsetIndex);

  // Names match by exact case, and an unknown name gives an empty optional and not a default
  // enumerator.
  EXPECT_EQ(KxSectionTypeEnum::enumFromName("UNIFORM"), KxSectionTypeEnum::UNIFORM);
  EXPECT_EQ(KxSectionTypeEnum::enumFromName("uniform"), std::nullopt);
  EXPECT_STREQ(KxSectionTypeEnum::nameFromEnum(KxSectionTypeEnum::TAPERED), "TAPERED");
}

// The section type takes only an exact enumerator name, as a value and as
// text; any other name changes nothing.
TEST(ProfileShapesInterface, SectionTypeFromValueAndFromText) {
  auto const section = departures::make("IfcSectionProperties");
  EXPECT_TRUE(section->setLocalValue(LocalValue("TAPERED"), "SectionType"));
  EXPECT_EQ(section->getAttributeAsString("SectionType"), "TAPERED");
  // The type is already TAPERED, so the reading after this shows that the refusal neither clears
  // it nor falls back to another type.
  EXPECT_FALSE(section->setLocalValue(LocalValue("tapered"), "SectionType"));
  EXPECT_EQ(section->getAttributeAsString("SectionType"), "TAPERED");
  // Moves the type away from TAPERED first; otherwise the text set next would change nothing and
  // its effect could not be seen.
  EXPECT_TRUE(section->setLocalValue(LocalValue("UNIFORM"), "SectionType"));
  EXPECT_TRUE(section->setAttributeFromString("SectionType", "TAPERED"));
  EXPECT_FALSE(section->setAttributeFromString("SectionType", "tapered"));
  EXPECT_EQ(section->getAttributeAsString("SectionType"), "TAPERED");
}

// A profile properties object sits in the HasProperties of exactly the profile
// it names, whether set through its setter or by value, and once.
TEST(ProfileShapesInterface, ProfilePropertiesKeepTheProfilesInverse) {
  auto const a = std::make_shared<KxIShapeProfileDef>();
  auto const b = std::make_shared<KxLShapeProfileDef>();
  auto const properties = std::make_shared<KxProfileProperties>();
  properties->setProfileDefinition(a);
  EXPECT_EQ(a->HasProperties().size(), 1u);
  // Replacing the profile has to take the properties out of the old profile's list as well as add
  // them to the new one's.
  properties->setProfileDefinition(b);
  EXPECT_TRUE(a->HasProperties().empty());
  EXPECT_EQ(b->HasProperties().size(), 1u);
  // Called twice on a link that the setter has already entered: the update must not add a second
  // entry.
  properties->updateInverseAttributes();
  properties->updateInverseAttributes();
  EXPECT_EQ(b->HasProperties().size(), 1u);
  EXPECT_TRUE(properties->setLocalValue(LocalValue(std::shared_ptr<KxProfileDef>(a)), "ProfileDefinition"));
  EXPECT_EQ(a->HasProperties().size(), 1u);
  EXPECT_TRUE(b->HasProperties().empty());
  // Null is a valid argument: it detaches the properties and leaves no entry behind in the profile
  // they named last.
  properties->setProfileDefinition(nullptr);
  EXPECT_TRUE(a->HasProperties().empty());
}

// Reinforcement: roles and surfaces by exact name, a count only as an integer,
// and references only to objects of their class.
TEST(ProfileShapesInterface, ReinforcementValues) {
  // Pins the number behind the name as well, so enumerators put in or moved ahead of STUD are
  // noticed.
  EXPECT_EQ(KxReinforcingBarRoleEnum::enumFromName("STUD"), KxReinforcingBarRoleEnum::Enum(7));
  EXPECT_EQ(KxReinforcingBarRoleEnum::enumFromName("stud"), std::nullopt);
  EXPECT_EQ(KxReinforcingBarSurfaceEnum::enumNames(), (std::vector<std::string>{"PLAIN", "TEXTURED"}));

  auto const reinforcement = departures::make("IfcSectionReinforcementProperties");
  EXPECT_TRUE(reinforcement->setLocalValue(LocalValue("MAIN"), "ReinforcementRole"));
  // BOTTOM is no role, and the refusal must leave MAIN in place. The lines after it go through the
  // same steps by text.
  EXPECT_FALSE(reinforcement->setLocalValue(LocalValue("BOTTOM"), "ReinforcementRole"));
  EXPECT_EQ(reinforcement->getAttributeAsString("ReinforcementRole"), "MAIN");
  EXPECT_TRUE(reinforcement->setAttributeFromString("ReinforcementRole", "SHEAR"));
  EXPECT_FALSE(reinforcement->setAttributeFromString("ReinforcementRole", "BOTTOM"));
  EXPECT_EQ(reinforcement->getAttributeAsString("ReinforcementRole"), "SHEAR");

  auto const bar = departures::make("IfcReinforcementBarProperties");
  // The integer type is spelled out because the count takes no real number; the rule table has the
  // matching refusal.
  EXPECT_TRUE(bar->setLocalValue(LocalValue(std::int64_t{3}), "BarCount"));
  EXPECT_EQ(bar->getAttributeAsString("BarCount"), "3");
  EXPECT_FALSE(bar->setAttributeFromString("BarSurface", "RIBBED"));
  // The refused text leaves the surface unset, and an unset one reads as no text at all, not as an
  // empty string.
  EXPECT_EQ(bar->getAttributeAsString("BarSurface"), std::nullopt);
  EXPECT_TRUE(bar->setAttributeFromString("BarSurface", "PLAIN"));
  EXPECT_EQ(bar->getAttributeAsString("BarSurface"), "PLAIN");
  EXPECT_TRUE(bar->setLocalValue(LocalValue(0.25), "EffectiveDepth"));
  // With a default Data the length comes back as it was stored, so 0.25 can be compared exactly.
  EXPECT_EQ(bar->getAttributeAsSiUnit(Data(), "EffectiveDepth"), 0.25);

  // Serves twice: as an object of the wrong class for the list of bars, and as the right one for
  // SectionDefinition.
  auto const section = departures::make("IfcSectionProperties");
  std::string const definitions = "CrossSectionReinforcementDefinitions";
  // One wrong member refuses the whole list. The bar in front of it is valid but must not be kept,
  // so the list stays empty and not half filled.
  EXPECT_FALSE(reinforcement->setLocalValue(
      departures::listOf({departures::entity(bar), departures::entity(section)}), definitions));
  EXPECT_TRUE(reinforcement->getLocalValue(definitions).get<LocalValue::List>().empty());
  // The same bar twice is accepted and both entries stay: this list is not a set, and the reported
  // references name the bar twice too.
  EXPECT_TRUE(reinforcement->setLocalValue(departures::listOf({departures::entity(bar), departures::entity(bar)}),
                                           definitions));
  EXPECT_EQ(reinforcement->getLocalValue(definitions).get<LocalValue::List>().size(), 2u);
  EXPECT_EQ(departures::reported(*reinforcement, definitions, false),
            (std::vector<KxBase const*>{bar.get(), bar.get()}));

  // A bar is not a section definition. The reference stays null, and the right object can still be
  // set afterwards.
  EXPECT_FALSE(reinforcement->setLocalValue(departures::entity(bar), "SectionDefinition"));
  EXPECT_EQ(reinforcement->getLocalValue("SectionDefinition").get<std::shared_ptr<KxBase>>(), nullptr);
  EXPECT_TRUE(reinforcement->setLocalValue(departures::entity(section), "SectionDefinition"));
  EXPECT_EQ(departures::reported(*reinforcement, "SectionDefinition", false),
            std::vector<KxBase const*>{section.get()});
}
