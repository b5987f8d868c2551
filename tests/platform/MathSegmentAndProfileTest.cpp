// Points on straight segments in space, and profile outlines with arc flags.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/LineSegment.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/Profile2D.h"

using namespace zol::math;
using zol::assert::ScopedRecorder;
using zol::generate::draw::Profile2D;

TEST(MathLineSegment3d, IsOnSegment) {
  struct Case {
    char const* what;
    LineSegment3d segment;
    _3d::Point point;
    bool expected;
  };
  LineSegment3d const diagonal{{1, 1, 1}, {3, 5, 7}};
  // The direction is (2, 4, 6). The points beyond the end and behind the start lie on the same
  // infinite line, at 1.5 and -0.5 times that direction, so they test the limits of the segment
  // and not its direction.
  for (auto const& c : {
           Case{"the start", diagonal, {1, 1, 1}, true},
           Case{"the end within the point tolerance", diagonal, {3, 5, 7 + 1e-7}, true},
           Case{"the middle", diagonal, {2, 3, 4}, true},
           Case{"beyond the end", diagonal, {4, 7, 10}, false},
           Case{"behind the start", diagonal, {0, -1, -2}, false},
           Case{"beside the segment", diagonal, {2, 3, 4.01}, false},
           Case{"the ends of a segment of no length", {{1, 1, 1}, {1, 1, 1}}, {1, 1, 1}, true},
           Case{"near a segment of no length", {{1, 1, 1}, {1, 1, 1}}, {1, 1, 1.5}, false},
       }) {
    EXPECT_EQ(c.segment.isOnSegment(c.point), c.expected) << c.what;
  }
}

TEST(MathLineSegment3d, DirectionToleranceIsCappedWithoutTouchingTheRecord) {
  // Restores the shared tolerances on leaving the test; otherwise the coarse point tolerance would
  // leak into later tests.
  EpsilonSave const save;
  Epsilon::current().setValues(1e-6, 1e-6, 0.01);
  LineSegment3d const segment{{0, 0, 0}, {100, 0, 0}};
  // 0.005 off the line at 10 from the start: a direction 5e-4 off, more than 1e-4.
  EXPECT_FALSE(segment.isOnSegment({10, 0.005, 0}));
  // 0.0005 at a distance of 10 is a direction 5e-5 off, below the cap of 1e-4.
  EXPECT_TRUE(segment.isOnSegment({10, 0.0005, 0}));
  EXPECT_EQ(Epsilon::current().point(), 0.01);
}

TEST(Profile2D, EdgeInformation) {
  // One flag for the whole profile answers for each of its edges.
  Profile2D const single({{0, 0}, {1, 0}, {1, 1}}, false);
  EXPECT_EQ(single.loops.size(), 1u);
  EXPECT_FALSE(single.edgeIsSoft(0, 2));

  // One list per loop with one flag per edge; adding a contour has to extend the lists along with
  // the loops.
  Profile2D perLoop({{0, 0}, {2, 0}, {2, 2}}, std::vector<std::vector<bool>>{{false, true, true}});
  perLoop.addInnerContour({{0.5, 0.5}, {1, 0.5}, {1, 1}});
  ASSERT_EQ(perLoop.loops.size(), 2u);
  EXPECT_TRUE(perLoop.edgeIsSoft(0, 1));
  EXPECT_FALSE(perLoop.edgeIsSoft(1, 2));  // a hole gets unflagged edges
  ScopedRecorder recorder;
  // Valid indices are loops 0 and 1 and edges 0 to 2. Each bad index is reported and answered with
  // false.
  EXPECT_FALSE(perLoop.edgeIsSoft(2, 0));
  EXPECT_FALSE(perLoop.edgeIsSoft(0, 3));
  auto const reports = recorder.reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].message, "Invalid curved indices");
  EXPECT_EQ(reports[0].function, "zol::generate::draw::Profile2D::edgeIsSoft");

  Profile2D const none;
  EXPECT_TRUE(none.getOuterContour().empty());
  // A default profile holds no edge information, so the query throws instead of reporting.
  EXPECT_THROW((void)none.edgeIsSoft(0, 0), std::bad_variant_access);
}

TEST(Profile2D, CounterClockwiseLoops) {
  EXPECT_TRUE(zol::generate::draw::isCounterClockwisePolygon({{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_FALSE(zol::generate::draw::isCounterClockwisePolygon({{0, 0}, {1, 1}, {1, 0}}));
  // Two points or collinear ones enclose no area and give false, so false does not by itself mean
  // clockwise.
  EXPECT_FALSE(zol::generate::draw::isCounterClockwisePolygon({{0, 0}, {1, 1}}));
  EXPECT_FALSE(zol::generate::draw::isCounterClockwisePolygon({{0, 0}, {1, 1}, {2, 2}}));
}

TEST(MathPolygon2d, SignedAreaFollowsTheSense) {
  using zol::math::_2d::Point;
  using zol::math::_2d::Polygon;
  std::vector<Point> const square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_DOUBLE_EQ(Polygon(square).signedArea(), 4.0);
  // The reverse iterators build the same square in the opposite order, which flips the sign of the
  // area but not its size.
  EXPECT_DOUBLE_EQ(Polygon::signedArea({square.rbegin(), square.rend()}), -4.0);
  EXPECT_DOUBLE_EQ(Polygon::signedArea({{0, 0}, {1, 1}}), 0.0);
}
