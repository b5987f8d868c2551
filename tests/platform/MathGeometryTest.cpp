/*
 * Checks boxes, curve discretisation, arcs, ellipses, planes, lines and polygons against
 * coordinates that can be worked out by hand. Many tests run a table of cases through one loop,
 * with the failing input printed where the numbers alone would not tell. A ScopedRecorder is set
 * up before the constructor under test, so an assert report can be compared as data while the
 * object is still built and examined. Operations without a sensible answer mostly return an empty
 * optional, which is asserted before the value is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Arc.h"
#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/2D/Ellipse.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/3D/Plane.h"
#include "zol/Core/Math/3D/Polygon3D.h"
#include "zol/Core/Math/Angle.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/StraightLine.h"

using namespace zol::math;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
constexpr double pi = std::numbers::pi;
// Marks an unset corner: an empty extent has +kMax below and -kMax above, so the first point
// united with it replaces both.
constexpr double kMax = std::numeric_limits<double>::max();

namespace {
// The first argument selects the overload, so the second can be written in braces. Each coordinate
// is compared on its own, which accepts a small square around b, not a circle.
void expectNear(_2d::Point const& a, _2d::Point const& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}
void expectNear(_3d::Point const& a, _3d::Point const& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
// Keeps the order of the reports, so comparing the result with a list checks their number and
// sequence as well as their text.
std::vector<std::string> messages(ScopedRecorder const& recorder) {
  std::vector<std::string> result;
  for (auto const& r : recorder.reports()) result.push_back(r.message);
  return result;
}
}  // namespace

TEST(MathBounding, ConstructorReportsReversedAxes) {
  using V = std::vector<std::string>;
  std::string const x = "LowerLeft is not left of UpperRight", y = "LowerLeft is not lower than UpperRight",
                    z = "LowerLeft is not nearer than UpperRight";
  struct Case {
    _3d::Point lower, upper;
    V expected;
  };
  // Equal corners are accepted; an axis is reported when its lower value exceeds the upper one, in
  // the order x, y, z. The last case has kMax above 1 and still expects silence, because that
  // value marks an empty extent.
  for (auto const& c : {Case{{0, 0, 0}, {1, 1, 1}, {}}, Case{{1, 1, 1}, {1, 1, 1}, {}},
                        Case{{2, 0, 0}, {1, 1, 1}, {x}}, Case{{2, 2, 2}, {1, 1, 1}, {x, y, z}},
                        Case{{0, 0, 2}, {1, 1, 1}, {z}}, Case{{kMax, 0, 0}, {1, 1, 1}, {}}}) {
    // A fresh recorder for each case keeps the reports of earlier cases out of the comparison.
    ScopedRecorder recorder;
    _3d::Bounding const box(c.lower, c.upper);
    EXPECT_EQ(box.lowerLeft().x, c.lower.x);  // built all the same
    EXPECT_EQ(messages(recorder), c.expected) << c.lower.toString();
    for (auto const& r : recorder.reports()) {
      EXPECT_EQ(r.function, "zol::math::_3d::Bounding::Bounding");
      EXPECT_EQ(r.file, "Core/Math/3D/Bounding3D");
      EXPECT_EQ(r.kind, 0);
    }
  }
  // Also covers the two empty extents below: the exact list compared further down shows that
  // building them reports nothing.
  ScopedRecorder recorder;
  _3d::Extent const empty;
  _2d::Extent const empty2d;
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(empty.lowerLeft().x, kMax);
  EXPECT_EQ(empty2d.upperRight().y, -kMax);
  // A temporary built just for its reports: 3 over 1 is reversed on both axes, which gives two
  // messages.
  _2d::Bounding({3, 3}, {1, 1});
  EXPECT_EQ(messages(recorder), (V{x, y}));
  EXPECT_EQ(recorder.reports()[0].function, "zol::math::_2d::Bounding::Bounding");
  EXPECT_EQ(recorder.reports()[0].file, "Core/Math/2D/Bounding2D");
}

TEST(MathBounding, UniteIntersectAndOverlap) {
  ScopedRecorder recorder;
  _3d::Extent box;
  // Uniting with an empty extent gives the point itself. The next union takes minima and maxima
  // per axis: x from 1 and -1..0 becomes -1..1, and y from 2 and 0..5 becomes 0..5.
  box.uniteWith(_3d::Point{1, 2, 3});
  EXPECT_TRUE(box.isValid());  // a single point: flat but valid
  box.uniteWith(_3d::Extent({-1, 0, 0}, {0, 5, 1}));
  expectNear(box.lowerLeft(), {-1, 0, 0});
  expectNear(box.upperRight(), {1, 5, 3});

  _3d::Extent const other({1, 5, 3}, {4, 6, 7});  // touches box in one corner
  EXPECT_FALSE(box.isOutside(other));
  // Boxes are closed, so sharing the corner (1, 5, 3) counts as meeting, while a gap of 0.1 on x
  // alone is enough to be outside.
  EXPECT_TRUE(box.isOutside(_3d::Extent({1.1, 0, 0}, {2, 1, 1})));
  _3d::Extent meet = box;
  meet.intersectWith(other);
  EXPECT_TRUE(meet.isValid());
  _3d::Extent apart = box;
  // No overlap shows as reversed corners: the larger lower x is 5 and the smaller upper x is 1.
  // Callers therefore have to ask isValid after intersecting.
  apart.intersectWith(_3d::Extent({5, 5, 5}, {6, 6, 6}));
  EXPECT_FALSE(apart.isValid());
  EXPECT_TRUE(recorder.reports().empty());  // intersecting stores without report
  // A NaN coordinate makes an extent invalid, although no comparison with NaN would find the
  // corners reversed.
  EXPECT_FALSE((_3d::Extent({0, 0, 0}, {std::nan(""), 1, 1}).isValid()));

  _2d::Extent flat;
  flat.uniteWith(_2d::Point{1, 1});
  flat.uniteWith(_2d::Extent({0, 0}, {0.5, 2}));
  EXPECT_EQ(flat.upperRight().y, 2);
  EXPECT_TRUE(flat.isOutside(_2d::Extent({3, 3}, {4, 4})));
}

TEST(MathBounding, CornersTransformAndFactories) {
  _3d::Extent const box({0, 0, 0}, {1, 2, 3});
  // The first four corners go round the lower z face counter-clockwise; corner 6 is diagonally
  // opposite corner 0. Code that indexes corners relies on this order.
  auto const corners = box.getCornerPoints();
  expectNear(corners[0], {0, 0, 0});
  expectNear(corners[1], {1, 0, 0});
  expectNear(corners[2], {1, 2, 0});
  expectNear(corners[3], {0, 2, 0});
  expectNear(corners[6], {1, 2, 3});

  // A quarter turn maps (x, y) to (-y, x), so y 0..2 becomes x -2..0 and x 0..1 becomes y 0..1.
  // The result is again aligned with the axes.
  auto const turned = box.transformExtent(_3d::Matrix::createZRotate(pi / 2));
  expectNear(turned.lowerLeft(), {-2, 0, 0});
  expectNear(turned.upperRight(), {0, 1, 3});
  _3d::Extent const empty;
  // An empty extent stays empty; rotating its kMax corners would turn the marker into ordinary
  // coordinates.
  EXPECT_EQ(empty.transformExtent(_3d::Matrix::createZRotate(1)).lowerLeft().x, kMax);

  EXPECT_FALSE(_3d::ExtentFactory::fromPoints(std::vector<_3d::Point>{}));
  double const nan = std::nan("");
  // NaN is skipped per coordinate, not per point: x comes from 2 and 0, y from 1 and 3, z from 1
  // and -1.
  auto const fromList = ExtentFactory::fromPoints(std::vector<_3d::Point>{{nan, 1, 1}, {2, nan, -1}, {0, 3, nan}});
  ASSERT_TRUE(fromList);
  expectNear(fromList->lowerLeft(), {0, 1, -1});
  expectNear(fromList->upperRight(), {2, 3, 1});
  // An array of fixed size gives the extent directly, whereas a list that may be empty gives an
  // optional.
  auto const two = _3d::ExtentFactory::fromPoints(std::array<_3d::Point, 2>{{{1, 1, 1}, {0, 0, 0}}});
  expectNear(two.lowerLeft(), {0, 0, 0});
  auto const flat = _2d::ExtentFactory::fromPoints({{3, 1}, {1, 3}});
  ASSERT_TRUE(flat);
  expectNear(flat->lowerLeft(), {1, 1});
}

// Counts the calls of the virtual count, as a tapered discretisation would see them.
struct CountingDiscretization : CurveDiscretization {
  using CurveDiscretization::CurveDiscretization;
  // Defers to the base for the number, so counting does not change the resulting points.
  std::size_t numberOfCircleSegments(double radius) const override {
    ++calls;
    return CurveDiscretization::numberOfCircleSegments(radius);
  }
  // Names its own type, so a copy made through a base reference keeps the override.
  std::unique_ptr<CurveDiscretization> copy() const override { return std::make_unique<CountingDiscretization>(*this); }
  // Mutable because the counting method is const and the tests use const objects.
  mutable int calls = 0;
};

TEST(MathCurveDiscretization, SegmentCounts) {
  CurveDiscretization const fine(1e-6, 20, 200), coarse(1.0, 10, 10), medium(0.01, 6, 100);
  struct Case {
    CurveDiscretization const* d;
    double radius;
    std::size_t circle;
  };
  // The count is held between the two limits. For radius 1 and tolerance 0.01, the height 1 -
  // cos(pi / n) between chord and arc is 0.0102 at n = 22 and 0.0093 at n = 23, hence 23. Tiny,
  // negative and NaN radii fall back to the minimum.
  for (auto const& c : {Case{&fine, 1.0, 200}, Case{&fine, 1e-7, 20}, Case{&fine, -1, 20},
                        Case{&fine, std::nan(""), 20}, Case{&coarse, 100.0, 10}, Case{&medium, 1.0, 23},
                        Case{&medium, 0.02, 6}}) {
    EXPECT_EQ(c.d->numberOfCircleSegments(c.radius), c.circle) << c.radius;
  }
  EXPECT_EQ(medium.numberOfArcSegments(1.0, pi / 2), 6u);   // ceil(23 / 4)
  // The sign of the sweep gives the direction and does not affect the count; a sweep of zero still
  // yields one segment.
  EXPECT_EQ(medium.numberOfArcSegments(1.0, -pi / 2), 6u);
  EXPECT_EQ(medium.numberOfArcSegments(1.0, 0.0), 1u);
  EXPECT_EQ(medium.numberOfCircleSegmentsForSphere(1.0), 12u);  // ceil(23 / 2)
  EXPECT_EQ(CurveDiscretization(1.0, 0, 2).numberOfCircleSegments(5.0), 3u);  // never fewer than 3

  CurveDiscretization lowered = fine;
  // Taking the minimum with the present limits can lower them but not raise them: 20 and 200
  // become 6 and 20.
  lowered.setMinMaxSegmentsOfFullCircle(std::min<std::size_t>(lowered.minSegmentsOfFullCircle(), 6),
                                        std::min<std::size_t>(lowered.maxSegmentsOfFullCircle(), 20));
  EXPECT_EQ(lowered.numberOfCircleSegments(1.0), 20u);
  EXPECT_EQ(lowered.minSegmentsOfFullCircle(), 6u);
  EXPECT_EQ(lowered.lengthTolerance(), 1e-6);

  CountingDiscretization const counting(1.0, 10, 10);
  auto const copy = static_cast<CurveDiscretization const&>(counting).copy();
  EXPECT_NE(dynamic_cast<CountingDiscretization*>(copy.get()), nullptr);  // not sliced
}

TEST(MathCurveDiscretization, CirclesAndArcs) {
  // Equal limits fix a full circle at 8 segments whatever the radius, so each step is pi / 4 and
  // the indices below are predictable.
  CountingDiscretization const d(1.0, 8, 8);
  auto const circle = d.discretizeCircle(_2d::Point{1, 1}, 2.0, pi / 2);
  ASSERT_EQ(circle.size(), 8u);  // start point not repeated
  expectNear(circle[0], {1, 3});
  expectNear(circle[2], {-1, 1});  // counter-clockwise
  // The circle lies in the local xy plane of the matrix. Point 2 is local (0, 1, 0), which the
  // turn about x takes to (0, 0, 1).
  auto const circle3d = d.discretizeCircle(_3d::Matrix::createXRotate(pi / 2), 1.0, 0.0);
  ASSERT_EQ(circle3d.size(), 8u);
  expectNear(circle3d[2], {0, 0, 1});

  auto const arc = d.discretizeCircularArc(_2d::Point{0, 0}, 1.0, 0.0, -pi / 2);
  ASSERT_EQ(arc.size(), 3u);  // 2 segments + both ends
  expectNear(arc.front(), {1, 0});
  expectNear(arc[1], {std::sqrt(0.5), -std::sqrt(0.5)});
  expectNear(arc.back(), {0, -1});
  // Even a sweep close to zero gives one segment, and so two points.
  EXPECT_EQ(d.discretizeCircularArc(_2d::Point{0, 0}, 1.0, 0.3, 1e-9).size(), 2u);

  // The calls above were counted too, so the counter starts again. The five results are dropped; a
  // count taken once per segment would show up as a larger number.
  d.calls = 0;
  d.discretizeCircle(_2d::Point{}, 1.0, 0.0);
  d.discretizeCircularArc(_2d::Point{}, 1.0, 0.0, 1.0);
  d.discretizeCircularArc(_2d::Point{1, 0}, _2d::Point{0, 1}, _2d::Point{-1, 0});
  d.discretizeCircularArc(_3d::Point{1, 0, 0}, _3d::Point{0, 1, 0}, _3d::Point{-1, 0, 0});
  _2d::Ellipse(2, 1, {}).pointsGet(d, 0, pi);
  EXPECT_EQ(d.calls, 5);  // one per circle or arc
}

TEST(MathCurveDiscretization, ThreePointArcs) {
  CurveDiscretization const d(1.0, 8, 8);
  // Through the top: counter-clockwise; through the bottom: clockwise, both a half circle.
  for (double side : {1.0, -1.0}) {
    // Half of 8 segments is 4, which gives 5 points. The ends are compared exactly, so they must
    // come back as passed in and not as rounded sines and cosines.
    auto const arc = d.discretizeCircularArc(_2d::Point{1, 0}, _2d::Point{0, side}, _2d::Point{-1, 0});
    ASSERT_TRUE(arc);
    ASSERT_EQ(arc->size(), 5u);
    EXPECT_EQ(arc->front().x, 1);
    EXPECT_EQ(arc->back().x, -1);
    expectNear((*arc)[2], {0, side});
  }
  // The long way round: from (1, 0) through (0, -1) to (0, 1), three quarters.
  auto const major = d.discretizeCircularArc(_2d::Point{1, 0}, _2d::Point{0, -1}, _2d::Point{0, 1});
  // Three quarters of 8 segments gives 6, hence 7 points; the short way from (1, 0) to (0, 1)
  // would give just 3.
  ASSERT_TRUE(major);
  EXPECT_EQ(major->size(), 7u);
  // Collinear or repeated points determine no circle, so there is no arc.
  EXPECT_FALSE(d.discretizeCircularArc(_2d::Point{0, 0}, _2d::Point{1, 1}, _2d::Point{2, 2}));
  EXPECT_FALSE(d.discretizeCircularArc(_2d::Point{0, 0}, _2d::Point{0, 0}, _2d::Point{2, 2}));

  // The ends are 2 * sqrt(2) apart and m lies sqrt(2) above their midpoint (1, 1, 5), so this is a
  // half circle standing upright with m at its middle.
  _3d::Point const a{0, 0, 5}, m{1, 1, 5 + std::sqrt(2.0)}, b{2, 2, 5};
  auto const arc3d = d.discretizeCircularArc(a, m, b);
  ASSERT_TRUE(arc3d);
  EXPECT_EQ(arc3d->front().z, 5);
  EXPECT_EQ(arc3d->back().x, 2);
  expectNear((*arc3d)[arc3d->size() / 2], m);
  for (auto const& p : *arc3d) EXPECT_NEAR(p.x, p.y, 1e-9);  // stays in the plane x = y
  EXPECT_FALSE(d.discretizeCircularArc(a, _3d::Point{1, 1, 5}, b));
}

TEST(MathArc, FactoriesAndPoints) {
  // The result lies in [0, 2 pi). Adding 2 pi to -1e-300 rounds to 2 pi itself, which is outside
  // that range, so 0 is expected there.
  EXPECT_DOUBLE_EQ(Angle::calculateModulusTwoTimesPI(-pi / 2), 1.5 * pi);
  EXPECT_DOUBLE_EQ(Angle::calculateModulusTwoTimesPI(5 * pi), pi);
  EXPECT_EQ(Angle::calculateModulusTwoTimesPI(-1e-300), 0.0);

  using F = _2d::ArcFactory;
  auto const quarter = F::fromTwoPointsRadiusDirectionAndLarge({1, 1}, {0, 2}, 1, F::CounterClockwise, F::Minor);
  ASSERT_TRUE(quarter);
  expectNear(quarter->centre(), {0, 1});
  // The angle is measured from the start of the arc and follows the sign of the sweep; outside the
  // sweep there is no point.
  expectNear(*quarter->point(pi / 4), {std::sqrt(0.5), 1 + std::sqrt(0.5)});
  EXPECT_FALSE(quarter->point(-pi / 4));  // outside the arc
  EXPECT_FALSE(quarter->point(pi));

  struct Case {
    F::Orientation orientation;
    F::Type type;
    _2d::Point centre;
    double sweep;
  };
  // Two circles of radius 1 pass through both points, centred at (0, 1) and (1, 2). Orientation
  // and type together choose one: counter-clockwise round (1, 2) runs from -pi / 2 to pi, which is
  // the major arc of 1.5 pi.
  for (auto const& c : {Case{F::CounterClockwise, F::Minor, {0, 1}, pi / 2}, Case{F::Clockwise, F::Minor, {1, 2}, -pi / 2},
                        Case{F::CounterClockwise, F::Major, {1, 2}, 1.5 * pi},
                        Case{F::Clockwise, F::Major, {0, 1}, -1.5 * pi}}) {
    auto const arc = F::fromTwoPointsRadiusDirectionAndLarge({1, 1}, {0, 2}, 1, c.orientation, c.type);
    ASSERT_TRUE(arc);
    expectNear(arc->centre(), c.centre);
    EXPECT_NEAR(arc->sweepAngle(), c.sweep, 1e-12);
    expectNear(*arc->point(arc->sweepAngle()), {0, 2});
  }
  auto const clockwise = F::fromTwoPointsRadiusDirectionAndLarge({1, 1}, {0, 2}, 1, F::Clockwise, F::Minor);
  EXPECT_TRUE(clockwise->point(-pi / 4));
  EXPECT_FALSE(F::fromTwoPointsRadiusDirectionAndLarge({1, 1}, {1, 1}, 1, F::Clockwise, F::Minor));
  // A chord of 3 does not fit into a diameter of 2.8, so no circle exists.
  EXPECT_FALSE(F::fromTwoPointsRadiusDirectionAndLarge({0, 0}, {3, 0}, 1.4, F::Clockwise, F::Minor));
  // Here the diameter is 1e-6 short of the chord. That is taken as rounding, and the centre falls
  // on the midpoint.
  auto const half = F::fromTwoPointsRadiusDirectionAndLarge({0, 0}, {2, 0}, 1 - 5e-7, F::CounterClockwise, F::Minor);
  ASSERT_TRUE(half);
  expectNear(half->centre(), {1, 0});
  EXPECT_NEAR(half->sweepAngle(), pi, 1e-12);

  auto const three = F::fromThreePoints({2, 0}, {0, 2}, {-2, 0});
  ASSERT_TRUE(three);
  EXPECT_NEAR(three->radius(), 2, 1e-12);
  EXPECT_NEAR(three->sweepAngle(), pi, 1e-12);
  EXPECT_FALSE(F::fromThreePoints({0, 0}, {1, 0}, {2, 0}));
}

TEST(MathEllipse, ReportsMeasuresAndPoints) {
  {
    ScopedRecorder recorder;
    // Both zero measures are reported, width first. The second ellipse is silent, so a length
    // greater than the width is allowed.
    _2d::Ellipse(0, 0, {});
    _2d::Ellipse(1, 2, {});
    std::vector<RecordedAssert> const expected{
        {0, "Ellipse with 0 width doesn't make sense", "zol::math::_2d::Ellipse::Ellipse", "Core/Math/2D/Ellipse", 0},
        {0, "Ellipse with 0 length doesn't make sense", "zol::math::_2d::Ellipse::Ellipse", "Core/Math/2D/Ellipse", 0}};
    EXPECT_EQ(recorder.reports(), expected);
  }
  EXPECT_DOUBLE_EQ(_2d::Ellipse(3, 3, {}).dCircumference(), 6 * pi);
  EXPECT_DOUBLE_EQ(_2d::Ellipse(2, 1, {}).dArea(), 2 * pi);

  _2d::Ellipse const e(2, 1, {1, 1});
  expectNear(e.pointFromAngle(pi / 2), {1, 2});
  // The angle comes back signed: -2.5 stays -2.5 and is not turned into 2 pi - 2.5.
  for (double angle : {0.0, 1.0, -2.5, pi}) EXPECT_NEAR(e.angleFromPoint(e.pointFromAngle(angle)), angle, 1e-12);
  CurveDiscretization const d(1.0, 8, 8);
  auto const full = e.pointsGet(d, 0, 2 * pi);
  ASSERT_EQ(full.size(), 9u);  // both ends included, so the full turn repeats its start
  expectNear(full.front(), full.back());
  // The last argument is a sweep, not an end angle: pi / 2 plus -pi / 2 ends at angle 0, which is
  // (3, 1).
  auto const back = e.pointsGet(d, pi / 2, -pi / 2);
  expectNear(back.front(), {1, 2});
  expectNear(back.back(), {3, 1});
}

TEST(MathPlane, FormsAndProjection) {
  {
    ScopedRecorder recorder;
    _3d::details::PlanePointNormalForm const form({0, 0, 1}, {0, 0, 2});
    EXPECT_EQ(form.normal.z, 1);  // normalised after the report
    std::vector<RecordedAssert> const expected{{0, "Normal vector must be normalized.",
                                                "zol::math::_3d::details::PlanePointNormalForm::PlanePointNormalForm",
                                                "Core/Math/3D/Plane", 0}};
    EXPECT_EQ(recorder.reports(), expected);
  }
  // Written out because EXPECT_THROW would not check the text. The coefficient 1e-7 counts as
  // zero, and unlike the point-normal form this constructor throws.
  try {
    _3d::details::PlaneEquation(0, 1e-7, 0, 1);
    ADD_FAILURE() << "no exception";
  } catch (std::invalid_argument const& e) {
    EXPECT_STREQ(e.what(), "One of a, b or c must not be 0.");
  }
  EXPECT_EQ(_3d::Plane().equation().a, 1);
  _3d::Plane const plane({0, 0, 2}, {0, 0, 1});
  // The equation is a x + b y + c z + d = 0, so d is minus the normal times the point: -(1 * 2).
  EXPECT_EQ(plane.equation().d, -2);
  expectNear(*plane.projectAlongVectorEitherDirection({1, 1, 5}, {0, 0, 1}), {1, 1, 2});
  // Moving against the vector is allowed: z has to go from 5 to 2, so the factor is -3 and x
  // becomes 1 - 3 = -2. A vector within the plane never reaches it.
  expectNear(*plane.projectAlongVectorEitherDirection({1, 1, 5}, {1, 0, 1}), {-2, 1, 2});
  EXPECT_FALSE(plane.projectAlongVectorEitherDirection({1, 1, 5}, {1, 0, 0}));
}

TEST(MathStraightLine, ProjectionIntersectionAndReport) {
  {
    ScopedRecorder recorder;
    _2d::StraightLine const line({0, 1}, {2, 0});
    // The projection has to divide by the squared length of the direction: 10 / 4 * 2 = 5. Without
    // that division x would be 20.
    expectNear(line.projectPoint({5, 7}), {5, 1});  // stored unchanged and still projects
    std::vector<RecordedAssert> const expected{
        {0, "A straight line has to be constructed from valid direction",
         "zol::math::StraightLineBase<class zol::math::_2d::Point,class zol::math::_2d::Vector>::StraightLineBase",
         "Core/Math/StraightLine", 0}};
    EXPECT_EQ(recorder.reports(), expected);
  }
  _2d::StraightLine const a({0, 1}, {1, 0}), b({3, 0}, {0, 1});
  expectNear(*a.intersectionPoint(b), {3, 1});
  // Opposite directions are parallel too, so there is no intersection point.
  EXPECT_FALSE(a.intersectionPoint(_2d::StraightLine({0, 5}, {-1, 0})));
  // With a zero direction the line shrinks to its point, and everything projects there.
  expectNear(_2d::StraightLine({2, 2}, {0, 0}).projectPoint({9, 9}), {2, 2});
}

TEST(MathPolygon, InclusionAndPlanarLoops) {
  _2d::Polygon const square({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  struct Case {
    _2d::Point p;
    _2d::Polygon::Inclusion expected;
  };
  // The boundary has a thickness: 5e-7 above the top edge still counts as on it, 0.001 does not.
  // Corners belong to the boundary as well.
  for (auto const& c : {Case{{1, 1}, _2d::Polygon::Inside}, Case{{3, 1}, _2d::Polygon::Outside},
                        Case{{2, 1}, _2d::Polygon::OnBoundary}, Case{{0, 0}, _2d::Polygon::OnBoundary},
                        Case{{1, 2 + 5e-7}, _2d::Polygon::OnBoundary}, Case{{1, 2.001}, _2d::Polygon::Outside}})
    EXPECT_EQ(square.inclusion(c.p), c.expected) << c.p.x << "," << c.p.y;
  EXPECT_EQ(_2d::Polygon().inclusion({0, 0}), _2d::Polygon::Outside);

  std::vector<_3d::Point> const loop{{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}};
  // The points are stored in the plane's own 2D coordinates, and points3d has to map them back to
  // where they were.
  _3d::Polygon const polygon(loop);
  ASSERT_EQ(polygon.points2d().size(), 4u);
  for (std::size_t i = 0; i < loop.size(); ++i) expectNear(polygon.points3d()[i], loop[i]);
  // Two points span no plane, which leaves an empty outline and the identity as plane instead of
  // an exception.
  _3d::Polygon const degenerate(std::vector<_3d::Point>{{0, 0, 0}, {1, 1, 1}});
  EXPECT_TRUE(degenerate.points2d().empty());
  EXPECT_TRUE(degenerate.plane().isIdentity());
}
