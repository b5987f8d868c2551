// KxPolyline::setPoints: point lists of drawing calls written into Points.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxPolyline.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Vector.h"

using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using zol::kx::resource::geometry::KxCartesianPoint;
using zol::kx::resource::geometry::KxPolyline;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;

namespace {

// With closed set, the first point object is entered again at the end, so three points give four
// entries.
std::shared_ptr<KxPolyline> polylineOf(std::vector<_3d::Point> const& points, bool closed) {
  auto polyline = std::make_shared<KxPolyline>();
  polyline->setPoints(points, closed);
  return polyline;
}

// The values are compared exactly, as they are stored and not computed. The dimension is checked
// apart from them because a 2D point reads as z = 0, just like a 3D point in that plane.
void expectPoint(std::shared_ptr<KxCartesianPoint> const& point, std::array<double, 3> values,
                 std::uint32_t dimension) {
  ASSERT_TRUE(point);
  EXPECT_EQ(point->Coordinates().values, values);
  EXPECT_EQ(point->Coordinates().dimension, dimension);
}

}  // namespace

TEST(PolylineSetPoints, FewerThanTwoPointsReportAndEmptyThePoints) {
  RecordedAssert const report{0, "Assertion failed: need at least 2 points.",
                              "zol::kx::resource::geometry::KxPolyline::setPoints", "Resource/Geometry/KxPolyline", 0};
  struct Case {
    char const* name;
    std::shared_ptr<KxPolyline> polyline;
    // A plain function pointer, to which the captureless lambdas convert; it lets each case pick
    // the 2D or the 3D overload.
    void (*set)(KxPolyline&);
  };
  for (auto const& c : {
           Case{"one 2D point on a polyline with points", polylineOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true),
                [](KxPolyline& p) { p.setPoints(std::vector<_2d::Point>{{5, 5}}, true); }},
           Case{"one 3D point on a new polyline", std::make_shared<KxPolyline>(),
                [](KxPolyline& p) { p.setPoints(std::vector<_3d::Point>{{5, 5, 5}}, false); }},
           Case{"no 3D points on a polyline with points", polylineOf({{0, 0, 0}, {1, 0, 0}}, false),
                [](KxPolyline& p) { p.setPoints(std::vector<_3d::Point>{}, false); }},
       }) {
    ScopedRecorder recorder;
    c.set(*c.polyline);
    // Earlier points are dropped, not kept, and a single point with closed set does not become a
    // pair.
    EXPECT_TRUE(c.polyline->Points().empty()) << c.name;
    // Compares whole records in a list of one, so a second report or another source would fail as
    // well.
    EXPECT_EQ(recorder.reports(), std::vector<RecordedAssert>{report}) << c.name;
  }
}

TEST(PolylineSetPoints, ClosedTwoDimensionalPointsEndWithTheFirstPointObject) {
  ScopedRecorder recorder;
  KxPolyline polyline;
  polyline.setPoints(std::vector<_2d::Point>{{0, 0}, {2, 0}, {2, 3}}, true);

  auto const& points = polyline.Points();
  ASSERT_EQ(points.size(), 4u);
  expectPoint(points[0], {0, 0, 0}, 2);
  expectPoint(points[1], {2, 0, 0}, 2);
  expectPoint(points[2], {2, 3, 0}, 2);
  EXPECT_NE(points[0], points[1]);
  EXPECT_NE(points[1], points[2]);
  EXPECT_EQ(points[3], points[0]);  // the same object, not a copy
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(PolylineSetPoints, ExistingPointObjectsAreReusedAndSurplusReleased) {
  auto polyline = polylineOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, false);
  // Holds the first three objects strongly; the last two are watched by weak pointers, so the test
  // itself does not keep them alive.
  std::vector<std::shared_ptr<KxCartesianPoint>> const kept(polyline->Points().begin(),
                                                            polyline->Points().begin() + 3);
  std::weak_ptr<KxCartesianPoint> const fourth = polyline->Points()[3], fifth = polyline->Points()[4];

  polyline->setPoints(std::vector<_3d::Point>{{7, 8, 9}, {1, 2, 3}, {4, 5, 6}}, false);

  auto const& points = polyline->Points();
  ASSERT_EQ(points.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(points[i], kept[i]) << i;
  expectPoint(kept[0], {7, 8, 9}, 3);  // changed in place: every holder sees the new values
  expectPoint(kept[2], {4, 5, 6}, 3);
  // Expired means that the polyline has let go of the object.
  EXPECT_TRUE(fourth.expired());
  EXPECT_TRUE(fifth.expired());

  // From 3D to 2D in place: dimension 2 and z = 0 on the same objects.
  polyline->setPoints(std::vector<_2d::Point>{{1, 1}, {2, 2}}, false);
  ASSERT_EQ(polyline->Points().size(), 2u);
  EXPECT_EQ(polyline->Points()[0], kept[0]);
  expectPoint(kept[0], {1, 1, 0}, 2);
}

TEST(PolylineSetPoints, ReusedClosedPolylineKeepsItsFirstPoint) {
  auto polyline = polylineOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true);
  // Entry 3 is this same object at first, because the polyline was closed.
  auto const first = polyline->Points()[0];

  // Four points meet four entries, two of which are one object. Writing into both in turn would
  // leave (5, 1, 0) in the first point as well, instead of (5, 0, 0).
  polyline->setPoints(std::vector<_3d::Point>{{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}}, false);

  auto const& points = polyline->Points();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0], first);
  expectPoint(points[0], {5, 0, 0}, 3);
  expectPoint(points[3], {5, 1, 0}, 3);
  EXPECT_NE(points[3], points[0]);  // the old closing reference got its own point
}
