// The per-class rules of the property, quantity, coordinate-operation and
// coordinate-reference-system classes that a reader would not guess from an
// attribute's kind alone: which attributes are listed, optional, presented as
// quantities, which have no text (with or without a report), how an empty one
// reads, which values and texts they refuse (and that a refusal changes
// nothing). One row per rule, checked through the generic object interface
// only. Then the upkeep of a coordinate operation's source.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data.h"
#include "KxFactory.h"
#include "KxReportTexts.h"
#include "Property.h"
#include "Resource/Cost/KxCostValue.h"
#include "Resource/Measure/KxSIUnit.h"
#include "Resource/Property/KxComplexProperty.h"
#include "Resource/Property/KxPropertyDependencyRelationship.h"
#include "Resource/Property/KxPropertyListValue.h"
#include "Resource/Representation/KxGeographicCRS.h"
#include "Resource/Material/KxMaterial.h"
#include "Resource/Property/KxPropertyReferenceValue.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Resource/Property/KxPropertyTableValue.h"
#include "Resource/Quantity/KxPhysicalQuantity.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxMapConversion.h"
#include "Resource/Representation/KxCoordinateReferenceSystemSelect.h"
#include "Resource/Representation/KxProjectedCRS.h"
#include "Resource/Representation/KxRigidOperation.h"
#include "zol/Core/Assert/Assert.h"

#include "DepartureRules.h"

using namespace zol::kx;
using details::Unset;
using zol::assert::ScopedRecorder;
using namespace departures;

namespace {

// Each row gives a class name, an attribute, a rule and, for some rules, a list of words. What the
// words are depends on the rule: TextRefused takes texts to try, ForeignRefused the classes whose
// objects must be turned away, Enumerated the enumerator names, and NumberRefused the kind of
// number, "real" or "integer".
std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  // The table is static, so it is built once, on the first call, and the returned reference stays
  // valid afterwards. An attribute appears once for every rule claimed of it: NominalValue has
  // seven rows, from NotListed to TextRefused. A rule with no row is simply not claimed here.
  // CountValue refuses "3000000000" although it is a well-formed whole number; it is larger than
  // 2147483647, the most a signed 32-bit integer holds.
  static std::vector<RuleCase> const cases = {
      // Property roots and single values
      {"IfcPropertySingleValue", "Name", R::Listed},
      {"IfcPropertySingleValue", "Name", R::Required},
      {"IfcPropertySingleValue", "Specification", R::Listed},
      {"IfcPropertySingleValue", "Specification", R::EmptyReadsUnset},
      {"IfcPropertySingleValue", "NominalValue", R::NotListed},
      {"IfcPropertySingleValue", "NominalValue", R::Optional},
      {"IfcPropertySingleValue", "NominalValue", R::EmptyReadsUnset},
      {"IfcPropertySingleValue", "NominalValue", R::SilentNoText},
      {"IfcPropertySingleValue", "NominalValue", R::NotPresented},
      {"IfcPropertySingleValue", "NominalValue", R::UnsetClears},
      {"IfcPropertySingleValue", "NominalValue", R::TextRefused, {"LabelValue(abc)"}},
      {"IfcPropertySingleValue", "Unit", R::NotListed},
      {"IfcPropertySingleValue", "Unit", R::SilentNoText},
      {"IfcPropertySingleValue", "Unit", R::UnsetClears},
      {"IfcPropertySingleValue", "Unit", R::ForeignRefused, {"IfcPropertyListValue"}},
      {"IfcPropertySingleValue", "PartOfPset", R::EmptyReadsList},
      {"IfcPropertySingleValue", "PartOfPset", R::SilentNoText},
      {"IfcPropertyBoundedValue", "SetPointValue", R::NotListed},
      {"IfcPropertyBoundedValue", "LowerBoundValue", R::Optional},
      {"IfcPropertyListValue", "ListValues", R::NotListed},
      {"IfcPropertyListValue", "ListValues", R::EmptyReadsUnset},
      {"IfcPropertyListValue", "ListValues", R::TextRefused, {"(Label(a), Label(b))"}},
      // Enumerated, table and reference values, enumerations
      {"IfcPropertyEnumeratedValue", "EnumerationValues", R::EmptyReadsUnset},
      {"IfcPropertyEnumeratedValue", "EnumerationReference", R::EmptyReadsUnset},
      {"IfcPropertyEnumeratedValue", "EnumerationReference", R::ReportedNoText},
      {"IfcPropertyEnumeratedValue", "EnumerationReference", R::ForeignRefused, {"IfcPropertyListValue"}},
      {"IfcPropertyEnumeration", "Name", R::Required},
      {"IfcPropertyEnumeration", "Name", R::Listed},
      {"IfcPropertyEnumeration", "EnumerationValues", R::Required},
      {"IfcPropertyEnumeration", "EnumerationValues", R::EmptyReadsList},
      {"IfcPropertyEnumeration", "Unit", R::Optional},
      {"IfcPropertyTableValue", "CurveInterpolation", R::Listed},
      {"IfcPropertyTableValue", "CurveInterpolation", R::EmptyReadsUnset},
      {"IfcPropertyTableValue", "CurveInterpolation", R::Enumerated, {"LINEAR", "LOG_LINEAR", "LOG_LOG", "NOTDEFINED"}},
      {"IfcPropertyTableValue", "CurveInterpolation", R::TextRefused, {"linear"}},
      {"IfcPropertyTableValue", "Name", R::NotEnumerated},
      {"IfcPropertyTableValue", "Expression", R::Listed},
      {"IfcPropertyTableValue", "DefiningValues", R::NotListed},
      {"IfcPropertyTableValue", "DefinedUnit", R::EmptyReadsUnset},
      {"IfcPropertyReferenceValue", "UsageName", R::Listed},
      {"IfcPropertyReferenceValue", "UsageName", R::Optional},
      {"IfcPropertyReferenceValue", "PropertyReference", R::NotListed},
      {"IfcPropertyReferenceValue", "PropertyReference", R::SilentNoText},
      {"IfcPropertyReferenceValue", "PropertyReference", R::UnsetClears},
      {"IfcPropertyReferenceValue", "PropertyReference", R::TextRefused, {"Person(x)"}},
      {"IfcPropertyReferenceValue", "PropertyReference", R::ForeignRefused, {"IfcPropertySingleValue"}},
      // Complex, extended properties and dependencies
      {"IfcComplexProperty", "UsageName", R::Listed},
      {"IfcComplexProperty", "UsageName", R::Required},
      {"IfcComplexProperty", "HasProperties", R::NotListed},
      {"IfcComplexProperty", "HasProperties", R::ReportedNoText},
      {"IfcComplexProperty", "HasProperties", R::ForeignRefused, {"IfcQuantityLength"}},
      {"IfcMaterialProperties", "Name", R::Optional},
      {"IfcMaterialProperties", "Name", R::Listed},
      {"IfcMaterialProperties", "Properties", R::NotListed},
      {"IfcPropertyDependencyRelationship", "Name", R::Listed},
      {"IfcPropertyDependencyRelationship", "DependingProperty", R::Required},
      {"IfcPropertyDependencyRelationship", "DependingProperty", R::EmptyReadsEntity},
      {"IfcPropertyDependencyRelationship", "DependingProperty", R::ReportedNoText},
      {"IfcPropertyDependencyRelationship", "DependingProperty", R::UnsetRefused},
      {"IfcPropertyDependencyRelationship", "DependantProperty", R::ForeignRefused, {"IfcQuantityLength"}},
      {"IfcPropertyDependencyRelationship", "Expression", R::Listed},
      {"IfcPropertyDependencyRelationship", "Expression", R::EmptyReadsUnset},
      // Quantities
      {"IfcQuantityCount", "CountValue", R::Listed},
      {"IfcQuantityCount", "CountValue", R::Required},
      {"IfcQuantityCount", "CountValue", R::NotPresented},
      {"IfcQuantityCount", "CountValue", R::TextRefused, {"3000000000"}},
      {"IfcQuantityCount", "CountValue", R::NumberRefused, {"real"}},
      {"IfcQuantityArea", "AreaValue", R::NumberRefused, {"integer"}},
      {"IfcMapConversion", "Eastings", R::NumberRefused, {"integer"}},
      {"IfcQuantityNumber", "NumberValue", R::NotPresented},
      {"IfcQuantityArea", "AreaValue", R::QuantityPresented},
      {"IfcQuantityArea", "AreaValue", R::UnsetRefused},
      {"IfcQuantityArea", "AreaValue", R::TextRefused, {"abc"}},
      {"IfcQuantityArea", "Formula", R::Optional},
      {"IfcQuantityArea", "Formula", R::Listed},
      {"IfcQuantityArea", "Unit", R::Optional},
      {"IfcQuantityArea", "Unit", R::NotListed},
      {"IfcQuantityArea", "Unit", R::ReportedNoText},
      {"IfcQuantityArea", "Unit", R::ForeignRefused, {"IfcDerivedUnit"}},
      {"IfcPhysicalComplexQuantity", "HasQuantities", R::NotListed},
      {"IfcPhysicalComplexQuantity", "HasQuantities", R::ReportedNoText},
      {"IfcPhysicalComplexQuantity", "HasQuantities", R::ForeignRefused, {"IfcSIUnit"}},
      {"IfcPhysicalComplexQuantity", "Discrimination", R::Required},
      {"IfcPhysicalComplexQuantity", "Discrimination", R::Listed},
      {"IfcPhysicalComplexQuantity", "Quality", R::Optional},
      {"IfcQuantityLength", "PartOfComplex", R::EmptyReadsUnset},
      {"IfcQuantityLength", "PartOfComplex", R::SilentNoText},
      // Coordinate operations
      {"IfcMapConversion", "Eastings", R::Listed},
      {"IfcMapConversion", "Eastings", R::Required},
      {"IfcMapConversion", "Eastings", R::QuantityPresented},
      {"IfcMapConversion", "Eastings", R::UnsetRefused},
      {"IfcMapConversion", "Scale", R::Optional},
      {"IfcMapConversion", "Scale", R::Listed},
      {"IfcMapConversion", "Scale", R::EmptyReadsUnset},
      {"IfcMapConversion", "Scale", R::NotPresented},
      {"IfcMapConversion", "Scale", R::TextRefused, {"abc"}},
      {"IfcMapConversion", "XAxisAbscissa", R::NotPresented},
      {"IfcMapConversion", "SourceCRS", R::Required},
      {"IfcMapConversion", "SourceCRS", R::NotListed},
      {"IfcMapConversion", "SourceCRS", R::EmptyReadsUnset},
      {"IfcMapConversion", "SourceCRS", R::SilentNoText},
      {"IfcMapConversion", "SourceCRS", R::UnsetRefused},
      {"IfcMapConversion", "SourceCRS", R::TextRefused, {"CoordinateReferenceSystem(#12)"}},
      {"IfcMapConversion", "SourceCRS", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcMapConversion", "TargetCRS", R::Required},
      {"IfcMapConversion", "TargetCRS", R::EmptyReadsEntity},
      {"IfcMapConversion", "TargetCRS", R::ReportedNoText},
      {"IfcMapConversion", "TargetCRS", R::UnsetRefused},
      {"IfcMapConversion", "TargetCRS", R::ForeignRefused, {"IfcMaterial"}},
      {"IfcMapConversionScaled", "FactorX", R::Required},
      {"IfcMapConversionScaled", "FactorX", R::Listed},
      {"IfcMapConversionScaled", "FactorX", R::NotPresented},
      {"IfcMapConversionScaled", "TargetCRS", R::ReportedNoText},
      {"IfcRigidOperation", "FirstCoordinate", R::Required},
      {"IfcRigidOperation", "FirstCoordinate", R::NotListed},
      {"IfcRigidOperation", "FirstCoordinate", R::EmptyReadsUnset},
      {"IfcRigidOperation", "FirstCoordinate", R::TextRefused, {"LengthMeasure(abc)"}},
      {"IfcRigidOperation", "Height", R::Optional},
      {"IfcRigidOperation", "Height", R::Listed},
      {"IfcRigidOperation", "Height", R::QuantityPresented},
      // Coordinate reference systems
      {"IfcProjectedCRS", "Name", R::Optional},
      {"IfcProjectedCRS", "Name", R::Listed},
      {"IfcProjectedCRS", "Name", R::EmptyReadsUnset},
      {"IfcProjectedCRS", "GeodeticDatum", R::Optional},
      {"IfcProjectedCRS", "MapZone", R::Listed},
      {"IfcProjectedCRS", "MapUnit", R::Optional},
      {"IfcProjectedCRS", "MapUnit", R::NotListed},
      {"IfcProjectedCRS", "MapUnit", R::ReportedNoText},
      {"IfcProjectedCRS", "MapUnit", R::ForeignRefused, {"IfcDerivedUnit"}},
      {"IfcProjectedCRS", "HasCoordinateOperation", R::Required},
      {"IfcProjectedCRS", "HasCoordinateOperation", R::EmptyReadsUnset},
      {"IfcProjectedCRS", "HasCoordinateOperation", R::SilentNoText},
      {"IfcProjectedCRS", "WellKnownText", R::EmptyReadsUnset},
      {"IfcGeographicCRS", "PrimeMeridian", R::Listed},
      {"IfcGeographicCRS", "AngleUnit", R::NotListed},
      {"IfcGeographicCRS", "HeightUnit", R::ReportedNoText},
  };
  return cases;
}

}  // namespace

// One test runs the whole table, so a new rule for a class needs a new row and no new test body.
// Classes and attributes are reached by their names as strings, so a misspelt name compiles and
// shows only when the test runs.
TEST(PropertyDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// The attributes each class lists, in order: values only, base class first.
TEST(PropertyDepartures, ListedAttributesInOrder) {
  // Both the order and the gaps matter. IfcMapConversionScaled must give the six names from
  // Eastings to Scale before its own three factors, and IfcRigidOperation gives Height alone
  // because FirstCoordinate is NotListed in the rule table. An attribute that becomes listed, or
  // moves between base and derived class, changes the expectation here.
  expectListedInOrder({
      {"IfcPropertyBoundedValue", {"Name", "Specification"}},
      {"IfcPropertyTableValue", {"Name", "Specification", "Expression", "CurveInterpolation"}},
      {"IfcComplexProperty", {"Name", "Specification", "UsageName"}},
      {"IfcPropertyEnumeration", {"Name"}},
      {"IfcQuantityWeight", {"Name", "Description", "WeightValue", "Formula"}},
      {"IfcPhysicalComplexQuantity", {"Name", "Description", "Discrimination", "Quality", "Usage"}},
      {"IfcRigidOperation", {"Height"}},
      {"IfcMapConversionScaled",
       {"Eastings", "Northings", "OrthogonalHeight", "XAxisAbscissa", "XAxisOrdinate", "Scale", "FactorX", "FactorY",
        "FactorZ"}},
      {"IfcProjectedCRS", {"Name", "Description", "GeodeticDatum", "VerticalDatum", "MapProjection", "MapZone"}},
      {"IfcGeographicCRS", {"Name", "Description", "GeodeticDatum", "PrimeMeridian"}},
  });
}

// Values that the attributes take, through the generic interface.
TEST(PropertyDepartures, AcceptedValues) {
  using resource::property::KxPropertyReferenceValue;
  using resource::property::KxPropertyTableValue;
  using Types = resource::property::KxObjectReferenceSelect::Types;

  // The same table object passes through every step below, so the order counts: it holds LOG_LOG,
  // keeps it through a refusal, changes to LINEAR and ends unset. Moving a step changes what the
  // next one starts from.
  KxPropertyTableValue table;
  EXPECT_TRUE(table.setAttributeFromString("CurveInterpolation", "LOG_LOG"));
  EXPECT_EQ(table.getAttributeAsString("CurveInterpolation"), "LOG_LOG");
  // The refused text differs from the enumerator LINEAR only in case. A lookup that ignored case
  // would accept it and the read-back would give LINEAR, so the return value and the unchanged
  // LOG_LOG both guard the exact match.
  EXPECT_FALSE(table.setLocalValue(LocalValue(std::string("linear")), "CurveInterpolation"));  // no enumerator
  EXPECT_EQ(table.getAttributeAsString("CurveInterpolation"), "LOG_LOG");
  EXPECT_TRUE(table.setLocalValue(LocalValue(std::string("LINEAR")), "CurveInterpolation"));
  EXPECT_EQ(table.getAttributeAsString("CurveInterpolation"), "LINEAR");
  // Unset is a value of its own that clears an optional attribute and reports success. The result
  // is checked by the index of the alternative held, since a missing text alone would not prove
  // that the attribute is empty.
  EXPECT_TRUE(table.setLocalValue(LocalValue(Unset{}), "CurveInterpolation"));
  EXPECT_EQ(table.getLocalValue("CurveInterpolation").index(), LocalValue::UnsetIndex);

  // A cost value is an applied value: the first alternative whose class holds it.
  KxPropertyReferenceValue reference;
  // The test keeps its own pointer to the object, so the later comparisons are by identity: the
  // attribute must give back this very object and not an equal copy.
  auto const cost = std::make_shared<resource::cost::KxCostValue>();
  // The object arrives as a plain KxBase pointer, so the setter has to find the alternative from
  // the object's dynamic type. The object is a KxCostValue, yet the type read back is
  // AppliedValue: callers that look at type() see the alternative, not the exact class.
  EXPECT_TRUE(reference.setLocalValue(LocalValue(std::shared_ptr<KxBase>(cost)), "PropertyReference"));
  EXPECT_EQ(reference.PropertyReference().type(), Types::AppliedValue);
  EXPECT_EQ(reference.getLocalValue("PropertyReference").get<std::shared_ptr<KxBase>>(), cost);
  EXPECT_FALSE(reference.setAttributeFromString("PropertyReference", "Person(x)"));  // no object from text
  EXPECT_EQ(reference.PropertyReference().type(), Types::AppliedValue);
  // A null object pointer is not the same as Unset. It is refused and the cost value stays,
  // whereas the UnsetClears row for this attribute expects Unset to empty it. Code that wants to
  // clear the reference must therefore pass Unset.
  EXPECT_FALSE(reference.setLocalValue(LocalValue(std::shared_ptr<KxBase>()), "PropertyReference"));
  EXPECT_EQ(reference.getLocalValue("PropertyReference").get<std::shared_ptr<KxBase>>(), cost);

  resource::property::KxPropertySingleValue single;
  // The text for a select value names the type and puts the content in parentheses, but reading
  // gives the content only: "Label(abc)" goes in and "abc" comes out. The text read back is thus
  // not in the form that was written. The type name must be one that is known, as the refused
  // "LabelValue(abc)" in the rule table shows.
  EXPECT_TRUE(single.setAttributeFromString("NominalValue", "Label(abc)"));
  EXPECT_EQ(single.getAttributeAsString("NominalValue"), "abc");
  EXPECT_FALSE(single.setAttributeFromString("name", "x"));  // names are exact
  EXPECT_TRUE(single.setAttributeFromString("Name", "x"));
  EXPECT_EQ(single.Name(), "x");
}

// The source of an operation names it in HasCoordinateOperation. A source
// that the operation leaves lets go only while it still names this operation.
TEST(PropertyDepartures, CoordinateOperationKeepsItsSourceInStep) {
  using namespace resource::representation;
  // The operations are made as shared objects because a reference system refers back to its
  // operation through a link that has to be locked before use. Only second is not const, since it
  // is reset at the end to destroy it.
  auto const first = std::make_shared<KxMapConversion>();
  auto second = std::make_shared<KxMapConversion>();
  auto const crs = std::make_shared<KxProjectedCRS>();
  auto const context = std::make_shared<KxGeometricRepresentationContext>();
  // Locking gives an owning pointer to the operation, or null when the system names none or when
  // the operation is gone, so the checks below can compare it directly with first, second or
  // nullptr.
  auto const named = [](KxCoordinateReferenceSystem const& system) { return system.HasCoordinateOperation().lock(); };

  first->setSourceCRS(KxCoordinateReferenceSystemSelect(crs));
  EXPECT_EQ(named(*crs), first);
  // A system names one operation at a time, so this claim displaces first. It also sets up the
  // next step, in which first leaves a system that no longer names it.
  second->setSourceCRS(KxCoordinateReferenceSystemSelect(crs));  // the last claim wins
  EXPECT_EQ(named(*crs), second);
  // When first moves to the context, crs already names second. Clearing the back link without
  // comparing it with the leaving operation would wipe out second's claim, and this is the step
  // that would catch it.
  first->setSourceCRS(KxCoordinateReferenceSystemSelect(context));
  EXPECT_EQ(named(*crs), second);
  EXPECT_EQ(context->HasCoordinateOperation().lock(), first);

  // The opposite case, through the generic setter: second leaves crs while crs still names it, so
  // that link must become null. In the same call second takes the context over from first. The
  // generic route must keep both ends in step just as setSourceCRS does.
  EXPECT_TRUE(second->setLocalValue(LocalValue(std::shared_ptr<KxBase>(context)), "SourceCRS"));
  EXPECT_EQ(named(*crs), nullptr);
  EXPECT_EQ(context->HasCoordinateOperation().lock(), second);
  EXPECT_EQ(second->getLocalValue("SourceCRS").get<std::shared_ptr<KxBase>>(), context);

  EXPECT_TRUE(first->setLocalValue(LocalValue(std::shared_ptr<KxBase>(crs)), "TargetCRS"));
  EXPECT_EQ(first->TargetCRS(), crs);

  // The inverse is walked only when asked for, and a destroyed operation is no partner.
  int walked = 0;
  // Each visit under the inverse's name adds one, because the comparison converts to 0 or 1. The
  // context names second at this point, so a count of zero shows that the false flag kept the
  // inverse out, not that there was nothing to visit. The rows marked true in the traversal table
  // below cover the walk that includes inverses.
  context->forEachEntity([&](auto const&, zol::object::PropertyId const& id) { walked += id.name == "HasCoordinateOperation"; },
                         false);
  EXPECT_EQ(walked, 0);
  // The variable second is the last owner, so the reset destroys the operation and the context is
  // left with a link that can no longer be locked. The generic getter must then answer Unset, not
  // an entity value holding a null pointer.
  second.reset();
  EXPECT_EQ(context->getLocalValue("HasCoordinateOperation").index(), LocalValue::UnsetIndex);
}

// Two objects that differ in one optional attribute order the unset one
// first; skipping that attribute makes them equal.
TEST(PropertyDepartures, UnsetOrdersFirstAndSkippingMakesEqual) {
  using resource::property::KxPropertyAbstraction;
  using resource::quantity::KxPhysicalQuantity;
  using resource::representation::KxCoordinateOperation;
  using resource::representation::KxCoordinateReferenceSystem;
  // The text is what setAttributeFromString must accept for the attribute, written as a user would
  // give it: "1.5" for a number, "LOG_LOG" for an enumerator.
  struct Case {
    char const* ifcName;
    char const* attribute;
    char const* text;
  };
  // The rows together reach all four family roots that the comparison below can handle. A class
  // from outside those families cannot be added without a further branch there.
  Case const cases[] = {
      {"IfcMapConversion", "Scale", "2"},
      {"IfcRigidOperation", "Height", "1.5"},
      {"IfcProjectedCRS", "MapZone", "32N"},
      {"IfcPropertyTableValue", "CurveInterpolation", "LOG_LOG"},
      {"IfcPropertySingleValue", "Specification", "s"},
      {"IfcQuantityLength", "Formula", "a+b"},
  };
  // The comparisons of each family root, reached from the generic object.
  auto const compare = [](KxBase const& a, KxBase const& b, SkipPredicate const* skip) {
    // The comparison is a generic lambda because each family root has its own isLessThan and
    // isLessThanSkipAttributes, which take an object of that same root. A null skip selects the
    // plain comparison.
    auto const less = [skip](auto const& x, auto const& y) {
      return skip ? x.isLessThanSkipAttributes(y, *skip) : x.isLessThan(y);
    };
    // The pointer cast picks the family from the first object and gives null when it does not fit.
    // The reference cast on the second object throws std::bad_cast if the two come from different
    // families, so both arguments must belong to one.
    if (auto const* x = dynamic_cast<KxCoordinateOperation const*>(&a))
      return less(*x, dynamic_cast<KxCoordinateOperation const&>(b));
    if (auto const* x = dynamic_cast<KxCoordinateReferenceSystem const*>(&a))
      return less(*x, dynamic_cast<KxCoordinateReferenceSystem const&>(b));
    if (auto const* x = dynamic_cast<KxPropertyAbstraction const*>(&a))
      return less(*x, dynamic_cast<KxPropertyAbstraction const&>(b));
    // The last family is not tested for but assumed: an object of none of the four roots ends here
    // and the cast throws std::bad_cast instead of giving a wrong order.
    return less(dynamic_cast<KxPhysicalQuantity const&>(a), dynamic_cast<KxPhysicalQuantity const&>(b));
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute);
    // Two separate objects of one class start out alike, and only the second gets the attribute,
    // so any difference the comparison finds must come from that one attribute.
    auto const unset = make(c.ifcName);
    auto const set = make(c.ifcName);
    ASSERT_TRUE(set->setAttributeFromString(c.attribute, c.text));
    // Both directions are asked, since an ordering that said "less" both ways would pass the first
    // check and still break sorted containers.
    EXPECT_TRUE(compare(*unset, *set, nullptr));
    EXPECT_FALSE(compare(*set, *unset, nullptr));
    std::string const name = c.attribute;
    SkipPredicate const skip = skipping(name);
    // With the attribute skipped, neither object is less than the other, which is what equality
    // means for an ordering. The plain comparison of the same pair did find a difference, so the
    // skip alone accounts for the change.
    EXPECT_FALSE(compare(*unset, *set, &skip));
    EXPECT_FALSE(compare(*set, *unset, &skip));
  }
}

// Names of select alternatives and enumerators are exact, without the Ifc prefix.
TEST(PropertyDepartures, NamesAreLookedUpExactly) {
  using resource::property::KxCurveInterpolationEnum;
  using resource::property::KxObjectReferenceSelect;
  using resource::representation::KxCoordinateReferenceSystemSelect;
  // NotSet is a real name with its own enumerator, so it must be told apart from std::nullopt,
  // which means that the name is unknown. A null pointer counts as an unknown name and is not
  // read.
  EXPECT_EQ(KxCoordinateReferenceSystemSelect::enumFromName("NotSet"), KxCoordinateReferenceSystemSelect::Types::NotSet);
  EXPECT_EQ(KxCoordinateReferenceSystemSelect::enumFromName("coordinateReferenceSystem"), std::nullopt);
  EXPECT_EQ(KxCoordinateReferenceSystemSelect::enumFromName(nullptr), std::nullopt);
  EXPECT_EQ(KxObjectReferenceSelect::enumFromName("NotSet"), KxObjectReferenceSelect::Types::NotSet);
  EXPECT_EQ(KxObjectReferenceSelect::enumFromName("IfcPerson"), std::nullopt);
  EXPECT_EQ(KxCurveInterpolationEnum::enumFromName("linear"), std::nullopt);
  EXPECT_EQ(KxCurveInterpolationEnum::enumFromName("LOG_LOG"), KxCurveInterpolationEnum::LOG_LOG);

  // setTypeFromString switches the alternative, with no object; a text read
  // that cannot give an object leaves the select as it was.
  KxCoordinateReferenceSystemSelect select;
  // The type and the object are separate state: after this call the select has a definite type but
  // getEntity() is null. A type other than NotSet is therefore no promise that there is an object
  // to use.
  EXPECT_TRUE(select.setTypeFromString("GeometricRepresentationContext"));
  EXPECT_EQ(select.type(), KxCoordinateReferenceSystemSelect::Types::GeometricRepresentationContext);
  EXPECT_EQ(select.getEntity(), nullptr);
  // The text names a different alternative from the one now held. A read that switched the type
  // first and failed afterwards would leave CoordinateReferenceSystem behind, and the next check
  // would show it.
  EXPECT_FALSE(select.setFromString("CoordinateReferenceSystem(#12)"));
  EXPECT_EQ(select.type(), KxCoordinateReferenceSystemSelect::Types::GeometricRepresentationContext);
  EXPECT_FALSE(select.setTypeFromString("IfcProjectedCRS"));
  // Setting NotSet by name succeeds and is the way back to an empty select, while the class name
  // just before it is refused.
  EXPECT_TRUE(select.setTypeFromString("NotSet"));
  EXPECT_EQ(select.type(), KxCoordinateReferenceSystemSelect::Types::NotSet);
}

// A deep copy of an operation copies its source and target; the copied
// source names the copied operation.
TEST(PropertyDepartures, DeepCopyOfAnOperationLinksTheCopiedSource) {
  using namespace resource::representation;
  auto const operation = std::make_shared<KxRigidOperation>();
  auto const context = std::make_shared<KxGeometricRepresentationContext>();
  auto const target = std::make_shared<KxProjectedCRS>();
  // The zone marks the target with content of its own, so that finding "32N" in the copy proves
  // the attributes were copied and not just a new, empty system created.
  target->setMapZone("32N");
  operation->setSourceCRS(KxCoordinateReferenceSystemSelect(context));
  operation->setTargetCRS(target);
  // This attribute is read with its measure name, like the select values above, and comes back as
  // the bare number with six decimals: "LengthMeasure(2.5)" gives "2.500000" in the last check.
  ASSERT_TRUE(operation->setAttributeFromString("FirstCoordinate", "LengthMeasure(2.5)"));

  // The copy comes back as a more general pointer, and the cast gives null if it is not of the
  // original's class. The fatal assertions stop the test before a null pointer is used.
  auto const copy = std::dynamic_pointer_cast<KxRigidOperation>(operation->deepCopy());
  ASSERT_TRUE(copy);
  auto const copiedContext = copy->SourceCRS().GeometricRepresentationContext();
  ASSERT_TRUE(copiedContext);
  EXPECT_NE(copiedContext, context);
  // Both back links are checked because the last claim on a source wins. If the copy were linked
  // to the original context even for a moment, that context would stop naming the original
  // operation, and the second of these two checks would fail.
  EXPECT_EQ(copiedContext->HasCoordinateOperation().lock(), copy);
  EXPECT_EQ(context->HasCoordinateOperation().lock(), operation);
  ASSERT_TRUE(copy->TargetCRS());
  EXPECT_NE(copy->TargetCRS(), target);
  EXPECT_EQ(copy->TargetCRS()->getAttributeAsString("MapZone"), "32N");
  EXPECT_EQ(copy->getAttributeAsString("FirstCoordinate"), "2.500000");
}

// --- Traversal rules --------------------------------------------------------------

namespace {

// Every call makes a new unit, so each traversal case below can recognise its own unit by address.
std::shared_ptr<resource::measure::KxSIUnit> metre() {
  auto unit = std::make_shared<resource::measure::KxSIUnit>();
  unit->setName(resource::measure::KxSIUnitName::METRE);
  return unit;
}

}  // namespace

TEST(PropertyDepartures, TraversalReportsEachAttributeUnderItsRule) {
  using namespace resource::property;
  using namespace resource::representation;
  // A row holds the class, the attribute, whether the attribute is an inverse, and a function that
  // builds the objects. Prepared carries the starting object, the owners of its partners and the
  // addresses that the walk must report. The owners matter for inverses: a projected system does
  // not keep its operation alive, so without them the operation would be gone once the builder
  // returned.
  std::vector<TraversalCase> const cases = {
      {"IfcPropertySingleValue", "Unit", false,
       [] {
         auto property = std::make_shared<KxPropertySingleValue>();
         auto unit = metre();
         property->setUnit(resource::measure::KxUnit(unit));
         return Prepared{property, {unit}, {unit.get()}};
       }},
      {"IfcComplexProperty", "HasProperties", false,
       [] {
         auto complex = std::make_shared<KxComplexProperty>();
         auto p = std::make_shared<KxPropertySingleValue>();
         auto q = std::make_shared<KxPropertyListValue>();
         // The null entry in the middle is deliberate. The list has three entries but only the
         // addresses of p and q are expected, so a walk must pass over nulls without reporting
         // them and without stopping at them.
         complex->setHasProperties({p, nullptr, q});
         return Prepared{complex, {p, q}, {p.get(), q.get()}};
       }},
      {"IfcPropertySingleValue", "PartOfComplex", true,
       [] {
         auto complex = std::make_shared<KxComplexProperty>();
         auto p = std::make_shared<KxPropertySingleValue>();
         // The link is made from the complex property's side and then walked from p, so the row
         // also depends on insertHasProperties filling in the inverse of the inserted property.
         complex->insertHasProperties(p);
         return Prepared{p, {complex}, {complex.get()}};
       }},
      {"IfcPropertyDependencyRelationship", "DependantProperty", false,
       [] {
         auto relation = std::make_shared<KxPropertyDependencyRelationship>();
         auto p = std::make_shared<KxPropertySingleValue>();
         relation->setDependantProperty(p);
         return Prepared{relation, {p}, {p.get()}};
       }},
      {"IfcProjectedCRS", "HasCoordinateOperation", true,
       [] {
         auto crs = std::make_shared<KxProjectedCRS>();
         auto operation = std::make_shared<KxMapConversion>();
         operation->setSourceCRS(KxCoordinateReferenceSystemSelect(crs));
         return Prepared{crs, {operation}, {operation.get()}};
       }},
      {"IfcMapConversion", "SourceCRS", false,
       [] {
         auto crs = std::make_shared<KxProjectedCRS>();
         auto operation = std::make_shared<KxMapConversion>();
         // This is the pairing of the row for HasCoordinateOperation seen from the other end: the
         // operation reaches its source as a plain attribute, while the source reaches the
         // operation only as an inverse.
         operation->setSourceCRS(KxCoordinateReferenceSystemSelect(crs));
         return Prepared{operation, {crs}, {crs.get()}};
       }},
      {"IfcGeographicCRS", "HeightUnit", false,
       [] {
         auto crs = std::make_shared<KxGeographicCRS>();
         auto unit = metre();
         crs->setHeightUnit(unit);
         return Prepared{crs, {unit}, {unit.get()}};
       }},
  };
  expectTraversals(cases);
}

// Texts of set values: a unit never has one, a list joins its values' texts.
TEST(PropertyDepartures, TextsOfSetValues) {
  using namespace resource::property;
  KxPropertyListValue list;
  list.setUnit(resource::measure::KxUnit(metre()));
  // The recorder collects reports from here on, and the check that it stays empty separates this
  // attribute from those under ReportedNoText, where asking for a text does leave a report.
  ScopedRecorder recorder;
  EXPECT_EQ(list.getAttributeAsString("Unit"), std::nullopt);
  EXPECT_TRUE(recorder.reports().empty());
  // The unit is there as an object although it has no text, so a missing text must not be taken to
  // mean that the attribute is unset.
  EXPECT_EQ(list.getLocalValue("Unit").index(), LocalValue::EntityIndex);
  resource::measure::KxValue a, b;
  ASSERT_TRUE(a.setFromString("Label(a)"));
  ASSERT_TRUE(b.setFromString("Integer(3)"));
  list.setListValues(std::vector<resource::measure::KxValue>{a, b});
  // Each value contributes its content without its type name, joined by a comma and a space inside
  // parentheses. The text is for reading only: the rule table has ListValues refuse "(Label(a),
  // Label(b))".
  EXPECT_EQ(list.getAttributeAsString("ListValues"), "(a, 3)");
  // A default KxValue has no text, and one such entry takes the text away from the whole list. The
  // reader gets nothing, not a partial "(a, )".
  list.setListValues(std::vector<resource::measure::KxValue>{a, resource::measure::KxValue()});
  EXPECT_EQ(list.getAttributeAsString("ListValues"), std::nullopt);  // a value without text
}
