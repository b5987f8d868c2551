// Property values: each kind of value written as text, read back and taken
// through the host's property value; filling a single value from host
// values; the one-line text of a bounded value; the presentation of a
// property's values by its place in a property set; each kind of property
// copied attribute by attribute through the generic interface; complex
// properties and dependencies with their inverses; deleting a property.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxPropertySet.h"
#include "Data.h"
#include "KxFactory.h"
#include "Property.h"
#include "Resource/Actor/KxPerson.h"
#include "Resource/Measure/KxSIUnit.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Property/KxComplexProperty.h"
#include "Resource/Property/KxPropertyBoundedValue.h"
#include "Resource/Property/KxPropertyDependencyRelationship.h"
#include "Resource/Property/KxPropertyEnumeratedValue.h"
#include "Resource/Property/KxPropertyEnumeration.h"
#include "Resource/Property/KxPropertyListValue.h"
#include "Resource/Property/KxPropertyReferenceValue.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Resource/Property/KxPropertyTableValue.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Object/PropertyValue.h"
#include "zol/Resource/Localization/Localization.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::property;
using core::kernel::KxPropertySet;
using resource::measure::KxValue;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using zol::object::PropertyValue;
using Length = zol::unit::Quantity<1, 1, 0, 0, 0, 0, 0, 0>;

class PropertyValues : public ::testing::Test {
protected:
  void SetUp() override { zol::unit::registerDefaultUnits(); }
};

KxValue valueFromText(char const* text) {
  KxValue value;
  EXPECT_TRUE(value.setFromString(text)) << text;
  return value;
}

// Every kind of value: measures (real, count, ratio, descriptive), a
// derived measure, simple values of each kind.
TEST_F(PropertyValues, EachKindTravelsThroughTextAndTheHostValueUnchanged) {
  struct Case {
    char const* text;   // written with its type name
    char const* shown;  // the attribute's text, without it
    char const* other;  // another value of the same type, overwritten from the host value
  };
  Case const cases[] = {
      {"LengthMeasure(2.500000)", "2.500000", "LengthMeasure(1.000000)"},
      {"CountMeasure(-3)", "-3", "CountMeasure(8)"},
      {"PositiveRatioMeasure(0.250000)", "0.250000", "PositiveRatioMeasure(1.000000)"},
      {"DescriptiveMeasure(a (b))", "a (b)", "DescriptiveMeasure(c)"},
      {"ThermalTransmittanceMeasure(1.200000)", "1.200000", "ThermalTransmittanceMeasure(0.000000)"},
      {"Boolean(true)", "true", "Boolean(false)"},
      {"Logical(unknown)", "unknown", "Logical(true)"},
      {"Label(abc)", "abc", "Label(x)"},
      {"Text()", "", "Text(t)"},
      {"Identifier(ID-1)", "ID-1", "Identifier(ID-2)"},
      {"Integer(42)", "42", "Integer(0)"},
      {"Real(0.500000)", "0.500000", "Real(2.000000)"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    KxPropertySingleValue written;
    written.setName("P");
    ASSERT_TRUE(written.setAttributeFromString("NominalValue", c.text));
    EXPECT_EQ(written.getAttributeAsString("NominalValue"), c.shown);
    EXPECT_EQ(written.NominalValue().getAsString(true), c.text);

    PropertyValue const host = written.NominalValue().getAsPropertyValue();
    KxPropertySingleValue read;
    read.setName("P");
    ASSERT_TRUE(read.setAttributeFromString("NominalValue", c.other));
    ScopedRecorder recorder;
    EXPECT_TRUE(read.setFromPropertyValue(host));
    EXPECT_TRUE(recorder.reports().empty());
    EXPECT_EQ(read.NominalValue().getAsString(true), c.text);
    EXPECT_TRUE(read.areEqual(written));
  }
}

TEST_F(PropertyValues, SingleValueTakesHostValuesWithoutChangingItsType) {
  struct Case {
    char const* label;
    char const* nominal;  // null: NotSet
    PropertyValue host;
    bool taken;
    std::optional<std::string> after;  // the nominal value's text afterwards
    char const* reported = nullptr;    // the text quoted by the report
  };
  std::vector<Case> const cases = {
      {"number into a measure", "LengthMeasure(1)", PropertyValue(2.5), true, "2.500000"},
      {"optional number into a measure", "LengthMeasure(1)", PropertyValue(std::optional<double>(3.0)), true,
       "3.000000"},
      {"no number", "LengthMeasure(1)", PropertyValue(std::optional<double>()), false, "1.000000"},
      {"number as text of a label", "Label(x)", PropertyValue(2.5), true, "2.500000"},
      {"integer as text of a count", "CountMeasure(1)", PropertyValue(std::int32_t(42)), true, "42"},
      {"optional integer", "Integer(1)", PropertyValue(std::optional<std::int32_t>(-12)), true, "-12"},
      {"upper-case text of a boolean", "Boolean(false)", PropertyValue(std::string("TRUE")), true, "true"},
      {"bool", "Boolean(true)", PropertyValue(false), true, "false"},
      {"optional bool into a logical", "Logical(true)", PropertyValue(std::optional<bool>(false)), true, "false"},
      {"empty optional text", "Label(x)", PropertyValue(std::optional<std::string>("")), true, ""},
      {"empty text for a measure", "LengthMeasure(1)", PropertyValue(std::string()), false, "1.000000", ""},
      {"text a measure cannot read", "LengthMeasure(1)", PropertyValue("abc"), false, "1.000000", "abc"},
      {"number a descriptive measure refuses", "DescriptiveMeasure(d)", PropertyValue(1.0), false, "d"},
      {"nothing to take", "Label(x)", PropertyValue(), false, "x"},
      {"a kind without text", "Label(x)", PropertyValue(std::int64_t(5)), false, "x"},
      {"no value to fill", nullptr, PropertyValue("x"), false, std::nullopt, "x"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.label);
    KxPropertySingleValue property;
    property.setName("Width");
    if (c.nominal) ASSERT_TRUE(property.setAttributeFromString("NominalValue", c.nominal));
    ScopedRecorder recorder;
    EXPECT_EQ(property.setFromPropertyValue(c.host), c.taken);
    EXPECT_EQ(property.getAttributeAsString("NominalValue"), c.after);
    std::vector<RecordedAssert> expected;
    if (c.reported)
      expected.push_back({0, std::string("Unable to set attribute \"Width\", from string \"") + c.reported + "\".",
                          "zol::kx::resource::property::KxPropertySingleValue::setFromPropertyValue",
                          "Resource/Property/KxPropertySingleValue", 0});
    EXPECT_EQ(recorder.reports(), expected);
  }
}

TEST_F(PropertyValues, BoundedValueInOneLine) {
  std::string const minimum = zol::localize("KxModelUi", "BoundedValue_Min");
  std::string const maximum = zol::localize("KxModelUi", "BoundedValue_Max");
  struct Case {
    char const* lower;  // null: NotSet
    char const* upper;
    char const* setPoint;
    std::string line;
  };
  std::vector<Case> const cases = {
      {nullptr, nullptr, nullptr, ""},
      {nullptr, nullptr, "Label(sp)", "sp"},
      {"Label(lo)", nullptr, "Label(sp)", "sp"},
      {"Label(lo)", "Label(hi)", nullptr, "lo \xE2\x80\x93 hi"},
      {"Label(lo)", "Label(hi)", "Label(sp)", "lo \xE2\x80\x93 hi (sp)"},
      {"LengthMeasure(0)", "LengthMeasure(2.5)", nullptr, "0 \xE2\x80\x93 2.5 m"},
      {"LengthMeasure(-2)", "LengthMeasure(2.5)", "LengthMeasure(1)", "-2 m \xE2\x80\x93 2.5 m (1 m)"},
      {"LengthMeasure(-0.004)", "LengthMeasure(1)", nullptr, "-0.004 \xE2\x80\x93 1 m"},  // within the tolerance
      {"LengthMeasure(-0.02)", "LengthMeasure(1)", nullptr, "-0.02 m \xE2\x80\x93 1 m"},
      {"LengthMeasure(1)", nullptr, nullptr, minimum + " 1 m"},
      {nullptr, "LengthMeasure(3)", nullptr, maximum + " 3 m"},
  };
  zol::math::EpsilonSave const saved;
  zol::math::Epsilon::current().setValues(0.01, 1e-6, 0.01);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.line);
    KxPropertyBoundedValue property;
    property.setName("Span");
    if (c.lower) ASSERT_TRUE(property.setAttributeFromString("LowerBoundValue", c.lower));
    if (c.upper) ASSERT_TRUE(property.setAttributeFromString("UpperBoundValue", c.upper));
    if (c.setPoint) ASSERT_TRUE(property.setAttributeFromString("SetPointValue", c.setPoint));
    EXPECT_EQ(property.getAsOneLineString(std::nullopt), c.line);
  }
}

// The units library may configure how the values of one property of one
// property set are shown; the set is the property's own or the one named.
TEST_F(PropertyValues, PresentationsFollowThePropertysPlaceInItsSet) {
  zol::unit::QppSettings numberOnly(Length::get());
  numberOnly.setDisplayUnit(false);
  zol::unit::QuantityPresentationFactory::configure("Pset_PropsTest.Width", *Length::get(), numberOnly);

  auto property = std::make_shared<KxPropertyBoundedValue>();
  property->setName("Width");
  ASSERT_TRUE(property->setAttributeFromString("LowerBoundValue", "LengthMeasure(1)"));
  ASSERT_TRUE(property->setAttributeFromString("UpperBoundValue", "LengthMeasure(2)"));
  EXPECT_EQ(property->getPropertySetName(), std::nullopt);
  EXPECT_EQ(property->getAsOneLineString(std::nullopt), "1 \xE2\x80\x93 2 m");
  EXPECT_EQ(property->getAsOneLineString("Pset_PropsTest"), "1 \xE2\x80\x93 2");

  auto unnamed = std::make_shared<KxPropertySet>();
  unnamed->insertHasProperties(property);
  EXPECT_EQ(property->getPropertySetName(), std::nullopt);
  auto named = std::make_shared<KxPropertySet>();
  named->setName("Pset_PropsTest");
  named->insertHasProperties(property);
  EXPECT_EQ(property->getPropertySetName(), "Pset_PropsTest");
  EXPECT_EQ(property->getAsOneLineString(std::nullopt), "1 \xE2\x80\x93 2");
  EXPECT_EQ(property->getAsOneLineString("Pset_Other"), "1 \xE2\x80\x93 2 m");  // the name given wins

  auto const configured = property->createQuantityPresentationFor(valueFromText("LengthMeasure(-0.0)"), std::nullopt);
  ASSERT_TRUE(configured);
  EXPECT_EQ(configured->settings(), numberOnly);
  EXPECT_FALSE(std::signbit(configured->value()));
  // A value without a number keeps its own presentation (none), instead of
  // showing a number it does not have.
  EXPECT_EQ(property->createQuantityPresentationFor(valueFromText("Label(wide)"), std::nullopt), nullptr);

  property->setName("");
  auto const own = property->createQuantityPresentationFor(valueFromText("LengthMeasure(3)"), "Pset_PropsTest");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->value(), 3.0);
  EXPECT_EQ(own->settings().displayUnit(), true);

  named.reset();  // a destroyed set names nothing
  property->setName("Width");
  EXPECT_EQ(property->getPropertySetName(), std::nullopt);
}

// Each kind of property, filled, is copied attribute by attribute through
// getLocalValue and setLocalValue into a fresh object, which then equals it.
TEST_F(PropertyValues, EachKindOfPropertyCopiesThroughTheGenericInterface) {
  auto const unit = std::make_shared<resource::measure::KxSIUnit>();
  unit->setName(resource::measure::KxSIUnitName::METRE);
  auto const enumeration = std::make_shared<KxPropertyEnumeration>();
  enumeration->setName("Colours");
  auto const person = std::make_shared<resource::actor::KxPerson>();
  auto const values = [](std::vector<char const*> texts) {
    std::vector<KxValue> list;
    for (char const* text : texts) list.push_back(valueFromText(text));
    return list;
  };

  auto single = std::make_shared<KxPropertySingleValue>();
  single->setNominalValue(valueFromText("LengthMeasure(2.5)"));
  single->setUnit(resource::measure::KxUnit(unit));
  auto bounded = std::make_shared<KxPropertyBoundedValue>();
  bounded->setLowerBoundValue(valueFromText("Real(1)"));
  bounded->setSetPointValue(valueFromText("Real(2)"));
  auto list = std::make_shared<KxPropertyListValue>();
  list->setListValues(values({"Label(a)", "Integer(3)"}));
  auto enumerated = std::make_shared<KxPropertyEnumeratedValue>();
  enumerated->setEnumerationValues(values({"Label(red)"}));
  enumerated->setEnumerationReference(enumeration);
  auto table = std::make_shared<KxPropertyTableValue>();
  table->setDefiningValues(values({"Real(1)", "Real(2)"}));
  table->setDefinedValues(values({"Real(10)", "Real(20)"}));
  table->setExpression("y = 10x");
  table->setCurveInterpolation(KxCurveInterpolationEnum(KxCurveInterpolationEnum::LOG_LINEAR));
  auto reference = std::make_shared<KxPropertyReferenceValue>();
  reference->setUsageName("author");
  reference->setPropertyReference(KxObjectReferenceSelect(person));

  std::vector<std::shared_ptr<KxProperty>> const filled = {single, bounded, list, enumerated, table, reference};
  for (auto const& property : filled) {
    SCOPED_TRACE(property->className());
    property->setName("P");
    property->setSpecification("EN 1234");
    auto const copy = std::dynamic_pointer_cast<KxProperty>(
        Factory::objectFromIfcName(zol::StringHash(std::string(property->className()))));
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->areEqual(*property));
    for (auto const& info : property->getLocalProperties()) {
      SCOPED_TRACE(info->id.name);
      auto const text = property->getAttributeAsString(info->id.name);
      ASSERT_TRUE(text);
      EXPECT_TRUE(copy->setAttributeFromString(info->id.name, *text));
    }
    for (char const* attribute : {"NominalValue", "Unit", "LowerBoundValue", "UpperBoundValue", "SetPointValue",
                                  "ListValues", "EnumerationValues", "EnumerationReference", "DefiningValues",
                                  "DefinedValues", "PropertyReference"}) {
      LocalValue const value = property->getLocalValue(attribute);
      if (value.index() == LocalValue::NothingIndex || value.index() == LocalValue::UnsetIndex) continue;
      SCOPED_TRACE(attribute);
      EXPECT_TRUE(copy->setLocalValue(value, attribute));
    }
    EXPECT_TRUE(copy->areEqual(*property));
  }
}

TEST_F(PropertyValues, ComplexPropertiesAndDependenciesKeepTheirPartnersInStep) {
  auto const complex = std::make_shared<KxComplexProperty>();
  auto const p = std::make_shared<KxPropertySingleValue>();
  auto const q = std::make_shared<KxPropertySingleValue>();
  auto const partOf = [&](KxProperty const& property) {
    return property.PartOfComplex().size() == 1 && property.PartOfComplex().begin()->lock() == complex;
  };
  complex->insertHasProperties(p);
  complex->insertHasProperties(p);
  EXPECT_EQ(complex->HasProperties().size(), 1u);
  EXPECT_TRUE(partOf(*p));
  complex->setHasProperties({p, q, p});
  complex->eraseHasProperties(p);
  EXPECT_EQ(complex->HasProperties(), (std::vector<std::shared_ptr<KxProperty>>{q}));
  EXPECT_TRUE(p->PartOfComplex().empty());
  EXPECT_TRUE(partOf(*q));

  auto const relation = std::make_shared<KxPropertyDependencyRelationship>();
  relation->setDependingProperty(p);
  relation->setDependantProperty(p);
  EXPECT_EQ(p->PropertyForDependance().size(), 1u);
  EXPECT_EQ(p->PropertyDependsOn().size(), 1u);
  relation->setDependingProperty(nullptr);
  EXPECT_TRUE(p->PropertyForDependance().empty());
  EXPECT_EQ(p->PropertyDependsOn().size(), 1u);
  EXPECT_TRUE(relation->setLocalValue(LocalValue(std::shared_ptr<KxBase>(q)), "DependingProperty"));
  EXPECT_EQ(q->PropertyForDependance().size(), 1u);
}

// A deleted property leaves every property set and complex property that
// listed it, and the model; an emptied set goes too when asked.
TEST_F(PropertyValues, DeletingAPropertyTakesItOutOfEverySetAndTheModel) {
  struct Case {
    char const* label;
    int sets;
    bool complex;
    bool deleteEmptySets;
  };
  Case const cases[] = {
      {"the only property of a set, set deleted", 1, false, true},
      {"the only property of a set, set kept", 1, false, false},
      {"listed by two sets", 2, false, true},
      {"part of a complex property", 0, true, false},
      {"in nothing", 0, false, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.label);
    Data model;
    auto const property = model.entityAddNew<KxPropertySingleValue>();
    std::vector<std::shared_ptr<KxPropertySet>> sets;
    for (int i = 0; i < c.sets; ++i) {
      sets.push_back(model.entityAddNew<KxPropertySet>());
      sets.back()->insertHasProperties(property);
    }
    auto const complex = model.entityAddNew<KxComplexProperty>();
    if (c.complex) complex->insertHasProperties(property);

    EXPECT_TRUE(property->deleteProperty(model, c.deleteEmptySets));
    EXPECT_FALSE(model.hasEntity(*property));
    EXPECT_TRUE(complex->HasProperties().empty());
    for (auto const& set : sets) {
      EXPECT_TRUE(set->HasProperties().empty());
      EXPECT_EQ(model.hasEntity(*set), !c.deleteEmptySets);
    }
    EXPECT_FALSE(property->deleteProperty(model, c.deleteEmptySets));  // no longer in the model
  }
  KxPropertySingleValue unowned;
  Data model;
  EXPECT_THROW(unowned.deleteProperty(model, true), std::bad_weak_ptr);
}

}  // namespace
