// Hand-written members of the curve classes: the parameter ranges of the
// curves and the conversion of parameters, the trimming select, and the box
// z direction of polylines.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Resource/Geometric Model/KxCartesianPointList2D.h"
#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxClothoid.h"
#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Geometry/KxEllipse.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Geometry/KxLine.h"
#include "Resource/Geometry/KxOffsetCurve2D.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxPolynomialCurve.h"
#include "Resource/Geometry/KxReparametrisedCompositeCurveSegment.h"
#include "Resource/Geometry/KxSeamCurve.h"
#include "Resource/Geometry/KxTrimmedCurve.h"
#include "Resource/Geometry/KxTrimmingSelect.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Exception.h"
#include "zol/Core/Math/Vector.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using resource::measure::KxParameterValue;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using Segments = std::vector<KxCurve::ParametricSegment>;

namespace {

constexpr double pi = std::numbers::pi;

// The coordinates are held as three numbers plus a dimension, so a 2D point still carries a z, set
// to 0 here.
std::shared_ptr<KxCartesianPoint> pointAt(double x, double y) {
  auto p = std::make_shared<KxCartesianPoint>();
  p->setCoordinates({{x, y, 0.0}, 2});
  return p;
}

// A null parent is allowed: segmentOf(nullptr) gives a segment that exists but has no curve, which
// the composite case needs beside a plain null entry.
std::shared_ptr<KxCompositeCurveSegment> segmentOf(std::shared_ptr<KxCurve> parent) {
  auto segment = std::make_shared<KxCompositeCurveSegment>();
  segment->setParentCurve(std::move(parent));
  return segment;
}

// The points go into a list object of their own, and the segments refer to them by index. With
// std::nullopt the curve has no segments and runs through the points in turn; a vector selects
// pieces of the list.
std::shared_ptr<KxIndexedPolyCurve> indexedOf(std::vector<zol::math::_2d::Point> points,
                                              std::optional<std::vector<KxSegmentIndexSelect>> segments) {
  auto list = std::make_shared<resource::geometricmodel::KxCartesianPointList2D>();
  list->setCoordList(std::move(points));
  auto curve = std::make_shared<KxIndexedPolyCurve>();
  curve->setPoints(list);
  curve->setSegments(std::move(segments));
  return curve;
}

// Both helpers return the select type rather than the concrete index class, so line and arc pieces
// can stand in one std::vector whose element type is deduced. Indices count from 1: {1, 2, 3, 4}
// means the first four points.
KxSegmentIndexSelect lineIndex(std::vector<std::int64_t> indices) { return KxLineIndex(std::move(indices)); }
// An arc takes exactly three indices: its start, a point it passes through and its end.
KxSegmentIndexSelect arcIndex(std::array<std::int64_t, 3> indices) { return KxArcIndex(indices); }

// One row of the parametricSegments table. A stretch is a pair of its parameter length and the
// kind of unit that length is in. An empty expected list means that the curve yields no stretches,
// which can happen with or without a report.
struct SegmentsCase {
  char const* what;
  // A factory, not a finished curve: the test builds the curve before it creates its recorder, so
  // the recorder is there for parametricSegments alone.
  std::function<std::shared_ptr<KxCurve>()> curve;
  Segments expected;
  // Rows that leave this out expect no report at all, since the test compares the complete list.
  std::vector<std::string> reports{};  // messages
};

std::vector<SegmentsCase> segmentsCases() {
  return {
      {"a line", [] { return std::make_shared<KxLine>(); }, {{1.0, KxCurve::Scalar}}},
      {"a circle", [] { return std::make_shared<KxCircle>(); }, {{2 * pi, KxCurve::PlaneAngle}}},
      {"an ellipse", [] { return std::make_shared<KxEllipse>(); }, {{2 * pi, KxCurve::PlaneAngle}}},
      {"a trimmed circle", [] {
         // Trimming hides the basis curve's own range: the circle would give 2 * pi as a plane
         // angle, but the trimmed curve gives one scalar stretch of 1.
         auto c = std::make_shared<KxTrimmedCurve>();
         c->setBasisCurve(std::make_shared<KxCircle>());
         return c;
       }, {{1.0, KxCurve::Scalar}}},
      {"a B-spline", [] { return std::make_shared<KxBSplineCurveWithKnots>(); }, {{1.0, KxCurve::Scalar}}},
      {"a polyline", [] {
         auto c = std::make_shared<KxPolyline>();
         // The length counts the spans between points, not distances: these spans are 5 and 6
         // units long, yet three points give 2.0.
         c->setPoints(std::vector<std::shared_ptr<KxCartesianPoint>>{pointAt(0, 0), pointAt(3, 4), pointAt(3, 10)});
         return c;
       }, {{2.0, KxCurve::Scalar}}},
      {"a polyline with a missing point", [] {
         auto c = std::make_shared<KxPolyline>();
         // The null entry still counts as a point, so four entries give three spans and the length
         // 3.0.
         c->setPoints(std::vector<std::shared_ptr<KxCartesianPoint>>{pointAt(0, 0), pointAt(3, 4), nullptr,
                                                                      pointAt(9, 9)});
         return c;
       }, {{3.0, KxCurve::Scalar}}},
      {"an empty polyline", [] { return std::make_shared<KxPolyline>(); }, {{0.0, KxCurve::Scalar}}},
      {"a composite of a line and a circle", [] {
         auto c = std::make_shared<KxCompositeCurve>();
         // A composite lists the stretches of its segments in segment order, and each keeps its
         // own unit kind; they are not merged into one total.
         c->setSegments({segmentOf(std::make_shared<KxLine>()), segmentOf(std::make_shared<KxCircle>())});
         return c;
       }, {{1.0, KxCurve::Scalar}, {2 * pi, KxCurve::PlaneAngle}}},
      {"a composite led by a reparametrised segment, with empty entries", [] {
         auto reparametrised = std::make_shared<KxReparametrisedCompositeCurveSegment>();
         reparametrised->setParentCurve(std::make_shared<KxCircle>());
         // The explicit length replaces the parent's range and its unit: the circle's 2 * pi plane
         // angle becomes a scalar 5.0.
         reparametrised->setParamLength(5.0);
         auto c = std::make_shared<KxCompositeCurve>();
         // The null entry and the segment without a parent curve add no stretch and no report, so
         // four entries give two stretches.
         c->setSegments({reparametrised, nullptr, segmentOf(nullptr), segmentOf(std::make_shared<KxLine>())});
         return c;
       }, {{5.0, KxCurve::Scalar}, {1.0, KxCurve::Scalar}}},
      {"an offset of a circle", [] {
         auto c = std::make_shared<KxOffsetCurve2D>();
         // An offset curve passes on the stretches of its basis curve unchanged. The next row
         // shows that without a basis it gives none, silently.
         c->setBasisCurve(std::make_shared<KxCircle>());
         return c;
       }, {{2 * pi, KxCurve::PlaneAngle}}},
      {"an offset without basis curve", [] { return std::make_shared<KxOffsetCurve2D>(); }, {}},
      {"a seam curve along a line", [] {
         auto c = std::make_shared<KxSeamCurve>();
         // The seam curve takes its range from its 3D curve.
         c->setCurve3D(std::make_shared<KxLine>());
         return c;
       }, {{1.0, KxCurve::Scalar}}},
      {"an indexed poly curve without segments", [] {
         return indexedOf({{0, 0}, {1, 0}, {1, 1}}, std::nullopt);
       }, {{2.0, KxCurve::Scalar}}},
      {"an indexed poly curve of a line and a half circle", [] {
         // The line index runs over four points and so gives 3.0. The arc goes through (3, 0), (4,
         // 1) and (5, 0): the centre is (4, 0), the radius 1 and the swept angle half a turn,
         // hence pi as a plane angle.
         return indexedOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 0}},
                          std::vector{lineIndex({1, 2, 3, 4}), arcIndex({4, 5, 6})});
       }, {{3.0, KxCurve::Scalar}, {pi, KxCurve::PlaneAngle}}},
      {"an arc index out of range", [] {
         // Index 0 is invalid because counting starts at 1. One bad segment empties the whole
         // result: the 3.0 of the valid line index before it is dropped too.
         return indexedOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 0}},
                          std::vector{lineIndex({1, 2, 3, 4}), arcIndex({0, 5, 6})});
       }, {}, {"Invalid IfcIndexedPolyCurve"}},
      {"an arc through three points on a line", [] {
         // No circle passes through three points on a line, so there is no angle to give; this
         // ends like an index out of range.
         return indexedOf({{0, 0}, {1, 0}, {2, 0}}, std::vector{arcIndex({1, 2, 3})});
       }, {}, {"Invalid IfcIndexedPolyCurve"}},
      {"a polynomial curve", [] { return std::make_shared<KxPolynomialCurve>(); }, {},
       {"KxPolynominalCurve not implemented (new in IFC 4.3)"}},
      {"a clothoid", [] { return std::make_shared<KxClothoid>(); }, {},
       {"KxSpiral not implemented (new in IFC 4.3)"}},
  };
}

// Reduces the reports to their texts in the order they were made. The other fields are compared in
// ReportsNameTheirSource.
std::vector<std::string> messages(ScopedRecorder const& recorder) {
  std::vector<std::string> texts;
  for (auto const& r : recorder.reports()) texts.push_back(r.message);
  return texts;
}

}  // namespace

TEST(CurveParametricSegments, EachCurveGivesItsStretches) {
  for (SegmentsCase const& c : segmentsCases()) {
    SCOPED_TRACE(c.what);
    auto const curve = c.curve();
    ScopedRecorder recorder;
    Segments const segments = curve->parametricSegments();
    // This must be an ASSERT: the loop below indexes both lists by the same i. A failure ends the
    // whole test, so later rows do not run.
    ASSERT_EQ(segments.size(), c.expected.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_NEAR(segments[i].first, c.expected[i].first, 1e-9);
      EXPECT_EQ(segments[i].second, c.expected[i].second);
    }
    EXPECT_EQ(messages(recorder), c.reports);
  }
}

// Compares whole reports, in call order. The clothoid's report names KxSpiral, the class whose
// parametricSegments answers for it. The two unimplemented curves report with 1 in the first
// field, the invalid indexed curve with 0.
TEST(CurveParametricSegments, ReportsNameTheirSource) {
  ScopedRecorder recorder;
  KxClothoid().parametricSegments();
  KxPolynomialCurve().parametricSegments();
  // The list has a single point, so index 2 lies past its end; the table row with index 0 covers
  // the lower bound.
  indexedOf({{0, 0}}, std::vector{arcIndex({1, 1, 2})})->parametricSegments();
  EXPECT_EQ(recorder.reports(),
            (std::vector<RecordedAssert>{
                {1, "KxSpiral not implemented (new in IFC 4.3)", "zol::kx::resource::geometry::KxSpiral::parametricSegments",
                 "Resource/Geometry/KxSpiral", 0},
                {1, "KxPolynominalCurve not implemented (new in IFC 4.3)",
                 "zol::kx::resource::geometry::KxPolynomialCurve::parametricSegments",
                 "Resource/Geometry/KxPolynomialCurve", 0},
                {0, "Invalid IfcIndexedPolyCurve", "zol::kx::resource::geometry::KxIndexedPolyCurve::parametricSegments",
                 "Resource/Geometry/KxIndexedPolyCurve", 0}}));
}

TEST(CurveParametricSegments, ASegmentWithoutIndicesThrows) {
  // A default select holds neither a line nor an arc index. That raises an exception, unlike a bad
  // index, which is reported and gives an empty result.
  auto const curve = indexedOf({{0, 0}, {1, 0}}, std::vector{KxSegmentIndexSelect()});
  EXPECT_THROW(curve->parametricSegments(), zol::exception);
}

// --- Parameter conversion --------------------------------------------------------------

namespace {

// The same value is converted both ways, so toSi and fromSi are two separate expectations and not
// a round trip. planeAngleUnit is the size of the file's angle unit in radians.
struct ConversionCase {
  char const* what;
  std::function<std::shared_ptr<KxCurve>()> curve;
  double value;
  double planeAngleUnit;
  double toSi;
  double fromSi;
};

// Converting to SI multiplies a plane angle by this, converting from SI divides by it: 180 *
// degree is pi, and pi / degree is 180.
constexpr double degree = pi / 180.0;

std::shared_ptr<KxCurve> lineThenCircle() {
  auto c = std::make_shared<KxCompositeCurve>();
  c->setSegments({segmentOf(std::make_shared<KxLine>()), segmentOf(std::make_shared<KxCircle>())});
  return c;
}

std::vector<ConversionCase> conversionCases() {
  auto const circle = [] { return std::make_shared<KxCircle>(); };
  auto const line = [] { return std::make_shared<KxLine>(); };
  // The value is used up stretch by stretch. A line clamps at its length, so 3.0 becomes 1.0,
  // while a lone circle does not: 180 taken as radians gives 180 / degree, far past 360. In the
  // composite, 91 from SI spends 1 on the line; the remaining 90 radians exceed the circle's 2 *
  // pi, so it adds its full 360 degrees and the result is 361.
  return {
      // One angular stretch just scales, also beyond the stretch.
      {"half a turn of a circle in degrees", circle, 180.0, degree, pi, 180.0 / degree},
      {"a quarter turn of a circle", circle, 90.0, degree, pi / 2, 90.0 / degree},
      {"a line inside its range", line, 0.25, degree, 0.25, 0.25},
      {"a line beyond its range", line, 3.0, degree, 1.0, 1.0},
      {"a line at its start", line, 0.0, 7.0, 0.0, 0.0},
      // The line's stretch is scalar, the circle's converted: 1 + 90 degrees.
      {"into the circle of a composite", lineThenCircle, 91.0, degree, 1.0 + pi / 2, 361.0},
      {"beyond the end of a composite", lineThenCircle, 1000.0, degree, 1.0 + 2 * pi, 1.0 + 2 * pi / degree},
      {"a curve without stretches", [] { return std::make_shared<KxPolynomialCurve>(); }, 5.0, degree, 0.0, 0.0},
      // A stretch of no length adds nothing, never a fraction of nothing.
      {"an empty polyline", [] { return std::make_shared<KxPolyline>(); }, 0.0, degree, 0.0, 0.0},
  };
}

}  // namespace

TEST(CurveParameterConversion, StretchesAreConvertedInTurn) {
  ScopedRecorder recorder;  // the polynomial curve reports
  for (ConversionCase const& c : conversionCases()) {
    SCOPED_TRACE(c.what);
    auto const curve = c.curve();
    EXPECT_NEAR(curve->convertParameterToSi(c.value, c.planeAngleUnit), c.toSi, 1e-9);
    EXPECT_NEAR(curve->convertParameterFromSi(c.value, c.planeAngleUnit), c.fromSi, 1e-9);
  }
}

TEST(CurveParameterConversion, CircleRoundTrip) {
  KxCircle const circle;
  EXPECT_NEAR(circle.convertParameterFromSi(pi / 2, degree), 90.0, 1e-9);
  // 1.25 radians are about 71.62 degrees; going there and back must lose less than 1e-12.
  EXPECT_NEAR(circle.convertParameterToSi(circle.convertParameterFromSi(1.25, degree), degree), 1.25, 1e-12);
}

// --- Trimming selects ------------------------------------------------------------------

TEST(TrimmingSelect, TextOfParameterValues) {
  KxTrimmingSelect select;
  // The text form is the alternative's name with the value in brackets. It is written back with
  // six decimals, and the flag of getAsString decides whether the name is included.
  EXPECT_TRUE(select.setFromString("ParameterValue(0.25)"));
  EXPECT_EQ(select.getAsString(true), "ParameterValue(0.250000)");
  EXPECT_EQ(select.getAsString(false), "0.250000");
  // A point has no text form, so the result is empty just as for a select that is not set.
  EXPECT_EQ(KxTrimmingSelect(pointAt(1, 1)).getAsString(true), std::nullopt);
  EXPECT_EQ(KxTrimmingSelect().getAsString(true), std::nullopt);
}

// A text that is refused leaves the select exactly as it was.
TEST(TrimmingSelect, RefusedTextsLeaveTheSelectAsItWas) {
  auto const p = pointAt(1, 2);
  for (char const* text :
       {"CartesianPoint(#12)", "ParameterValue(abc)", "ParameterValue(0.5", "parameterValue(0.5)", "NotSet()", "0.5"}) {
    SCOPED_TRACE(text);
    // The start value 0.75 differs from the numbers in the refused texts, so a text that was half
    // read before being refused would show. The same texts are tried on a select that holds a
    // point.
    KxTrimmingSelect parameter(KxParameterValue(0.75));
    EXPECT_FALSE(parameter.setFromString(text));
    ASSERT_EQ(parameter.type(), KxTrimmingSelect::Types::ParameterValue);
    EXPECT_EQ(parameter.ParameterValue().value(), 0.75);

    KxTrimmingSelect point(p);
    EXPECT_FALSE(point.setFromString(text));
    ASSERT_EQ(point.type(), KxTrimmingSelect::Types::CartesianPoint);
    EXPECT_EQ(point.CartesianPoint(), p);
  }
  // Switching the alternative is what setTypeFromString is for.
  KxTrimmingSelect select(KxParameterValue(0.75));
  EXPECT_TRUE(select.setTypeFromString("CartesianPoint"));
  EXPECT_EQ(select.type(), KxTrimmingSelect::Types::CartesianPoint);
  // The old number is gone and the new alternative starts empty: its type is CartesianPoint, but
  // the pointer is null.
  EXPECT_EQ(select.CartesianPoint(), nullptr);
  // Names are case-sensitive, and an unknown one leaves the current alternative in place.
  EXPECT_FALSE(select.setTypeFromString("Cartesianpoint"));
  EXPECT_EQ(select.type(), KxTrimmingSelect::Types::CartesianPoint);
  // The current alternative is a point, which cannot be read from text, so even a valid number is
  // refused.
  EXPECT_FALSE(select.setValueOnTypeFromString("1.0"));
}

TEST(TrimmingSelect, LocalValuesGoBothWays) {
  auto const p = pointAt(1, 2);
  {
    LocalValue const value = KxTrimmingSelect(KxParameterValue(0.5)).getLocalValue();
    ASSERT_EQ(value.index(), LocalValue::RealIndex);
    // The number travels as a plain real, so the type name tells which alternative it belongs to.
    // A point needs no such name, as the second block shows.
    EXPECT_EQ(value.typeName(), "IfcParameterValue");
    KxTrimmingSelect back;
    EXPECT_TRUE(back.setLocalValue(value));
    EXPECT_EQ(back.ParameterValue().value(), 0.5);
  }
  {
    LocalValue const value = KxTrimmingSelect(p).getLocalValue();
    ASSERT_EQ(value.index(), LocalValue::EntityIndex);
    EXPECT_EQ(value.typeName(), std::nullopt);
    KxTrimmingSelect back;
    EXPECT_TRUE(back.setLocalValue(value));
    EXPECT_EQ(back.CartesianPoint(), p);
  }
  EXPECT_EQ(KxTrimmingSelect().getLocalValue().index(), LocalValue::UnsetIndex);
  // Neither the unset value nor an empty point is taken back.
  for (LocalValue const& refused : {KxTrimmingSelect().getLocalValue(),
                                    KxTrimmingSelect(KxTrimmingSelect::Types::CartesianPoint).getLocalValue()}) {
    // Both refused values meet a select that already holds 0.75. The second is a select set to the
    // point alternative but holding a null pointer, which does not count as a point.
    KxTrimmingSelect select(KxParameterValue(0.75));
    EXPECT_FALSE(select.setLocalValue(refused));
    EXPECT_EQ(select.ParameterValue().value(), 0.75);
  }
}

TEST(TrimmingSelect, NamesAndTypedAccess) {
  EXPECT_EQ(KxTrimmingSelect::enumFromName("parameterValue"), std::nullopt);
  EXPECT_EQ(KxTrimmingSelect::enumFromName("NotSet"), KxTrimmingSelect::Types::NotSet);
  EXPECT_EQ(KxTrimmingSelect::enumFromName(nullptr), std::nullopt);
  EXPECT_STREQ(KxTrimmingSelect::nameFromEnum(KxTrimmingSelect::Types::ParameterValue), "ParameterValue");
  KxTrimmingSelect const parameter(KxParameterValue(0.5));
  // A typed accessor throws when another alternative is held, while getEntity just returns null.
  // Check type() before using an accessor.
  EXPECT_THROW(parameter.CartesianPoint(), zol::exception);
  EXPECT_EQ(parameter.getEntity(), nullptr);
  auto const p = pointAt(1, 2);
  EXPECT_EQ(KxTrimmingSelect(p).getEntity(), p.get());
}

TEST(TrimmingSelect, MovesKeepNumbersAndHandOverPoints) {
  KxTrimmingSelect parameter(KxParameterValue(0.5));
  KxTrimmingSelect const movedParameter(std::move(parameter));
  EXPECT_EQ(movedParameter.ParameterValue().value(), 0.5);
  // Checked with ASSERT because the accessor on the next line would throw for another alternative.
  ASSERT_EQ(parameter.type(), KxTrimmingSelect::Types::ParameterValue);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(parameter.ParameterValue().value(), 0.5);

  auto const p = pointAt(1, 2);
  KxTrimmingSelect point(p);
  KxTrimmingSelect const copied(point);
  EXPECT_EQ(copied.CartesianPoint(), p);  // a copy shares the point
  KxTrimmingSelect const movedPoint(std::move(point));
  EXPECT_EQ(movedPoint.CartesianPoint(), p);
  // Move construction turns a source that held a point into NotSet. Move assignment, below, leaves
  // its source as CartesianPoint with a null pointer, so the two must not be treated alike.
  EXPECT_EQ(point.type(), KxTrimmingSelect::Types::NotSet);  // NOLINT(bugprone-use-after-move)

  // A move assignment keeps the source's alternative: the number stays, the point is handed over.
  KxTrimmingSelect assignedParameter;
  KxTrimmingSelect parameterSource(KxParameterValue(0.25));
  assignedParameter = std::move(parameterSource);
  EXPECT_EQ(assignedParameter.ParameterValue().value(), 0.25);
  ASSERT_EQ(parameterSource.type(), KxTrimmingSelect::Types::ParameterValue);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(parameterSource.ParameterValue().value(), 0.25);
  KxTrimmingSelect assignedPoint;
  KxTrimmingSelect pointSource(p);
  assignedPoint = std::move(pointSource);
  EXPECT_EQ(assignedPoint.CartesianPoint(), p);
  ASSERT_EQ(pointSource.type(), KxTrimmingSelect::Types::CartesianPoint);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(pointSource.CartesianPoint(), nullptr);
}

// --- Polyline box directions --------------------------------------------------------------

TEST(PolylineBoxZDirection, HorizontalAndPerpendicularToTheXDirection) {
  struct Case {
    zol::math::_3d::Vector x;
    zol::math::_3d::Vector z;
    bool reported;
  };
  RecordedAssert const nullReport{0, "Expect xDirection not to be Null Vector.",
                                  "zol::kx::resource::geometry::KxPolyline::getNormalizedBoxZDirectionFor",
                                  "Resource/Geometry/KxPolyline", 0};
  // The polyline has no points: the result depends on the direction passed in alone.
  KxPolyline const polyline;
  // The y part is dropped and the rest is turned by a quarter: (x, y, z) gives (-z, 0, x) divided
  // by its length. For (3, 5, 4) that is (-4, 0, 3) / 5 = (-0.8, 0, 0.6). Without an x or z part
  // the result falls back to (0, 0, 1); this is silent for (0, 1, 0) and reported only for the
  // null vector.
  for (Case const& c : {Case{{1, 0, 0}, {0, 0, 1}, false}, Case{{0, 0, 2}, {-1, 0, 0}, false},
                        Case{{3, 5, 4}, {-0.8, 0, 0.6}, false}, Case{{0, 1, 0}, {0, 0, 1}, false},
                        Case{{0, 0, 0}, {0, 0, 1}, true}}) {
    SCOPED_TRACE(c.x.toString());
    ScopedRecorder recorder;
    auto const z = polyline.getNormalizedBoxZDirectionFor(c.x);
    EXPECT_NEAR(z.x, c.z.x, 1e-12);
    // Compared exactly, since y has to be zero and not merely small.
    EXPECT_EQ(z.y, 0.0);
    EXPECT_NEAR(z.z, c.z.z, 1e-12);
    EXPECT_EQ(recorder.reports(), c.reported ? std::vector<RecordedAssert>{nullReport} : std::vector<RecordedAssert>{});
  }
}
