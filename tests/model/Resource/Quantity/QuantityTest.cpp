// Physical quantities: the value interface of each simple kind (stored in SI,
// presented in the SI unit of its kind and shown in a project's units), the
// count's conversion from a double, reading values from text, and the
// members of a complex quantity with their PartOfComplex.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "Data.h"
#include "KxFactory.h"
#include "Resource/Measure/KxConversionBasedUnit.h"
#include "Resource/Measure/KxMeasureWithUnit.h"
#include "Resource/Measure/KxSIUnit.h"
#include "Resource/Measure/KxUnit.h"
#include "Resource/Measure/KxUnitAssignment.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Quantity/KxPhysicalComplexQuantity.h"
#include "Resource/Quantity/KxQuantityCount.h"
#include "Resource/Quantity/KxQuantityLength.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Core/Unit/Unit.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::resource::measure;
using namespace zol::kx::resource::quantity;

std::shared_ptr<KxPhysicalSimpleQuantity> makeQuantity(char const* ifcName) {
  return std::dynamic_pointer_cast<KxPhysicalSimpleQuantity>(
      Factory::objectFromIfcName(zol::StringHash(std::string(ifcName))));
}

std::shared_ptr<KxSIUnit> siUnit(KxSIUnitName::Enum name, std::optional<KxSIPrefix> prefix, KxUnitEnum::Enum type) {
  auto unit = std::make_shared<KxSIUnit>();
  unit->setName(name);
  unit->setPrefix(prefix);
  unit->setUnitType(type);
  return unit;
}

/// A project measuring in square centimetres, millimetres, minutes, cubic
/// decimetres and grams.
std::shared_ptr<core::kernel::KxProject> projectWithUnits() {
  auto minuteFactor = std::make_shared<KxMeasureWithUnit>();
  minuteFactor->setValueComponent(KxValue(KxMeasureValue(KxTimeMeasure(60.0))));
  minuteFactor->setUnitComponent(KxUnit(siUnit(KxSIUnitName::SECOND, std::nullopt, KxUnitEnum::TIMEUNIT)));
  auto minute = std::make_shared<KxConversionBasedUnit>();
  minute->setName("MINUTE");
  minute->setUnitType(KxUnitEnum::TIMEUNIT);
  minute->setConversionFactor(minuteFactor);

  auto assignment = std::make_shared<KxUnitAssignment>();
  assignment->setUnits({KxUnit(siUnit(KxSIUnitName::SQUARE_METRE, KxSIPrefix::CENTI, KxUnitEnum::AREAUNIT)),
                        KxUnit(siUnit(KxSIUnitName::METRE, KxSIPrefix::MILLI, KxUnitEnum::LENGTHUNIT)),
                        KxUnit(minute),
                        KxUnit(siUnit(KxSIUnitName::CUBIC_METRE, KxSIPrefix::DECI, KxUnitEnum::VOLUMEUNIT)),
                        KxUnit(siUnit(KxSIUnitName::GRAM, std::nullopt, KxUnitEnum::MASSUNIT))});
  auto project = std::make_shared<core::kernel::KxProject>();
  project->setUnitsInContext(assignment);
  return project;
}

class Quantity : public ::testing::Test {
protected:
  void SetUp() override { zol::unit::registerDefaultUnits(); }
  Data model;
};

TEST_F(Quantity, EachKindIsHeldInSiAndShownInTheProjectsUnits) {
  struct Case {
    char const* ifcName;
    char const* attribute;
    double si;                             // set through setValue
    char const* text;                      // of the value attribute
    bool hasSiValue;                       // getAttributeAsSiUnit answers it
    char const* siSymbol;                  // of createQuantityPresentation's unit
    std::optional<KxUnitEnum::Enum> type;  // of the project's unit; none: a plain number
    double inProjectUnits;
  };
  Case const cases[] = {
      {"IfcQuantityArea", "AreaValue", 1.5, "1.500000", true, "m²", KxUnitEnum::AREAUNIT, 15000.0},
      {"IfcQuantityCount", "CountValue", 42.0, "42", false, "", std::nullopt, 42.0},
      {"IfcQuantityLength", "LengthValue", 2.5, "2.500000", true, "m", KxUnitEnum::LENGTHUNIT, 2500.0},
      {"IfcQuantityNumber", "NumberValue", 0.75, "0.750000", false, "", std::nullopt, 0.75},
      {"IfcQuantityTime", "TimeValue", 90.0, "90.000000", true, "s", KxUnitEnum::TIMEUNIT, 1.5},
      {"IfcQuantityVolume", "VolumeValue", 0.002, "0.002000", true, "m³", KxUnitEnum::VOLUMEUNIT, 2.0},
      {"IfcQuantityWeight", "WeightValue", 2.0, "2.000000", true, "kg", KxUnitEnum::MASSUNIT, 2000.0},
  };
  auto const project = projectWithUnits();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.ifcName);
    auto const quantity = makeQuantity(c.ifcName);
    ASSERT_TRUE(quantity);
    EXPECT_EQ(quantity->getValue(), 0.0);
    quantity->setValue(c.si);
    EXPECT_EQ(quantity->getValue(), c.si);
    EXPECT_EQ(quantity->getAttributeAsString(c.attribute), c.text);
    EXPECT_EQ(quantity->getAttributeAsSiUnit(model, c.attribute), c.hasSiValue ? std::optional(c.si) : std::nullopt);
    EXPECT_EQ(quantity->hasQuantityPresentationLocal(c.attribute), c.hasSiValue);

    auto const presentation = quantity->createQuantityPresentation();
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->value(), c.si);
    ASSERT_TRUE(presentation->unit());
    EXPECT_EQ(presentation->unit()->symbol(), c.siSymbol);

    // None of these units has an offset: a number in the unit is the SI number over its factor.
    auto const unit = c.type ? project->namedUnitGet(*c.type) : nullptr;
    if (c.type) ASSERT_TRUE(unit);
    double const factor = unit ? unit->getSiConversionFactor() : 1.0;
    EXPECT_NEAR(quantity->getValue() / factor, c.inProjectUnits, 1e-9 * c.inProjectUnits);
  }
}

// A count is truncated toward zero; a double without a 64-bit count (NaN,
// infinities, beyond the range) is refused and the count stays as it was.
TEST_F(Quantity, CountTakesTheTruncatedDoubleOrRefusesIt) {
  struct Case {
    double value;
    std::optional<std::int64_t> count;  // none: refused
  };
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const infinity = std::numeric_limits<double>::infinity();
  Case const cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {5e9, 5000000000},
      {-0.5, 0},
      {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
      {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
      {9223372036854775808.0, std::nullopt},
      {-1e19, std::nullopt},
      {nan, std::nullopt},
      {infinity, std::nullopt},
      {-infinity, std::nullopt},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.value);
    KxQuantityCount quantity;
    quantity.setCountValue(7);
    quantity.setValue(c.value);
    EXPECT_EQ(quantity.CountValue(), c.count.value_or(7));
    EXPECT_EQ(quantity.getValue(), static_cast<double>(c.count.value_or(7)));
  }
}

TEST_F(Quantity, ValuesReadFromTextOrStayAsTheyWere) {
  struct Case {
    char const* ifcName;
    char const* attribute;
    char const* before;  // read first; null: the fresh object
    char const* text;
    bool read;
    std::optional<std::string> after;
  };
  Case const cases[] = {
      {"IfcQuantityCount", "CountValue", "7", "3000000000", false, "7"},  // beyond the 32-bit text range
      {"IfcQuantityCount", "CountValue", "7", "2147483647", true, "2147483647"},
      {"IfcQuantityCount", "CountValue", "7", "-7", true, "-7"},
      {"IfcQuantityCount", "CountValue", "7", "seven", false, "7"},
      {"IfcQuantityArea", "AreaValue", "1", "12.5 m²", true, "12.500000"},
      {"IfcQuantityArea", "AreaValue", "1", "m² 12.5", false, "1.000000"},
      {"IfcQuantityLength", "LengthValue", nullptr, "abc", false, "0.000000"},
      {"IfcQuantityLength", "Formula", nullptr, "a*b", true, "a*b"},
      {"IfcQuantityVolume", "Name", nullptr, "NetVolume", true, "NetVolume"},
      {"IfcQuantityVolume", "Description", nullptr, "", true, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.ifcName) + "." + c.attribute + " <- " + c.text);
    auto const quantity = makeQuantity(c.ifcName);
    ASSERT_TRUE(quantity);
    if (c.before) ASSERT_TRUE(quantity->setAttributeFromString(c.attribute, c.before));
    EXPECT_EQ(quantity->setAttributeFromString(c.attribute, c.text), c.read);
    EXPECT_EQ(quantity->getAttributeAsString(c.attribute), c.after);
  }
  EXPECT_EQ(makeQuantity("IfcQuantityLength")->getAttributeAsString("Formula"), std::nullopt);
}

// The members of a complex quantity name it in PartOfComplex. A quantity
// names at most one group: the last that took it. A group that lets go of a
// member clears the member's link only while it names that group.
TEST_F(Quantity, ComplexQuantityKeepsItsMembersLinks) {
  auto a = std::make_shared<KxPhysicalComplexQuantity>();
  auto const b = std::make_shared<KxPhysicalComplexQuantity>();
  auto const q = std::make_shared<KxQuantityLength>();
  auto const r = std::make_shared<KxQuantityCount>();
  auto const partOf = [](KxPhysicalQuantity const& quantity) { return quantity.PartOfComplex().lock(); };

  a->insertHasQuantities(q);
  a->insertHasQuantities(q);
  EXPECT_EQ(a->HasQuantities(), (std::vector<std::shared_ptr<KxPhysicalQuantity>>{q}));
  EXPECT_EQ(partOf(*q), a);

  b->insertHasQuantities(q);  // the newest claim wins; a still lists q
  EXPECT_EQ(partOf(*q), b);
  EXPECT_EQ(a->HasQuantities().size(), 1u);

  a->eraseHasQuantities(q);  // a lets go, b's link stays
  EXPECT_TRUE(a->HasQuantities().empty());
  EXPECT_EQ(partOf(*q), b);

  a->eraseHasQuantities(r);  // not listed: nothing changes
  a->setHasQuantities({q, nullptr, r});  // empty members stay in the list and link nothing
  EXPECT_EQ(partOf(*q), a);
  EXPECT_EQ(partOf(*r), a);
  LocalValue const members = a->getLocalValue("HasQuantities");
  ASSERT_EQ(members.index(), LocalValue::ListIndex);
  ASSERT_EQ(members.get<LocalValue::List>().size(), 3u);
  EXPECT_EQ(members.get<LocalValue::List>()[1].get<std::shared_ptr<KxBase>>(), nullptr);

  b->setHasQuantities({});  // q names a now: b's release leaves it
  EXPECT_EQ(partOf(*q), a);
  a->setHasQuantities({r});
  EXPECT_EQ(partOf(*q), nullptr);
  EXPECT_EQ(partOf(*r), a);

  q->clearInverseAttributes();
  r->clearInverseAttributes();
  a->updateInverseAttributes();
  a->updateInverseAttributes();
  EXPECT_EQ(partOf(*r), a);

  a.reset();  // a destroyed group is no group
  EXPECT_EQ(r->getLocalValue("PartOfComplex").index(), LocalValue::UnsetIndex);
}

}  // namespace
