// The domain classes (building controls, construction resources, electrical,
// HVAC, ports and waterways, plumbing and fire protection, rail and road,
// structural analysis and structural elements, and the window panel
// properties) through the generic object interface: their enumerations held
// against the schema, the rules where a class departs from the uniform
// families, their predefined-type texts, and their ordering and equality.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxObjectDefinition.h"
#include "Core/Kernel/KxRoot.h"
#include "Domain/Structural Analysis/KxStructuralAnalysisModel.h"
#include "Domain/Structural Analysis/KxStructuralLoadCase.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"

#include "DepartureRules.h"

using namespace zol::kx;
using namespace departures;

namespace {

// --- Enumerations against the schema ----------------------------------------------

struct SchemaEnumeration {
  char const* ifcName;
  char const* attribute;
  std::vector<std::string> items;
};

std::vector<SchemaEnumeration> const& schemaEnumerations() {
  static std::vector<SchemaEnumeration> const rows = {
#include "DomainEnumerations.inc"
  };
  return rows;
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Every enumeration attribute a domain class declares answers the schema's
// enumerators in the schema's order, and reads each of them from text; a name
// in another case is no enumerator and leaves the value as it was.
TEST(DomainDepartures, EnumerationsFollowTheSchema) {
  ASSERT_GT(schemaEnumerations().size(), 150u);
  for (SchemaEnumeration const& row : schemaEnumerations()) {
    SCOPED_TRACE(std::string(row.ifcName) + "." + row.attribute);
    auto const object = make(row.ifcName);
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->hasEnumeratedValues(row.attribute));
    EXPECT_EQ(object->getEnumeratedValues(row.attribute), row.items);
    for (std::string const& item : row.items) {
      ASSERT_TRUE(object->setAttributeFromString(row.attribute, item)) << item;
      EXPECT_EQ(object->getAttributeAsString(row.attribute), item);
    }
    std::string const last = row.items.back();
    if (lowerCase(row.items.front()) != row.items.front()) {
      EXPECT_FALSE(object->setAttributeFromString(row.attribute, lowerCase(row.items.front())));
      EXPECT_EQ(object->getAttributeAsString(row.attribute), last);
    }
  }
}

namespace {

// --- Rules on fresh objects ------------------------------------------------------

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  static std::vector<RuleCase> const cases = {
      // Occurrences hold an optional predefined type, their types a required one.
      {"IfcSensor", "PredefinedType", R::Optional},
      {"IfcSensor", "PredefinedType", R::EmptyReadsUnset},
      {"IfcSensor", "PredefinedType", R::UnsetClears},
      {"IfcSensor", "PredefinedType", R::Listed},
      {"IfcSensorType", "PredefinedType", R::Required},
      {"IfcSensorType", "PredefinedType", R::Text, {"NOTDEFINED"}},
      {"IfcSensorType", "PredefinedType", R::UnsetRefused},
      {"IfcSensorType", "PredefinedType", R::NumberRefused, {"real"}},
      {"IfcAlarm", "Name", R::NotEnumerated},
      {"IfcCableSegment", "Tag", R::Optional},
      {"IfcCableSegment", "PredefinedType", R::NotPresented},
      {"IfcCableSegmentType", "ElementType", R::Optional},
      {"IfcLaborResource", "PredefinedType", R::Optional},
      {"IfcLaborResourceType", "PredefinedType", R::Required},
      {"IfcLaborResourceType", "PredefinedType", R::UnsetRefused},
      // Construction resources: the resource time, costs and quantity.
      {"IfcCrewResource", "Usage", R::Optional},
      {"IfcCrewResource", "Usage", R::NotListed},
      {"IfcCrewResource", "Usage", R::ForeignRefused, {"IfcAppliedValue"}},
      {"IfcCrewResource", "BaseCosts", R::NotListed},
      {"IfcCrewResource", "BaseCosts", R::EmptyReadsUnset},
      {"IfcCrewResource", "BaseQuantity", R::ReportedNoText},
      {"IfcCrewResource", "Identification", R::Listed},
      // Inherited enumerations keep their values through the base.
      {"IfcRailway", "CompositionType", R::Enumerated, {"COMPLEX", "ELEMENT", "PARTIAL"}},
      {"IfcRoadPart", "UsageType", R::Enumerated,
       {"LATERAL", "LONGITUDINAL", "REGION", "VERTICAL", "USERDEFINED", "NOTDEFINED"}},
      {"IfcProtectiveDevice", "PredefinedType", R::Enumerated,
       {"ANTI_ARCING_DEVICE", "CIRCUITBREAKER", "EARTHINGSWITCH", "EARTHLEAKAGECIRCUITBREAKER", "FUSEDISCONNECTOR",
        "RESIDUALCURRENTCIRCUITBREAKER", "RESIDUALCURRENTSWITCH", "SPARKGAP", "VARISTOR", "VOLTAGELIMITER", "USERDEFINED",
        "NOTDEFINED"}},
      // Window panel properties.
      {"IfcWindowPanelProperties", "OperationType", R::Text, {"NOTDEFINED"}},
      {"IfcWindowPanelProperties", "PanelPosition", R::UnsetRefused},
      {"IfcWindowPanelProperties", "FrameDepth", R::Optional},
      {"IfcWindowPanelProperties", "FrameDepth", R::QuantityPresented},
      {"IfcWindowPanelProperties", "FrameDepth", R::NotEnumerated},
      {"IfcWindowPanelProperties", "FrameDepth", R::TextRefused, {"deep"}},
      {"IfcWindowPanelProperties", "ShapeAspectStyle", R::EmptyReadsUnset},
      {"IfcWindowPanelProperties", "ShapeAspectStyle", R::NotListed},
      // Structural analysis.
      {"IfcStructuralAnalysisModel", "PredefinedType", R::Required},
      {"IfcStructuralAnalysisModel", "PredefinedType", R::Text, {"NOTDEFINED"}},
      {"IfcStructuralAnalysisModel", "LoadedBy", R::Optional},
      {"IfcStructuralAnalysisModel", "LoadedBy", R::NotListed},
      {"IfcStructuralAnalysisModel", "LoadedBy", R::EmptyReadsUnset},
      {"IfcStructuralAnalysisModel", "HasResults", R::ReportedNoText},
      {"IfcStructuralAnalysisModel", "OrientationOf2DPlane", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcStructuralAnalysisModel", "SharedPlacement", R::ForeignRefused, {"IfcCartesianPoint"}},
      {"IfcStructuralLoadGroup", "Coefficient", R::Optional},
      {"IfcStructuralLoadGroup", "Purpose", R::Listed},
      {"IfcStructuralLoadGroup", "SourceOfResultGroup", R::ReadOnly},
      {"IfcStructuralLoadGroup", "SourceOfResultGroup", R::EmptyReadsUnset},
      {"IfcStructuralLoadGroup", "LoadGroupFor", R::EmptyReadsList},
      {"IfcStructuralLoadGroup", "LoadGroupFor", R::ReadOnly},
      {"IfcStructuralLoadCase", "SelfWeightCoefficients", R::Optional},
      {"IfcStructuralLoadCase", "SelfWeightCoefficients", R::Listed},
      {"IfcStructuralLoadCase", "SelfWeightCoefficients", R::TextRefused, {"(1.0, 2.0, 3.0)"}},
      {"IfcStructuralResultGroup", "ResultForLoadGroup", R::Optional},
      {"IfcStructuralResultGroup", "ResultForLoadGroup", R::NotListed},
      {"IfcStructuralResultGroup", "ResultForLoadGroup", R::ForeignRefused, {"IfcStructuralResultGroup"}},
      {"IfcStructuralResultGroup", "IsLinear", R::Listed},
      {"IfcStructuralResultGroup", "ResultGroupFor", R::ReadOnly},
      {"IfcStructuralCurveMember", "ConnectedBy", R::ReadOnly},
      {"IfcStructuralCurveMember", "AssignedStructuralActivity", R::ReadOnly},
      {"IfcStructuralPointAction", "AssignedToStructuralItem", R::EmptyReadsUnset},
      {"IfcRelConnectsStructuralActivity", "RelatingElement", R::Required},
  };
  return cases;
}

}  // namespace

TEST(DomainDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// Classes name their module; flow and distribution bases keep the module of
// the building service elements.
TEST(DomainDepartures, ClassesNameTheirModule) {
  struct Case {
    char const* ifcName;
    char const* domain;
  };
  for (Case const& c : std::vector<Case>{
           {"IfcCableSegment", "Electrical"},
           {"IfcProtectiveDeviceType", "Electrical"},
           {"IfcProtectiveDevice", "Electrical"},
           {"IfcValve", "Hvac"},
           {"IfcSensor", "Building Controls"},
           {"IfcCrewResource", "Construction Management"},
           {"IfcKerb", "Road"},
           {"IfcStructuralLoadCase", "Structural Analysis"},
           {"IfcFooting", "Structural Elements"},
           {"IfcFlowSegment", "Building Service Elements"},
       }) {
    SCOPED_TRACE(c.ifcName);
    auto const object = make(c.ifcName);
    ASSERT_TRUE(object);
    EXPECT_STREQ(object->domain(), c.domain);
    std::string const withLayer = object->domainWithLayer();
    std::string const suffix = std::string(".") + c.domain;
    EXPECT_TRUE(withLayer.size() > suffix.size() && withLayer.compare(withLayer.size() - suffix.size(), suffix.size(), suffix) == 0)
        << withLayer;
  }
}

// The predefined-type text: the enumerator's name, empty while an optional one
// is unset, inherited where a class declares none of its own.
TEST(DomainDepartures, PredefinedTypeText) {
  struct Case {
    char const* ifcName;
    std::optional<char const*> predefined;  // set from text first when given
    char const* text;
  };
  for (Case const& c : std::vector<Case>{
           {"IfcSensor", std::nullopt, ""},
           {"IfcSensor", "SMOKESENSOR", "SMOKESENSOR"},
           {"IfcSensorType", std::nullopt, "NOTDEFINED"},
           {"IfcFurnitureType", std::nullopt, ""},
           {"IfcWallStandardCase", "SHEAR", "SHEAR"},
           {"IfcDistributionCircuit", "ELECTRICAL", "ELECTRICAL"},
           {"IfcStructuralLoadCase", "LOAD_CASE", "LOAD_CASE"},
           {"IfcStructuralResultGroup", std::nullopt, ""},
           {"IfcDistributionPort", std::nullopt, ""},
           {"IfcDistributionPort", "CABLE", "CABLE"},
           {"IfcStructuralAnalysisModel", std::nullopt, "NOTDEFINED"},
       }) {
    SCOPED_TRACE(c.ifcName);
    auto const definition = std::dynamic_pointer_cast<core::kernel::KxObjectDefinition>(make(c.ifcName));
    ASSERT_TRUE(definition);
    if (c.predefined) ASSERT_TRUE(definition->setAttributeFromString("PredefinedType", *c.predefined));
    ASSERT_NE(definition->predefinedTypeName(), nullptr);
    EXPECT_STREQ(definition->predefinedTypeName(), c.text);
  }
}

// A free text names a user-defined type on occurrences and types; resource
// types keep their type.
TEST(DomainDepartures, PredefinedTypeFromFreeText) {
  struct Case {
    char const* ifcName;
    char const* text;
    std::optional<std::string> predefined;
    char const* typeAttribute;
    std::optional<std::string> typeText;
  };
  for (Case const& c : std::vector<Case>{
           {"IfcSensor", "HEATSENSOR", "HEATSENSOR", "ObjectType", std::nullopt},
           {"IfcSensor", "Smoke detector", "USERDEFINED", "ObjectType", "Smoke detector"},
           {"IfcSensorType", "Smoke detector", "USERDEFINED", "ElementType", "Smoke detector"},
           {"IfcCableFitting", "Patch panel", "USERDEFINED", "ObjectType", "Patch panel"},
           {"IfcConstructionProductResource", "Scaffold", "USERDEFINED", "ObjectType", "Scaffold"},
           {"IfcConstructionProductResourceType", "FORMWORK", "NOTDEFINED", "ResourceType", std::nullopt},
       }) {
    SCOPED_TRACE(std::string(c.ifcName) + " " + c.text);
    auto const definition = std::dynamic_pointer_cast<core::kernel::KxObjectDefinition>(make(c.ifcName));
    ASSERT_TRUE(definition);
    definition->setPredefinedTypeFromString(c.text);
    EXPECT_EQ(definition->getAttributeAsString("PredefinedType"), c.predefined);
    EXPECT_EQ(definition->getAttributeAsString(c.typeAttribute), c.typeText);
  }
}

// --- Ordering and equality -------------------------------------------------------

// Pairs across the modules, each with the order it must have: within a class
// by value, between classes by IFC class name, never equal across classes;
// a skipped attribute takes no part.
TEST(DomainDepartures, OrderingAndEqualityOnPairs) {
  expectOrderedPairs({
      {rootWith("IfcActuator"), rootWith("IfcActuator", {{"PredefinedType", "ELECTRICACTUATOR"}}), "PredefinedType"},
      {rootWith("IfcActuator", {{"PredefinedType", "ELECTRICACTUATOR"}}),
       rootWith("IfcActuator", {{"PredefinedType", "HANDOPERATEDACTUATOR"}}), "PredefinedType"},
      {rootWith("IfcActuator", {{"PredefinedType", "USERDEFINED"}}), rootWith("IfcActuator", {{"PredefinedType", "NOTDEFINED"}}),
       "PredefinedType"},
      {rootWith("IfcCableSegmentType", {{"PredefinedType", "BUSBARSEGMENT"}}), rootWith("IfcCableSegmentType"), "PredefinedType"},
      {rootWith("IfcCrewResource"), rootWith("IfcCrewResource", {{"PredefinedType", "OFFICE"}}), "PredefinedType"},
      {rootWith("IfcStructuralLoadGroup", {{"ActionSource", "BRAKES"}}),
       rootWith("IfcStructuralLoadGroup", {{"ActionSource", "WIND_W"}}), "ActionSource"},
      {rootWith("IfcStructuralLoadGroup", {{"Name", "a"}}), rootWith("IfcStructuralLoadGroup", {{"Name", "b"}}), "Name"},
      // Different classes: by IFC class name, whatever is skipped.
      {rootWith("IfcCableCarrierFitting"), rootWith("IfcCableFitting"), std::nullopt},
      {rootWith("IfcCableFitting"), rootWith("IfcFlowFitting"), std::nullopt},
      {rootWith("IfcCrewResource", {{"PredefinedType", "SITE"}}), rootWith("IfcLaborResource"), std::nullopt},
      {rootWith("IfcStructuralLoadCase"), rootWith("IfcStructuralLoadGroup"), std::nullopt},
  });
}

// Self-weight coefficients order as three numbers after an unset one.
TEST(DomainDepartures, LoadCasesOrderBySelfWeightCoefficients) {
  using domain::structuralanalysis::KxStructuralLoadCase;
  auto const loadCase = [](std::optional<std::array<double, 3>> coefficients) {
    auto object = std::make_shared<KxStructuralLoadCase>();
    object->setSelfWeightCoefficients(coefficients);
    return object;
  };
  std::vector<std::shared_ptr<KxStructuralLoadCase>> const ordered = {
      loadCase(std::nullopt), loadCase(std::array{1.0, 2.0, 3.0}), loadCase(std::array{1.0, 2.0, 4.0}),
      loadCase(std::array{1.0, 3.0, 0.0})};
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) expectOrderedBefore(*ordered[i], *ordered[i + 1]);
  EXPECT_TRUE(loadCase(std::array{1.0, 2.0, 3.0})->areEqual(*ordered[1]));
  EXPECT_EQ(ordered[1]->getAttributeAsString("SelfWeightCoefficients"), "(1.000000, 2.000000, 3.000000)");
}

// Two analysis models whose shared placements are placed relative to each
// other: comparing them comes back to the pair being compared and ends.
TEST(DomainDepartures, ComparisonsThroughAPlacementCycleEnd) {
  using domain::structuralanalysis::KxStructuralAnalysisModel;
  using resource::geometricconstraint::KxLocalPlacement;
  auto const model = [](std::shared_ptr<KxLocalPlacement> placement) {
    auto object = std::make_shared<KxStructuralAnalysisModel>();
    object->setSharedPlacement(std::move(placement));
    return object;
  };
  auto const first = std::make_shared<KxLocalPlacement>();
  auto const second = std::make_shared<KxLocalPlacement>();
  first->setPlacementRelTo(second);
  second->setPlacementRelTo(first);
  auto const a = model(first);
  auto const b = model(second);
  EXPECT_TRUE(a->areEqual(*b));
  EXPECT_FALSE(a->isLessThan(*b));
  b->setName(std::string("b"));
  expectOrderedBefore(*a, *b);
  EXPECT_TRUE(a->areEqualSkipAttributes(*b, skipping("Name")));
  first->setPlacementRelTo(nullptr);  // release the cycle
}

// Bending parameters of a bar type: lengths and plane angles told apart by the
// type name of each number; ordered by their count after an unset list, then
// element by element with lengths before angles. A text read takes nothing.
TEST(DomainDepartures, BendingParametersOfBarTypes) {
  auto const measure = [](double value, char const* typeName) { return withTypeName(LocalValue(value), typeName); };
  auto const barType = [&](std::optional<std::vector<LocalValue>> parameters) {
    auto object = rootWith("IfcReinforcingBarType");
    if (parameters) EXPECT_TRUE(object->setLocalValue(listOf(*parameters), "BendingParameters"));
    return object;
  };
  auto const bent = barType(std::vector{measure(0.5, "IfcLengthMeasure"), measure(1.2, "IfcPlaneAngleMeasure")});
  EXPECT_EQ(bent->getAttributeAsString("BendingParameters"), "(0.500000, 1.200000)");
  LocalValue const read = bent->getLocalValue("BendingParameters");
  ASSERT_EQ(read.index(), LocalValue::ListIndex);
  auto const& list = std::get<LocalValue::List>(read.value());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].typeName(), "IfcLengthMeasure");
  EXPECT_EQ(list[1].typeName(), "IfcPlaneAngleMeasure");

  std::vector<std::shared_ptr<core::kernel::KxRoot>> const ordered = {
      barType(std::nullopt),
      barType(std::vector<LocalValue>{}),
      barType(std::vector{measure(2.0, "IfcLengthMeasure")}),
      barType(std::vector{measure(2.0, "IfcLengthMeasure"), measure(0.1, "IfcPlaneAngleMeasure")}),
      barType(std::vector{measure(3.0, "IfcLengthMeasure")}),
      barType(std::vector{measure(0.1, "IfcPlaneAngleMeasure")}),
  };
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
    SCOPED_TRACE(i);
    expectOrderedBefore(*ordered[i], *ordered[i + 1]);
  }

  // No text form: refused with a report, and the list stays as it was.
  auto const fresh = barType(std::nullopt);
  zol::assert::ScopedRecorder recorder;
  EXPECT_FALSE(fresh->setAttributeFromString("BendingParameters", "(1.0, 2.0)"));
  EXPECT_FALSE(recorder.reports().empty());
  EXPECT_EQ(fresh->getLocalValue("BendingParameters").index(), LocalValue::UnsetIndex);
}
