// The per-class rules of the alignment parameter segments and the connection
// geometries that differ from what a reader would guess from the attribute's
// kind alone: which attributes are listed, optional, presented as quantities,
// enumerated, how an empty one reads and which have a text form. One row per
// rule, checked through the generic object interface only. Then the writes
// that are refused (and change nothing) and those that are taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Data.h"
#include "DepartureRules.h"
#include "KxFactory.h"
#include "Property.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Resource/Localization/Localization.h"

using namespace zol::kx;
using details::Unset;
using zol::assert::ScopedRecorder;

namespace {

using departures::make;

enum class Rule {
  Listed,           // getLocalProperties names it
  NotListed,        // getLocalProperties leaves it out
  Optional,         // isOptional true
  Required,         // isOptional false
  EmptyReadsUnset,  // a fresh object reads the unset alternative
  EmptyReadsEntity, // a fresh object reads the entity alternative, empty pointer
  UnsetRefused,     // setLocalValue(unset) is false and changes nothing
  UnsetClears,      // setLocalValue(unset) is true and leaves it unset
  UnsetTaken,       // setLocalValue(unset) is true on a fresh object and reads unset
  Text,             // a fresh object's text is `text`
  SilentNoText,     // no text, and no report
  ReportedNoText,   // no text, reported "Not implemented"
  Enumerated,       // getEnumeratedValues gives `names`, hasEnumeratedValues true
  NotEnumerated,    // no enumerated values
  Presented,        // a quantity presentation and the stored number as SI value once set
  PresentedWhenSet, // presented, but a fresh (unset) one gives neither presentation nor SI value
  NotPresented,     // no quantity presentation, no SI value, also when set
};

struct RuleCase {
  char const* ifcName;
  char const* attribute;
  Rule rule;
  std::vector<std::string> names{};
  char const* text = nullptr;
};

std::vector<std::string> const cantTypes{"BLOSSCURVE",       "CONSTANTCANT", "COSINECURVE", "HELMERTCURVE",
                                         "LINEARTRANSITION", "SINECURVE",    "VIENNESEBEND"};
std::vector<std::string> const horizontalTypes{"BLOSSCURVE",   "CIRCULARARC", "CLOTHOID", "COSINECURVE", "CUBIC",
                                               "HELMERTCURVE", "LINE",        "SINECURVE", "VIENNESEBEND"};
std::vector<std::string> const verticalTypes{"CIRCULARARC", "CLOTHOID", "CONSTANTGRADIENT", "PARABOLICARC"};

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  static std::vector<RuleCase> const cases = {
      // Tags of every segment, answered by the parameter-segment part
      {"IfcAlignmentCantSegment", "StartTag", R::Optional},
      {"IfcAlignmentCantSegment", "StartTag", R::Listed},
      {"IfcAlignmentCantSegment", "StartTag", R::EmptyReadsUnset},
      {"IfcAlignmentCantSegment", "StartTag", R::UnsetClears},
      {"IfcAlignmentCantSegment", "StartTag", R::NotEnumerated},
      {"IfcAlignmentVerticalSegment", "EndTag", R::Listed},
      {"IfcAlignmentVerticalSegment", "EndTag", R::NotPresented},
      // Cant segments
      {"IfcAlignmentCantSegment", "StartDistAlong", R::Required},
      {"IfcAlignmentCantSegment", "StartDistAlong", R::Text, {}, "0.000000"},
      {"IfcAlignmentCantSegment", "StartDistAlong", R::Presented},
      {"IfcAlignmentCantSegment", "HorizontalLength", R::Presented},
      {"IfcAlignmentCantSegment", "StartCantLeft", R::Presented},
      {"IfcAlignmentCantSegment", "EndCantLeft", R::Optional},
      {"IfcAlignmentCantSegment", "EndCantLeft", R::Listed},
      {"IfcAlignmentCantSegment", "EndCantLeft", R::EmptyReadsUnset},
      {"IfcAlignmentCantSegment", "EndCantLeft", R::PresentedWhenSet},
      {"IfcAlignmentCantSegment", "StartCantRight", R::UnsetRefused},
      {"IfcAlignmentCantSegment", "StartCantRight", R::Presented},
      {"IfcAlignmentCantSegment", "EndCantRight", R::UnsetClears},
      {"IfcAlignmentCantSegment", "EndCantRight", R::PresentedWhenSet},
      {"IfcAlignmentCantSegment", "PredefinedType", R::Required},
      {"IfcAlignmentCantSegment", "PredefinedType", R::Listed},
      {"IfcAlignmentCantSegment", "PredefinedType", R::Text, {}, "VIENNESEBEND"},
      {"IfcAlignmentCantSegment", "PredefinedType", R::Enumerated, cantTypes},
      {"IfcAlignmentCantSegment", "PredefinedType", R::NotPresented},
      // Horizontal segments
      {"IfcAlignmentHorizontalSegment", "StartPoint", R::Required},
      {"IfcAlignmentHorizontalSegment", "StartPoint", R::NotListed},
      {"IfcAlignmentHorizontalSegment", "StartPoint", R::EmptyReadsEntity},
      {"IfcAlignmentHorizontalSegment", "StartPoint", R::ReportedNoText},
      {"IfcAlignmentHorizontalSegment", "StartPoint", R::UnsetRefused},
      {"IfcAlignmentHorizontalSegment", "StartPoint", R::NotEnumerated},
      {"IfcAlignmentHorizontalSegment", "StartDirection", R::Presented},
      {"IfcAlignmentHorizontalSegment", "StartRadiusOfCurvature", R::Presented},
      {"IfcAlignmentHorizontalSegment", "EndRadiusOfCurvature", R::Presented},
      {"IfcAlignmentHorizontalSegment", "SegmentLength", R::Presented},
      {"IfcAlignmentHorizontalSegment", "SegmentLength", R::Listed},
      {"IfcAlignmentHorizontalSegment", "GravityCenterLineHeight", R::Optional},
      {"IfcAlignmentHorizontalSegment", "GravityCenterLineHeight", R::PresentedWhenSet},
      {"IfcAlignmentHorizontalSegment", "PredefinedType", R::Text, {}, "VIENNESEBEND"},
      {"IfcAlignmentHorizontalSegment", "PredefinedType", R::Enumerated, horizontalTypes},
      // Vertical segments: the gradients are ratios, plain numbers
      {"IfcAlignmentVerticalSegment", "StartDistAlong", R::Presented},
      {"IfcAlignmentVerticalSegment", "HorizontalLength", R::Presented},
      {"IfcAlignmentVerticalSegment", "StartHeight", R::Presented},
      {"IfcAlignmentVerticalSegment", "StartGradient", R::Required},
      {"IfcAlignmentVerticalSegment", "StartGradient", R::Listed},
      {"IfcAlignmentVerticalSegment", "StartGradient", R::NotPresented},
      {"IfcAlignmentVerticalSegment", "EndGradient", R::NotPresented},
      {"IfcAlignmentVerticalSegment", "RadiusOfCurvature", R::Optional},
      {"IfcAlignmentVerticalSegment", "RadiusOfCurvature", R::PresentedWhenSet},
      {"IfcAlignmentVerticalSegment", "PredefinedType", R::Text, {}, "PARABOLICARC"},
      {"IfcAlignmentVerticalSegment", "PredefinedType", R::Enumerated, verticalTypes},
      // Connection geometries: entity-only selects, NotSet reading as unset
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", R::Required},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", R::NotListed},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", R::EmptyReadsUnset},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", R::UnsetRefused},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", R::SilentNoText},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", R::NotEnumerated},
      {"IfcConnectionCurveGeometry", "CurveOnRelatedElement", R::Optional},
      {"IfcConnectionCurveGeometry", "CurveOnRelatedElement", R::UnsetTaken},
      {"IfcConnectionPointGeometry", "PointOnRelatingElement", R::Required},
      {"IfcConnectionPointGeometry", "PointOnRelatingElement", R::SilentNoText},
      {"IfcConnectionPointGeometry", "PointOnRelatedElement", R::Optional},
      {"IfcConnectionPointGeometry", "PointOnRelatedElement", R::EmptyReadsUnset},
      {"IfcConnectionPointEccentricity", "PointOnRelatingElement", R::Required},
      {"IfcConnectionPointEccentricity", "PointOnRelatingElement", R::NotListed},
      {"IfcConnectionPointEccentricity", "PointOnRelatedElement", R::UnsetTaken},
      {"IfcConnectionPointEccentricity", "EccentricityInX", R::Optional},
      {"IfcConnectionPointEccentricity", "EccentricityInX", R::Listed},
      {"IfcConnectionPointEccentricity", "EccentricityInX", R::UnsetClears},
      {"IfcConnectionPointEccentricity", "EccentricityInY", R::Listed},
      {"IfcConnectionPointEccentricity", "EccentricityInY", R::PresentedWhenSet},
      {"IfcConnectionPointEccentricity", "EccentricityInZ", R::Listed},
      {"IfcConnectionPointEccentricity", "EccentricityInZ", R::PresentedWhenSet},
      {"IfcConnectionPointEccentricity", "EccentricityInZ", R::NotEnumerated},
      {"IfcConnectionSurfaceGeometry", "SurfaceOnRelatingElement", R::Required},
      {"IfcConnectionSurfaceGeometry", "SurfaceOnRelatingElement", R::NotListed},
      {"IfcConnectionSurfaceGeometry", "SurfaceOnRelatedElement", R::Optional},
      {"IfcConnectionSurfaceGeometry", "SurfaceOnRelatedElement", R::SilentNoText},
      {"IfcConnectionSurfaceGeometry", "SurfaceOnRelatedElement", R::UnsetTaken},
      {"IfcConnectionVolumeGeometry", "VolumeOnRelatingElement", R::Required},
      {"IfcConnectionVolumeGeometry", "VolumeOnRelatingElement", R::EmptyReadsUnset},
      {"IfcConnectionVolumeGeometry", "VolumeOnRelatedElement", R::Optional},
      {"IfcConnectionVolumeGeometry", "VolumeOnRelatedElement", R::NotPresented},
  };
  return cases;
}

/// The rules the shared checker means the same way (it checks a few things
/// more); the others are this table's own.
std::optional<departures::Rule> sharedRule(Rule rule) {
  switch (rule) {
    case Rule::Listed: return departures::Rule::Listed;
    case Rule::NotListed: return departures::Rule::NotListed;
    case Rule::Optional: return departures::Rule::Optional;
    case Rule::Required: return departures::Rule::Required;
    case Rule::EmptyReadsUnset: return departures::Rule::EmptyReadsUnset;
    case Rule::EmptyReadsEntity: return departures::Rule::EmptyReadsEntity;
    case Rule::UnsetRefused: return departures::Rule::UnsetRefused;
    case Rule::UnsetTaken: return departures::Rule::UnsetClears;
    case Rule::Text: return departures::Rule::Text;
    case Rule::SilentNoText: return departures::Rule::SilentNoText;
    case Rule::Enumerated: return departures::Rule::Enumerated;
    case Rule::NotEnumerated: return departures::Rule::NotEnumerated;
    default: return std::nullopt;
  }
}

bool reportsNotImplemented(ScopedRecorder const& recorder) {
  auto const reports = recorder.reports();
  return reports.size() == 1 && reports[0].message == "Not implemented";
}

}  // namespace

TEST(GeometricConstraintDepartures, EachRuleHoldsThroughTheGenericInterface) {
  zol::unit::registerDefaultUnits();  // the presentations find their units there
  for (RuleCase const& c : ruleCases()) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " rule " + std::to_string(static_cast<int>(c.rule)));
    if (auto const shared = sharedRule(c.rule)) {
      std::vector<std::string> names = c.names;
      if (c.text) names = {c.text};
      departures::checkRule({c.ifcName, c.attribute, *shared, names});
      continue;
    }
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    ASSERT_STREQ(object->className(), c.ifcName);
    std::string const name = c.attribute;
    EXPECT_EQ(object->getPropertyName(name), name);  // the row names an attribute the class has
    switch (c.rule) {
      case Rule::UnsetClears:
        ASSERT_TRUE(object->setAttributeFromString(name, "1.5"));
        EXPECT_TRUE(object->setLocalValue(LocalValue(Unset{}), name));
        EXPECT_EQ(object->getLocalValue(name).index(), LocalValue::UnsetIndex);
        break;
      case Rule::ReportedNoText: {
        ScopedRecorder recorder;
        EXPECT_EQ(object->getAttributeAsString(name), std::nullopt);
        EXPECT_TRUE(reportsNotImplemented(recorder));
        break;
      }
      case Rule::PresentedWhenSet:
        EXPECT_TRUE(object->hasQuantityPresentationLocal(name));
        EXPECT_EQ(object->createQuantityPresentationLocal(name), nullptr);
        EXPECT_EQ(object->getAttributeAsSiUnit(Data(), name), std::nullopt);
        [[fallthrough]];
      case Rule::Presented:
        ASSERT_TRUE(object->setLocalValue(LocalValue(0.25), name));
        EXPECT_TRUE(object->hasQuantityPresentationLocal(name));
        EXPECT_NE(object->createQuantityPresentationLocal(name), nullptr);
        EXPECT_EQ(object->getAttributeAsSiUnit(Data(), name), std::optional<double>(0.25));
        EXPECT_EQ(object->getAttributeAsString(name), "0.250000");
        break;
      case Rule::NotPresented:
        if (object->getLocalValue(name).index() == LocalValue::RealIndex)
          EXPECT_TRUE(object->setLocalValue(LocalValue(0.5), name));
        EXPECT_FALSE(object->hasQuantityPresentationLocal(name));
        EXPECT_EQ(object->createQuantityPresentationLocal(name), nullptr);
        EXPECT_EQ(object->getAttributeAsSiUnit(Data(), name), std::nullopt);
        break;
      default: ADD_FAILURE() << "a shared rule reached the table's own checker"; break;
    }
  }
}

// Only the declared attributes are listed, in schema order after the base's.
TEST(GeometricConstraintDepartures, ListedAttributesInSchemaOrder) {
  departures::expectListedInOrder({
      {"IfcAlignmentVerticalSegment",
       {"StartTag", "EndTag", "StartDistAlong", "HorizontalLength", "StartHeight", "StartGradient", "EndGradient",
        "RadiusOfCurvature", "PredefinedType"}},
      {"IfcAlignmentHorizontalSegment",
       {"StartTag", "EndTag", "StartDirection", "StartRadiusOfCurvature", "EndRadiusOfCurvature", "SegmentLength",
        "GravityCenterLineHeight", "PredefinedType"}},
      {"IfcConnectionPointEccentricity", {"EccentricityInX", "EccentricityInY", "EccentricityInZ"}},
      {"IfcConnectionCurveGeometry", {}},
      {"IfcConnectionVolumeGeometry", {}},
  });
}

// --- Writes that are refused change nothing -----------------------------------------

namespace {

struct Write {
  char const* ifcName;
  char const* attribute;
  std::function<LocalValue()> prepared;         // a value written first (true expected), or none
  std::variant<std::string, LocalValue> write;  // a text, or a value
};

LocalValue object(char const* ifcName) { return LocalValue(make(ifcName)); }

std::function<LocalValue()> objectOf(char const* ifcName) {
  return [ifcName] { return object(ifcName); };
}

std::function<LocalValue()> text(char const* value) {
  return [value] { return LocalValue(std::string(value)); };
}

std::vector<Write> refusedWrites() {
  return {
      // Enumerations take only an exact name, from text and from a value
      {"IfcAlignmentHorizontalSegment", "PredefinedType", text("LINE"), std::string("SPIRAL")},
      {"IfcAlignmentHorizontalSegment", "PredefinedType", text("LINE"), LocalValue(std::string("SPIRAL"))},
      {"IfcAlignmentHorizontalSegment", "PredefinedType", text("LINE"), std::string("line")},
      {"IfcAlignmentHorizontalSegment", "PredefinedType", text("LINE"), LocalValue(std::string("line"))},
      {"IfcAlignmentVerticalSegment", "PredefinedType", nullptr, LocalValue(std::string("LINE"))},
      {"IfcAlignmentCantSegment", "PredefinedType", nullptr, LocalValue(Unset{})},
      // Numbers: an unreadable text leaves an unset optional unset
      {"IfcAlignmentCantSegment", "EndCantLeft", nullptr, std::string("left")},
      {"IfcAlignmentCantSegment", "StartDistAlong", nullptr, LocalValue(std::int64_t{1})},
      {"IfcAlignmentVerticalSegment", "StartGradient", nullptr, std::string("steep")},
      {"IfcConnectionPointEccentricity", "EccentricityInZ", nullptr, std::string("z")},
      {"IfcConnectionPointEccentricity", "EccentricityInY", [] { return LocalValue(0.5); }, std::string("y")},
      // The start point takes a point only, and has no text form
      {"IfcAlignmentHorizontalSegment", "StartPoint", objectOf("IfcCartesianPoint"), object("IfcDirection")},
      {"IfcAlignmentHorizontalSegment", "StartPoint", nullptr, std::string("#1")},
      // Entity-only selects: an object of one of their classes, nothing else
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", objectOf("IfcPolyline"), object("IfcCircle")},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", objectOf("IfcPolyline"),
       LocalValue(std::shared_ptr<KxBase>())},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", objectOf("IfcPolyline"), LocalValue(1.0)},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", objectOf("IfcPolyline"), std::string("EdgeCurve(#1)")},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", objectOf("IfcPolyline"), std::string("EdgeCurve")},
      {"IfcConnectionCurveGeometry", "CurveOnRelatedElement", nullptr, std::string("BoundedCurve(#2)")},
      {"IfcConnectionPointGeometry", "PointOnRelatingElement", nullptr, object("IfcEdgeCurve")},
      {"IfcConnectionSurfaceGeometry", "SurfaceOnRelatingElement", objectOf("IfcFaceSurface"), object("IfcPolyline")},
      {"IfcConnectionSurfaceGeometry", "SurfaceOnRelatingElement", objectOf("IfcFaceSurface"),
       std::string("Surface(#3)")},
      {"IfcConnectionVolumeGeometry", "VolumeOnRelatingElement", objectOf("IfcClosedShell"), object("IfcOpenShell")},
  };
}

}  // namespace

TEST(GeometricConstraintDepartures, RefusedWritesChangeNothing) {
  for (Write const& c : refusedWrites()) {
    bool const asText = std::holds_alternative<std::string>(c.write);
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + (asText ? " from text" : " from a value"));
    auto const subject = make(c.ifcName);
    ASSERT_TRUE(subject);
    if (c.prepared) ASSERT_TRUE(subject->setLocalValue(c.prepared(), c.attribute));
    LocalValue const before = subject->getLocalValue(c.attribute);
    ScopedRecorder recorder;  // a reference reports that it has no text form
    bool const written = asText ? subject->setAttributeFromString(c.attribute, std::get<std::string>(c.write))
                                : subject->setLocalValue(std::get<LocalValue>(c.write), c.attribute);
    EXPECT_FALSE(written);
    EXPECT_TRUE(subject->getLocalValue(c.attribute) == before);
  }
}

// What is taken reads back as written: bounded curves of every kind and edge
// curves for a curve select, an exact enumerator name, a leading number.
TEST(GeometricConstraintDepartures, TakenWritesReadBack) {
  struct Taken {
    char const* ifcName;
    char const* attribute;
    std::variant<std::string, LocalValue> write;
    LocalValue expected;  // an entity value is compared by the class of the object read back
  };
  std::vector<Taken> const cases = {
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", object("IfcPolyline"), object("IfcPolyline")},
      {"IfcConnectionCurveGeometry", "CurveOnRelatingElement", object("IfcTrimmedCurve"), object("IfcTrimmedCurve")},
      {"IfcConnectionCurveGeometry", "CurveOnRelatedElement", object("IfcEdgeCurve"), object("IfcEdgeCurve")},
      {"IfcConnectionPointGeometry", "PointOnRelatingElement", object("IfcVertexPoint"), object("IfcVertexPoint")},
      {"IfcConnectionSurfaceGeometry", "SurfaceOnRelatedElement", object("IfcPlane"), object("IfcPlane")},
      {"IfcConnectionVolumeGeometry", "VolumeOnRelatedElement", object("IfcFacetedBrep"), object("IfcFacetedBrep")},
      {"IfcAlignmentHorizontalSegment", "PredefinedType", LocalValue(std::string("LINE")), LocalValue(std::string("LINE"))},
      {"IfcAlignmentCantSegment", "PredefinedType", std::string("SINECURVE"), LocalValue(std::string("SINECURVE"))},
      {"IfcAlignmentCantSegment", "EndCantLeft", std::string("0.125"), LocalValue(0.125)},
      {"IfcAlignmentCantSegment", "EndCantRight", std::string("1.5m"), LocalValue(1.5)},
      {"IfcConnectionPointEccentricity", "EccentricityInX", std::string("-2"), LocalValue(-2.0)},
  };
  for (Taken const& c : cases) {
    bool const asText = std::holds_alternative<std::string>(c.write);
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const subject = make(c.ifcName);
    EXPECT_TRUE(asText ? subject->setAttributeFromString(c.attribute, std::get<std::string>(c.write))
                       : subject->setLocalValue(std::get<LocalValue>(c.write), c.attribute));
    LocalValue const value = subject->getLocalValue(c.attribute);
    if (c.expected.index() == LocalValue::EntityIndex) {
      ASSERT_EQ(value.index(), LocalValue::EntityIndex);
      auto const held = value.get<std::shared_ptr<KxBase>>();
      ASSERT_TRUE(held);
      EXPECT_STREQ(held->className(), c.expected.get<std::shared_ptr<KxBase>>()->className());
      if (!asText) EXPECT_EQ(held, std::get<LocalValue>(c.write).get<std::shared_ptr<KxBase>>());
    } else {
      EXPECT_TRUE(value == c.expected);
    }
  }
}

// Names and descriptions are looked up under the class that declares the
// attribute, also on a subclass.
TEST(GeometricConstraintDepartures, NamesUseTheKeyOfTheDeclaringClass) {
  departures::expectNamesUnderKeys("geometricconstraint", {
      {"IfcAlignmentCantSegment", "StartTag", "IfcAlignmentParameterSegment.StartTag"},
      {"IfcAlignmentCantSegment", "StartDistAlong", "IfcAlignmentCantSegment.StartDistAlong"},
      {"IfcAlignmentVerticalSegment", "StartDistAlong", "IfcAlignmentVerticalSegment.StartDistAlong"},
      {"IfcConnectionPointEccentricity", "PointOnRelatingElement", "IfcConnectionPointGeometry.PointOnRelatingElement"},
      {"IfcConnectionPointEccentricity", "EccentricityInX", "IfcConnectionPointEccentricity.EccentricityInX"},
  });
}
