// The per-class rules of points, directions, placements, transformation
// operators, the point classes on curves and surfaces and vectors that differ
// from what a reader would guess from the attribute's kind alone, one row per
// rule, checked through the generic object interface only: which attributes
// are listed, optional, presented as quantities; how values and texts are
// written and refused (a refused write leaves the attribute exactly as it
// was); how the classes order and what traversal reaches. Then the
// placement and vector-or-direction selects and the member templates on
// lists of numbers and optional numbers.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"
#include "HelperFunctions.h"
#include "KxFactory.h"
#include "Property.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxAxis2PlacementLinear.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2DnonUniform.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3D.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3DnonUniform.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxLine.h"
#include "Resource/Geometry/KxPointByDistanceExpression.h"
#include "Resource/Geometry/KxPointOnCurve.h"
#include "Resource/Geometry/KxVector.h"
#include "Resource/Geometry/KxVectorOrDirection.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Exception.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using details::Unset;
using zol::assert::ScopedRecorder;
using namespace departures;

namespace {

// The numbers are kept as given and not scaled to unit length; the order cases rely on (1, 0, 0)
// and (2, 0, 0) being different directions.
std::shared_ptr<KxDirection> direction(double x, double y, double z) {
  return std::make_shared<KxDirection>(zol::math::_3d::Vector{x, y, z});
}

// Makes a point of dimension 3. Tests that need a 2D point construct it from a _2d::Point, because
// the dimension shows in the value read back.
std::shared_ptr<KxCartesianPoint> point(double x, double y, double z) {
  return std::make_shared<KxCartesianPoint>(zol::math::_3d::Point{x, y, z});
}

// --- Rules on fresh objects --------------------------------------------------------

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // One row states one rule for one attribute, so an attribute may take several rows. Unknown rows
  // pin down that a class does not have an attribute its relatives have, such as Axis on the 2D
  // placement. The empty readings differ by kind: a required reference such as Location reads as
  // an entity value, an optional one such as Axis as unset, and the required select DistanceAlong
  // as unset too.
  static std::vector<RuleCase> const cases = {
      // Points and directions: three numbers and a dimension, listed, required
      {"IfcCartesianPoint", "Coordinates", R::Listed},
      {"IfcCartesianPoint", "Coordinates", R::Required},
      {"IfcCartesianPoint", "Coordinates", R::NotPresented},  // lengths, yet no presentation
      {"IfcCartesianPoint", "Coordinates", R::NotEnumerated},
      {"IfcDirection", "DirectionRatios", R::Listed},
      {"IfcDirection", "DirectionRatios", R::Required},
      {"IfcDirection", "DirectionRatios", R::NotPresented},
      // Placements: optional directions, a required location, none listed
      {"IfcAxis2Placement3D", "Location", R::Required},
      {"IfcAxis2Placement3D", "Location", R::NotListed},
      {"IfcAxis2Placement3D", "Location", R::EmptyReadsEntity},
      {"IfcAxis2Placement3D", "Axis", R::Optional},
      {"IfcAxis2Placement3D", "Axis", R::NotListed},
      {"IfcAxis2Placement3D", "Axis", R::EmptyReadsUnset},
      {"IfcAxis2Placement3D", "RefDirection", R::Optional},
      {"IfcAxis2Placement3D", "RefDirection", R::EmptyReadsUnset},
      {"IfcAxis1Placement", "Axis", R::Optional},
      {"IfcAxis1Placement", "RefDirection", R::Unknown},
      {"IfcAxis2Placement2D", "RefDirection", R::Optional},
      {"IfcAxis2Placement2D", "RefDirection", R::NotListed},
      {"IfcAxis2Placement2D", "Axis", R::Unknown},
      {"IfcAxis2PlacementLinear", "Axis", R::Optional},
      {"IfcAxis2PlacementLinear", "RefDirection", R::Optional},
      // Transformation operators
      {"IfcCartesianTransformationOperator3DnonUniform", "Axis1", R::Optional},
      {"IfcCartesianTransformationOperator3DnonUniform", "Axis1", R::NotListed},
      {"IfcCartesianTransformationOperator3DnonUniform", "Axis1", R::EmptyReadsUnset},
      {"IfcCartesianTransformationOperator3DnonUniform", "Axis2", R::Optional},
      {"IfcCartesianTransformationOperator3DnonUniform", "LocalOrigin", R::Required},
      {"IfcCartesianTransformationOperator3DnonUniform", "LocalOrigin", R::NotListed},
      {"IfcCartesianTransformationOperator3DnonUniform", "LocalOrigin", R::EmptyReadsEntity},
      {"IfcCartesianTransformationOperator3DnonUniform", "Scale", R::Optional},
      {"IfcCartesianTransformationOperator3DnonUniform", "Scale", R::EmptyReadsUnset},
      {"IfcCartesianTransformationOperator3DnonUniform", "Scale", R::NotPresented},
      {"IfcCartesianTransformationOperator3DnonUniform", "Axis3", R::Optional},
      {"IfcCartesianTransformationOperator3DnonUniform", "Axis3", R::NotListed},
      {"IfcCartesianTransformationOperator3DnonUniform", "Scale2", R::Optional},
      {"IfcCartesianTransformationOperator3DnonUniform", "Scale3", R::Optional},
      {"IfcCartesianTransformationOperator3DnonUniform", "Scale3", R::NotEnumerated},
      {"IfcCartesianTransformationOperator2D", "Scale2", R::Unknown},
      {"IfcCartesianTransformationOperator2D", "Axis3", R::Unknown},
      {"IfcCartesianTransformationOperator2DnonUniform", "Scale2", R::Optional},
      {"IfcCartesianTransformationOperator2DnonUniform", "Scale2", R::NotPresented},
      {"IfcCartesianTransformationOperator3D", "Scale2", R::Unknown},
      // Points on curves and surfaces, points by distance
      {"IfcPointOnCurve", "BasisCurve", R::Required},
      {"IfcPointOnCurve", "BasisCurve", R::NotListed},
      {"IfcPointOnCurve", "BasisCurve", R::EmptyReadsEntity},
      {"IfcPointOnCurve", "PointParameter", R::Required},
      {"IfcPointOnCurve", "PointParameter", R::NotPresented},
      {"IfcPointOnSurface", "PointParameterV", R::Listed},
      {"IfcPointOnSurface", "BasisSurface", R::NotListed},
      {"IfcPointByDistanceExpression", "DistanceAlong", R::Required},
      {"IfcPointByDistanceExpression", "DistanceAlong", R::NotListed},
      {"IfcPointByDistanceExpression", "DistanceAlong", R::EmptyReadsUnset},
      {"IfcPointByDistanceExpression", "OffsetLateral", R::Optional},
      {"IfcPointByDistanceExpression", "OffsetLateral", R::EmptyReadsUnset},
      {"IfcPointByDistanceExpression", "OffsetLongitudinal", R::QuantityPresented},
      {"IfcPointByDistanceExpression", "BasisCurve", R::Required},
      // Vectors
      {"IfcVector", "Orientation", R::Required},
      {"IfcVector", "Orientation", R::NotListed},
      {"IfcVector", "Orientation", R::EmptyReadsEntity},
      {"IfcVector", "Orientation", R::NotPresented},
      {"IfcVector", "Magnitude", R::Required},
      {"IfcVector", "Magnitude", R::QuantityPresented},
  };
  return cases;
}

}  // namespace

TEST(GeometryDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// The whole list, in order: base classes' value attributes first, references
// and selects never.
TEST(GeometryDepartures, ListedPropertiesInOrder) {
  // An empty list is a real expectation: the placements hold references and nothing else to show.
  // For the non-uniform operator the inherited Scale comes before its own Scale2 and Scale3, and
  // DistanceAlong is absent from the distance expression because it is a select.
  expectListedInOrder({
      {"IfcCartesianPoint", {"Coordinates"}},
      {"IfcDirection", {"DirectionRatios"}},
      {"IfcAxis2Placement3D", {}},
      {"IfcAxis2PlacementLinear", {}},
      {"IfcCartesianTransformationOperator2D", {"Scale"}},
      {"IfcCartesianTransformationOperator3D", {"Scale"}},
      {"IfcCartesianTransformationOperator3DnonUniform", {"Scale", "Scale2", "Scale3"}},
      {"IfcPointOnSurface", {"PointParameterU", "PointParameterV"}},
      {"IfcPointByDistanceExpression", {"OffsetLateral", "OffsetVertical", "OffsetLongitudinal"}},
      {"IfcVector", {"Magnitude"}},
  });
}

// The localisation key names the class that declares the attribute.
TEST(GeometryDepartures, PropertyNamesFallBackToTheAttributeName) {
  auto const nonUniform = make("IfcCartesianTransformationOperator3DnonUniform");
  // Scale is inherited and Scale3 is the class's own attribute; both lookups come back as the bare
  // attribute name, as does the description.
  EXPECT_EQ(nonUniform->getPropertyName("Scale"), "Scale");
  EXPECT_EQ(nonUniform->getPropertyDescription("Scale3"), "Scale3");
  EXPECT_EQ(make("IfcAxis2Placement2D")->getPropertyName("RefDirection"), "RefDirection");
}

// --- Values written ----------------------------------------------------------------

namespace {

// One write through setLocalValue. The row prepares the attribute, writes one value and states
// whether it is taken and what is read afterwards. Values come from functions, so they are built
// while the test runs.
struct ValueWriteCase {
  char const* what;
  char const* ifcName;
  char const* attribute;
  std::function<void(KxBase&)> before;  // the attribute's value before the write
  std::function<LocalValue()> value;
  bool taken;
  // In a row that is taken, null means that the value written is expected back, which for a
  // reference is the same object.
  std::function<LocalValue()> after;  // null: the value read before the write
};

// ASSERT_TRUE needs a function returning void, which is why this is a helper. A failure here
// leaves the helper only; the test that called it carries on.
void setLocal(KxBase& object, char const* attribute, LocalValue value) {
  ASSERT_TRUE(object.setLocalValue(std::move(value), attribute));
}

std::vector<ValueWriteCase> writeCases() {
  // The numbers 4, 5, 6 occur in none of the values written, so a refused list that had replaced
  // even one coordinate would be noticed.
  auto const coordinates = [](KxBase& o) { setLocal(o, "Coordinates", reals({4, 5, 6})); };
  auto const withAxis = [](KxBase& o) { setLocal(o, "Axis", LocalValue(direction(0, 0, 1))); };
  auto const withOrigin = [](KxBase& o) { setLocal(o, "LocalOrigin", LocalValue(point(1, 2, 3))); };
  auto const withScale = [](KxBase& o) { setLocal(o, "Scale", LocalValue(1.5)); };
  // Leaves the attribute as the factory made it, for rows where the fresh state is the one to keep
  // or replace.
  auto const none = [](KxBase&) {};
  auto const unset = [] { return LocalValue(Unset{}); };
  // Each call makes a new object, so two calls give values that refer to different points.
  auto const aPoint = [] { return LocalValue(point(1, 1, 1)); };
  auto const aDirection = [] { return LocalValue(direction(1, 0, 0)); };
  // Coordinates take two or three reals and nothing else: an integer element is not widened and
  // spoils the whole list. Unset clears an optional attribute such as Axis or Scale but is refused
  // by a required one such as Location. A reference takes objects of its own class only, so a
  // point is refused as Axis. Length zero is not checked: the direction (0, 0, 0) is taken.
  return {
      {"two numbers: a 2D point", "IfcCartesianPoint", "Coordinates", coordinates, [] { return reals({1, 2}); },
       true, [] { return reals({1, 2}); }},
      {"three numbers: a 3D point", "IfcCartesianPoint", "Coordinates", coordinates,
       [] { return reals({1, 2, 3}); }, true, [] { return reals({1, 2, 3}); }},
      {"one number", "IfcCartesianPoint", "Coordinates", coordinates, [] { return reals({1.5}); }, false, nullptr},
      {"four numbers", "IfcCartesianPoint", "Coordinates", coordinates, [] { return reals({1, 2, 3, 4}); }, false,
       nullptr},
      {"no numbers", "IfcCartesianPoint", "Coordinates", coordinates, [] { return reals({}); }, false, nullptr},
      {"an integer element", "IfcCartesianPoint", "Coordinates", coordinates,
       [] { return LocalValue(LocalValue::List{LocalValue(1.0), LocalValue(std::int64_t{2})}); }, false, nullptr},
      {"a number outside a list", "IfcCartesianPoint", "Coordinates", coordinates, [] { return LocalValue(1.0); },
       false, nullptr},
      {"unset for a point", "IfcCartesianPoint", "Coordinates", coordinates, unset, false, nullptr},
      {"a null direction", "IfcDirection", "DirectionRatios", none, [] { return reals({0, 0, 0}); }, true,
       [] { return reals({0, 0, 0}); }},
      {"ratios of another length", "IfcDirection", "DirectionRatios", none, [] { return reals({1}); }, false,
       nullptr},
      {"unset clears Axis", "IfcAxis2Placement3D", "Axis", withAxis, unset, true, unset},
      {"a direction into Axis", "IfcAxis2Placement3D", "Axis", none, aDirection, true, nullptr},
      {"a point into Axis", "IfcAxis2Placement3D", "Axis", withAxis, aPoint, false, nullptr},
      {"a number into Axis", "IfcAxis2Placement3D", "Axis", withAxis, [] { return LocalValue(1.0); }, false, nullptr},
      {"a point as Location", "IfcAxis2Placement2D", "Location", none, aPoint, true, nullptr},
      {"a direction as Location", "IfcAxis2Placement2D", "Location", none, aDirection, false, nullptr},
      {"unset for Location", "IfcAxis1Placement", "Location", none, unset, false, nullptr},
      {"unset for LocalOrigin", "IfcCartesianTransformationOperator3D", "LocalOrigin", withOrigin, unset, false,
       nullptr},
      {"a direction as LocalOrigin", "IfcCartesianTransformationOperator3D", "LocalOrigin", withOrigin, aDirection,
       false, nullptr},
      {"unset clears Axis1", "IfcCartesianTransformationOperator2D", "Axis1",
       [](KxBase& o) { setLocal(o, "Axis1", LocalValue(direction(1, 0, 0))); }, unset, true, unset},
      {"a number as Scale", "IfcCartesianTransformationOperator2D", "Scale", withScale,
       [] { return LocalValue(2.5); }, true, [] { return LocalValue(2.5); }},
      {"unset clears Scale", "IfcCartesianTransformationOperator2D", "Scale", withScale, unset, true, unset},
      {"an integer as Scale", "IfcCartesianTransformationOperator2D", "Scale", withScale,
       [] { return LocalValue(std::int64_t{2}); }, false, nullptr},
      {"unset clears an offset", "IfcPointByDistanceExpression", "OffsetLateral",
       [](KxBase& o) { setLocal(o, "OffsetLateral", LocalValue(0.5)); }, unset, true, unset},
      {"unset for a parameter", "IfcPointOnCurve", "PointParameter", none, unset, false, nullptr},
      {"a point as Orientation", "IfcVector", "Orientation", none, aPoint, false, nullptr},
      {"unset for Orientation", "IfcVector", "Orientation", none, unset, false, nullptr},
      {"an integer as Magnitude", "IfcVector", "Magnitude", none, [] { return LocalValue(std::int64_t{4}); }, false,
       nullptr},
  };
}

}  // namespace

TEST(GeometryDepartures, ValuesWrittenOrRefusedWhole) {
  for (ValueWriteCase const& c : writeCases()) {
    SCOPED_TRACE(c.what);
    auto const object = make(c.ifcName);
    c.before(*object);
    // Read after the preparation, so that a refused write is measured against the prepared value
    // and not against the fresh object.
    LocalValue const before = object->getLocalValue(c.attribute);
    // Called once and kept: a second call would build another object, and the identity check at
    // the end would then compare with the wrong one.
    LocalValue const value = c.value();
    EXPECT_EQ(object->setLocalValue(value, c.attribute), c.taken);
    LocalValue const after = object->getLocalValue(c.attribute);
    if (!c.taken) {
      // A refusal has to leave the value equal to the one before, whole lists and references
      // included.
      EXPECT_TRUE(after == before);
    } else if (c.after) {
      EXPECT_TRUE(after == c.after());
    } else {
      EXPECT_TRUE(after == value);  // the very object written
    }
  }
}

// --- Texts -----------------------------------------------------------------------

namespace {

// One attempt to read a text into an attribute, with the result, the text read back afterwards and
// the report expected along the way.
struct TextCase {
  char const* what;
  char const* ifcName;
  char const* attribute;
  // Without a number the attribute stays as the factory made it: unset for Scale, 0 for Magnitude.
  std::optional<double> before;  // a number written first, when given
  char const* text;
  bool taken;
  // Not checked for rows whose report comes from the object function; see the condition at the end
  // of the test.
  std::optional<std::string> textAfter;
  char const* reportedBy;  // the function of the one report, or null for none
};

}  // namespace

TEST(GeometryDepartures, TextsReadOrRefusedWithoutChange) {
  constexpr char const* primitive = "zol::kx::setMemberFromStringPrimitive";
  constexpr char const* object = "zol::kx::setMemberFromStringObject";
  constexpr char const* op2 = "IfcCartesianTransformationOperator2D";
  // A number is read from the start of the text, so "1.5abc" is taken as 1.5, while "abc" is
  // refused without a report. Number lists and references have no reader at all: they refuse and
  // report. An undeclared name is refused silently, so the return value alone does not tell these
  // cases apart.
  for (TextCase const& c : std::vector<TextCase>{
           {"a number as Scale", op2, "Scale", std::nullopt, "2", true, "2.000000", nullptr},
           {"the leading number of a text", op2, "Scale", std::nullopt, "1.5abc", true, "1.500000", nullptr},
           {"no number leaves Scale unset", op2, "Scale", std::nullopt, "abc", false, std::nullopt, nullptr},
           {"no number keeps a Scale", op2, "Scale", 1.5, "abc", false, "1.500000", nullptr},
           {"no number leaves Scale2 unset", "IfcCartesianTransformationOperator2DnonUniform", "Scale2",
            std::nullopt, "x", false, std::nullopt, nullptr},
           {"no number leaves an offset unset", "IfcPointByDistanceExpression", "OffsetVertical", std::nullopt, "abc",
            false, std::nullopt, nullptr},
           {"no number keeps Magnitude", "IfcVector", "Magnitude", std::nullopt, "abc", false, "0.000000", nullptr},
           {"coordinates have no text to read", "IfcCartesianPoint", "Coordinates", std::nullopt, "(1, 2, 3)", false,
            "(0.000000, 0.000000, 0.000000)", primitive},
           {"ratios have no text to read", "IfcDirection", "DirectionRatios", std::nullopt, "(1, 0)", false,
            "(0.000000, 0.000000, 0.000000)", primitive},
           {"Axis has no text", "IfcAxis2Placement3D", "Axis", std::nullopt, "#12", false, std::nullopt, object},
           {"LocalOrigin has no text", op2, "LocalOrigin", std::nullopt, "#1", false, std::nullopt, object},
           {"Orientation has no text", "IfcVector", "Orientation", std::nullopt, "#1", false, std::nullopt, object},
           {"an undeclared name", "IfcAxis2Placement3D", "Axes", std::nullopt, "x", false, std::nullopt, nullptr},
       }) {
    SCOPED_TRACE(c.what);
    auto const subject = make(c.ifcName);
    // Written before the recorder exists, so the preparation does not count among the reports.
    if (c.before) ASSERT_TRUE(subject->setLocalValue(LocalValue(*c.before), c.attribute));
    LocalValue const before = subject->getLocalValue(c.attribute);
    ScopedRecorder recorder;
    EXPECT_EQ(subject->setAttributeFromString(c.attribute, c.text), c.taken);
    // A copy taken now, because the recorder is cleared further down.
    auto const reports = recorder.reports();
    if (c.reportedBy) {
      // ASSERT protects the access to reports[0] below.
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].message, "Not implemented");
      EXPECT_EQ(reports[0].function, c.reportedBy);
      EXPECT_EQ(reports[0].kind, 0);
    } else {
      EXPECT_TRUE(reports.empty());
    }
    if (!c.taken) EXPECT_TRUE(subject->getLocalValue(c.attribute) == before);
    // Reading a text can report as well; clearing keeps those reports apart from the ones of the
    // write.
    recorder.clear();
    // Reference rows are left out because asking a reference for its text reports again, which
    // TextsWritten covers. The comparison with primitive is one of pointers and holds because the
    // rows store that very pointer.
    if (!c.reportedBy || c.reportedBy == primitive) EXPECT_EQ(subject->getAttributeAsString(c.attribute), c.textAfter);
  }
}

TEST(GeometryDepartures, TextsWritten) {
  // The math library's text of all three numbers, also for a 2D point.
  auto const flat = std::make_shared<KxCartesianPoint>(zol::math::_2d::Point{1, 2});
  EXPECT_EQ(flat->getAttributeAsString("Coordinates"), "(1.000000, 2.000000, 0.000000)");
  // The value follows the dimension and has two numbers, while the text above always shows z. The
  // text therefore does not tell whether a point is 2D.
  EXPECT_TRUE(flat->getLocalValue("Coordinates") == reals({1, 2}));
  auto const ratios = std::make_shared<KxDirection>(zol::math::_3d::Vector{0, -1, 0.5});
  EXPECT_EQ(ratios->getAttributeAsString("DirectionRatios"), "(0.000000, -1.000000, 0.500000)");

  // References: no text, one report, whether set or not.
  auto const placement = std::make_shared<KxAxis2Placement2D>();
  // The same placement is used in both rounds, first with an empty RefDirection and then with one
  // set.
  for (bool set : {false, true}) {
    if (set) placement->setRefDirection(direction(0, 1, 0));
    // A new recorder in each round, so that exactly one report is expected each time and not a
    // running total.
    ScopedRecorder recorder;
    EXPECT_EQ(placement->getAttributeAsString("RefDirection"), std::nullopt);
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].function, "zol::kx::getMemberAsStringObject");
  }
  ScopedRecorder recorder;
  // An unset optional number also has no text but does not report, unlike a reference.
  EXPECT_EQ(make("IfcCartesianTransformationOperator2D")->getAttributeAsString("Scale"), std::nullopt);
  EXPECT_TRUE(recorder.reports().empty());
}

// --- Order -----------------------------------------------------------------------

namespace {

// Two items and the order expected between them. The test checks both directions, so 0 means that
// neither comes before the other.
struct OrderCase {
  char const* what;
  // Both items come from one call, so they can share an object, such as the curve of two points on
  // it.
  std::function<std::pair<std::shared_ptr<KxRepresentationItem>, std::shared_ptr<KxRepresentationItem>>()> pair;
  int expected;  // -1: first before second, 0: neither, 1: second before first
  // When this is given, the test uses the skipping comparisons and also checks equality; without
  // it only the plain order is checked.
  char const* skipped = nullptr;  // an attribute the skipping order passes over
};

// Serves the 3D and the linear placement, which have the same three setters. The location is equal
// for all placements made here, so the order is left to the directions; a null argument leaves
// that direction empty.
template <class T>
std::shared_ptr<T> placement3d(std::shared_ptr<KxDirection> axis, std::shared_ptr<KxDirection> refDirection) {
  auto placement = std::make_shared<T>();
  placement->setLocation(point(0, 0, 0));
  placement->setAxis(std::move(axis));
  placement->setRefDirection(std::move(refDirection));
  return placement;
}

// The origin is equal in all operators made here, so Scale or Axis3 decides. A scale of
// std::nullopt leaves the attribute unset, which orders before any number used in the cases.
std::shared_ptr<KxCartesianTransformationOperator3DnonUniform> operator3d(std::optional<double> scale,
                                                                         std::shared_ptr<KxDirection> axis3) {
  auto op = std::make_shared<KxCartesianTransformationOperator3DnonUniform>();
  op->setLocalOrigin(point(0, 0, 0));
  op->setScale(scale);
  op->setAxis3(std::move(axis3));
  return op;
}

// The curve may be null. The order cases need this to show that the curve is compared before the
// parameter.
std::shared_ptr<KxPointOnCurve> onCurve(std::shared_ptr<KxCurve> curve, double parameter) {
  auto p = std::make_shared<KxPointOnCurve>();
  p->setBasisCurve(std::move(curve));
  p->setPointParameter(parameter);
  return p;
}

std::vector<OrderCase> orderCases() {
  // The lambdas below capture curve and up by value. They run after this function has returned, so
  // captures by reference would dangle.
  auto const curve = std::make_shared<KxLine>();
  auto const up = direction(0, 0, 1);
  // Attributes are compared in turn and the first difference decides. Coordinates 5e-7 apart count
  // as equal, and a 2D point (1, 2) ties with (1, 2, 0). For (0, 5, 0) and (1, 0, 0) x already
  // decides, so the larger y does not matter. An empty reference or an unset number comes before
  // one that is set.
  return {
      {"points within the tolerance", [] { return std::pair{point(1, 2, 3), point(1 + 5e-7, 2 - 5e-7, 3)}; }, 0},
      {"the first coordinate that differs decides", [] { return std::pair{point(0, 5, 0), point(1, 0, 0)}; }, -1},
      {"y decides when x agrees", [] { return std::pair{point(1, 2, 3), point(1, 5, 0)}; }, -1},
      {"the dimension is not compared",
       [] { return std::pair{std::make_shared<KxCartesianPoint>(zol::math::_2d::Point{1, 2}), point(1, 2, 0)}; },
       0},
      {"skipped coordinates", [] { return std::pair{point(1, 0, 0), point(0, 0, 0)}; }, 0, "Coordinates"},
      {"directions in the same order", [] { return std::pair{direction(0, 0, 1), direction(0, 0, -1)}; }, 1},
      {"an empty Axis first",
       [up] { return std::pair{placement3d<KxAxis2Placement3D>(nullptr, nullptr), placement3d<KxAxis2Placement3D>(up, nullptr)}; },
       -1},
      {"RefDirection decides past a skipped Axis",  // unskipped, the empty Axis would come first
       [up] {
         // With Axis skipped, the ratios (0, 1, 0) and (1, 0, 0) are compared: x is 0 against 1,
         // so the first placement comes first. This is the reverse of the unskipped order, so a
         // skip that had no effect would fail the row.
         return std::pair{placement3d<KxAxis2Placement3D>(up, direction(0, 1, 0)),
                          placement3d<KxAxis2Placement3D>(nullptr, direction(1, 0, 0))};
       },
       -1, "Axis"},
      {"linear placements as 3D ones",
       [] {
         // Both Axis values are empty and tie, so RefDirection decides. The two point the same way
         // but differ in length, which still orders them: 1 before 2.
         return std::pair{placement3d<KxAxis2PlacementLinear>(nullptr, direction(1, 0, 0)),
                          placement3d<KxAxis2PlacementLinear>(nullptr, direction(2, 0, 0))};
       },
       -1},
      {"an unset Scale first", [] { return std::pair{operator3d(std::nullopt, nullptr), operator3d(1.0, nullptr)}; }, -1},
      {"scales as numbers", [] { return std::pair{operator3d(2.0, nullptr), operator3d(1.0, nullptr)}; }, 1},
      {"skipped scales", [] { return std::pair{operator3d(2.0, nullptr), operator3d(1.0, nullptr)}; }, 0, "Scale"},
      {"an empty Axis3 first", [up] { return std::pair{operator3d(1.0, nullptr), operator3d(1.0, up)}; }, -1},
      {"an empty curve first, whatever the parameter",
       [curve] { return std::pair{onCurve(nullptr, 9.0), onCurve(curve, 1.0)}; }, -1},
      {"points on one curve by parameter", [curve] { return std::pair{onCurve(curve, 2.0), onCurve(curve, 1.0)}; }, 1},
      {"skipped parameters", [curve] { return std::pair{onCurve(curve, 2.0), onCurve(curve, 1.0)}; }, 0,
       "PointParameter"},
      {"vectors of one direction by magnitude",
       [up] {
         auto a = std::make_shared<KxVector>();
         auto b = std::make_shared<KxVector>();
         // Both vectors hold the same direction object, which leaves the magnitude to decide.
         a->setOrientation(up);
         b->setOrientation(up);
         a->setMagnitude(1.0);
         b->setMagnitude(3.0);
         return std::pair{a, b};
       },
       -1},
      {"an empty Orientation first",
       [up] {
         auto a = std::make_shared<KxVector>();
         auto b = std::make_shared<KxVector>();
         // The larger magnitude sits on the vector without Orientation. It still comes first,
         // because Orientation is compared before the magnitude.
         a->setMagnitude(9.0);
         b->setOrientation(up);
         return std::pair{a, b};
       },
       -1},
  };
}

}  // namespace

TEST(GeometryDepartures, OrderOfEachKind) {
  for (OrderCase const& c : orderCases()) {
    SCOPED_TRACE(c.what);
    // Called once per row: both comparisons must see the same two objects.
    auto const [a, b] = c.pair();
    if (c.skipped) {
      std::string const skipped = c.skipped;
      SkipPredicate const skip = skipping(skipped);
      // Less-than is asked both ways and equality separately, so the three answers have to agree:
      // a row expecting 0 needs two false answers and an equal one.
      EXPECT_EQ(a->isLessThanSkipAttributes(*b, skip), c.expected < 0);
      EXPECT_EQ(b->isLessThanSkipAttributes(*a, skip), c.expected > 0);
      EXPECT_EQ(a->areEqualSkipAttributes(*b, skip), c.expected == 0);
      // Guards the row itself: if the items were equal anyway, skipping the attribute would prove
      // nothing.
      EXPECT_FALSE(a->areEqual(*b));  // without skipping they differ
    } else {
      EXPECT_EQ(a->isLessThan(*b), c.expected < 0);
      EXPECT_EQ(b->isLessThan(*a), c.expected > 0);
    }
  }
}

// --- Traversal -------------------------------------------------------------------

TEST(GeometryDepartures, TraversalReachesReferencesInSchemaOrder) {
  // Gives the names of the attributes under which the traversal reaches an object, in the order of
  // the visit.
  auto const names = [](KxBase const& object) { return namesReported(object, true); };
  auto const placement = placement3d<KxAxis2Placement3D>(nullptr, direction(1, 0, 0));
  // The empty Axis is not visited, so no null object is handed on.
  EXPECT_EQ(names(*placement), (std::vector<std::string>{"Location", "RefDirection"}));
  placement->setAxis(direction(0, 0, 1));
  // Axis was set last but is visited in the middle: the order belongs to the class and not to the
  // calls that filled it.
  EXPECT_EQ(names(*placement), (std::vector<std::string>{"Location", "Axis", "RefDirection"}));

  auto const op = operator3d(1.0, direction(0, 0, 1));
  op->setAxis2(direction(0, 1, 0));
  // Axis2 comes before LocalOrigin and Axis3 after it, although operator3d set Axis2 last. Axis1
  // is empty and does not appear.
  EXPECT_EQ(names(*op), (std::vector<std::string>{"Axis2", "LocalOrigin", "Axis3"}));

  auto const byDistance = std::make_shared<KxPointByDistanceExpression>();
  // An offset is a plain number, so setting it must not add anything to the traversal.
  ASSERT_TRUE(byDistance->setLocalValue(LocalValue(2.0), "OffsetLateral"));
  EXPECT_TRUE(names(*byDistance).empty());  // DistanceAlong holds no object
  byDistance->setBasisCurve(std::make_shared<KxLine>());
  EXPECT_EQ(names(*byDistance), (std::vector<std::string>{"BasisCurve"}));

  auto const vector = std::make_shared<KxVector>();
  EXPECT_TRUE(names(*vector).empty());
  vector->setOrientation(direction(1, 0, 0));
  EXPECT_EQ(names(*vector), (std::vector<std::string>{"Orientation"}));
  // A point holds numbers only and has nothing to visit.
  EXPECT_TRUE(names(*point(1, 2, 3)).empty());
}

// --- The placement select and the vector-or-direction select ------------------------

TEST(GeometryDepartures, PlacementSelectTakesPlacementsOnly) {
  auto const flat = std::make_shared<KxAxis2Placement2D>();
  auto const solid = std::make_shared<KxAxis2Placement3D>();

  // Starts with a held 3D placement, so a refused value that changed the alternative or dropped
  // the pointer would show.
  KxAxis2Placement select(solid);
  struct Refused {
    char const* what;
    LocalValue value;
  };
  // The axis-1 placement is an object, but of a class the select does not offer. The empty pointer
  // is refused although the select itself can be in that state, as shown further down.
  for (Refused const& r : std::vector<Refused>{{"unset", LocalValue(Unset{})},
                                               {"an axis-1 placement", LocalValue(std::make_shared<KxAxis1Placement>())},
                                               {"an empty pointer", LocalValue(std::shared_ptr<KxBase>())},
                                               {"a number", LocalValue(1.0)}}) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(select.setLocalValue(r.value));
    EXPECT_EQ(select.type(), KxAxis2Placement::Types::Axis2Placement3D);
    EXPECT_EQ(select.Axis2Placement3D(), solid);
  }
  // The class of the object picks the alternative: the select switches from 3D to 2D without a
  // separate call.
  EXPECT_TRUE(select.setLocalValue(LocalValue(flat)));
  EXPECT_EQ(select.Axis2Placement2D(), flat);
  // The accessor of the alternative just left throws and does not return null.
  EXPECT_THROW(select.Axis2Placement3D(), zol::exception);

  // Texts: a known name switches the alternative; values are never read, and
  // a text that is not taken leaves the select as it was.
  EXPECT_FALSE(select.setFromString("Axis2Placement3D(#5)"));
  // Even a bare known name is refused here; switching by name is done by setTypeFromString alone,
  // and names are case-sensitive there.
  EXPECT_FALSE(select.setFromString("Axis2Placement3D"));
  EXPECT_EQ(select.Axis2Placement2D(), flat);
  EXPECT_FALSE(select.setTypeFromString("axis2placement3d"));
  EXPECT_TRUE(select.setTypeFromString("Axis2Placement3D"));
  EXPECT_EQ(select.type(), KxAxis2Placement::Types::Axis2Placement3D);
  // The switch by name drops the 2D placement and leaves the 3D alternative empty.
  EXPECT_EQ(select.getEntity(), nullptr);
  LocalValue const empty = select.getLocalValue();
  // An empty alternative reads as an entity value with a null pointer, while NotSet reads as
  // unset. Callers that test the index alone would take the empty one for a held object.
  ASSERT_EQ(empty.index(), LocalValue::EntityIndex);
  EXPECT_EQ(empty.get<std::shared_ptr<KxBase>>(), nullptr);
  EXPECT_FALSE(empty.typeName());
  // NotSet counts as a known name, so this is a way to clear the select even though an unset value
  // is refused.
  EXPECT_TRUE(select.setTypeFromString("NotSet"));
  EXPECT_EQ(select.getLocalValue().index(), LocalValue::UnsetIndex);
  EXPECT_STREQ(KxAxis2Placement::nameFromEnum(KxAxis2Placement::Types::NotSet), "NotSet");
  EXPECT_EQ(KxAxis2Placement(flat).getAsString(true), std::nullopt);

  // Order: by alternative, NotSet last, an empty reference before a held one.
  EXPECT_TRUE(KxAxis2Placement(flat) < KxAxis2Placement(solid));
  // The alternative is compared first. Only within the same alternative does the pointer matter,
  // as the next line shows with an empty 3D one before a held one.
  EXPECT_TRUE(KxAxis2Placement(solid) < KxAxis2Placement());
  EXPECT_TRUE(KxAxis2Placement(KxAxis2Placement::Types::Axis2Placement3D) < KxAxis2Placement(solid));
  // An unset select is not less than itself, as a strict order requires.
  EXPECT_FALSE(KxAxis2Placement() < KxAxis2Placement());

  // An attribute of this select cannot be unset through a value.
  auto const circle = std::make_shared<KxCircle>();
  ASSERT_TRUE(circle->setLocalValue(LocalValue(solid), "Position"));
  // The attribute hands the value on to the same rule as the select: unset is refused and the
  // placement stays.
  EXPECT_FALSE(circle->setLocalValue(LocalValue(Unset{}), "Position"));
  EXPECT_TRUE(circle->getLocalValue("Position") == LocalValue(solid));
}

TEST(GeometryDepartures, VectorOrDirectionSelect) {
  auto const ratios = direction(1, 0, 0);
  auto const vector = std::make_shared<KxVector>();
  KxVectorOrDirection select;
  // The class of the object picks the alternative, so the select goes from NotSet to Vector and
  // then to Direction without being told the type.
  EXPECT_TRUE(select.setLocalValue(LocalValue(vector)));
  EXPECT_EQ(select.type(), KxVectorOrDirection::Types::Vector);
  EXPECT_TRUE(select.setLocalValue(LocalValue(ratios)));
  EXPECT_EQ(select.Direction(), ratios);
  // A point is an object too, but neither a vector nor a direction, so it is refused like the
  // number after it.
  EXPECT_FALSE(select.setLocalValue(LocalValue(point(0, 0, 0))));
  EXPECT_FALSE(select.setLocalValue(LocalValue(1.0)));
  EXPECT_EQ(select.Direction(), ratios);

  EXPECT_FALSE(select.setFromString("Vector(#3)"));  // refused: nothing changes
  EXPECT_EQ(select.Direction(), ratios);
  EXPECT_EQ(select.getAsString(true), std::nullopt);

  KxVectorOrDirection moved(std::move(select));
  // Move construction leaves the source as NotSet, in contrast to the move assignment below, which
  // keeps the alternative with a null pointer.
  EXPECT_EQ(select.type(), KxVectorOrDirection::Types::NotSet);
  EXPECT_EQ(moved.Direction(), ratios);
  KxVectorOrDirection assigned;
  assigned = std::move(moved);  // the source keeps its alternative, emptied
  EXPECT_EQ(assigned.Direction(), ratios);
  EXPECT_EQ(moved.type(), KxVectorOrDirection::Types::Direction);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(moved.Direction(), nullptr);
  // Direction orders before Vector, so an empty Vector does not come before a held Direction.
  // Emptiness counts only between selects of the same alternative, as on the next line.
  EXPECT_FALSE(KxVectorOrDirection(KxVectorOrDirection::Types::Vector) < KxVectorOrDirection(ratios));
  EXPECT_TRUE(KxVectorOrDirection(KxVectorOrDirection::Types::Vector) < KxVectorOrDirection(vector));
}

// --- The member templates on the geometry member kinds ------------------------------

TEST(GeometryDepartures, MemberTemplatesOnNumberLists) {
  using List = std::vector<double>;
  struct Case {
    List a, b;
    bool less;
  };
  // The lists are compared element by element: {1, 3} is not less than {1, 2, 9}, since 3 against
  // 2 decides before the length matters. The length counts only when one list is the start of the
  // other, so {1, 2} comes before {1, 2, 0} and the empty list before {0}.
  for (Case const& c : std::vector<Case>{{{1, 2}, {1, 2, 0}, true},  // a proper prefix first
                                         {{1, 3}, {1, 2, 9}, false},
                                         {{1, 2, 9}, {1, 3}, true},
                                         {{}, {0}, true},
                                         {{1, 2}, {1, 2}, false}}) {
    // The text function returns an optional. It can be dereferenced for the message because a list
    // always has a text, even an empty one.
    EXPECT_EQ(memberLessThan(c.a, c.b), c.less) << *getMemberAsStringPrimitive(c.a) << " " << *getMemberAsStringPrimitive(c.b);
  }
  // Integers are written without decimals, unlike the six places of a double.
  EXPECT_EQ(getMemberAsStringPrimitive(std::vector<std::int64_t>{1, 2, 1}), "(1, 2, 1)");
  // An empty list has a text of its own and is thus distinct from an unset number, which has none.
  EXPECT_EQ(getMemberAsStringPrimitive(List{}), "()");

  // An unset optional number stays unset when the text holds no number.
  std::optional<double> scale;
  // The refusal must not leave a 0 behind: the optional has to stay empty, or an unset scale would
  // turn into a scale of zero.
  EXPECT_FALSE(setMemberFromStringPrimitive(scale, "no number"));
  EXPECT_FALSE(scale);
  EXPECT_TRUE(setMemberFromStringPrimitive(scale, "3"));
  EXPECT_EQ(getMemberAsStringPrimitive(scale), "3.000000");
}
