// Where the material classes and the utility table column depart from the
// uniform families: fixed texts of fresh objects, measures without a
// presentation, an optional length that presents while unset, references
// that take only their own class, the order of logical values, absent
// collections and selects, and the material select with its text and moves.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DepartureRules.h"
#include "Resource/Material/KxMaterial.h"
#include "Resource/Material/KxMaterialDefinition.h"
#include "Resource/Material/KxMaterialLayer.h"
#include "Resource/Material/KxMaterialLayerSetUsage.h"
#include "Resource/Material/KxMaterialList.h"
#include "Resource/Material/KxMaterialSelect.h"
#include "Resource/Material/KxMaterialUsageDefinition.h"
#include "Resource/Measure/KxSIUnit.h"
#include "Resource/Utility/KxTableColumn.h"

using namespace zol::kx;
using namespace departures;
using namespace zol::kx::resource::material;

namespace {

std::vector<RuleCase> const& ruleCases() {
  using R = Rule;
  static std::vector<RuleCase> const cases = {
      // Fresh usages and layers read their defaults as text.
      {"IfcMaterialLayerSetUsage", "LayerSetDirection", R::Text, {"AXIS3"}},
      {"IfcMaterialLayerSetUsage", "DirectionSense", R::Text, {"POSITIVE"}},
      {"IfcMaterialLayerSetUsage", "OffsetFromReferenceLine", R::Text, {"0.000000"}},
      {"IfcMaterialLayerSetUsage", "ReferenceExtent", R::EmptyReadsUnsetSilently},
      {"IfcMaterialLayerWithOffsets", "OffsetDirection", R::Text, {"AXIS3"}},
      {"IfcMaterialLayerWithOffsets", "OffsetValues", R::Text, {"()"}},
      {"IfcMaterialProfileWithOffsets", "OffsetValues", R::Text, {"()"}},
      {"IfcMaterialClassificationRelationship", "MaterialClassifications", R::Text, {"()"}},
      // Lists of lengths and the fraction hold numbers without presenting them.
      {"IfcMaterialLayerWithOffsets", "OffsetValues", R::NotPresentedNorEnumerated},
      {"IfcMaterialProfileWithOffsets", "OffsetValues", R::NotPresentedNorEnumerated},
      {"IfcMaterialConstituent", "Fraction", R::NumberNotPresented},
      {"IfcMaterialLayerSetUsage", "OffsetFromReferenceLine", R::LengthPresented},
      {"IfcMaterialLayer", "LayerThickness", R::LengthPresented},
      {"IfcMaterialProfileSetUsageTapering", "ReferenceExtent", R::LengthPresented},
      // A refused text leaves an unset optional unset.
      {"IfcMaterialLayer", "IsVentilated", R::TextRefused, {"yes"}},
      {"IfcMaterialLayer", "IsVentilated", R::EmptyReadsUnsetSilently},
      {"IfcMaterialLayer", "Priority", R::TextRefused, {"x"}},
      {"IfcMaterialProfile", "Priority", R::TextRefused, {"x12"}},
      {"IfcMaterialProfile", "Priority", R::TextTaken, {"-3", "-3"}},
      {"IfcMaterialConstituent", "Fraction", R::TextRefused, {"abc"}},
      {"IfcMaterialProfileSetUsage", "ReferenceExtent", R::TextRefused, {"abc"}},
      // Required references read as an empty entity, optional ones as unset.
      {"IfcMaterialProperties", "Material", R::EmptyReadsEntity},
      {"IfcMaterialProperties", "Material", R::UnsetRefused},
      {"IfcMaterialProperties", "Material", R::ForeignRefused, {"IfcWall"}},
      {"IfcMaterialProperties", "Material", R::ReportedNoText},
      {"IfcMaterialRelationship", "RelatingMaterial", R::EmptyReadsEntity},
      {"IfcMaterialRelationship", "MaterialExpression", R::EmptyReadsUnset},
      {"IfcMaterialLayer", "Material", R::EmptyReadsUnset},
      {"IfcMaterialLayer", "Material", R::UnsetClears},
      {"IfcMaterialProfile", "Profile", R::UnsetRefused},
      {"IfcMaterialProfileSetUsage", "ForProfileSet", R::EmptyReadsEntity},
      {"IfcMaterialProfileSetUsage", "ForProfileSet", R::ForeignRefused, {"IfcMaterialProfile"}},
      {"IfcMaterialLayerSetUsage", "ForLayerSet", R::ForeignRefused, {"IfcMaterialLayer"}},
      {"IfcMaterialLayerSetUsage", "ForLayerSet", R::UnsetRefused},
      {"IfcMaterialConstituent", "Material", R::ForeignRefused, {"IfcMaterialConstituent"}},
      {"IfcMaterialList", "Materials", R::ForeignRefused, {"IfcMaterialLayer"}},
      {"IfcMaterialLayerSet", "MaterialLayers", R::ForeignRefused, {"IfcMaterialLayerSet"}},
      {"IfcMaterialLayerSet", "MaterialLayers", R::UnsetRefused},
      {"IfcMaterialConstituentSet", "MaterialConstituents", R::EmptyReadsUnset},
      {"IfcMaterialConstituentSet", "MaterialConstituents", R::Optional},
      // Inverses of the material definition are answered by every material.
      {"IfcMaterial", "HasProperties", R::Required},
      {"IfcMaterial", "HasProperties", R::ReadOnly},
      {"IfcMaterialLayer", "ToMaterialLayerSet", R::EmptyReadsUnset},
      {"IfcMaterialProfileSetUsageTapering", "AssociatedTo", R::EmptyReadsList},
  };
  return cases;
}

}  // namespace

TEST(MaterialDepartures, EachRuleHoldsThroughTheGenericInterface) { checkRules(ruleCases()); }

// An optional length presents while unset, but gives no presentation and no
// SI value until it holds a number; any number is taken, negative ones too.
TEST(MaterialDepartures, AnUnsetReferenceExtentPresentsWithoutAValue) {
  zol::unit::registerDefaultUnits();
  for (char const* ifcName : {"IfcMaterialLayerSetUsage", "IfcMaterialProfileSetUsage"}) {
    SCOPED_TRACE(ifcName);
    auto const usage = make(ifcName);
    EXPECT_TRUE(usage->hasQuantityPresentationLocal("ReferenceExtent"));
    EXPECT_EQ(usage->createQuantityPresentationLocal("ReferenceExtent"), nullptr);
    EXPECT_EQ(usage->getAttributeAsSiUnit(Data(), "ReferenceExtent"), std::nullopt);
    ASSERT_TRUE(usage->setLocalValue(LocalValue(-1.0), "ReferenceExtent"));
    EXPECT_EQ(usage->getAttributeAsString("ReferenceExtent"), "-1.000000");
    EXPECT_EQ(usage->getAttributeAsSiUnit(Data(), "ReferenceExtent"), -1.0);
  }
}

namespace {

/// A fresh object of the class, with each attribute written from its text.
template <class Root>
std::shared_ptr<Root> withTexts(char const* ifcName, std::vector<std::pair<std::string, std::string>> const& texts = {}) {
  auto const object = std::dynamic_pointer_cast<Root>(make(ifcName));
  EXPECT_TRUE(object) << ifcName;
  for (auto const& [name, text] : texts) EXPECT_TRUE(object->setAttributeFromString(name, text)) << name << " " << text;
  return object;
}

template <class Root>
struct OrderedPair {
  std::shared_ptr<Root> lower, higher;
  std::optional<std::string> skipped;  // with this attribute skipped the two are equal
};

template <class Root>
void expectOrdered(std::vector<OrderedPair<Root>> const& pairs) {
  for (OrderedPair<Root> const& p : pairs) {
    SCOPED_TRACE(std::string(p.lower->className()) + " / " + p.higher->className() + " " + p.skipped.value_or(""));
    expectOrderedBefore(*p.lower, *p.higher);
    EXPECT_FALSE(p.lower->areEqual(*p.higher));
    EXPECT_TRUE(p.lower->areEqual(*p.lower));
    if (p.skipped) EXPECT_TRUE(p.lower->areEqualSkipAttributes(*p.higher, skipping(*p.skipped)));
  }
}

}  // namespace

// A logical orders unset, unknown, false, true; an absent collection before
// a present one; a shorter list before a longer one whatever it holds; an
// unset number before a set one.
TEST(MaterialDepartures, MaterialsOrderByTheirAttributes) {
  using D = KxMaterialDefinition;
  auto const layer = [](std::vector<std::pair<std::string, std::string>> const& texts) {
    return withTexts<D>("IfcMaterialLayer", texts);
  };
  auto const set = [](std::vector<std::shared_ptr<KxBase>> const& layers) {
    auto s = withTexts<D>("IfcMaterialLayerSet");
    EXPECT_TRUE(s->setLocalValue(entities(layers), "MaterialLayers"));
    return s;
  };
  auto const thick = layer({{"LayerThickness", "0.3"}});
  auto const thin = layer({{"LayerThickness", "0.1"}});
  auto const constituents = withTexts<D>("IfcMaterialConstituentSet");
  EXPECT_TRUE(constituents->setLocalValue(listOf({}), "MaterialConstituents"));
  expectOrdered<D>({
      {layer({}), layer({{"IsVentilated", "unknown"}}), "IsVentilated"},
      {layer({{"IsVentilated", "unknown"}}), layer({{"IsVentilated", "false"}}), "IsVentilated"},
      {layer({{"IsVentilated", "false"}}), layer({{"IsVentilated", "true"}}), "IsVentilated"},
      {layer({}), layer({{"Priority", "-5"}}), "Priority"},
      {thin, thick, "LayerThickness"},
      {set({thick}), set({thin, thin}), "MaterialLayers"},
      {set({nullptr}), set({thin}), "MaterialLayers"},
      {withTexts<D>("IfcMaterialConstituentSet"), constituents, "MaterialConstituents"},
      // Different classes: by IFC class name.
      {layer({{"Name", "z"}}), withTexts<D>("IfcMaterialLayerSet"), std::nullopt},
  });
  using U = KxMaterialUsageDefinition;
  expectOrdered<U>({
      {withTexts<U>("IfcMaterialProfileSetUsage"), withTexts<U>("IfcMaterialProfileSetUsage", {{"ReferenceExtent", "1"}}),
       "ReferenceExtent"},
      {withTexts<U>("IfcMaterialProfileSetUsage", {{"ReferenceExtent", "1"}}),
       withTexts<U>("IfcMaterialProfileSetUsage", {{"ReferenceExtent", "2"}}), "ReferenceExtent"},
      {withTexts<U>("IfcMaterialLayerSetUsage", {{"DirectionSense", "NEGATIVE"}}), withTexts<U>("IfcMaterialLayerSetUsage"),
       "DirectionSense"},
  });
}

// A table column's unit orders a held unit before none, unlike optional values.
TEST(MaterialDepartures, AColumnWithAUnitOrdersBeforeOneWithout) {
  using resource::utility::KxTableColumn;
  auto const with = std::make_shared<KxTableColumn>();
  ASSERT_TRUE(with->setLocalValue(entity(std::make_shared<resource::measure::KxSIUnit>()), "Unit"));
  auto const without = std::make_shared<KxTableColumn>();
  expectOrderedBefore(*with, *without);
  EXPECT_TRUE(with->areEqualSkipAttributes(*without, skipping("Unit")));
}

// --- The material select ---------------------------------------------------------

TEST(MaterialSelect, ValuesTakeOnlyTheThreeFamilies) {
  using T = KxMaterialSelect::Types;
  struct Case {
    char const* ifcName;
    std::optional<T> taken;  // the alternative it becomes; none when refused
  };
  for (Case const& c : std::vector<Case>{
           {"IfcMaterialLayerSetUsage", T::MaterialUsageDefinition},
           {"IfcMaterialProfileSetUsageTapering", T::MaterialUsageDefinition},
           {"IfcMaterialLayer", T::MaterialDefinition},
           {"IfcMaterialConstituentSet", T::MaterialDefinition},
           {"IfcMaterialList", T::MaterialList},
           {"IfcMaterialProperties", std::nullopt},
           {"IfcWall", std::nullopt},
       }) {
    SCOPED_TRACE(c.ifcName);
    auto const held = std::make_shared<KxMaterial>();
    KxMaterialSelect select(std::static_pointer_cast<KxMaterialDefinition>(held));
    auto const object = make(c.ifcName);
    EXPECT_EQ(select.setLocalValue(entity(object)), c.taken.has_value());
    if (c.taken) {
      EXPECT_EQ(select.type(), *c.taken);
      EXPECT_EQ(select.getEntity(), object.get());
      EXPECT_TRUE(select.getLocalValue() == entity(object));
    } else {
      EXPECT_EQ(select.type(), T::MaterialDefinition);
      EXPECT_EQ(select.getEntity(), held.get());
    }
  }
  KxMaterialSelect select(std::static_pointer_cast<KxMaterialDefinition>(std::make_shared<KxMaterial>()));
  for (LocalValue refused : {entity(nullptr), LocalValue(details::Unset{}), LocalValue(std::string("MaterialList"))}) {
    EXPECT_FALSE(select.setLocalValue(std::move(refused)));
    EXPECT_EQ(select.type(), T::MaterialDefinition);
    EXPECT_TRUE(select.getEntity());
  }
  EXPECT_EQ(KxMaterialSelect().getLocalValue().index(), LocalValue::UnsetIndex);
  EXPECT_EQ(KxMaterialSelect().getEntity(), nullptr);
}

// Names switch the alternative. No text names an entity, so reading one
// from text fails and leaves the select as it was, a known name included.
TEST(MaterialSelect, NamesAndTexts) {
  using T = KxMaterialSelect::Types;
  EXPECT_FALSE(KxMaterialSelect::enumFromName(nullptr));
  EXPECT_EQ(KxMaterialSelect::enumFromName("MaterialList"), T::MaterialList);
  EXPECT_STREQ(KxMaterialSelect::nameFromEnum(T::MaterialUsageDefinition), "MaterialUsageDefinition");

  auto const list = std::make_shared<KxMaterialList>();
  struct Case {
    char const* text;
    bool typeTaken;  // setTypeFromString
  };
  for (Case const& c : std::vector<Case>{
           {"MaterialList", true},
           {"NotSet", true},
           {"IfcMaterialList", false},
           {"materiallist", false},
           {"MaterialList(#5)", false},
           {"MaterialDefinition()", false},
           {"Other(#5)", false},
           {"MaterialList#5)", false},
           {"MaterialList(#5", false},
       }) {
    SCOPED_TRACE(c.text);
    KxMaterialSelect byType(list);
    EXPECT_EQ(byType.setTypeFromString(c.text), c.typeTaken);
    if (!c.typeTaken) EXPECT_EQ(byType.getEntity(), list.get());
    KxMaterialSelect byText(list);
    EXPECT_FALSE(byText.setFromString(c.text));
    EXPECT_EQ(byText.type(), T::MaterialList);
    EXPECT_EQ(byText.getEntity(), list.get());
    EXPECT_EQ(byText.getAsString(true), std::nullopt);
  }
  KxMaterialSelect emptied(list);
  EXPECT_TRUE(emptied.setTypeFromString("NotSet"));
  EXPECT_EQ(emptied.type(), T::NotSet);
  EXPECT_FALSE(emptied.setValueOnTypeFromString("(#5)"));
}

// Moving a select into a new one leaves the source NotSet; move-assigning it
// leaves the source on its alternative with an empty pointer.
TEST(MaterialSelect, MovesLeaveTheSourceAsDocumented) {
  using T = KxMaterialSelect::Types;
  auto const list = std::make_shared<KxMaterialList>();
  KxMaterialSelect constructedFrom(list);
  KxMaterialSelect const constructed(std::move(constructedFrom));
  EXPECT_EQ(constructed.getEntity(), list.get());
  EXPECT_EQ(constructedFrom.type(), T::NotSet);

  KxMaterialSelect assignedFrom(list);
  KxMaterialSelect assigned;
  assigned = std::move(assignedFrom);
  EXPECT_EQ(assigned.getEntity(), list.get());
  EXPECT_EQ(assignedFrom.type(), T::MaterialList);
  EXPECT_EQ(assignedFrom.getEntity(), nullptr);

  // An empty alternative orders before a held object of the same alternative.
  EXPECT_TRUE(assignedFrom < assigned);
  EXPECT_FALSE(assigned < assignedFrom);
  EXPECT_TRUE(assigned < KxMaterialSelect());
}
