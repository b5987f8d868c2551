// The per-class rules of the curve classes (conics, lines, trimmed curves,
// polylines, offset curves, polynomial curves) that a reader would not guess
// from an attribute's kind alone: which attributes are listed, optional,
// presented as quantities, how they read and write as text and as values,
// which enumerations they answer, how two curves order and what traversal
// reports. One row per rule, checked through the generic object interface.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Data.h"
#include "KxFactory.h"
#include "Property.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCircle.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxLine.h"
#include "Resource/Geometry/KxOffsetCurve3D.h"
#include "Resource/Geometry/KxPointByDistanceExpression.h"
#include "Resource/Geometry/KxPolyline.h"
#include "Resource/Geometry/KxPolynomialCurve.h"
#include "Resource/Geometry/KxTrimmedCurve.h"
#include "Resource/Geometry/KxVector.h"
#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace zol::kx::resource::geometry;
using details::Unset;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using namespace departures;

namespace {

// --- Rules on fresh objects ------------------------------------------------------

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // Built on the first call and kept for the whole run, so the returned reference stays valid. A
  // row names a class, an attribute and one rule, so an attribute with several rules takes several
  // rows. The trailing braces hold the expected strings of Text and Enumerated rows, such as
  // "0.000000" for the Radius of a fresh circle; rows with other rules omit them.
  static std::vector<RuleCase> const cases = {
      // Conics: the placement is a select of entities, the radii lengths.
      {"IfcCircle", "Position", R::NotListed},
      {"IfcCircle", "Position", R::Required},
      {"IfcCircle", "Position", R::SilentNoText},
      {"IfcCircle", "Position", R::EmptyReadsUnset},
      {"IfcCircle", "Position", R::NotPresented},
      {"IfcCircle", "Radius", R::Listed},
      {"IfcCircle", "Radius", R::Required},
      {"IfcCircle", "Radius", R::QuantityPresented},
      {"IfcCircle", "Radius", R::Text, {"0.000000"}},
      {"IfcEllipse", "SemiAxis1", R::Listed},
      {"IfcEllipse", "SemiAxis2", R::QuantityPresented},
      {"IfcEllipse", "Position", R::NotPresented},
      {"IfcEllipse", "Position", R::NotListed},
      // Lines: two references, never listed, reported as text.
      {"IfcLine", "Pnt", R::NotListed},
      {"IfcLine", "Pnt", R::ReportedNoText},
      {"IfcLine", "Pnt", R::EmptyReadsEntity},
      {"IfcLine", "Dir", R::NotListed},
      {"IfcLine", "Dir", R::Required},
      {"IfcLine", "Dir", R::EmptyReadsEntity},
      {"IfcLine", "Dir", R::ReportedNoText},
      // Trimmed curves
      {"IfcTrimmedCurve", "BasisCurve", R::NotListed},
      {"IfcTrimmedCurve", "BasisCurve", R::ReportedNoText},
      {"IfcTrimmedCurve", "BasisCurve", R::EmptyReadsEntity},
      {"IfcTrimmedCurve", "Trim1", R::NotListed},
      {"IfcTrimmedCurve", "Trim1", R::Required},
      {"IfcTrimmedCurve", "Trim1", R::Text, {"()"}},
      {"IfcTrimmedCurve", "Trim2", R::NotListed},
      {"IfcTrimmedCurve", "Trim2", R::NotEnumerated},
      {"IfcTrimmedCurve", "SenseAgreement", R::Listed},
      {"IfcTrimmedCurve", "SenseAgreement", R::Required},
      {"IfcTrimmedCurve", "SenseAgreement", R::Text, {"false"}},
      {"IfcTrimmedCurve", "MasterRepresentation", R::Listed},
      {"IfcTrimmedCurve", "MasterRepresentation", R::Required},
      {"IfcTrimmedCurve", "MasterRepresentation", R::Text, {"UNSPECIFIED"}},
      {"IfcTrimmedCurve", "MasterRepresentation", R::Enumerated, {"CARTESIAN", "PARAMETER", "UNSPECIFIED"}},
      // Polylines
      {"IfcPolyline", "Points", R::NotListed},
      {"IfcPolyline", "Points", R::Required},
      {"IfcPolyline", "Points", R::ReportedNoText},
      {"IfcPolyline", "Points", R::NotEnumerated},
      // Offset curves: Distance and SelfIntersect declared by both 2D and 3D.
      {"IfcOffsetCurve2D", "BasisCurve", R::NotListed},
      {"IfcOffsetCurve2D", "BasisCurve", R::EmptyReadsEntity},
      {"IfcOffsetCurve2D", "BasisCurve", R::ReportedNoText},
      {"IfcOffsetCurve2D", "Distance", R::Listed},
      {"IfcOffsetCurve2D", "Distance", R::QuantityPresented},
      {"IfcOffsetCurve2D", "Distance", R::Text, {"0.000000"}},
      {"IfcOffsetCurve2D", "SelfIntersect", R::Listed},
      {"IfcOffsetCurve2D", "SelfIntersect", R::Required},
      {"IfcOffsetCurve2D", "SelfIntersect", R::Text, {"false"}},
      {"IfcOffsetCurve3D", "Distance", R::QuantityPresented},
      {"IfcOffsetCurve3D", "SelfIntersect", R::Listed},
      {"IfcOffsetCurve3D", "RefDirection", R::NotListed},
      {"IfcOffsetCurve3D", "RefDirection", R::Required},
      {"IfcOffsetCurve3D", "RefDirection", R::ReportedNoText},
      {"IfcOffsetCurveByDistances", "OffsetValues", R::NotListed},
      {"IfcOffsetCurveByDistances", "OffsetValues", R::Required},
      {"IfcOffsetCurveByDistances", "OffsetValues", R::ReportedNoText},
      {"IfcOffsetCurveByDistances", "OffsetValues", R::NotPresented},
      {"IfcOffsetCurveByDistances", "Tag", R::Optional},
      {"IfcOffsetCurveByDistances", "Tag", R::Listed},
      {"IfcOffsetCurveByDistances", "Tag", R::EmptyReadsUnset},
      {"IfcOffsetCurveByDistances", "Tag", R::NotPresented},
      {"IfcOffsetCurveByDistances", "Tag", R::SilentNoText},
      // Polynomial curves: plain numbers, no measures.
      {"IfcPolynomialCurve", "Position", R::NotListed},
      {"IfcPolynomialCurve", "Position", R::Required},
      {"IfcPolynomialCurve", "Position", R::EmptyReadsEntity},
      {"IfcPolynomialCurve", "Position", R::ReportedNoText},
      {"IfcPolynomialCurve", "CoefficientsX", R::Optional},
      {"IfcPolynomialCurve", "CoefficientsX", R::Listed},
      {"IfcPolynomialCurve", "CoefficientsY", R::EmptyReadsUnset},
      {"IfcPolynomialCurve", "CoefficientsY", R::SilentNoText},
      {"IfcPolynomialCurve", "CoefficientsZ", R::NotPresented},
      {"IfcPolynomialCurve", "CoefficientsZ", R::Listed},
      // The representation item's inverses reached through the curve bases.
      {"IfcPolyline", "StyledByItem", R::NotListed},
      {"IfcPolyline", "StyledByItem", R::Required},
      {"IfcCircle", "LayerAssignment", R::NotListed},
      {"IfcOffsetCurveByDistances", "LayerAssignment", R::Required},
  };
  return cases;
}

}  // namespace

TEST(GeometryCurveDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// --- Writing attributes as text and as values -----------------------------------------

namespace {

// A new default-constructed object on each call, so two calls in one list give two distinct
// entities. The base pointer type lets both helpers feed the same entity() calls.
std::shared_ptr<KxBase> point() { return std::make_shared<KxCartesianPoint>(); }
std::shared_ptr<KxBase> direction() { return std::make_shared<KxDirection>(); }

// Builds the rows anew on each call. The flag after the write tells whether it must be taken. The
// string after the flag is the text expected afterwards: "2.5" written to Radius must read back as
// "2.500000". Refused writes carry no string, and neither do taken writes of entities, such as a
// placement as Position.
std::vector<WriteCase> writeCases() {
  return {
      {"IfcCircle", "Radius", "a radius from a decimal text", writeText("2.5"), true, "2.500000"},
      {"IfcCircle", "Radius", "a negative radius is not checked", writeText("-1"), true, "-1.000000"},
      {"IfcCircle", "Radius", "a radius from letters", writeText("abc"), false},
      {"IfcCircle", "Radius", "a radius from the unset value", writeValue([] { return LocalValue(Unset{}); }), false},
      {"IfcCircle", "Radius", "a radius from an integer",
       writeValue([] { return LocalValue(std::int64_t{2}); }), false},
      {"IfcEllipse", "SemiAxis2", "a semi-axis from a double", writeValue([] { return LocalValue(4.0); }), true,
       "4.000000"},
      {"IfcCircle", "Position", "a placement 2D as Position",
       writeValue([] { return entity(std::make_shared<KxAxis2Placement2D>()); }), true},
      {"IfcCircle", "Position", "an axis-1 placement as Position",
       writeValue([] { return entity(std::make_shared<KxAxis1Placement>()); }), false},
      {"IfcCircle", "Position", "an empty reference as Position", writeValue([] { return entity(nullptr); }), false},
      {"IfcCircle", "Position", "Position from the unset value", writeValue([] { return LocalValue(Unset{}); }),
       false},
      // A failed text read leaves the select as it was, not switched.
      {"IfcCircle", "Position", "Position from an alternative's text", writeText("Axis2Placement3D(#5)"), false},
      {"IfcLine", "Pnt", "a point as Pnt", writeValue([] { return entity(point()); }), true},
      // An object of another class is refused: the attribute keeps its value.
      {"IfcLine", "Dir", "a direction as Dir", writeValue([] { return entity(direction()); }), false},
      {"IfcLine", "Dir", "Dir from the unset value", writeValue([] { return LocalValue(Unset{}); }), false},
      {"IfcTrimmedCurve", "BasisCurve", "a point as BasisCurve", writeValue([] { return entity(point()); }), false},
      {"IfcTrimmedCurve", "Trim1", "a parameter value and a point as Trim1",
       writeValue([] { return listOf({withTypeName(LocalValue(0.5), "IfcParameterValue"), entity(point())}); }), true},
      {"IfcTrimmedCurve", "Trim2", "parameter values as Trim2",
       writeValue([] {
         // The type name selects the alternative of the select, since a bare double is refused in
         // a later row. Two elements in this order must read back in the same order. The rows
         // below pin the name match: "XyzParameterValue" is taken because the three leading
         // letters do not matter, while "ParameterValue" is refused because it has no prefix in
         // front of the alternative's name.
         return listOf({withTypeName(LocalValue(0.0), "IfcParameterValue"), withTypeName(LocalValue(1.0), "IfcParameterValue")});
       }),
       true, "(0.000000, 1.000000)"},
      {"IfcTrimmedCurve", "Trim1", "any three letters before the alternative's name",
       writeValue([] { return listOf({withTypeName(LocalValue(0.25), "XyzParameterValue")}); }), true, "(0.250000)"},
      {"IfcTrimmedCurve", "Trim1", "a double without type name in Trim1",
       writeValue([] { return listOf({LocalValue(0.5)}); }), false},
      {"IfcTrimmedCurve", "Trim1", "the alternative's name without prefix",
       writeValue([] { return listOf({withTypeName(LocalValue(0.5), "ParameterValue")}); }), false},
      {"IfcTrimmedCurve", "Trim1", "a double named as a point",
       writeValue([] { return listOf({withTypeName(LocalValue(0.5), "IfcCartesianPoint")}); }), false},
      {"IfcTrimmedCurve", "Trim1", "a direction in Trim1", writeValue([] { return listOf({entity(direction())}); }),
       false},
      {"IfcTrimmedCurve", "Trim1", "an empty reference in Trim1", writeValue([] { return listOf({entity(nullptr)}); }),
       false},
      {"IfcTrimmedCurve", "Trim1", "the unset value in Trim1", writeValue([] { return listOf({LocalValue(Unset{})}); }),
       false},
      {"IfcTrimmedCurve", "Trim1", "a parameter value that is no double",
       writeValue([] { return listOf({withTypeName(LocalValue(std::int64_t{1}), "IfcParameterValue")}); }), false},
      {"IfcTrimmedCurve", "Trim1", "Trim1 from text", writeText("(0.0, 1.0)"), false},
      {"IfcTrimmedCurve", "MasterRepresentation", "an enumerator's name",
       writeValue([] { return LocalValue("PARAMETER"); }), true, "PARAMETER"},
      {"IfcTrimmedCurve", "MasterRepresentation", "a name of no enumerator as a value",
       writeValue([] { return LocalValue("parameter"); }), false},
      {"IfcTrimmedCurve", "MasterRepresentation", "a name of no enumerator as text", writeText("parameter"), false},
      {"IfcTrimmedCurve", "SenseAgreement", "SenseAgreement as text", writeText("true"), true, "true"},
      {"IfcPolyline", "Points", "a point, a direction and a point as Points",
       writeValue([] { return listOf({entity(point()), entity(direction()), entity(point())}); }), false},
      {"IfcPolyline", "Points", "a point and a double as Points",
       writeValue([] { return listOf({entity(point()), LocalValue(1.0)}); }), false},
      {"IfcPolyline", "Points", "Points from the unset value", writeValue([] { return LocalValue(Unset{}); }), false},
      {"IfcOffsetCurve2D", "SelfIntersect", "SelfIntersect unknown", writeText("unknown"), true, "unknown"},
      {"IfcOffsetCurve2D", "SelfIntersect", "SelfIntersect in another case", writeText("Unknown"), false},
      {"IfcOffsetCurve3D", "Distance", "a distance from a text without number", writeText("x1"), false},
      {"IfcOffsetCurve3D", "RefDirection", "a vector as RefDirection",
       writeValue([] { return entity(std::make_shared<KxVector>()); }), false},
      {"IfcOffsetCurve3D", "RefDirection", "RefDirection from the unset value",
       writeValue([] { return LocalValue(Unset{}); }), false},
      {"IfcOffsetCurveByDistances", "OffsetValues", "an expression and a point as OffsetValues",
       writeValue([] { return listOf({entity(std::make_shared<KxPointByDistanceExpression>()), entity(point())}); }),
       false},
      {"IfcOffsetCurveByDistances", "Tag", "the empty text as Tag", writeText(""), true, ""},
      {"IfcPolynomialCurve", "CoefficientsX", "coefficients as a list of doubles",
       writeValue([] { return listOf({LocalValue(1.0), LocalValue(0.5), LocalValue(2.0)}); }), true,
       "(1.000000, 0.500000, 2.000000)"},
      {"IfcPolynomialCurve", "CoefficientsY", "an empty list of coefficients", writeValue([] { return listOf({}); }),
       true, "()"},
      {"IfcPolynomialCurve", "CoefficientsZ", "a double and an integer as coefficients",
       writeValue([] { return listOf({LocalValue(1.0), LocalValue(std::int64_t{2})}); }), false},
      {"IfcPolynomialCurve", "Position", "a placement as Position",
       writeValue([] { return entity(std::make_shared<KxAxis2Placement3D>()); }), true},
      {"IfcPolynomialCurve", "Position", "a direction as Position", writeValue([] { return entity(direction()); }),
       false},
      {"IfcPolynomialCurve", "Position", "Position from the unset value",
       writeValue([] { return LocalValue(Unset{}); }), false},
  };
}

}  // namespace

// A taken write reads back its text; a refused one leaves the attribute exactly as it was.
TEST(GeometryCurveDepartures, WritesAreTakenOrLeaveTheAttributeAsItWas) {
  for (WriteCase const& c : writeCases()) {
    // Set before the check so that a failure inside the helper names its row, for example
    // "IfcCircle.Radius: a radius from letters". Starting with a std::string makes each + a string
    // concatenation.
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + ": " + c.what);
    expectWrite(c);
  }
}

// A logical outside its three values is kept as it comes, but has no text.
TEST(GeometryCurveDepartures, SelfIntersectOutsideTheLogicalValues) {
  KxOffsetCurve3D curve;
  // The write is judged by the type of the value and not by its range, so 7 is taken although it
  // names no enumerator.
  EXPECT_TRUE(curve.setLocalValue(LocalValue(static_cast<zol::LogicalValue>(7)), "SelfIntersect"));
  // Compared as an int because no enumerator stands for 7; this shows that the number was stored
  // unchanged and not mapped to one of the three values.
  EXPECT_EQ(static_cast<int>(curve.SelfIntersect()), 7);
  // Created after the write and just before the text read, so the reports compared below belong to
  // getAttributeAsString alone.
  ScopedRecorder recorder;
  EXPECT_EQ(curve.getAttributeAsString("SelfIntersect"), std::nullopt);
  // Compares the whole list, so a missing report, a second one or a change in any field fails the
  // test. Anyone who edits the reporting function has to keep these literals in step with it.
  EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{{1, "Not implemented for this enum type",
                                                              "zol::kx::BaseType<enum zol::LogicalValue>::getAsString",
                                                              "BaseType", 276}}));
}

// A read value written back restores the trims; a NotSet trim has no value to give back.
TEST(GeometryCurveDepartures, TrimsTakeBackTheirOwnValues) {
  // The test passes values from one curve to another through the generic interface: getLocalValue
  // on the source gives the value that setLocalValue on the target takes. Using two curves ensures
  // that what the target holds came through that value.
  auto source = std::make_shared<KxTrimmedCurve>();
  auto const p = std::make_shared<KxCartesianPoint>();
  // One trim of each alternative, the entity first, so that both ways of carrying an element are
  // covered by a single write.
  source->setTrim2({KxTrimmingSelect(p), KxTrimmingSelect(resource::measure::KxParameterValue(0.75))});
  auto target = std::make_shared<KxTrimmedCurve>();
  // Fatal on failure, because the checks below would otherwise look at the target's initial trims.
  ASSERT_TRUE(target->setLocalValue(source->getLocalValue("Trim2"), "Trim2"));
  // Must come before the indexed reads, which would run past the end of a shorter list.
  ASSERT_EQ(target->Trim2().size(), 2u);
  // Pointer equality: the target refers to the same point object as the source, in contrast to
  // deepCopy, which makes new points.
  EXPECT_EQ(target->Trim2()[0].CartesianPoint(), p);
  // Exact comparison works because 0.75 has an exact binary representation and no text conversion
  // takes part.
  EXPECT_EQ(target->Trim2()[1].ParameterValue().value(), 0.75);
  // A point element has no text, so neither has the set.
  EXPECT_EQ(target->getAttributeAsString("Trim2"), std::nullopt);

  // The first element is valid and only the second is NotSet. This tells a write refused as a
  // whole from one that stores elements until it meets a bad one.
  source->setTrim2({KxTrimmingSelect(resource::measure::KxParameterValue(0.5)),
                    KxTrimmingSelect(KxTrimmingSelect::Types::NotSet)});
  EXPECT_FALSE(target->setLocalValue(source->getLocalValue("Trim2"), "Trim2"));
  // The target still holds the trims of the first write. Had the valid 0.5 been stored before the
  // refusal, element 0 would now be a parameter value and not the point p.
  EXPECT_EQ(target->Trim2()[0].CartesianPoint(), p);
}

// --- Ordering ------------------------------------------------------------------------

namespace {

// One expected ordering. The objects come from a callback, so they are created when the row is run
// and no two rows share them.
struct OrderCase {
  char const* what;
  // Declared with base class pointers so that rows for circles, lines and other curves fit one
  // table; a pair of pointers to a derived class converts when the lambda returns.
  std::function<std::pair<std::shared_ptr<KxRepresentationItem>, std::shared_ptr<KxRepresentationItem>>()>
      pair;  // the first orders before the second
};

// An empty {} gives a default-constructed placement, the NotSet case of the rows below. A pointer
// to a 2D or 3D placement converts to the select and picks the matching alternative.
std::shared_ptr<KxCircle> circle(KxAxis2Placement position, double radius) {
  auto c = std::make_shared<KxCircle>();
  c->setPosition(std::move(position));
  c->setRadius(radius);
  return c;
}

// Sets Trim1 alone; all other attributes keep their defaults, so two curves made here can differ
// only in that set.
std::shared_ptr<KxTrimmedCurve> trimmed(std::vector<KxTrimmingSelect> trim1) {
  auto c = std::make_shared<KxTrimmedCurve>();
  c->setTrim1(std::move(trim1));
  return c;
}

KxTrimmingSelect parameter(double value) { return KxTrimmingSelect(resource::measure::KxParameterValue(value)); }

// std::nullopt and an empty vector are different inputs here: the first leaves the coefficients
// unset, the second sets them to a list without elements. One row below relies on that difference.
std::shared_ptr<KxPolynomialCurve> polynomial(std::optional<std::vector<double>> x) {
  auto c = std::make_shared<KxPolynomialCurve>();
  c->setCoefficientsX(std::move(x));
  return c;
}

// Null elements are accepted and kept in the list; the ordering and traversal checks both use
// them.
std::shared_ptr<KxPolyline> polyline(std::vector<std::shared_ptr<KxCartesianPoint>> points) {
  auto c = std::make_shared<KxPolyline>();
  c->setPoints(std::move(points));
  return c;
}

// Points made here differ only in their first coordinate, so pointAt(1) and pointAt(2) are
// distinct in value as well as in identity.
std::shared_ptr<KxCartesianPoint> pointAt(double x) {
  auto p = std::make_shared<KxCartesianPoint>();
  p->setCoordinates({{x, 0.0, 0.0}, 3});
  return p;
}

// The expected lesser object stands first in each pair. Where a row says "whatever", the other
// values are chosen to point the opposite way, so the row passes only if the named attribute or
// the length decides first. For example, the polyline with one point at 9 must precede the one
// with points at 1 and 2.
std::vector<OrderCase> orderCases() {
  return {
      {"radius 1 before radius 2",
       [] { return std::pair{circle({}, 1.0), circle({}, 2.0)}; }},
      {"a 2D position before a 3D one, whatever the radii",
       [] {
         // Radius 5 against radius 1 would reverse the result if radii were compared first, so
         // this row fixes that Position is compared before Radius.
         return std::pair{circle(std::make_shared<KxAxis2Placement2D>(), 5.0),
                          circle(std::make_shared<KxAxis2Placement3D>(), 1.0)};
       }},
      {"an empty placement before a placement",
       [] {
         // The select names the 2D alternative but holds no object. Both sides thus have the same
         // alternative, and the missing object has to decide, again against the radii.
         return std::pair{circle(KxAxis2Placement(KxAxis2Placement::Types::Axis2Placement2D), 5.0),
                          circle(std::make_shared<KxAxis2Placement2D>(), 1.0)};
       }},
      {"a set position before NotSet",
       [] { return std::pair{circle(std::make_shared<KxAxis2Placement3D>(), 5.0), circle({}, 1.0)}; }},
      {"an empty Dir before a vector",
       [] {
         auto a = std::make_shared<KxLine>();
         auto b = std::make_shared<KxLine>();
         // Only b gets a vector. Pnt stays empty on both lines, so Dir is the one difference
         // between them.
         b->setDir(std::make_shared<KxVector>());
         return std::pair<std::shared_ptr<KxRepresentationItem>, std::shared_ptr<KxRepresentationItem>>{a, b};
       }},
      {"a shorter trim set that is a prefix",
       [] {
         // Both sets begin with the parameter 0.0, so the first elements tie and the length, 1
         // against 2, decides.
         return std::pair{trimmed({parameter(0.0)}), trimmed({parameter(0.0), KxTrimmingSelect(pointAt(1))})};
       }},
      {"a point trim before a parameter trim",
       [] { return std::pair{trimmed({KxTrimmingSelect(pointAt(1))}), trimmed({parameter(0.0)})}; }},
      {"an empty point trim before a point",
       [] {
         // Both trims are of the point alternative, one without an object, so the comparison has
         // to handle a null point and put it first.
         return std::pair{trimmed({KxTrimmingSelect(KxTrimmingSelect::Types::CartesianPoint)}),
                          trimmed({KxTrimmingSelect(pointAt(1))})};
       }},
      {"a polyline of one point before one of two, whatever the points",
       [] { return std::pair{polyline({pointAt(9)}), polyline({pointAt(1), pointAt(2)})}; }},
      {"an empty point before a point", [] { return std::pair{polyline({nullptr}), polyline({pointAt(1)})}; }},
      {"self-intersection unknown before false",
       [] {
         auto a = std::make_shared<KxOffsetCurve3D>();
         // The second curve keeps its default, which the rule table gives as the text "false", so
         // the row compares Unknown with false.
         a->setSelfIntersect(zol::LogicalValue::Unknown);
         return std::pair<std::shared_ptr<KxRepresentationItem>, std::shared_ptr<KxRepresentationItem>>{
             a, std::make_shared<KxOffsetCurve3D>()};
       }},
      {"unset coefficients before an empty list",
       [] { return std::pair{polynomial(std::nullopt), polynomial(std::vector<double>{})}; }},
      {"a shorter coefficient list",
       [] { return std::pair{polynomial(std::vector{1.0, 2.0}), polynomial(std::vector{1.0, 2.0, 0.0})}; }},
      {"an empty Position before a placement, whatever the coefficients",
       [] {
         // Unset coefficients would put b first if they were compared first, since unset orders
         // before a list. Only an earlier comparison of Position can make it second.
         auto b = polynomial(std::nullopt);
         b->setPosition(std::make_shared<KxAxis2Placement3D>());
         return std::pair{polynomial(std::vector{9.0}), b};
       }},
  };
}

}  // namespace

TEST(GeometryCurveDepartures, CurvesOrderByTheirAttributes) {
  for (OrderCase const& c : orderCases()) {
    SCOPED_TRACE(c.what);
    // The pair owns both objects, so they stay alive while the check below uses plain references
    // to them.
    auto const [first, second] = c.pair();
    expectOrderedBefore(*first, *second);
  }
}

TEST(GeometryCurveDepartures, SkippedCoefficientsDoNotOrder) {
  auto const a = polynomial(std::nullopt);
  auto const b = polynomial(std::vector{1.0});
  auto const skipX = skipping("CoefficientsX");
  // The baseline with nothing skipped: unset coefficients order before {1.0}. It shows that the
  // two curves do differ, which gives the skipped comparisons below their meaning.
  EXPECT_TRUE(a->isLessThanSkipAttributes(*b, nullptr));
  // With CoefficientsX skipped, neither curve is less than the other. Both directions are needed,
  // because one false result alone could also mean the reverse order.
  EXPECT_FALSE(a->isLessThanSkipAttributes(*b, skipX));
  EXPECT_FALSE(b->isLessThanSkipAttributes(*a, skipX));
}

// --- Traversal -----------------------------------------------------------------------

TEST(GeometryCurveDepartures, TraversalReportsReferencesAndTrimPoints) {
  auto const a = pointAt(1);
  auto const b = pointAt(2);
  auto const basis = std::make_shared<KxLine>();
  auto curve = std::make_shared<KxTrimmedCurve>();
  curve->setBasisCurve(basis);
  // One element of each kind: a parameter, a point, the point alternative without an object, and
  // NotSet. Only the second refers to an entity, so Trim1 must add exactly one entry.
  curve->setTrim1({parameter(0.5), KxTrimmingSelect(a), KxTrimmingSelect(KxTrimmingSelect::Types::CartesianPoint),
                   KxTrimmingSelect(KxTrimmingSelect::Types::NotSet)});
  // The point a is used here a second time, after b, to show whether repeated references are
  // reported again and in which order.
  curve->setTrim2({KxTrimmingSelect(b), KxTrimmingSelect(a)});
  using Seen = std::vector<std::pair<KxBase const*, std::string>>;
  // Entries compare by object identity and attribute name. BasisCurve comes first, then the trims
  // in element order, and a is listed under both Trim1 and Trim2 because a repeated object is not
  // dropped. The basis line adds nothing of its own, since its Pnt and Dir are empty.
  EXPECT_EQ(visited(*curve, false), (Seen{{basis.get(), "BasisCurve"}, {a.get(), "Trim1"}, {b.get(), "Trim2"},
                                   {a.get(), "Trim2"}}));

  auto const placement = std::make_shared<KxAxis2Placement3D>();
  EXPECT_EQ(visited(*circle(placement, 1.0), false), (Seen{{placement.get(), "Position"}}));
  // A placement that is NotSet yields no entry at all, not an entry with a null pointer.
  EXPECT_EQ(visited(*circle({}, 1.0), false), Seen{});
  // The null in the middle is passed over without ending the walk, so b is still reported.
  EXPECT_EQ(visited(*polyline({a, nullptr, b}), false), (Seen{{a.get(), "Points"}, {b.get(), "Points"}}));

  auto offset = std::make_shared<KxOffsetCurve3D>();
  auto const direction = std::make_shared<KxDirection>();
  // Set before BasisCurve on purpose for the check below: traversal must report BasisCurve first,
  // so the order does not follow the order of the setter calls.
  offset->setRefDirection(direction);
  offset->setBasisCurve(basis);
  EXPECT_EQ(visited(*offset, false), (Seen{{basis.get(), "BasisCurve"}, {direction.get(), "RefDirection"}}));
}

// A copy of a trimmed curve copies the points inside its trims.
TEST(GeometryCurveDepartures, CopiesReplaceTrimPointsByTheirCopies) {
  auto const a = pointAt(1);
  auto curve = std::make_shared<KxTrimmedCurve>();
  // A point and a number, so the copy has to replace the first element with a new object and carry
  // the second over by value.
  curve->setTrim1({KxTrimmingSelect(a), parameter(0.5)});
  // True differs from the default false, so a copy that left this attribute out would fail the
  // last check.
  curve->setSenseAgreement(true);
  // deepCopy returns a pointer to a base class; the cast gives access to the trims and also yields
  // null, caught by the next line, if the copy is of another class.
  auto const copy = std::dynamic_pointer_cast<KxTrimmedCurve>(curve->deepCopy());
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->Trim1().size(), 2u);
  // Has to be fatal and come first: a null point would pass the inequality check below and then be
  // dereferenced for its coordinates.
  ASSERT_TRUE(copy->Trim1()[0].CartesianPoint());
  // A different object with equal coordinates is what makes the copy deep: later changes to the
  // original point cannot reach the copied curve through its trim.
  EXPECT_NE(copy->Trim1()[0].CartesianPoint(), a);
  EXPECT_EQ(copy->Trim1()[0].CartesianPoint()->Coordinates(), a->Coordinates());
  EXPECT_EQ(copy->Trim1()[1].ParameterValue().value(), 0.5);
  EXPECT_TRUE(copy->SenseAgreement());
}
