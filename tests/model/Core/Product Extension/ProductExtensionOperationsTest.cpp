// The hand-written operations of the element, element quantity, element type,
// site and space-boundary select classes: quantities found by name, deleted
// and presented; the thermal transmittance of an element and of its type; the
// predefined type of an element type from text; the map address of a site
// through the host's template; the spatial element a boundary names.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Core/Product Extension/KxExternalSpatialElement.h"
#include "Core/Product Extension/KxSite.h"
#include "Core/Product Extension/KxSpace.h"
#include "Core/Product Extension/KxSpaceBoundarySelect.h"
#include "Data.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Property/KxPropertyEnumeratedValue.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Resource/Quantity/KxQuantityArea.h"
#include "Resource/Quantity/KxQuantityLength.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/QuantityPresentation.h"

#include "LocalValues.h"

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using namespace zol::kx::core::productextension;
using resource::property::KxPropertyEnumeratedValue;
using resource::property::KxPropertySingleValue;
using resource::quantity::KxQuantityArea;
using resource::quantity::KxQuantityLength;
using shared::buildingelements::KxWall;
using shared::buildingelements::KxWallType;
using testsupport::integers;

namespace {

// Builds a quantity that belongs to no Data, which is also what the deletion test needs for its
// entry outside the model.
std::shared_ptr<KxQuantityLength> length(char const* name, double value) {
  auto quantity = std::make_shared<KxQuantityLength>();
  quantity->setName(name);
  quantity->setLengthValue(value);
  return quantity;
}

}  // namespace

// --- Element quantities -----------------------------------------------------------------

TEST(ElementQuantity, QuantitiesAreFoundByTheirExactName) {
  KxElementQuantity set;
  auto const width = length("Width", 0.3);
  auto const again = length("Width", 0.4);
  auto const area = std::make_shared<KxQuantityArea>();
  area->setName("GrossArea");
  // The leading null has to be stepped over, and of the two quantities named "Width" the lookup
  // must return the first in list order, the 0.3 one rather than the 0.4 one.
  set.setQuantities({nullptr, width, again, area});
  struct Case {
    char const* name;
    KxBase const* found;
  };
  // Expected results are raw addresses, valid because the shared pointers above outlive the loop.
  // "width" rules out a match that ignores case, and "Widt" one that accepts a prefix.
  for (Case const& c : std::vector<Case>{
           {"Width", width.get()}, {"GrossArea", area.get()}, {"width", nullptr}, {"Widt", nullptr}, {"", nullptr}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(set.getPropertyAsKxBase(c.name).get(), c.found);
    // The yes-or-no query must agree with the lookup for every name, including those that find
    // nothing.
    EXPECT_EQ(set.hasPropertyOrQuantity(c.name), c.found != nullptr);
    // Through the base every property-set definition offers.
    KxPropertySetDefinition const& definition = set;
    EXPECT_EQ(definition.getPropertyAsKxBase(c.name).get(), c.found);
  }
}

TEST(ElementQuantity, DeletingAllTakesTheQuantitiesOutOfTheModel) {
  auto const data = std::make_shared<Data>();
  auto const set = data->entityAddNew<KxElementQuantity>();
  auto const width = data->entityAddNew<KxQuantityLength>();
  auto const area = data->entityAddNew<KxQuantityArea>();
  // This quantity is not added to the data, so the deletion meets an entry the model does not
  // hold, besides the null one. Neither may stop it from reaching the others.
  auto const notInModel = length("Depth", 1.0);
  set->setQuantities({width, nullptr, area, notInModel});
  set->setName("Qto_WallBaseQuantities");
  // The set holds its quantities, but the model holds them too, so the data is passed in to have
  // them removed from both.
  set->deleteAllProperties(*data);
  EXPECT_TRUE(set->Quantities().empty());
  // The local shared pointers keep both quantities alive, so they can still be used to ask the
  // model about them after the deletion.
  EXPECT_FALSE(data->hasEntity(*width));
  EXPECT_FALSE(data->hasEntity(*area));
  // Only the contents go: the set stays in the model and keeps its name.
  EXPECT_TRUE(data->hasEntity(*set));
  EXPECT_EQ(set->Name(), "Qto_WallBaseQuantities");
}

TEST(ElementQuantity, PresentationsFollowTheSetsNameAndTheQuantitysName) {
  using Length = zol::unit::Quantity<1, 1, 0, 0, 0, 0, 0, 0>;
  zol::unit::registerDefaultUnits();
  zol::unit::QppSettings numberOnly(Length::get());
  // A quantity's own presentation shows its unit, as checked below, so switching it off makes the
  // two sources distinguishable.
  numberOnly.setDisplayUnit(false);
  // The key joins the set's name and the quantity's name with a dot. It must match the name given
  // to the set further down, or the lookup falls back to the quantity's own presentation.
  zol::unit::QuantityPresentationFactory::configure("Qto_PresentationTest.Width", *Length::get(), numberOnly);

  KxElementQuantity set;
  // Negative zero is chosen on purpose, to show that the presentation drops the sign.
  auto const width = length("Width", -0.0);
  auto const depth = length("Depth", 2.5);
  // Without a Name: the quantity's own presentation.
  auto const own = set.createQuantityPresentationFor(*width);
  // Fatal on failure, because the next line dereferences the result.
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->settings().displayUnit());
  // With a Name: the configured one for "<Name>.<quantity Name>", holding the value.
  set.setName("Qto_PresentationTest");
  auto const configured = set.createQuantityPresentationFor(*width);
  ASSERT_TRUE(configured);
  EXPECT_EQ(configured->settings(), numberOnly);
  EXPECT_EQ(configured->value(), 0.0);
  // The comparison above cannot tell -0.0 from 0.0, since they compare equal; the sign bit can.
  EXPECT_FALSE(std::signbit(configured->value()));
  // Nothing configured for the key: the quantity's own.
  auto const unconfigured = set.createQuantityPresentationFor(*depth);
  ASSERT_TRUE(unconfigured);
  EXPECT_EQ(unconfigured->value(), 2.5);
  EXPECT_TRUE(unconfigured->settings().displayUnit());
}

// --- Thermal transmittance --------------------------------------------------------------

namespace {

// Without a value the property exists by name but its NominalValue stays unset, which differs from
// having no such property. A value goes in as text: 0.25 becomes
// "ThermalTransmittanceMeasure(0.250000)". std::to_string writes six decimals, so finer test
// values would be rounded.
std::shared_ptr<KxPropertySingleValue> single(char const* name, std::optional<double> value) {
  auto property = std::make_shared<KxPropertySingleValue>();
  property->setName(name);
  if (value) EXPECT_TRUE(property->setAttributeFromString("NominalValue", "ThermalTransmittanceMeasure(" + std::to_string(*value) + ")"));
  return property;
}

// Every set gets the same name, so the cases below differ by their properties and the order of the
// sets, not by set names.
std::shared_ptr<KxPropertySet> setOf(std::vector<std::shared_ptr<resource::property::KxProperty>> properties) {
  auto set = std::make_shared<KxPropertySet>();
  set->setName("Pset_WallCommon");
  set->setHasProperties(std::move(properties));
  return set;
}

/// A wall with its own property sets and a type with its sets.
struct Insulated {
  std::shared_ptr<KxWall> wall = std::make_shared<KxWall>();
  std::shared_ptr<KxWallType> type = std::make_shared<KxWallType>();
  // The relationships are members so that they live as long as the wall and the type they join; as
  // locals of the constructor they would be released when it returned.
  std::shared_ptr<KxRelDefinesByType> typing = std::make_shared<KxRelDefinesByType>();
  std::vector<std::shared_ptr<KxRelDefinesByProperties>> definitions;

  // The occurrence's sets are attached through one relationship each, in the order given, which
  // the case about the first set relies on. The type's sets are put on the type directly.
  Insulated(std::vector<std::shared_ptr<KxPropertySet>> own, std::vector<std::shared_ptr<KxPropertySet>> typed) {
    for (auto& set : own) {
      auto relation = std::make_shared<KxRelDefinesByProperties>();
      relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(std::shared_ptr<KxPropertySetDefinition>(set)));
      relation->insertRelatedObjects(wall);
      definitions.push_back(relation);
    }
    // A vector of pointers to the derived class does not convert to one of pointers to the base,
    // so the elements are converted one by one through the iterators.
    std::vector<std::shared_ptr<KxPropertySetDefinition>> sets(typed.begin(), typed.end());
    if (!sets.empty()) type->setHasPropertySets(sets);
    // The wall is typed even when the type has no sets, so the cases with an empty second list
    // also cover a type that has nothing to offer.
    typing->setRelatingType(type);
    typing->insertRelatedObjects(wall);
  }
};

}  // namespace

TEST(ThermalTransmittance, TheOccurrenceFirstThenItsType) {
  // Carries exactly the name searched for, but is an enumerated property rather than a single
  // value, so the search has to go on to the next property.
  auto const enumerated = std::make_shared<KxPropertyEnumeratedValue>();
  enumerated->setName("ThermalTransmittance");
  struct Case {
    char const* what;
    std::vector<std::shared_ptr<KxPropertySet>> own, typed;
    std::optional<double> expected;
  };
  // In the second case the wall's own property matches by name but has no value, so the search
  // moves on to the type and finds 0.5. In the fifth, the first set holds just "Other" with 1.0,
  // so the second set supplies 0.7.
  std::vector<Case> const cases = {
      {"own value wins over the type's", {setOf({single("ThermalTransmittance", 0.25)})},
       {setOf({single("ThermalTransmittance", 0.5)})}, 0.25},
      {"own without a value: the type's", {setOf({single("ThermalTransmittance", std::nullopt)})},
       {setOf({single("ThermalTransmittance", 0.5)})}, 0.5},
      {"a name in another case is another property", {setOf({single("thermalTransmittance", 0.25)})}, {}, std::nullopt},
      {"other kinds of property are passed over",
       {setOf({enumerated, single("Other", 1.0), single("ThermalTransmittance", 0.3)})}, {}, 0.3},
      {"the first set that holds one decides", {setOf({single("Other", 1.0)}), setOf({single("ThermalTransmittance", 0.7)})},
       {}, 0.7},
      {"only the type holds one", {}, {setOf({single("Other", 1.0)}), setOf({single("ThermalTransmittance", 1.5)})}, 1.5},
      {"nowhere", {setOf({single("Other", 1.0)})}, {}, std::nullopt},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    Insulated const insulated(c.own, c.typed);
    auto const found = insulated.wall->getThermalTransmittance();
    // Fatal on a mismatch: once both sides agree on having a value, the expected one can be
    // dereferenced below.
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) EXPECT_DOUBLE_EQ(found->value(), *c.expected);
  }
}

// --- Predefined type of an element type ------------------------------------------------

TEST(ElementTypePredefinedType, NamesSetTheTypeOtherTextsAUserDefinedOne) {
  struct Case {
    char const* text;
    char const* predefined;
    std::optional<std::string> elementType;
  };
  // An exact enumeration name sets PredefinedType and leaves ElementType as it was. Any other text
  // gives USERDEFINED and goes into ElementType; "shear" differs from "SHEAR" by case and so
  // counts as such a text.
  for (Case const& c : std::vector<Case>{{"NOTDEFINED", "NOTDEFINED", "kept"},
                                         {"SHEAR", "SHEAR", "kept"},
                                         {"Curtain panel", "USERDEFINED", "Curtain panel"},
                                         {"shear", "USERDEFINED", "shear"}}) {
    SCOPED_TRACE(c.text);
    KxWallType type;
    // The earlier value shows whether the call left ElementType alone or replaced it.
    type.setElementType(std::string("kept"));
    type.setPredefinedTypeFromString(c.text);
    EXPECT_EQ(type.getAttributeAsString("PredefinedType"), c.predefined);
    EXPECT_EQ(type.ElementType(), c.elementType);
  }
  // The same path for a type whose ElementType was not set before.
  KxWallType unset;
  unset.setPredefinedTypeFromString("Glass wall");
  EXPECT_EQ(unset.ElementType(), "Glass wall");
}

// --- The map address ----------------------------------------------------------------------

namespace {

/// Sets the process-wide template for one test and clears it afterwards.
struct MapTemplate {
  int calls = 0;
  explicit MapTemplate(std::string text) {
    // The callback keeps this object's address, so the object has to stay in place for as long as
    // the callback is installed. The text is captured by copy.
    KxSite::mapURLCallbackSet([this, text] {
      ++calls;
      return text;
    });
  }
  // An empty function removes the template, so it does not leak into later tests of the same
  // process.
  ~MapTemplate() { KxSite::mapURLCallbackSet({}); }
};

// An absent angle stays unset on the site, whereas an empty or short list is still written. The
// two give different results: no address for the first, 0.000000 for the second.
std::shared_ptr<KxSite> siteAt(std::optional<std::vector<std::int64_t>> latitude,
                               std::optional<std::vector<std::int64_t>> longitude) {
  auto site = std::make_shared<KxSite>();
  if (latitude) EXPECT_TRUE(site->setLocalValue(integers(*latitude), "RefLatitude"));
  if (longitude) EXPECT_TRUE(site->setLocalValue(integers(*longitude), "RefLongitude"));
  return site;
}

}  // namespace

TEST(SiteMapAddress, NoTemplateOrNoAngleGivesNoAddress) {
  // The template is shared by the whole process, so it is cleared first instead of relying on what
  // ran before.
  KxSite::mapURLCallbackSet({});
  EXPECT_EQ(siteAt({{52, 30, 0}}, {{13, 24, 0}})->getMapURL(), std::nullopt);
  MapTemplate const map("lat=RefLatitude&lon=RefLongitude");
  EXPECT_EQ(siteAt({{52, 30, 0}}, std::nullopt)->getMapURL(), std::nullopt);
  EXPECT_EQ(siteAt(std::nullopt, {{13, 24, 0}})->getMapURL(), std::nullopt);
  // With an angle missing, the host is not even asked for its template.
  EXPECT_EQ(map.calls, 0);
  EXPECT_TRUE(KxSite::mapURLCallback());
}

TEST(SiteMapAddress, PlaceholdersTakeTheAnglesInDecimalDegrees) {
  struct Case {
    char const* what;
    std::vector<std::int64_t> latitude, longitude;
    char const* pattern;
    char const* address;
  };
  // Components are degrees, minutes, seconds and optionally millionths of a second, and negative
  // angles are negative throughout: -33 - 52/60 gives -33.866667, and -70 - 39/60 - 36/3600 gives
  // -70.660000. With 500000 millionths, half a second adds 0.000139 to 52.5. Results have six
  // decimals.
  std::vector<Case> const cases = {
      {"both once", {52, 30, 0}, {13, 24, 0}, "https://maps.example/?q=RefLatitude,RefLongitude",
       "https://maps.example/?q=52.500000,13.400000"},
      {"negative compound angles", {-33, -52, 0}, {-70, -39, -36}, "RefLatitude RefLongitude", "-33.866667 -70.660000"},
      {"millionths of a second", {52, 30, 0, 500000}, {0, 0, 1}, "RefLatitude RefLongitude", "52.500139 0.000278"},
      {"a fifth component is not read", {52, 30, 36, 1, 2}, {13, 24, 0}, "RefLatitude", "52.510000"},
      {"fewer than three components", {52, 30}, {}, "RefLatitude|RefLongitude", "0.000000|0.000000"},
      {"only the first of each is replaced", {1, 0, 0}, {2, 0, 0}, "RefLatitude RefLatitude RefLongitude RefLongitude",
       "1.000000 RefLatitude 2.000000 RefLongitude"},
      {"longitude first in the template", {1, 30, 0}, {2, 0, 0}, "RefLongitude/RefLatitude", "2.000000/1.500000"},
      {"no placeholders", {1, 0, 0}, {2, 0, 0}, "https://maps.example/", "https://maps.example/"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    MapTemplate const map(c.pattern);
    EXPECT_EQ(siteAt(c.latitude, c.longitude)->getMapURL(), c.address);
    // The template is fetched once per address, even when it holds both placeholders or none.
    EXPECT_EQ(map.calls, 1);
  }
  // The callback is also reached and replaced through its reference.
  KxSite::mapURLCallback() = [] { return std::string("RefLongitude"); };
  // Both angles are given although the template uses only the longitude, since a missing one would
  // give no address. -2 - 30/60 is -2.5.
  EXPECT_EQ(siteAt({{1, 0, 0}}, {{-2, -30, 0}})->getMapURL(), "-2.500000");
  // No MapTemplate guards the callback assigned above, so it is removed by hand.
  KxSite::mapURLCallbackSet({});
  EXPECT_FALSE(KxSite::mapURLCallback());
}

// --- The spatial element of a space-boundary select -------------------------------------

TEST(SpaceBoundarySelect, NamesTheSpatialElementItHolds) {
  auto const space = std::make_shared<KxSpace>();
  auto const outside = std::make_shared<KxExternalSpatialElement>();
  EXPECT_EQ(KxSpaceBoundarySelect(space).getSpatialElement().get(), space.get());
  EXPECT_EQ(KxSpaceBoundarySelect(outside).getSpatialElement().get(), outside.get());
  EXPECT_EQ(KxSpaceBoundarySelect().getSpatialElement(), nullptr);
  // A select can have its kind chosen and still hold no object; that reads as null, like the empty
  // select.
  EXPECT_EQ(KxSpaceBoundarySelect(KxSpaceBoundarySelect::Types::Space).getSpatialElement(), nullptr);
  // Sharing the ownership of the held object.
  auto const held = KxSpaceBoundarySelect(space).getSpatialElement();
  // The temporary select is gone by now, so the remaining owners are the two pointers, which
  // report the same number when they share one count.
  EXPECT_EQ(held.use_count(), space.use_count());
}
