// Points, vectors and planes moved and drawn; polylines, lines, circles and
// ellipses evaluated as curves, checked with numbers through Open CASCADE.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Ax2.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxParams.h"
#include "RecordingSink.h"
#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometric Model/KxSweptDiskSolid.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxEllipse.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxLine.h"
#include "Resource/Geometry/KxPlane.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxTrimmingSelect.h"
#include "Resource/Geometry/KxVector.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Ellipse.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
namespace _2d = zol::math::_2d;
namespace _3d = zol::math::_3d;
using resource::measure::KxParameterValue;
using zol::assert::ScopedRecorder;
using PointPtr = std::shared_ptr<KxCartesianPoint>;
using Trim = std::optional<KxTrimmingSelect>;

constexpr double pi = std::numbers::pi;
// Default tolerance of both expectNear overloads. It leaves room for rounding in sines, cosines
// and matrix products, but not for a wrong formula.
constexpr double tight = 1e-9;

// Tests that predict point counts take them from the curveDiscretization() of these same
// parameters, so a change here moves the prediction and the evaluated curve together.
KxParams curveParams() { return KxParams(zol::math::CurveDiscretization{0.01, 8, 64}); }

// The two overloads do not settle the dimension by argument count alone: at(4, 5, 0) also counts
// as 2D because its z is zero. A point made here is a new object on each call, which matters
// wherever tests compare points by pointer.
PointPtr at(double x, double y) { return std::make_shared<KxCartesianPoint>(_2d::Point{x, y}); }
PointPtr at(double x, double y, double z) { return std::make_shared<KxCartesianPoint>(_3d::Point{x, y, z}); }
KxTrimmingSelect byPoint(PointPtr point) { return KxTrimmingSelect(std::move(point)); }
KxTrimmingSelect byParameter(double t) { return KxTrimmingSelect(KxParameterValue(t)); }

// Keeps the reports in recorded order and keeps repeats, so comparing the result with a list
// checks which messages came, how often and in what sequence.
std::vector<std::string> messagesOf(ScopedRecorder const& recorder) {
  std::vector<std::string> texts;
  for (auto const& r : recorder.reports()) texts.push_back(r.message);
  return texts;
}

void expectNear(_3d::Point const& actual, _3d::Point const& expected, double tolerance = tight) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
void expectNear(_2d::Point const& actual, _2d::Point const& expected, double tolerance = tight) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The ASSERT macros return from this helper only; the calling test carries on after a failure.
// They come first because the loop dereferences the optional and indexes both vectors up to
// expected.size().
void expectPoints(std::optional<std::vector<_2d::Point>> const& actual, std::vector<_2d::Point> const& expected) {
  ASSERT_TRUE(actual);
  ASSERT_EQ(actual->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) expectNear((*actual)[i], expected[i]);
}

// Wraps the matrix in a placement object of its own, so two curves built with equal matrices still
// share nothing that a transform could change for both.
KxAxis2Placement placementOf(_3d::Matrix const& matrix) {
  return KxAxis2Placement(std::make_shared<KxAxis2Placement3D>(matrix));
}
// The matrix takes origin, x axis and z axis in that order. The x axis is turned by the rotation
// within the xy plane and z stays up, so a rotation of pi / 2 gives the x axis (0, 1, 0).
_3d::Matrix placedAt(_3d::Point origin, double rotation) {
  return _3d::Matrix(origin, {std::cos(rotation), std::sin(rotation), 0}, {0, 0, 1});
}

std::shared_ptr<KxCircle> circleOf(double radius, _3d::Matrix const& placement = _3d::Matrix()) {
  auto circle = std::make_shared<KxCircle>();
  circle->setRadius(radius);
  circle->setPosition(placementOf(placement));
  return circle;
}
std::shared_ptr<KxEllipse> ellipseOf(double a, double b, _3d::Matrix const& placement = _3d::Matrix()) {
  auto ellipse = std::make_shared<KxEllipse>();
  ellipse->setSemiAxis1(a);
  ellipse->setSemiAxis2(b);
  ellipse->setPosition(placementOf(placement));
  return ellipse;
}
// Stores the pointers as given. Passing one PointPtr twice, or to two polylines, therefore makes
// shared points, which the closedness and transform tests rely on.
std::shared_ptr<KxPolyline> polylineOf(std::vector<PointPtr> points) {
  auto polyline = std::make_shared<KxPolyline>();
  polyline->setPoints(std::move(points));
  return polyline;
}

// --- Points, vectors, planes ------------------------------------------------------------

TEST(ElementaryPoint, TransformDecidesTheDimensionByTheMovedPoint) {
  struct Case {
    char const* what;
    PointPtr point;
    _3d::Matrix matrix;
    _3d::Point expected;
    int dimension;
  };
  // The dimension is expected to follow the result, not the input. A 3D point at z = 3 moved by -3
  // lands on z = 0 and becomes 2D; the 2D point (0, 1) turned about x becomes (0, 0, 1) and so 3D;
  // a turn about z keeps z at 0 and the point 2D.
  Case const cases[] = {
      {"a 3D point moved into z = 0", at(1, 2, 3), _3d::Matrix({0, 0, -3}, {1, 0, 0}, {0, 0, 1}), {1, 2, 0}, 2},
      {"a 2D point turned about x", at(0, 1), _3d::Matrix::createXRotate(pi / 2), {0, 0, 1}, 3},
      {"a 2D point turned about z", at(1, 0), _3d::Matrix::createZRotate(pi / 2), {0, 1, 0}, 2},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    // The case is const, but that covers only the pointer; the point behind it is moved in place.
    c.point->transform(c.matrix);
    expectNear(c.point->getPoint(), c.expected);
    EXPECT_EQ(c.point->getDimension(), c.dimension);
  }
  EXPECT_TRUE(at(4, 5, 0)->is2d());
}

TEST(ElementaryPoint, BoxDrawingAndRepresentation) {
  auto const point = at(1, 2, 3);
  auto const box = point->boundingBox(curveParams());
  ASSERT_TRUE(box);
  // A box around a single point has no extent, with both corners equal, and must still count as
  // valid.
  EXPECT_TRUE(box->isValid());
  expectNear(box->lowerLeft(), {1, 2, 3});
  expectNear(box->upperRight(), {1, 2, 3});

  testsupport::RecordingSink sink;
  point->draw(KxDrawParams(sink));
  at(4, 5)->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.polylines.size(), 2u);
  // A point is drawn as a polyline of two equal points. The comparison is exact, since no
  // arithmetic should touch the coordinates; a 2D point gets z = 0.
  EXPECT_EQ(sink.polylines[0], (std::vector<_3d::Point>{{1, 2, 3}, {1, 2, 3}}));
  EXPECT_EQ(sink.polylines[1], (std::vector<_3d::Point>{{4, 5, 0}, {4, 5, 0}}));
  using zol::generate::draw::Representation;
  EXPECT_EQ(point->representationGet(), (Representation{Representation::Identifier::Annotation, Representation::Type::Point}));
}

TEST(ElementaryVector, MadeReadWrittenAndMoved) {
  // The vector is split into a unit direction and a length: (3, 4, 0) has length 5 and direction
  // (0.6, 0.8, 0), and vectorGet() multiplies them back. The direction stays 3D here although its
  // z is zero.
  KxVector vector(_3d::Vector{3, 4, 0});
  ASSERT_TRUE(vector.Orientation());
  EXPECT_EQ(vector.Orientation()->dimensionGet(), 3);
  EXPECT_NEAR(vector.Orientation()->vectorGet().x, 0.6, tight);
  EXPECT_NEAR(vector.Orientation()->vectorGet().y, 0.8, tight);
  EXPECT_DOUBLE_EQ(vector.Magnitude(), 5.0);
  expectNear(_3d::Point{} + vector.vectorGet(), {3, 4, 0});

  // A direction shared with another vector is replaced, never rewritten.
  KxVector up(_3d::Vector{0, 0, 2});
  // Holding the old direction object lets the test see, after the transform, both that it still
  // points along z and that the other vector still refers to it.
  auto const shared = up.Orientation();
  KxVector other;
  other.setOrientation(shared);
  up.transform(_3d::Matrix::createYRotate(pi / 2));  // z to x
  // The turned direction lies in the xy plane, so it is now 2D, while the length of 2 is carried
  // over unchanged.
  EXPECT_EQ(up.Orientation()->dimensionGet(), 2);
  EXPECT_DOUBLE_EQ(up.Magnitude(), 2.0);
  expectNear(_3d::Point{} + up.vectorGet(), {2, 0, 0});
  expectNear(_3d::Point{} + shared->vectorGet(), {0, 0, 1});
  EXPECT_EQ(other.Orientation(), shared);

  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  up.draw(KxDrawParams(sink));
  // Drawing a vector yields no geometry and is not reported as a problem either.
  EXPECT_TRUE(sink.polylines.empty());
  EXPECT_TRUE(recorder.reports().empty());
}

TEST(ElementaryPlane, MovedWithANewPositionThatStaysRightHanded) {
  struct Case {
    char const* what;
    _3d::Matrix matrix;
    _3d::Vector x, z;
  };
  // A mirror would leave a left-handed frame, so the x axis is reversed to restore it while y and
  // z keep their mirrored values. Mirroring in z gives z = (0, 0, -1) with y still (0, 1, 0); only
  // x = (-1, 0, 0) satisfies y = z cross x.
  Case const cases[] = {
      {"mirrored in x", _3d::Matrix::createScale(-1, 1, 1), {1, 0, 0}, {0, 0, 1}},
      {"mirrored in z", _3d::Matrix::createScale(1, 1, -1), {-1, 0, 0}, {0, 0, -1}},
      {"turned about x", _3d::Matrix::createXRotate(pi / 2), {1, 0, 0}, {0, -1, 0}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    auto const position = std::make_shared<KxAxis2Placement3D>(_3d::Matrix());
    // Both planes hold the same placement object. Moving one must give it a new placement,
    // otherwise the other plane would move as well; the identity check at the end of the loop
    // shows that it did not.
    KxPlane plane, sharing;
    plane.setPosition(position);
    sharing.setPosition(position);
    ScopedRecorder recorder;
    plane.transform(c.matrix);
    EXPECT_TRUE(recorder.reports().empty());
    // The position is fetched again after the transform, because the variable above still refers
    // to the shared, unmoved placement.
    auto const moved = plane.Position()->placementGet();
    expectNear(_3d::Point{} + moved.xAxis(), _3d::Point{} + c.x);
    expectNear(_3d::Point{} + moved.zAxis(), _3d::Point{} + c.z);
    EXPECT_FALSE(moved.isMirror());
    EXPECT_TRUE(sharing.Position()->placementGet().isIdentity());
  }

  // A plane without a position is reported and treated as lying at the origin, and the move is
  // then applied to that. The result is a position at (1, 2, 3), not a plane that stays without
  // one.
  KxPlane bare;
  ScopedRecorder recorder;
  bare.transform(_3d::Matrix({1, 2, 3}, {1, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(messagesOf(recorder),
            std::vector<std::string>{"Position() of plane is not set. Will assume standard coordinate system now."});
  ASSERT_TRUE(bare.Position());
  expectNear(bare.Position()->placementGet().origin(), {1, 2, 3});
}

// --- Polylines ------------------------------------------------------------------------

struct PolylineTrimCase {
  // An expected value of nullopt means the evaluation is refused, whereas an engaged optional with
  // an empty vector means it succeeds with no points. The reports are those of one evaluation, and
  // the test makes two.
  char const* what;
  Trim trim1, trim2;
  bool reverse;
  std::optional<std::vector<_2d::Point>> expected;
  std::vector<std::string> reports{};
};

TEST(ElementaryPolyline, TrimmedByPointsOnIt) {
  // A (0,0), B (1,0), C (1,1), D (0,1).
  auto const polyline = polylineOf({at(0, 0), at(1, 0), at(1, 1), at(0, 1)});
  // This message names curveGet, yet it is expected from curve2d too, since the test counts each
  // report once for either call.
  std::string const oneEnd = "KxPolyline::curveGet trimming on only one of the ends is not implemented";
  // With reverse set, the first trim is still where the result starts and the polyline is walked
  // backwards from it: (0.5, 1) on CD, then C, B, and (0.5, 0) on AB. A trim point that coincides
  // with a vertex appears once. A point off the polyline gives an empty curve without any report,
  // unlike trimming at one end or by parameter, which is refused and reported.
  PolylineTrimCase const cases[] = {
      {"untrimmed", std::nullopt, std::nullopt, false, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},
      {"untrimmed, reversed", std::nullopt, std::nullopt, true, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}},
      {"from AB to CD", byPoint(at(0.5, 0)), byPoint(at(0.5, 1)), false, {{{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}}},
      {"from CD to AB, reversed", byPoint(at(0.5, 1)), byPoint(at(0.5, 0)), true,
       {{{0.5, 1}, {1, 1}, {1, 0}, {0.5, 0}}}},
      {"both on AB", byPoint(at(0.2, 0)), byPoint(at(0.7, 0)), false, {{{0.2, 0}, {0.7, 0}}}},
      {"from the vertex B, which is not repeated", byPoint(at(1, 0)), byPoint(at(0.5, 1)), false,
       {{{1, 0}, {1, 1}, {0.5, 1}}}},
      {"from a point off the polyline", byPoint(at(5, 5)), byPoint(at(0.5, 1)), false, {std::vector<_2d::Point>{}}},
      {"at one end only", byPoint(at(0.5, 0)), std::nullopt, false, std::nullopt, {oneEnd}},
      {"by parameter", byParameter(0.5), byPoint(at(0.5, 1)), false, std::nullopt,
       {"KxPolyline::curveGet trimming by parameter is not implemented"}},
  };
  auto const params = curveParams();
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedRecorder recorder;
    auto const flat = polyline->curve2d(params, c.trim1, c.trim2, c.reverse);
    auto const spatial = polyline->curveGet(params, c.trim1, c.trim2, c.reverse);
    std::vector<std::string> expectedReports = c.reports;
    // The case's reports are appended a second time because the 2D and the 3D evaluation each
    // report on their own. Working on a copy keeps the insertion from reading the vector it is
    // growing.
    expectedReports.insert(expectedReports.end(), c.reports.begin(), c.reports.end());
    EXPECT_EQ(messagesOf(recorder), expectedReports);
    ASSERT_EQ(flat.has_value(), c.expected.has_value());
    if (!c.expected) {
      // curveGet returns a plain vector, so its refusal shows as an empty one where curve2d
      // returns no value.
      EXPECT_TRUE(spatial.empty());
      continue;
    }
    ASSERT_EQ(flat->size(), c.expected->size());
    ASSERT_EQ(spatial.size(), c.expected->size());
    for (std::size_t i = 0; i < flat->size(); ++i) {
      expectNear((*flat)[i], (*c.expected)[i]);
      expectNear(spatial[i], {(*c.expected)[i].x, (*c.expected)[i].y, 0});
    }
  }
}

TEST(ElementaryPolyline, ClosedOnlyByTheSamePointObject) {
  auto const a = at(0, 0);
  // The same pointer at both ends makes this polyline closed. The next one ends at equal
  // coordinates in a different object and counts as open.
  auto const closed = polylineOf({a, at(2, 0), at(2, 1), a});
  auto const open = polylineOf({a, at(2, 0), at(2, 1), at(0, 0)});
  auto const params = curveParams();
  EXPECT_TRUE(closed->isClosed(params));
  EXPECT_FALSE(open->isClosed(params));
  // The closed outline drops the repeated last point, leaving three corners out of four entries.
  // The open polyline keeps all four, even though its first and last coordinates match.
  expectPoints(closed->closedCurve2dGet(params), {{0, 0}, {2, 0}, {2, 1}});
  EXPECT_EQ(open->closedCurve2dGet(params)->size(), 4u);

  testsupport::RecordingSink sink;
  closed->draw(KxDrawParams(sink));
  open->draw(KxDrawParams(sink));
  // Closedness also decides how the curve is drawn: the closed one arrives as a polygon with a
  // single loop of three corners, the open one as a polyline of four points.
  ASSERT_EQ(sink.polygons.size(), 1u);
  EXPECT_FALSE(sink.polygons[0].drawType);
  EXPECT_EQ(sink.polygons[0].loops, (std::vector<std::vector<_3d::Point>>{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}}));
  ASSERT_EQ(sink.polylines.size(), 1u);
  EXPECT_EQ(sink.polylines[0].size(), 4u);

  auto const box = closed->planarBox(params);
  ASSERT_TRUE(box);
  expectNear(box->lowerLeft(), {0, 0});
  expectNear(box->upperRight(), {2, 1});
  auto const indexed = closed->getAsIndexedPolyCurve(params);
  ASSERT_TRUE(indexed);
  // No segments are set on the indexed curve, and its point list keeps the closing point, so it
  // holds four coordinates rather than the three of the outline.
  EXPECT_FALSE(indexed->Segments());
  auto const list = std::dynamic_pointer_cast<resource::geometricmodel::KxCartesianPointList2D>(indexed->Points());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->CoordList().size(), 4u);
}

TEST(ElementaryPolyline, KernelCurveRunsThroughEveryPoint) {
  auto const polyline = polylineOf({at(0, 0, 0), at(3, 4, 0), at(3, 4, 6), at(0, 0, 6)});
  ocMemoizer memoizer;
  auto const curve = polyline->ocCurve(memoizer);
  // There are two levels to check: whether a curve was returned at all, and whether the handle in
  // it refers to one.
  ASSERT_TRUE(curve && !curve->IsNull());
  auto const spline = opencascade::handle<Geom_BSplineCurve>::DownCast(*curve);
  ASSERT_FALSE(spline.IsNull());
  EXPECT_EQ(spline->Degree(), 1);
  // A degree 1 spline has one knot per point. The end knots have multiplicity 2 and the inner ones
  // 1, so 2 + 1 + 1 + 2 = 6, which equals 4 poles + degree 1 + 1.
  EXPECT_EQ(spline->NbKnots(), 4);
  EXPECT_EQ(spline->Multiplicity(1), 2);
  EXPECT_EQ(spline->Multiplicity(2), 1);
  BRepBuilderAPI_MakeEdge edge(*curve);
  ASSERT_TRUE(edge.IsDone());
  double const length = GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge.Edge()));
  // The sides are (3, 4, 0) long 5, (0, 0, 6) long 6 and (-3, -4, 0) long 5. A smoothed curve or a
  // skipped point would change the sum of 16.
  EXPECT_NEAR(length, 5 + 6 + 5, 1e-9);
  // The kernel curve's parameter runs like the polyline's: one unit per segment.
  EXPECT_NEAR(spline->FirstParameter(), 0.0, 1e-12);
  EXPECT_NEAR(spline->LastParameter(), polyline->parametricSegments().front().first, 1e-12);
  EXPECT_NEAR(spline->LastParameter(), 3.0, 1e-12);

  // Two points need no spline, so the kernel curve is expected to be a plain line.
  auto const line = polylineOf({at(1, 1), at(2, 2)})->ocCurve(memoizer);
  ASSERT_TRUE(line);
  EXPECT_FALSE(opencascade::handle<Geom_Line>::DownCast(*line).IsNull());
  ScopedRecorder recorder;
  // A single point and a null entry among the points each give no curve and one report, listed
  // below in the order of the calls.
  EXPECT_FALSE(polylineOf({at(1, 1)})->ocCurve(memoizer));
  EXPECT_FALSE(polylineOf({at(1, 1), nullptr, at(2, 2)})->ocCurve(memoizer));
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{"KxPolyline should have more than one point",
                                                             "KxPolyline::Points had a nullptr"}));
}

TEST(ElementaryPolyline, TransformReplacesPointsAndLeavesOtherOwnersAlone) {
  auto const a = at(1, 0);
  auto const b = at(2, 0);
  auto const closed = polylineOf({a, b, at(2, 1), a});
  auto const other = polylineOf({b, at(5, 5)});

  closed->transform(_3d::Matrix::createZRotate(pi / 2));
  auto const& moved = closed->Points();
  // The first and last entries must again be one object, not two equal points, because closedness
  // is decided by identity. Moving each entry on its own would open the polyline.
  EXPECT_EQ(moved.front(), moved.back());
  EXPECT_TRUE(closed->isClosed(curveParams()));
  // Point b also belongs to the other polyline, so this one must hold a moved replacement: (2, 0)
  // becomes (0, 2), while b itself keeps its place.
  EXPECT_NE(moved[1], b);
  expectNear(moved[1]->getPoint(), {0, 2, 0});
  for (auto const& p : moved) EXPECT_EQ(p->getDimension(), 2);
  expectNear(a->getPoint(), {1, 0, 0});
  EXPECT_EQ(other->Points().front(), b);
  expectNear(b->getPoint(), {2, 0, 0});

  closed->transform(_3d::Matrix::createXRotate(pi / 2));
  EXPECT_FALSE(closed->is2d());
  for (auto const& p : closed->Points()) EXPECT_EQ(p->getDimension(), 3);
  auto const box = closed->boundingBox(curveParams());
  ASSERT_TRUE(box);
  // After the turn about z the corners are (0, 1), (0, 2) and (-1, 2). The turn about x carries y
  // into z, giving (0, 0, 1), (0, 0, 2) and (-1, 0, 2), hence this box with no extent in y.
  expectNear(box->lowerLeft(), {-1, 0, 1});
  expectNear(box->upperRight(), {0, 0, 2});
}

// --- Lines ----------------------------------------------------------------------------

std::shared_ptr<KxLine> lineThrough(PointPtr point, std::vector<double> ratios, double magnitude) {
  // The ratios need not have unit length, as the line's vector is their direction times the
  // magnitude: {0, 0, 5} with magnitude 2 stands for (0, 0, 2). The number of ratios, two or
  // three, sets the direction's dimension.
  auto direction = std::make_shared<KxDirection>();
  direction->directionRatiosSet(ratios);
  auto vector = std::make_shared<KxVector>();
  vector->setOrientation(direction);
  vector->setMagnitude(magnitude);
  auto line = std::make_shared<KxLine>();
  line->setPnt(std::move(point));
  line->setDir(std::move(vector));
  return line;
}

TEST(ElementaryLine, EndPointsCountMultiplesOfTheWholeVector) {
  struct Case {
    char const* what;
    Trim trim1, trim2;
    bool reverse;
    std::vector<_2d::Point> expected;
  };
  // Through (1, 2), orientation (3, 0), magnitude 2: the vector is (2, 0).
  auto const line = lineThrough(at(1, 2), {3, 0}, 2);
  // Parameter 0.5 gives x = 1 + 0.5 * 2 = 2, and without trims the line runs from 0 to 1 times the
  // vector. Reversing swaps the two ends, unlike on a polyline, where the first trim stays the
  // start. A trim point is taken as it is, without projection onto the line.
  Case const cases[] = {
      {"untrimmed", std::nullopt, std::nullopt, false, {{1, 2}, {3, 2}}},
      {"by parameters", byParameter(0.5), byParameter(1), false, {{2, 2}, {3, 2}}},
      {"by parameters, reversed", byParameter(0.5), byParameter(1), true, {{3, 2}, {2, 2}}},
      {"from a point off the line", byPoint(at(5, 5)), std::nullopt, false, {{5, 5}, {3, 2}}},
  };
  auto const params = curveParams();
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    expectPoints(line->curve2d(params, c.trim1, c.trim2, c.reverse), c.expected);
    auto const spatial = line->curveGet(params, c.trim1, c.trim2, c.reverse);
    ASSERT_EQ(spatial.size(), 2u);
    expectNear(spatial[1], {c.expected[1].x, c.expected[1].y, 0});
  }

  ScopedRecorder recorder;
  auto const raised = lineThrough(at(0, 0, 0.2), {1, 0, 0}, 1);
  // A line at z = 0.2 has no 2D form and is declined without a report, while its 3D evaluation
  // still works. The one message expected below comes from the empty line.
  EXPECT_FALSE(raised->curve2d(params, std::nullopt, std::nullopt, false));
  EXPECT_EQ(raised->curveGet(params, std::nullopt, std::nullopt, false).size(), 2u);
  EXPECT_FALSE(KxLine().curve2d(params, std::nullopt, std::nullopt, false));
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"KxLine::Dir should have a direction"});
}

TEST(ElementaryLine, KernelLineAgreesWithTheScaledTrimming) {
  auto const line = lineThrough(at(1, 1, 1), {0, 0, 5}, 2);
  auto const params = curveParams();
  auto const points = line->curveGet(params, byParameter(0.5), byParameter(2), false);
  ASSERT_EQ(points.size(), 2u);
  double const length = (points[1] - points[0]).length();
  // The vector is (0, 0, 2), so the ends lie at z = 1 + 0.5 * 2 = 2 and z = 1 + 2 * 2 = 5, which
  // are 3 apart.
  EXPECT_NEAR(length, 3.0, tight);

  ocMemoizer memoizer;
  auto const curve = line->ocCurve(memoizer);
  ASSERT_TRUE(curve && !curve->IsNull());
  EXPECT_FALSE(opencascade::handle<Geom_Line>::DownCast(*curve).IsNull());
  // The kernel line counts length: line parameter t is kernel parameter t * Magnitude.
  double const magnitude = line->Dir()->Magnitude();
  // With magnitude 2 the kernel is trimmed from 1 to 4. Passing 0.5 and 2 unscaled would give a
  // piece of length 1.5.
  opencascade::handle<Geom_TrimmedCurve> piece = new Geom_TrimmedCurve(*curve, 0.5 * magnitude, 2 * magnitude);
  GeomAdaptor_Curve adaptor(piece);
  EXPECT_NEAR(GCPnts_AbscissaPoint::Length(adaptor), length, tight);
  gp_Pnt const start = piece->StartPoint();
  gp_Pnt const end = piece->EndPoint();
  expectNear({start.X(), start.Y(), start.Z()}, points[0]);
  expectNear({end.X(), end.Y(), end.Z()}, points[1]);

  auto const box = line->boundingBox(params);
  ASSERT_TRUE(box);
  // The box covers the untrimmed line, which ends one whole vector from its point, at z = 1 + 2.
  expectNear(box->upperRight(), {1, 1, 3});
}

TEST(ElementaryLine, TransformGivesNewPointAndVector) {
  auto const onAxis = lineThrough(at(0, 0), {1, 0}, 1);
  auto const shared = at(0, 1);
  auto const offAxis = lineThrough(shared, {1, 0}, 1);
  auto const sharing = lineThrough(shared, {0, 1}, 1);
  auto const rotation = _3d::Matrix::createXRotate(pi / 2);
  onAxis->transform(rotation);
  offAxis->transform(rotation);
  EXPECT_TRUE(onAxis->is2d());
  EXPECT_EQ(onAxis->Pnt()->getDimension(), 2);
  EXPECT_FALSE(offAxis->is2d());
  EXPECT_EQ(offAxis->Pnt()->getDimension(), 3);
  expectNear(offAxis->Pnt()->getPoint(), {0, 0, 1});
  // The third line was never transformed and must still hold the very point it was given, at its
  // old place.
  EXPECT_EQ(sharing->Pnt(), shared);
  expectNear(shared->getPoint(), {0, 1, 0});

  // Point and vector of different dimensions: reported, drawn in 3D.
  auto const mixed = lineThrough(at(1, 1), {0, 0, 1}, 2);
  testsupport::RecordingSink sink;
  ScopedRecorder recorder;
  mixed->draw(KxDrawParams(sink));
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Dimension of point and vector must be equal."});
  EXPECT_EQ(sink.polylines, (std::vector<std::vector<_3d::Point>>{{{1, 1, 0}, {1, 1, 2}}}));
  EXPECT_TRUE(std::make_shared<KxLine>(_2d::Point{1, 1}, _2d::Point{4, 5})->is2d());
  // A line made from two points takes their difference as its vector: (3, 4, 0) has length 5, so
  // parameter 1 falls on the second point.
  EXPECT_DOUBLE_EQ(KxLine(_3d::Point{1, 1, 1}, _3d::Point{4, 5, 1}).Dir()->Magnitude(), 5.0);
}

// --- Circles and ellipses -------------------------------------------------------------

struct ConicArcCase {
  // One arc to evaluate and what to expect of it. The half axes a and b run along the placement's
  // x and y, and angles are ellipse parameters in that frame. The sweep is signed, negative for a
  // reversed arc, and the reports are those of a single evaluation.
  char const* what;
  // A factory rather than a curve, so that conicArcCases() only describes the cases and each curve
  // is built when its case runs.
  std::function<std::shared_ptr<KxCurve>()> curve;
  double a, b;
  _3d::Matrix placement;
  Trim trim1, trim2;
  bool reverse;
  double startAngle, sweep;
  std::vector<std::string> reports{};
};

/// The kernel curve a conic case describes, for measuring distances.
opencascade::handle<Geom_Curve> kernelConicOf(ConicArcCase const& c) {
  auto const o = c.placement.origin();
  auto const z = c.placement.zAxis();
  auto const x = c.placement.xAxis();
  // gp_Ax2 takes the main direction before the x direction, the opposite order to the matrix used
  // here. Exchanging them would tilt the reference curve out of its plane.
  gp_Ax2 const axes(gp_Pnt(o.x, o.y, o.z), gp_Dir(z.x, z.y, z.z), gp_Dir(x.x, x.y, x.z));
  // Equal half axes select a circle. Geom_Ellipse expects the major radius first, which holds
  // because the ellipse cases use 3 and 1.
  if (c.a == c.b) return new Geom_Circle(axes, c.a);
  return new Geom_Ellipse(axes, c.a, c.b);
}

std::vector<ConicArcCase> conicArcCases() {
  auto const turned = placedAt({1, 1, 0}, pi / 6);
  auto const circle = [] { return circleOf(2); };
  // The placement is captured by copy because this lambda is stored in the returned cases and runs
  // after the local variable is gone.
  auto const ellipse = [turned] { return ellipseOf(3, 1, turned); };
  std::string const equal =
      "By informal proposition on IfcTrimmedCurve, trimming points/parameters for a KxCircle should not be equal.";
  auto const onEllipse = [turned](double t) {
    // Here t is the ellipse parameter, not the angle seen from the centre, so the points for t = 1
    // and t = 2 are expected to give a sweep of exactly 1.
    auto const p = turned.transform(_3d::Point{3 * std::cos(t), std::sin(t), 0});
    return at(p.x, p.y);
  };
  // A missing trim stands for 0 at the start and 2pi at the end. Reversing keeps the start and
  // goes the other way round: from pi/2 back to pi is -3pi/2. An arc may pass angle 0, as from (0,
  // -2) at 3pi/2 to (2, 0), a sweep of pi/2. Trims of 0 and 2pi meet in one point, so they are
  // reported, yet the circle is still drawn whole.
  return {
      {"circle, pi/2 to pi", circle, 2, 2, {}, byParameter(pi / 2), byParameter(pi), false, pi / 2, pi / 2},
      {"circle, pi/2 to pi, reversed", circle, 2, 2, {}, byParameter(pi / 2), byParameter(pi), true, pi / 2,
       -3 * pi / 2},
      {"circle, natural start to pi/2", circle, 2, 2, {}, std::nullopt, byParameter(pi / 2), false, 0, pi / 2},
      {"circle, pi/2 to the natural end", circle, 2, 2, {}, byParameter(pi / 2), std::nullopt, false, pi / 2,
       3 * pi / 2},
      {"circle, 0 to the natural end", circle, 2, 2, {}, byParameter(0), std::nullopt, false, 0, 2 * pi},
      {"circle, 0 to 2pi", circle, 2, 2, {}, byParameter(0), byParameter(2 * pi), false, 0, 2 * pi, {equal}},
      {"circle, by points", circle, 2, 2, {}, byPoint(at(0, 2)), byPoint(at(-2, 0)), false, pi / 2, pi / 2},
      {"circle, by points below the centre", circle, 2, 2, {}, byPoint(at(0, -2)), byPoint(at(2, 0)), false,
       3 * pi / 2, pi / 2},
      {"turned circle", [turned] { return circleOf(2, turned); }, 2, 2, turned, byParameter(0), byParameter(pi),
       false, 0, pi},
      {"ellipse, 0 to pi/2", ellipse, 3, 1, turned, byParameter(0), byParameter(pi / 2), false, 0, pi / 2},
      {"ellipse, 0 to pi/2, reversed", ellipse, 3, 1, turned, byParameter(0), byParameter(pi / 2), true, 0,
       -3 * pi / 2},
      {"ellipse, by points", ellipse, 3, 1, turned, byPoint(onEllipse(1)), byPoint(onEllipse(2)), false, 1, 1},
      {"ellipse, whole", ellipse, 3, 1, turned, std::nullopt, std::nullopt, false, 0, 2 * pi},
  };
}

TEST(ElementaryConic, TrimmedArcsLieOnTheCurveAndRunInTheSenseAsked) {
  auto const params = curveParams();
  for (auto const& c : conicArcCases()) {
    SCOPED_TRACE(c.what);
    auto const curve = c.curve();
    ScopedRecorder recorder;
    auto const flat = curve->curve2d(params, c.trim1, c.trim2, c.reverse);
    auto const spatial = curve->curveGet(params, c.trim1, c.trim2, c.reverse);
    std::vector<std::string> expectedReports = c.reports;
    expectedReports.insert(expectedReports.end(), c.reports.begin(), c.reports.end());
    EXPECT_EQ(messagesOf(recorder), expectedReports);
    ASSERT_TRUE(flat);
    ASSERT_GE(flat->size(), 2u);
    ASSERT_EQ(spatial.size(), flat->size());

    auto const kernel = kernelConicOf(c);
    auto const inverse = c.placement.inverse();
    double swept = 0.0;
    double previous = c.startAngle;
    for (std::size_t i = 0; i < spatial.size(); ++i) {
      expectNear(spatial[i], {(*flat)[i].x, (*flat)[i].y, 0});
      GeomAPI_ProjectPointOnCurve projection(gp_Pnt(spatial[i].x, spatial[i].y, spatial[i].z), kernel);
      ASSERT_GT(projection.NbPoints(), 0);
      EXPECT_LT(projection.LowerDistance(), 1e-9);
      auto const local = inverse.transform(spatial[i]);
      // Dividing by the half axes turns the ellipse into a unit circle, so atan2 returns the curve
      // parameter. Without it the angles on the 3 by 1 ellipse would not match the trims.
      double const angle = std::atan2(local.y / c.b, local.x / c.a);
      if (i > 0) {
        // atan2 jumps by 2pi at the negative x axis, and the remainder removes the jump: from 3.1
        // to -3.1 the difference of -6.2 becomes about 0.083. This works as long as neighbouring
        // points are less than half a turn apart.
        double const step = std::remainder(angle - previous, 2 * pi);
        // The product is positive only if the step goes the way of the expected sweep. A repeated
        // point gives a step of zero and fails too.
        EXPECT_GT(step * c.sweep, 0.0);
        swept += step;
      }
      previous = angle;
    }
    // Adding up the steps tells a whole turn from none, which comparing the end angles could not
    // do. For the whole curves it also means that the last point comes back to the start.
    EXPECT_NEAR(swept, c.sweep, 1e-9);
    auto const startLocal = inverse.transform(spatial.front());
    // Compared modulo 2pi, since atan2 gives -pi/2 for a start described as 3pi/2.
    EXPECT_NEAR(std::remainder(std::atan2(startLocal.y / c.b, startLocal.x / c.a) - c.startAngle, 2 * pi), 0, 1e-9);
  }
}

TEST(ElementaryConic, RefusedEvaluations) {
  auto const params = curveParams();
  std::string const positive = "Circle should have positive radius";
  {
    ScopedRecorder recorder;
    auto const flat = circleOf(0);
    EXPECT_FALSE(flat->curve2d(params, std::nullopt, std::nullopt, false));
    EXPECT_TRUE(flat->curveGet(params, std::nullopt, std::nullopt, false).empty());
    EXPECT_FALSE(flat->closedCurve2dGet(params));
    // Each of the three evaluations checks the radius for itself, hence three equal messages.
    EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{positive, positive, positive}));
  }
  {
    ScopedRecorder recorder;
    auto const circle = circleOf(2);
    // The parameter 1 and the point at angle 1 name the same place on the circle. Unlike the trims
    // 0 and 2pi, this yields no curve besides the report.
    EXPECT_FALSE(circle->curve2d(params, byParameter(1), byPoint(at(2 * std::cos(1.0), 2 * std::sin(1.0))), false));
    EXPECT_EQ(messagesOf(recorder),
              std::vector<std::string>{"By informal proposition on IfcTrimmedCurve, trimming points/parameters for a "
                                       "KxCircle should not be equal."});
  }
  {
    ScopedRecorder recorder;
    auto const raised = circleOf(1, _3d::Matrix({0, 0, 0.5}, {1, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(raised->is2d());
    // The circle is parallel to the xy plane but lifted to z = 0.5, so only the 2D evaluation
    // refuses and reports; the 3D one keeps the height.
    EXPECT_FALSE(raised->curve2d(params, std::nullopt, std::nullopt, false));
    auto const points = raised->curveGet(params, std::nullopt, std::nullopt, false);
    ASSERT_FALSE(points.empty());
    EXPECT_DOUBLE_EQ(points.front().z, 0.5);
    EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{"Curve has 3d points"});
  }
  {
    // A point 0.1 above the ellipse's plane is used by its projection.
    ScopedRecorder recorder;
    auto const ellipse = ellipseOf(2, 1);
    auto const points = ellipse->curveGet(params, byPoint(at(0, 1, 0.1)), byPoint(at(-2, 0, 0)), false);
    ASSERT_FALSE(points.empty());
    expectNear(points.front(), {0, 1, 0});
    // One message only: the second trim point lies in the ellipse's plane.
    EXPECT_EQ(messagesOf(recorder),
              std::vector<std::string>{"Point trim point should be 2d after applied inverse placement matrix."});
  }
}

TEST(ElementaryCircle, PlaneFacingDownAndOutlineStart) {
  auto const params = curveParams();
  // Axis (0, 0, -1): the circle's own sense is clockwise seen from above, in
  // 2D as in 3D.
  auto const down = circleOf(2, _3d::Matrix({0, 0, 0}, {1, 0, 0}, {0, 0, -1}));
  EXPECT_TRUE(down->is2d());
  auto const flat = down->curve2d(params, byParameter(pi / 2), byParameter(pi), false);
  auto const spatial = down->curveGet(params, byParameter(pi / 2), byParameter(pi), false);
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->size(), spatial.size());
  for (std::size_t i = 0; i < spatial.size(); ++i) expectNear((*flat)[i], {spatial[i].x, spatial[i].y});
  // With z down and x unchanged, the placement's y axis is (0, -1, 0), so parameter pi/2 lies at
  // (0, -2) rather than (0, 2).
  expectNear(flat->front(), {0, -2});

  auto const turned = circleOf(2, placedAt({1, 1, 0}, pi / 6));
  auto const outline = turned->closedCurve2dGet(params);
  ASSERT_TRUE(outline);
  // The closed outline starts at the centre plus the radius along the world's x axis, 1 + 2 = 3,
  // whatever the placement's rotation. The trimmed arc below starts on the placement's own x axis,
  // at about (2.73, 2), because there parameter 0 has to follow the placement.
  expectNear(outline->front(), {3, 1});
  auto const arc = turned->curve2d(params, byParameter(0), byParameter(1), false);
  ASSERT_TRUE(arc);
  expectNear(arc->front(), {1 + 2 * std::cos(pi / 6), 1 + 2 * std::sin(pi / 6)});
  auto const box = turned->planarBox(params);
  ASSERT_TRUE(box);
  expectNear(box->lowerLeft(), {-1, -1});
  expectNear(box->upperRight(), {3, 3});
}

// An ellipse closes like a circle: a profile bounded by one, and a disk swept
// along one, take it as closed without a report. The outline is the
// parameter-even polygon once around (the affine image of a regular polygon,
// whose area has a closed form), near pi a b and, in length, Ramanujan's
// perimeter within what the segment count allows; the sweep has no caps.
TEST(ElementaryEllipse, ClosedOnceAroundAsAProfileAndAsADirectrix) {
  auto const params = curveParams();
  double const a = 2.0, b = 1.0;
  auto const ellipse = ellipseOf(a, b, placedAt({1, 1, 0}, pi / 6));
  // The count is taken for the larger half axis over a full turn. The outline and the swept disk
  // below must both arrive at this same number.
  std::size_t const n = params.curveDiscretization().numberOfArcSegments(a, 2 * pi);
  double const angle = 2 * pi / static_cast<double>(n);
  auto const profile = std::make_shared<resource::profile::KxArbitraryClosedProfileDef>();
  profile->setOuterCurve(ellipse);
  ScopedRecorder recorder;
  EXPECT_TRUE(ellipse->isClosed(params));
  auto const outlines = profile->closedProfile(params);
  ASSERT_EQ(outlines.size(), 1u);
  ASSERT_EQ(outlines[0].loops.size(), 1u);
  auto const& loop = outlines[0].loops[0];
  ASSERT_EQ(loop.size(), n) << "once around, the start not repeated";
  // Unlike the circle's outline, that of the ellipse starts on the placement's turned x axis.
  expectNear(loop.front(), {1 + a * std::cos(pi / 6), 1 + a * std::sin(pi / 6)});
  double area = 0.0, perimeter = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    auto const& p = loop[i];
    // The index wraps from the last corner to the first, supplying the closing edge that the loop
    // does not store. Without it both sums would miss one side.
    auto const& q = loop[(i + 1) % n];
    // Signed area by cross products. The positive value expected below also requires the outline
    // to run counterclockwise.
    area += (p.x * q.y - q.x * p.y) / 2;
    perimeter += std::hypot(q.x - p.x, q.y - p.y);
  }
  // The polygon consists of n triangles of area a * b * sin(angle) / 2. With n = 8, for example,
  // this would be 4 * 2 * 0.7071 = 5.657 against pi * a * b = 6.283.
  EXPECT_NEAR(area, static_cast<double>(n) / 2 * a * b * std::sin(angle), 1e-9);
  // Since n / 2 is pi / angle, the polygon's area is the ellipse's times sin(angle) / angle, so
  // this tolerance is the polygon's own shortfall.
  EXPECT_NEAR(area, pi * a * b, pi * a * b * (1 - std::sin(angle) / angle));
  double const ramanujan = zol::math::_2d::Ellipse(a, b, {}).dCircumference();
  // A chord falls short of its arc by about (curvature * chord)^2 / 24 of it;
  // on this ellipse that is at most 4 times what it is on the circle of radius a.
  EXPECT_NEAR(perimeter, ramanujan, ramanujan * 4 * (1 - std::sin(angle / 2) / (angle / 2)));

  auto const disk = std::make_shared<resource::geometricmodel::KxSweptDiskSolid>();
  disk->setDirectrix(ellipse);
  disk->setRadius(0.1);
  // The sink is given the same discretization as the other evaluations, so that the directrix is
  // divided into the n pieces computed above.
  testsupport::RecordingSink sink(params.curveDiscretization());
  disk->draw(KxDrawParams(sink));
  ASSERT_EQ(sink.polygonSets.size(), 1u);
  std::size_t const m = params.curveDiscretization().numberOfCircleSegments(0.1);
  EXPECT_EQ(sink.polygonSets[0].points.size(), n * m) << "one ring on every corner, none repeated";
  // With a closed directrix the last ring joins the first, giving n gaps of m faces each. An open
  // one would have n - 1 gaps and need caps at its ends.
  EXPECT_EQ(sink.polygonSets[0].faces.size(), n * m) << "joined all round, no caps";
  // The recorder has been active since before the closedness check, so this covers the profile and
  // the sweep alike.
  EXPECT_EQ(messagesOf(recorder), std::vector<std::string>{});
}

TEST(ElementaryCircle, KernelCircleHasTheRadiusAndCentre) {
  auto const circle = circleOf(2.5, _3d::Matrix({1, 2, 3}, {0, 1, 0}, {1, 0, 0}));
  ocMemoizer memoizer;
  auto const curve = circle->ocCurve(memoizer);
  ASSERT_TRUE(curve);
  auto const kernel = opencascade::handle<Geom_Circle>::DownCast(*curve);
  ASSERT_FALSE(kernel.IsNull());
  EXPECT_DOUBLE_EQ(kernel->Radius(), 2.5);
  EXPECT_TRUE(kernel->Location().IsEqual(gp_Pnt(1, 2, 3), tight));
  // The placement's z axis, the last argument of the matrix, becomes the axis of the kernel
  // circle.
  EXPECT_TRUE(kernel->Axis().Direction().IsEqual(gp_Dir(1, 0, 0), tight));
  // Parameter 0 lies on the placement's x axis, as in curveGet.
  auto const first = circle->curveGet(curveParams(), std::nullopt, std::nullopt, false).front();
  // Both must give (1, 4.5, 3), the centre moved by 2.5 along the placement's x axis (0, 1, 0).
  EXPECT_TRUE(kernel->Value(0).IsEqual(gp_Pnt(first.x, first.y, first.z), tight));
}

TEST(ElementaryConic, TransformScalesOnlyUniformly) {
  auto const circle = circleOf(2, _3d::Matrix({1, 0, 0}, {1, 0, 0}, {0, 0, 1}));
  circle->transform(_3d::Matrix::createScale(2, 2, 2));
  // A uniform scale acts on the radius and also on the centre, which moves from x = 1 to x = 2.
  EXPECT_DOUBLE_EQ(circle->Radius(), 4.0);
  expectNear(circle->Position().transformationGet().origin(), {2, 0, 0});

  auto const ellipse = ellipseOf(3, 1, placedAt({0, 0, 0}, pi / 4));
  ellipse->transform(_3d::Matrix::createScale(2, 2, 2) * _3d::Matrix::createZRotate(pi / 4));
  EXPECT_DOUBLE_EQ(ellipse->SemiAxis1(), 6.0);
  EXPECT_DOUBLE_EQ(ellipse->SemiAxis2(), 2.0);
  // The placement's turn of pi/4 and the further pi/4 add up to a quarter turn. The axis keeps
  // unit length because the factor of 2 goes into the half axes.
  expectNear(_3d::Point{} + ellipse->Position().transformationGet().xAxis(), {0, 1, 0});

  ScopedRecorder recorder;
  circle->transform(_3d::Matrix::createScale(2, 1, 1));
  ellipse->transform(_3d::Matrix::createScale(2, 1, 1));
  // A mirror stretches all axes equally, so it is not caught as non-uniform and has a message of
  // its own.
  ellipse->transform(_3d::Matrix::createScale(1, -1, 1));
  // A refused transform leaves the radius and the half axis as the earlier uniform scaling set
  // them.
  EXPECT_DOUBLE_EQ(circle->Radius(), 4.0);
  EXPECT_DOUBLE_EQ(ellipse->SemiAxis1(), 6.0);
  EXPECT_EQ(messagesOf(recorder), (std::vector<std::string>{"Non uniform scale", "Non uniform scale",
                                                             "Must fixed implementation if mirror should be allowed"}));
}

}  // namespace
