// The per-class rules of the surfaces, the swept and trimmed surfaces and the
// curves on surfaces that a reader would not guess from the attribute's kind
// alone: which attributes are listed, optional, presented as lengths, which
// enumerations a subclass answers through its base, how an empty attribute
// reads and which have no text form. One row per rule, checked through the
// generic object interface only, on objects made by the factory.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data.h"
#include "KxFactory.h"
#include "KxReportTexts.h"
#include "Property.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/QuantityPresentation.h"

using namespace zol::kx;
using details::Unset;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

namespace {

std::shared_ptr<KxBase> make(char const* ifcName) {
  return Factory::objectFromIfcName(zol::StringHash(std::string(ifcName)));
}

std::vector<std::string> listed(KxBase const& object) {
  std::vector<std::string> names;
  for (auto const& property : object.getLocalProperties()) names.push_back(property->id.name);
  return names;
}

bool contains(std::vector<std::string> const& names, std::string const& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

RecordedAssert recorded(reports::FixedReport const& fixed) {
  return {fixed.site.kind, std::string(fixed.message), std::string(fixed.site.function), std::string(fixed.site.file),
          fixed.site.line};
}

enum class Rule {
  Listed,            // getLocalProperties names it
  NotListed,         // getLocalProperties leaves it out
  Optional,          // isOptional true
  Required,          // isOptional false
  EmptyReadsUnset,   // a fresh object reads the unset alternative
  EmptyReadsEntity,  // a fresh object reads the entity alternative, empty pointer
  EmptyReadsList,    // a fresh object reads an empty list
  Enumerated,        // hasEnumeratedValues true, getEnumeratedValues gives `values`
  NotEnumerated,     // no enumerated values
  LengthPresented,   // a length presentation; the SI value is the stored number
  NotPresented,      // no presentation and no SI value
  FreshText,         // a fresh object's text is `values[0]`
  NoTextReported,    // no text either way, each direction reported once
};

struct RuleCase {
  char const* ifcName;
  char const* attribute;
  Rule rule;
  std::vector<std::string> values{};
};

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  std::vector<std::string> const representations{"CURVE3D", "PCURVE_S1", "PCURVE_S2"};
  static std::vector<RuleCase> const cases = {
      // Elementary surfaces: the placement is required and only a reference
      {"IfcCylindricalSurface", "Position", R::Required},
      {"IfcCylindricalSurface", "Position", R::NotListed},
      {"IfcCylindricalSurface", "Position", R::EmptyReadsEntity},
      {"IfcCylindricalSurface", "Position", R::NoTextReported},
      {"IfcCylindricalSurface", "Position", R::NotPresented},
      {"IfcCylindricalSurface", "Radius", R::Listed},
      {"IfcCylindricalSurface", "Radius", R::Required},
      {"IfcCylindricalSurface", "Radius", R::LengthPresented},
      {"IfcCylindricalSurface", "Radius", R::FreshText, {"0.000000"}},
      {"IfcCylindricalSurface", "Radius", R::NotEnumerated},
      {"IfcPlane", "Position", R::Required},
      {"IfcPlane", "Position", R::EmptyReadsEntity},
      {"IfcSphericalSurface", "Radius", R::Listed},
      {"IfcSphericalSurface", "Radius", R::LengthPresented},
      {"IfcToroidalSurface", "MajorRadius", R::LengthPresented},
      {"IfcToroidalSurface", "MinorRadius", R::LengthPresented},
      {"IfcToroidalSurface", "MinorRadius", R::Required},
      {"IfcToroidalSurface", "MinorRadius", R::NotEnumerated},
      // Curve-bounded surfaces
      {"IfcCurveBoundedPlane", "BasisSurface", R::Required},
      {"IfcCurveBoundedPlane", "BasisSurface", R::EmptyReadsEntity},
      {"IfcCurveBoundedPlane", "OuterBoundary", R::NotListed},
      {"IfcCurveBoundedPlane", "OuterBoundary", R::NoTextReported},
      {"IfcCurveBoundedPlane", "InnerBoundaries", R::Required},
      {"IfcCurveBoundedPlane", "InnerBoundaries", R::NotListed},
      {"IfcCurveBoundedPlane", "InnerBoundaries", R::EmptyReadsList},
      {"IfcCurveBoundedSurface", "BasisSurface", R::EmptyReadsEntity},
      {"IfcCurveBoundedSurface", "Boundaries", R::Required},
      {"IfcCurveBoundedSurface", "Boundaries", R::EmptyReadsList},
      {"IfcCurveBoundedSurface", "Boundaries", R::NoTextReported},
      {"IfcCurveBoundedSurface", "ImplicitOuter", R::Listed},
      {"IfcCurveBoundedSurface", "ImplicitOuter", R::Required},
      {"IfcCurveBoundedSurface", "ImplicitOuter", R::FreshText, {"false"}},
      {"IfcCurveBoundedSurface", "ImplicitOuter", R::NotPresented},
      // Swept surfaces: the only optional attribute of all these classes
      {"IfcSurfaceOfRevolution", "Position", R::Optional},
      {"IfcSurfaceOfRevolution", "Position", R::EmptyReadsUnset},
      {"IfcSurfaceOfRevolution", "Position", R::NotListed},
      {"IfcSurfaceOfRevolution", "Position", R::NoTextReported},  // and stays unset
      {"IfcSurfaceOfRevolution", "SweptCurve", R::Required},
      {"IfcSurfaceOfRevolution", "SweptCurve", R::EmptyReadsEntity},
      {"IfcSurfaceOfRevolution", "AxisPosition", R::Required},
      {"IfcSurfaceOfRevolution", "AxisPosition", R::NoTextReported},
      {"IfcSurfaceOfLinearExtrusion", "Position", R::Optional},
      {"IfcSurfaceOfLinearExtrusion", "ExtrudedDirection", R::Required},
      {"IfcSurfaceOfLinearExtrusion", "ExtrudedDirection", R::EmptyReadsEntity},
      {"IfcSurfaceOfLinearExtrusion", "Depth", R::Listed},
      {"IfcSurfaceOfLinearExtrusion", "Depth", R::LengthPresented},
      {"IfcSurfaceOfLinearExtrusion", "Depth", R::FreshText, {"0.000000"}},
      // Rectangular trimmed surface: parameters are numbers without a unit
      {"IfcRectangularTrimmedSurface", "BasisSurface", R::NotListed},
      {"IfcRectangularTrimmedSurface", "BasisSurface", R::EmptyReadsEntity},
      {"IfcRectangularTrimmedSurface", "U1", R::Listed},
      {"IfcRectangularTrimmedSurface", "U1", R::Required},
      {"IfcRectangularTrimmedSurface", "V2", R::NotPresented},
      {"IfcRectangularTrimmedSurface", "Usense", R::Listed},
      {"IfcRectangularTrimmedSurface", "Vsense", R::FreshText, {"false"}},
      {"IfcRectangularTrimmedSurface", "Vsense", R::NotEnumerated},
      // Surface curves, seam and intersection curves answer the enumeration of their base
      {"IfcSurfaceCurve", "MasterRepresentation", R::Listed},
      {"IfcSurfaceCurve", "MasterRepresentation", R::Required},
      {"IfcSurfaceCurve", "MasterRepresentation", R::Enumerated, representations},
      {"IfcSurfaceCurve", "MasterRepresentation", R::FreshText, {"PCURVE_S2"}},
      {"IfcSurfaceCurve", "Curve3D", R::EmptyReadsEntity},
      {"IfcSurfaceCurve", "Curve3D", R::NoTextReported},
      {"IfcSurfaceCurve", "AssociatedGeometry", R::NotListed},
      {"IfcSurfaceCurve", "AssociatedGeometry", R::Required},
      {"IfcSurfaceCurve", "AssociatedGeometry", R::EmptyReadsList},
      {"IfcSurfaceCurve", "AssociatedGeometry", R::NoTextReported},
      {"IfcSeamCurve", "MasterRepresentation", R::Enumerated, representations},
      {"IfcSeamCurve", "Curve3D", R::NotEnumerated},
      {"IfcIntersectionCurve", "MasterRepresentation", R::Enumerated, representations},
      {"IfcIntersectionCurve", "MasterRepresentation", R::Listed},
      {"IfcPcurve", "BasisSurface", R::Required},
      {"IfcPcurve", "BasisSurface", R::EmptyReadsEntity},
      {"IfcPcurve", "ReferenceCurve", R::NotListed},
      {"IfcPcurve", "ReferenceCurve", R::NotEnumerated},
      // Composite curves on surfaces and boundary curves are composite curves
      {"IfcCompositeCurveOnSurface", "Segments", R::NotListed},
      {"IfcCompositeCurveOnSurface", "SelfIntersect", R::Listed},
      {"IfcBoundaryCurve", "Segments", R::EmptyReadsList},
      {"IfcOuterBoundaryCurve", "SelfIntersect", R::Required},
  };
  return cases;
}

std::string describe(RuleCase const& c) {
  return std::string(c.ifcName) + "." + c.attribute + " rule " + std::to_string(static_cast<int>(c.rule));
}

}  // namespace

TEST(GeometrySurfaceDepartures, EachRuleHoldsThroughTheGenericInterface) {
  zol::unit::registerDefaultUnits();
  Data const model;
  for (RuleCase const& c : ruleCases()) {
    SCOPED_TRACE(describe(c));
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    ASSERT_STREQ(object->className(), c.ifcName);
    std::string const name = c.attribute;
    // Every row names an attribute the class has: it has a property name.
    EXPECT_EQ(object->getPropertyName(name), name);
    switch (c.rule) {
      case Rule::Listed: EXPECT_TRUE(contains(listed(*object), name)); break;
      case Rule::NotListed: EXPECT_FALSE(contains(listed(*object), name)); break;
      case Rule::Optional: EXPECT_TRUE(object->isOptional(name)); break;
      case Rule::Required: EXPECT_FALSE(object->isOptional(name)); break;
      case Rule::EmptyReadsUnset: EXPECT_EQ(object->getLocalValue(name).index(), LocalValue::UnsetIndex); break;
      case Rule::EmptyReadsEntity: {
        LocalValue const value = object->getLocalValue(name);
        ASSERT_EQ(value.index(), LocalValue::EntityIndex);
        EXPECT_EQ(value.get<std::shared_ptr<KxBase>>(), nullptr);
        EXPECT_EQ(value.typeName(), std::nullopt);
        break;
      }
      case Rule::EmptyReadsList: {
        LocalValue const value = object->getLocalValue(name);
        ASSERT_EQ(value.index(), LocalValue::ListIndex);
        EXPECT_TRUE(value.get<LocalValue::List>().empty());
        break;
      }
      case Rule::Enumerated:
        EXPECT_TRUE(object->hasEnumeratedValues(name));
        EXPECT_EQ(object->getEnumeratedValues(name), c.values);
        break;
      case Rule::NotEnumerated:
        EXPECT_FALSE(object->hasEnumeratedValues(name));
        EXPECT_TRUE(object->getEnumeratedValues(name).empty());
        break;
      case Rule::LengthPresented: {
        // Held in SI: the model's units are not consulted.
        EXPECT_TRUE(object->hasQuantityPresentationLocal(name));
        ASSERT_TRUE(object->setLocalValue(LocalValue(-2.5), name));  // a radius is not checked for sign
        EXPECT_EQ(object->getAttributeAsSiUnit(model, name), -2.5);
        auto const presentation = object->createQuantityPresentationLocal(name);
        ASSERT_TRUE(presentation);
        EXPECT_EQ(presentation->value(), -2.5);
        EXPECT_EQ(presentation->unit()->symbol(), "m");
        break;
      }
      case Rule::NotPresented:
        EXPECT_FALSE(object->hasQuantityPresentationLocal(name));
        EXPECT_EQ(object->getAttributeAsSiUnit(model, name), std::nullopt);
        EXPECT_FALSE(object->createQuantityPresentationLocal(name));
        break;
      case Rule::FreshText: EXPECT_EQ(object->getAttributeAsString(name), c.values.at(0)); break;
      case Rule::NoTextReported: {
        ScopedRecorder recorder;
        LocalValue const before = object->getLocalValue(name);
        EXPECT_EQ(object->getAttributeAsString(name), std::nullopt);
        EXPECT_FALSE(object->setAttributeFromString(name, "#1"));
        EXPECT_TRUE(object->getLocalValue(name) == before);
        EXPECT_EQ(recorder.reports(), (std::vector<RecordedAssert>{recorded(reports::helper::referenceAsText),
                                                                   recorded(reports::helper::referenceFromText)}));
        break;
      }
    }
  }
}

// Names are matched exactly; a class without the attribute answers neutrally,
// so the rows above are not satisfied by accident of an unknown name.
TEST(GeometrySurfaceDepartures, UnknownAndMiscasedNamesAnswerNeutrally) {
  struct Case {
    char const* ifcName;
    char const* attribute;
  };
  for (auto const& c : {Case{"IfcSphericalSurface", "radius"}, Case{"IfcPlane", "Radius"},
                        Case{"IfcRectangularTrimmedSurface", "Position"}, Case{"IfcPcurve", "MasterRepresentation"},
                        Case{"IfcCurveBoundedPlane", "Boundaries"}}) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->getPropertyName(c.attribute), "");
    EXPECT_EQ(object->getAttributeAsString(c.attribute), std::nullopt);
    EXPECT_FALSE(object->setAttributeFromString(c.attribute, "1.0"));
    EXPECT_FALSE(object->setLocalValue(LocalValue(1.0), c.attribute));
    EXPECT_FALSE(object->isOptional(c.attribute));
    EXPECT_FALSE(object->hasEnumeratedValues(c.attribute));
    EXPECT_EQ(object->getLocalValue(c.attribute).index(), LocalValue::NothingIndex);
  }
}

// The listed value attributes come after those of the bases, in schema order;
// classes without value attributes of their own list what their base lists.
TEST(GeometrySurfaceDepartures, ListedValueAttributesFollowTheBasesInSchemaOrder) {
  std::vector<std::string> const base = listed(*make("IfcPlane"));
  auto const with = [&](std::vector<std::string> const& own) {
    std::vector<std::string> all = base;
    all.insert(all.end(), own.begin(), own.end());
    return all;
  };
  struct Case {
    char const* ifcName;
    std::vector<std::string> expected;
  };
  for (auto const& c : {
           Case{"IfcCylindricalSurface", with({"Radius"})},
           Case{"IfcSphericalSurface", with({"Radius"})},
           Case{"IfcToroidalSurface", with({"MajorRadius", "MinorRadius"})},
           Case{"IfcCurveBoundedPlane", base},
           Case{"IfcCurveBoundedSurface", with({"ImplicitOuter"})},
           Case{"IfcSurfaceOfRevolution", base},
           Case{"IfcSurfaceOfLinearExtrusion", with({"Depth"})},
           Case{"IfcRectangularTrimmedSurface", with({"U1", "V1", "U2", "V2", "Usense", "Vsense"})},
       }) {
    SCOPED_TRACE(c.ifcName);
    EXPECT_EQ(listed(*make(c.ifcName)), c.expected);
  }
  // A seam curve and an intersection curve list exactly what a surface curve lists.
  EXPECT_EQ(listed(*make("IfcSeamCurve")), listed(*make("IfcSurfaceCurve")));
  EXPECT_EQ(listed(*make("IfcIntersectionCurve")), listed(*make("IfcSurfaceCurve")));
  EXPECT_EQ(listed(*make("IfcBoundaryCurve")), listed(*make("IfcCompositeCurve")));
}
