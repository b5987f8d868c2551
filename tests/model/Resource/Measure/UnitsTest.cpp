// Units and their conversion to SI: SI prefixes and names, conversion-based,
// derived, context-dependent and monetary units, the unit select, a
// project's unit lookups and the reports of units without a conversion.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "Resource/Measure/KxContextDependentUnit.h"
#include "Resource/Measure/KxConversionBasedUnit.h"
#include "Resource/Measure/KxConversionBasedUnitWithOffset.h"
#include "Resource/Measure/KxDerivedUnit.h"
#include "Resource/Measure/KxDerivedUnitElement.h"
#include "Resource/Measure/KxDimensionalExponents.h"
#include "Resource/Measure/KxMeasureWithUnit.h"
#include "Resource/Measure/KxMonetaryUnit.h"
#include "Resource/Measure/KxSIUnit.h"
#include "Resource/Measure/KxUnit.h"
#include "Resource/Measure/KxUnitAssignment.h"
#include "Resource/Measure/KxValue.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx::resource::measure;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

using Prefix = std::optional<KxSIPrefix>;

// The unit type defaults to USERDEFINED because conversion follows name and prefix. The type
// matters to the context lookup, so the lookup test passes LENGTHUNIT. Each call makes a new
// object, which lets tests tell units apart by pointer.
std::shared_ptr<KxSIUnit> siUnit(KxSIUnitName::Enum name, Prefix prefix = std::nullopt,
                                 KxUnitEnum::Enum type = KxUnitEnum::USERDEFINED) {
  auto unit = std::make_shared<KxSIUnit>();
  unit->setName(name);
  unit->setPrefix(prefix);
  unit->setUnitType(type);
  return unit;
}

// Pairs a number with the unit it counts in: 25.4 and a millimetre describe an inch. The kind of
// value need not match the unit, as the Fahrenheit case passes a plain real with a temperature
// unit.
std::shared_ptr<KxMeasureWithUnit> measure(KxValue value, KxUnit unit) {
  auto result = std::make_shared<KxMeasureWithUnit>();
  result->setValueComponent(std::move(value));
  result->setUnitComponent(std::move(unit));
  return result;
}

// Each helper wraps its number in two nested selects. Lengths and angles go through the measure
// alternative and reals through the simple one, so the tests cover both routes to a factor.
KxValue length(double value) { return KxValue(KxMeasureValue(KxLengthMeasure(value))); }
KxValue planeAngle(double value) { return KxValue(KxMeasureValue(KxPlaneAngleMeasure(value))); }
KxValue real(double value) { return KxValue(KxSimpleValue(KxReal(value))); }

// A template so that the same steps also build KxConversionBasedUnitWithOffset, whose offset the
// caller sets afterwards. The factor may be null: tests use that for units without a conversion
// and for a unit whose factor can be set only once a second unit exists.
template <class T = KxConversionBasedUnit>
std::shared_ptr<T> conversionBased(std::string name, KxUnitEnum::Enum type,
                                   std::shared_ptr<KxMeasureWithUnit> factor) {
  auto unit = std::make_shared<T>();
  unit->setName(std::move(name));
  unit->setUnitType(type);
  unit->setConversionFactor(std::move(factor));
  return unit;
}

// Accepts a null unit, which the tests use to build elements with a gap.
std::shared_ptr<KxDerivedUnitElement> element(std::shared_ptr<KxNamedUnit> unit, std::int64_t exponent) {
  auto result = std::make_shared<KxDerivedUnitElement>();
  result->setUnit(std::move(unit));
  result->setExponent(exponent);
  return result;
}

std::shared_ptr<KxDerivedUnit> derived(std::vector<std::shared_ptr<KxDerivedUnitElement>> elements,
                                       KxDerivedUnitEnum::Enum type = KxDerivedUnitEnum::USERDEFINED) {
  auto unit = std::make_shared<KxDerivedUnit>();
  unit->setElements(std::move(elements));
  unit->setUnitType(type);
  return unit;
}

// Returns a separate foot on each call, without Dimensions. Setting Dimensions on one therefore
// leaves the next one without them, which the exponent test relies on.
std::shared_ptr<KxConversionBasedUnit> foot() {
  return conversionBased("FOOT", KxUnitEnum::LENGTHUNIT, measure(length(0.3048), KxUnit(siUnit(KxSIUnitName::METRE))));
}

// The tolerance scales with the expected value: for 1e-9 it is 1e-21, where a fixed 1e-12 would
// accept nearly any tiny factor. The floor of 1e-300 keeps the tolerance above zero when 0 is
// expected, though that case is then practically an exact comparison.
void expectRelativelyNear(double actual, double expected, double relative = 1e-12) {
  EXPECT_NEAR(actual, expected, relative * std::max(std::abs(expected), 1e-300)) << "expected " << expected;
}

// Builds the qualified operation name and the source path from the same class name, so
// KxConversionBasedUnit gives both "zol::kx::resource::measure::KxConversionBasedUnit::..." and
// "Resource/Measure/KxConversionBasedUnit". The class must be the one whose method raises the
// report, which for an inherited method is the base class.
RecordedAssert unitReport(std::string message, std::string className, std::string operation) {
  return {0, std::move(message), "zol::kx::resource::measure::" + className + "::" + operation,
          "Resource/Measure/" + className, 0};
}

TEST(Units, SIPrefixValuesArePowersOfTen) {
  struct Case {
    KxSIPrefix::Enum prefix;
    double value;
  };
  Case const cases[] = {{KxSIPrefix::ATTO, 1e-18}, {KxSIPrefix::CENTI, 1e-2}, {KxSIPrefix::DECA, 1e1},
                        {KxSIPrefix::DECI, 1e-1},  {KxSIPrefix::EXA, 1e18},   {KxSIPrefix::FEMTO, 1e-15},
                        {KxSIPrefix::GIGA, 1e9},   {KxSIPrefix::HECTO, 1e2},  {KxSIPrefix::KILO, 1e3},
                        {KxSIPrefix::MEGA, 1e6},   {KxSIPrefix::MICRO, 1e-6}, {KxSIPrefix::MILLI, 1e-3},
                        {KxSIPrefix::NANO, 1e-9},  {KxSIPrefix::PETA, 1e15},  {KxSIPrefix::PICO, 1e-12},
                        {KxSIPrefix::TERA, 1e12}};
  // Ties the table to the enumeration: a prefix added to the names without a row here stops the
  // test before the loop.
  ASSERT_EQ(std::size(cases), KxSIPrefix::names.size());
  for (auto const& c : cases) {
    SCOPED_TRACE(KxSIPrefix::nameFromEnum(c.prefix));
    // Compared exactly, so toValue has to return the same double as the literal. A power built up
    // by repeated multiplication could differ in the last bit and fail.
    EXPECT_EQ(KxSIPrefix(c.prefix).toValue(), c.value);
  }
  // A number that stands for no prefix gives the neutral 1.0, on both sides of the range.
  EXPECT_EQ(KxSIPrefix(static_cast<KxSIPrefix::Enum>(16)).toValue(), 1.0);
  EXPECT_EQ(KxSIPrefix(static_cast<KxSIPrefix::Enum>(-1)).toValue(), 1.0);
}

// Each unit's pair, and a value converted to SI and back to the same number.
TEST(Units, RealUnitsConvertToSiAndBack) {
  auto const inch = conversionBased("INCH", KxUnitEnum::LENGTHUNIT,
                                    measure(length(25.4), KxUnit(siUnit(KxSIUnitName::METRE, KxSIPrefix::MILLI))));
  // A conversion on top of a conversion: the factors multiply down the chain, 3 * 0.3048 * 1 =
  // 0.9144.
  auto const yard = conversionBased("YARD", KxUnitEnum::LENGTHUNIT, measure(length(3.0), KxUnit(foot())));
  auto const degree = conversionBased("DEGREE", KxUnitEnum::PLANEANGLEUNIT,
                                      measure(planeAngle(std::numbers::pi / 180.0), KxUnit(siUnit(KxSIUnitName::RADIAN))));
  auto const fahrenheit = conversionBased<KxConversionBasedUnitWithOffset>(
      "DEGREE FAHRENHEIT", KxUnitEnum::THERMODYNAMICTEMPERATUREUNIT,
      measure(real(5.0 / 9.0), KxUnit(siUnit(KxSIUnitName::DEGREE_CELSIUS))));
  // The own offset is in Fahrenheit, while the base offset of -273.15 is in degrees Celsius.
  // Dividing the base offset by the own factor brings it to the same scale: 32 + (-273.15) / (5/9)
  // = 32 - 491.67 = -459.67, the offset expected in the table.
  fahrenheit->setConversionOffset(32.0);
  auto const euro = std::make_shared<KxMonetaryUnit>();
  euro->setCurrency("EUR");

  // The offset is on the unit's own scale and is subtracted before the factor applies: SI = (value
  // - offset) * factor. For 20 degrees Celsius that is (20 + 273.15) * 1 = 293.15 kelvin.
  struct Case {
    char const* label;
    KxUnit unit;
    double factor;
    double offset;
  };
  // For squared and cubed names the prefix is raised to the same power, so a square millimetre is
  // (1e-3)^2 = 1e-6. The SI unit of mass is the kilogram, so a plain gram is 1e-3 and a milligram
  // 1e-3 * 1e-3 = 1e-6. Derived units multiply each element's factor raised to its exponent: 1/mm2
  // is (1e-3)^-2 = 1e6.
  Case const cases[] = {
      {"metre", KxUnit(siUnit(KxSIUnitName::METRE)), 1.0, 0.0},
      {"millimetre", KxUnit(siUnit(KxSIUnitName::METRE, KxSIPrefix::MILLI)), 1e-3, 0.0},
      {"kilometre", KxUnit(siUnit(KxSIUnitName::METRE, KxSIPrefix::KILO)), 1e3, 0.0},
      {"micrometre", KxUnit(siUnit(KxSIUnitName::METRE, KxSIPrefix::MICRO)), 1e-6, 0.0},
      {"square millimetre", KxUnit(siUnit(KxSIUnitName::SQUARE_METRE, KxSIPrefix::MILLI)), 1e-6, 0.0},
      {"square centimetre", KxUnit(siUnit(KxSIUnitName::SQUARE_METRE, KxSIPrefix::CENTI)), 1e-4, 0.0},
      {"cubic millimetre", KxUnit(siUnit(KxSIUnitName::CUBIC_METRE, KxSIPrefix::MILLI)), 1e-9, 0.0},
      {"gram", KxUnit(siUnit(KxSIUnitName::GRAM)), 1e-3, 0.0},
      {"kilogram", KxUnit(siUnit(KxSIUnitName::GRAM, KxSIPrefix::KILO)), 1.0, 0.0},
      {"milligram", KxUnit(siUnit(KxSIUnitName::GRAM, KxSIPrefix::MILLI)), 1e-6, 0.0},
      {"megapascal", KxUnit(siUnit(KxSIUnitName::PASCAL, KxSIPrefix::MEGA)), 1e6, 0.0},
      {"kelvin", KxUnit(siUnit(KxSIUnitName::KELVIN)), 1.0, 0.0},
      {"degree Celsius", KxUnit(siUnit(KxSIUnitName::DEGREE_CELSIUS)), 1.0, -273.15},
      {"inch", KxUnit(inch), 0.0254, 0.0},
      {"foot", KxUnit(foot()), 0.3048, 0.0},
      {"yard on foot", KxUnit(yard), 0.9144, 0.0},
      {"degree", KxUnit(degree), std::numbers::pi / 180.0, 0.0},
      {"degree Fahrenheit", KxUnit(fahrenheit), 5.0 / 9.0, -459.67},
      {"kN/m2", KxUnit(derived({element(siUnit(KxSIUnitName::NEWTON, KxSIPrefix::KILO), 1),
                                element(siUnit(KxSIUnitName::METRE), -2)})),
       1000.0, 0.0},
      {"1/mm2", KxUnit(derived({element(siUnit(KxSIUnitName::METRE, KxSIPrefix::MILLI), -2)})), 1e6, 0.0},
      {"kg/m3", KxUnit(derived({element(siUnit(KxSIUnitName::GRAM, KxSIPrefix::KILO), 1),
                                element(siUnit(KxSIUnitName::CUBIC_METRE), -1)})),
       1.0, 0.0},
      {"square foot", KxUnit(derived({element(foot(), 2)})), 0.3048 * 0.3048, 0.0},
      {"monetary unit", KxUnit(euro), 1.0, 0.0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.label);
    expectRelativelyNear(c.unit.getSiConversionFactor(), c.factor);
    // With an expected offset of 0 the tolerance is 0 as well, so units without an offset must
    // return exactly 0.
    EXPECT_NEAR(c.unit.getSiConversionOffset(), c.offset, 1e-12 * std::abs(c.offset));
    // Zero is left out because the round trip is checked relative to the value: with an offset in
    // play, the smallest rounding error would exceed the tolerance around 0.
    for (double const value : {1.5, -7.25, 20.0, 1234.5678, 3.0e7}) {
      double const si = c.unit.valueToSi(value);
      expectRelativelyNear(si, (value - c.offset) * c.factor, 1e-12);
      expectRelativelyNear(c.unit.valueFromSi(si), value, 1e-12);
    }
  }
}

TEST(Units, SiUnitPairFollowsNameAndPrefixOnly) {
  // The LENGTHUNIT type contradicts the name on purpose and changes nothing. The prefix goes into
  // the factor, while the offset stays at -273.15.
  auto const celsius = siUnit(KxSIUnitName::DEGREE_CELSIUS, KxSIPrefix::MILLI, KxUnitEnum::LENGTHUNIT);
  EXPECT_EQ(celsius->getSiConversionFactor(), 0.001);
  EXPECT_EQ(celsius->getSiConversionOffset(), -273.15);

  KxSIUnit const fresh;  // a WEBER without prefix
  EXPECT_EQ(fresh.getSiConversionFactor(), 1.0);
  EXPECT_EQ(fresh.getSiConversionOffset(), 0.0);

  auto const unit = siUnit(KxSIUnitName::METRE, KxSIPrefix::KILO);
  // Unset clears an optional attribute through the generic access and counts as success. The
  // factor then falls from the kilometre's 1000 to 1.
  EXPECT_TRUE(unit->setLocalValue(zol::kx::LocalValue(zol::kx::details::Unset{}), "Prefix"));
  EXPECT_EQ(unit->getSiConversionFactor(), 1.0);
}

TEST(Units, ConversionBasedUnitsTakeTheNumberAndTheBaseUnit) {
  // A value without a number counts as 1: the base unit's factor.
  auto const text = conversionBased(
      "WORD", KxUnitEnum::LENGTHUNIT,
      measure(KxValue(KxMeasureValue(KxDescriptiveMeasure("long"))), KxUnit(siUnit(KxSIUnitName::METRE, KxSIPrefix::CENTI))));
  EXPECT_EQ(text->getSiConversionFactor(), 0.01);

  // Without offset, a conversion-based unit keeps the base unit's offset.
  auto const doubleCelsius = conversionBased("TWO CELSIUS", KxUnitEnum::THERMODYNAMICTEMPERATUREUNIT,
                                             measure(real(2.0), KxUnit(siUnit(KxSIUnitName::DEGREE_CELSIUS))));
  EXPECT_EQ(doubleCelsius->getSiConversionFactor(), 2.0);
  // The plain class passes the base offset on undivided. KxConversionBasedUnitWithOffset would
  // divide it by the own factor of 2 and arrive at -136.575, so the two classes are not
  // interchangeable even with an own offset of 0.
  EXPECT_EQ(doubleCelsius->getSiConversionOffset(), -273.15);

  // On a monetary unit: the number alone.
  auto const cent = conversionBased("CENT", KxUnitEnum::USERDEFINED,
                                    measure(real(0.01), KxUnit(std::make_shared<KxMonetaryUnit>())));
  EXPECT_EQ(cent->getSiConversionFactor(), 0.01);
  EXPECT_EQ(cent->getSiConversionOffset(), 0.0);

  // Fahrenheit defined on kelvin gives the same pair as on degree Celsius.
  auto const onKelvin = conversionBased<KxConversionBasedUnitWithOffset>(
      "DEGREE FAHRENHEIT", KxUnitEnum::THERMODYNAMICTEMPERATUREUNIT,
      measure(real(5.0 / 9.0), KxUnit(siUnit(KxSIUnitName::KELVIN))));
  onKelvin->setConversionOffset(-459.67);
  EXPECT_EQ(onKelvin->getSiConversionOffset(), -459.67);
  expectRelativelyNear(onKelvin->getSiConversionFactor(), 5.0 / 9.0);
}

TEST(Units, DerivedUnitsSkipWhatIsMissing) {
  // No elements means an empty product, hence 1 and not 0.
  EXPECT_EQ(derived({})->getSiConversionFactor(), 1.0);
  EXPECT_EQ(derived({})->getSiConversionOffset(), 0.0);
  auto const celsiusPerMetre =
      derived({element(siUnit(KxSIUnitName::DEGREE_CELSIUS), 1), element(siUnit(KxSIUnitName::METRE, KxSIPrefix::MILLI), -1)});
  EXPECT_EQ(celsiusPerMetre->getSiConversionFactor(), 1000.0);
  EXPECT_EQ(celsiusPerMetre->getSiConversionOffset(), 0.0);  // element offsets take no part
  // The null element, the element without a unit and the exponent 0 each contribute a factor of 1.
  // What remains is the cubed centimetre: (1e-2)^3 = 1e-6.
  auto const gaps = derived({nullptr, element(nullptr, 3), element(siUnit(KxSIUnitName::METRE, KxSIPrefix::KILO), 0),
                             element(siUnit(KxSIUnitName::METRE, KxSIPrefix::CENTI), 3)});
  expectRelativelyNear(gaps->getSiConversionFactor(), 1e-6);
}

TEST(Units, UnitSelectWithoutUnitIsNeutral) {
  // The last three name an alternative but hold no object, so type() alone does not tell whether
  // there is a unit behind the select. The conversions must cope with the empty pointer and act
  // like an unset select.
  KxUnit const cases[] = {KxUnit(KxUnit::Types::NotSet), KxUnit(KxUnit::Types::DerivedUnit),
                          KxUnit(KxUnit::Types::NamedUnit), KxUnit(KxUnit::Types::MonetaryUnit)};
  for (auto const& unit : cases) {
    SCOPED_TRACE(KxUnit::nameFromEnum(unit.type()));
    EXPECT_EQ(unit.getSiConversionFactor(), 1.0);
    EXPECT_EQ(unit.getSiConversionOffset(), 0.0);
    EXPECT_EQ(unit.valueFromSi(unit.valueToSi(2.5)), 2.5);
  }
}

TEST(Units, DimensionalExponents) {
  using E = DimensionalExponentValues;
  struct Case {
    KxSIUnitName::Enum name;
    // Ordered as length, mass, time, electric current, temperature, amount of substance, luminous
    // intensity. A newton, kg m/s2, is therefore {1, 1, -2, 0, 0, 0, 0}.
    E exponents;
  };
  Case const cases[] = {{KxSIUnitName::METRE, {1, 0, 0, 0, 0, 0, 0}},   {KxSIUnitName::SQUARE_METRE, {2, 0, 0, 0, 0, 0, 0}},
                        {KxSIUnitName::GRAM, {0, 1, 0, 0, 0, 0, 0}},    {KxSIUnitName::NEWTON, {1, 1, -2, 0, 0, 0, 0}},
                        {KxSIUnitName::PASCAL, {-1, 1, -2, 0, 0, 0, 0}}, {KxSIUnitName::VOLT, {2, 1, -3, -1, 0, 0, 0}},
                        {KxSIUnitName::RADIAN, {0, 0, 0, 0, 0, 0, 0}},  {KxSIUnitName::LUX, {-2, 0, 0, 0, 0, 0, 1}},
                        {KxSIUnitName::MOLE, {0, 0, 0, 0, 0, 1, 0}},    {KxSIUnitName::DEGREE_CELSIUS, {0, 0, 0, 0, 1, 0, 0}}};
  for (auto const& c : cases) {
    SCOPED_TRACE(KxSIUnitName::nameFromEnum(c.name));
    // The KILO prefix is set on each unit to show that a prefix changes the size of a unit but not
    // its dimensions.
    EXPECT_EQ(siUnit(c.name, KxSIPrefix::KILO)->dimensionalExponentsGet(), c.exponents);
  }

  // Other named units give their Dimensions.
  auto const ft = foot();
  // The foot's conversion leads to a metre, yet its exponents are not derived from that: without
  // Dimensions the answer is unknown, which is different from seven zeros.
  EXPECT_EQ(ft->dimensionalExponentsGet(), std::nullopt);
  auto const dimensions = std::make_shared<KxDimensionalExponents>();
  dimensions->valuesSet({1, 0, 0, 0, 0, 0, 0});
  ft->setDimensions(dimensions);
  EXPECT_EQ(ft->dimensionalExponentsGet(), (E{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dimensions->LengthExponent(), 1);

  // Derived units sum their elements.
  auto const kNPerSquareMetre =
      derived({element(siUnit(KxSIUnitName::NEWTON, KxSIPrefix::KILO), 1), element(siUnit(KxSIUnitName::METRE), -2)});
  // Each element's exponents are multiplied by the element's exponent and added: length 1 + (-2) *
  // 1 = -1, with mass 1 and time -2 from the newton. The result equals the pascal's row above.
  EXPECT_EQ(kNPerSquareMetre->dimensionalExponentsGet(), (E{-1, 1, -2, 0, 0, 0, 0}));
  EXPECT_EQ(derived({element(ft, 2)})->dimensionalExponentsGet(), (E{2, 0, 0, 0, 0, 0, 0}));
  // One element with unknown dimensions makes the whole sum unknown. This differs from the
  // conversion factor, which skips an element without a unit and carries on.
  EXPECT_EQ(derived({element(foot(), 2)})->dimensionalExponentsGet(), std::nullopt);
  EXPECT_EQ(derived({element(nullptr, 1)})->dimensionalExponentsGet(), std::nullopt);
}

TEST(Units, ContextFindsTheFirstUnitOfAType) {
  auto const millimetre = siUnit(KxSIUnitName::METRE, KxSIPrefix::MILLI, KxUnitEnum::LENGTHUNIT);
  auto const metre = siUnit(KxSIUnitName::METRE, std::nullopt, KxUnitEnum::LENGTHUNIT);
  auto const pressure = derived({element(siUnit(KxSIUnitName::NEWTON, KxSIPrefix::KILO), 1),
                                 element(siUnit(KxSIUnitName::METRE), -2)},
                                KxDerivedUnitEnum::PLANARFORCEUNIT);
  auto const assignment = std::make_shared<KxUnitAssignment>();
  // The order matters. The empty named unit comes first, so the search has to step over a select
  // without an object, and the millimetre precedes the metre, so the first match gives 0.001 and
  // not 1.
  assignment->setUnits({KxUnit(KxUnit::Types::NamedUnit), KxUnit(pressure), KxUnit(std::make_shared<KxMonetaryUnit>()),
                        KxUnit(millimetre), KxUnit(metre)});

  zol::kx::core::kernel::KxProject project;
  // A project without a unit assignment answers with null, just like one whose assignment lacks
  // the type.
  EXPECT_EQ(project.namedUnitGet(KxUnitEnum::LENGTHUNIT), nullptr);
  EXPECT_EQ(project.derivedUnitGet(KxDerivedUnitEnum::PLANARFORCEUNIT), nullptr);

  project.setUnitsInContext(assignment);
  auto const length = project.namedUnitGet(KxUnitEnum::LENGTHUNIT);
  EXPECT_EQ(length, millimetre);
  // Stops the test here on a null result, since the next check dereferences the pointer.
  ASSERT_TRUE(length);
  EXPECT_EQ(length->getSiConversionFactor(), 0.001);
  EXPECT_EQ(project.namedUnitGet(KxUnitEnum::MASSUNIT), nullptr);
  EXPECT_EQ(project.derivedUnitGet(KxDerivedUnitEnum::PLANARFORCEUNIT), pressure);
  EXPECT_EQ(project.derivedUnitGet(KxDerivedUnitEnum::MASSDENSITYUNIT), nullptr);
}

TEST(Units, UnitsWithoutConversionReport) {
  auto const each = std::make_shared<KxContextDependentUnit>();
  each->setName("EACH");
  KxConversionBasedUnit const noFactor;
  KxConversionBasedUnitWithOffset const noFactorWithOffset;

  // Created after the units, right before the calls under test, so that the list holds what these
  // calls report.
  ScopedRecorder recorder;
  EXPECT_EQ(each->getSiConversionFactor(), 1.0);
  EXPECT_EQ(each->getSiConversionOffset(), 0.0);
  EXPECT_EQ(KxUnit(each).getSiConversionFactor(), 1.0);
  EXPECT_EQ(noFactor.getSiConversionFactor(), 1.0);
  EXPECT_EQ(noFactor.getSiConversionOffset(), 0.0);
  EXPECT_EQ(noFactorWithOffset.getSiConversionOffset(), 0.0);
  // One entry per call, in call order; nothing is merged, so the third repeats the first because
  // the select passes the call on to the same unit. Each call still returns the neutral 1 or 0
  // beside its report.
  std::vector<RecordedAssert> const expected = {
      unitReport("Unknown unit", "KxContextDependentUnit", "getSiConversionFactor"),
      unitReport("Unknown unit", "KxContextDependentUnit", "getSiConversionOffset"),
      unitReport("Unknown unit", "KxContextDependentUnit", "getSiConversionFactor"),
      unitReport("Invalid unit", "KxConversionBasedUnit", "getSiConversionFactor"),
      unitReport("Invalid unit", "KxConversionBasedUnit", "getSiConversionOffset"),
      unitReport("Invalid unit", "KxConversionBasedUnitWithOffset", "getSiConversionOffset")};
  EXPECT_EQ(recorder.reports(), expected);
}

TEST(Units, NoReportsWhileReportingIsOff) {
  std::vector<std::string> seen;
  // The sink and the enabled flag are set through static functions and would carry over into later
  // tests, so both are saved and put back. The sink also refers to the local list, which is gone
  // once the test returns. The checks in between are EXPECT, not ASSERT, so a failure cannot skip
  // the restoring.
  auto const previous = zol::assert::Assert::setSink([&](zol::assert::AssertInfo const& info) {
    seen.emplace_back(info.message);
  });
  bool const wasEnabled = zol::assert::Assert::isEnabled();
  zol::assert::Assert::setEnabled(false);
  KxContextDependentUnit const each;
  KxConversionBasedUnit const noFactor;
  // Switching reports off leaves the results alone: the neutral values still come back.
  EXPECT_EQ(each.getSiConversionFactor(), 1.0);
  EXPECT_EQ(noFactor.getSiConversionFactor(), 1.0);
  zol::assert::Assert::setEnabled(wasEnabled);
  zol::assert::Assert::setSink(previous);
  EXPECT_TRUE(seen.empty());
}

// A chain of conversion-based units that leads back to its start has no
// conversion: it is reported once where the circle closes, and the numbers
// stay finite instead of recursing without end.
TEST(Units, CircularConversionIsReportedNotFollowed) {
  // Starts without a factor because each unit needs the other; the circle is closed once b exists.
  auto const a = conversionBased<KxConversionBasedUnitWithOffset>("A", KxUnitEnum::LENGTHUNIT, nullptr);
  auto const b = conversionBased("B", KxUnitEnum::LENGTHUNIT, measure(length(2.0), KxUnit(a)));
  a->setConversionFactor(measure(length(3.0), KxUnit(b)));
  a->setConversionOffset(5.0);

  ScopedRecorder recorder;
  EXPECT_EQ(a->getSiConversionFactor(), 6.0);  // 3 * 2 * (1 where the circle closes)
  // From b the path is b, a, b: it closes at b, which gives 0 and reports under the plain class.
  // From a, in the next call, it closes at a, so that report names the class with offset. Both
  // calls give 5 + 0 = 5, and starting anew works because an earlier call leaves no unit marked as
  // visited.
  EXPECT_EQ(b->getSiConversionOffset(), 5.0);  // a's own offset over a base offset of 0
  EXPECT_EQ(a->getSiConversionOffset(), 5.0);
  std::vector<RecordedAssert> const expected = {
      unitReport("Invalid unit", "KxConversionBasedUnit", "getSiConversionFactor"),
      unitReport("Invalid unit", "KxConversionBasedUnit", "getSiConversionOffset"),
      unitReport("Invalid unit", "KxConversionBasedUnitWithOffset", "getSiConversionOffset")};
  EXPECT_EQ(recorder.reports(), expected);
  a->setConversionFactor(nullptr);  // release the ownership cycle
}

TEST(Units, OffsetOfAZeroFactorUnitIsReported) {
  auto const zero = conversionBased<KxConversionBasedUnitWithOffset>(
      "ZERO", KxUnitEnum::THERMODYNAMICTEMPERATUREUNIT, measure(real(0.0), KxUnit(siUnit(KxSIUnitName::DEGREE_CELSIUS))));
  zero->setConversionOffset(32.0);
  auto const onKelvin = conversionBased<KxConversionBasedUnitWithOffset>(
      "ZERO ON KELVIN", KxUnitEnum::THERMODYNAMICTEMPERATUREUNIT, measure(real(0.0), KxUnit(siUnit(KxSIUnitName::KELVIN))));
  onKelvin->setConversionOffset(32.0);

  ScopedRecorder recorder;
  // The base offset of -273.15 would have to be divided by the factor 0. The result is 0 plus a
  // report, and the own offset of 32 is dropped with it, so no infinite number reaches the caller.
  EXPECT_EQ(zero->getSiConversionOffset(), 0.0);
  EXPECT_EQ(onKelvin->getSiConversionOffset(), 32.0);  // no base offset: nothing to divide
  std::vector<RecordedAssert> const expected = {
      unitReport("Invalid unit", "KxConversionBasedUnitWithOffset", "getSiConversionOffset")};
  EXPECT_EQ(recorder.reports(), expected);
}

TEST(Units, ValueNumbers) {
  EXPECT_EQ(length(2.5).valueAsDoubleGet(), 2.5);
  EXPECT_EQ(real(0.5).valueAsDoubleGet(), 0.5);
  // An integer yields no number here, the same as a label; of the simple values tested, the real
  // alone does.
  EXPECT_EQ(KxValue(KxSimpleValue(KxInteger(3))).valueAsDoubleGet(), std::nullopt);
  EXPECT_EQ(KxValue(KxSimpleValue(KxLabel("x"))).valueAsDoubleGet(), std::nullopt);
  EXPECT_EQ(KxValue(KxMeasureValue(KxDescriptiveMeasure("x"))).valueAsDoubleGet(), std::nullopt);
  EXPECT_EQ(KxValue(KxValue::Types::NotSet).valueAsDoubleGet(), std::nullopt);
}

TEST(Units, UnitSelectOrdersByAlternativeThenUnit) {
  // The kilometre sorts before the millimetre in the list below, so prefixes are not ordered by
  // the size they stand for.
  auto const small = siUnit(KxSIUnitName::METRE, KxSIPrefix::MILLI);
  auto const large = siUnit(KxSIUnitName::METRE, KxSIPrefix::KILO);
  // In ascending order: derived, monetary, named (empty, then by the units), NotSet.
  std::vector<KxUnit> const ordered = {KxUnit(derived({})), KxUnit(std::make_shared<KxMonetaryUnit>()),
                                       KxUnit(KxUnit::Types::NamedUnit), KxUnit(large),
                                       KxUnit(small), KxUnit(KxUnit::Types::NotSet)};
  // Checks all 36 pairs in both directions, including each element with itself. This covers what
  // sorted containers need: nothing is less than itself, and of two different entries exactly one
  // comes first.
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    for (std::size_t j = 0; j < ordered.size(); ++j) {
      SCOPED_TRACE(std::to_string(i) + " < " + std::to_string(j));
      EXPECT_EQ(ordered[i] < ordered[j], i < j);
    }
  }
}

// Value ordering of the unit classes: the named-unit part first, then the own
// attributes in schema order.
TEST(Units, UnitClassesOrderByTheirAttributes) {
  auto const dimensions = [](DimensionalExponentValues values) {
    auto result = std::make_shared<KxDimensionalExponents>();
    result->valuesSet(values);
    return result;
  };
  // The first differing exponent decides, so 0 against 1 in length outweighs the two fives after
  // it.
  EXPECT_TRUE(*dimensions({0, 5, 5, 0, 0, 0, 0}) < *dimensions({1, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(*dimensions({0, 0, 0, 0, 0, 0, 1}) < *dimensions({0, 0, 0, 0, 0, 0, 2}));
  EXPECT_FALSE(*dimensions({1, 0, 0, 0, 0, 0, 0}) < *dimensions({1, 0, 0, 0, 0, 0, 0}));

  auto const withoutFactor = conversionBased("FOOT", KxUnitEnum::LENGTHUNIT, nullptr);
  auto const withFactor = foot();
  // Name and type are equal, so the factor decides, and a missing one sorts first.
  EXPECT_TRUE(*withoutFactor < *withFactor);
  EXPECT_FALSE(*withFactor < *withoutFactor);
  // Two separate objects with equal attributes: neither is less, so the contents are compared and
  // not the addresses.
  EXPECT_FALSE(*withoutFactor < *conversionBased("FOOT", KxUnitEnum::LENGTHUNIT, nullptr));

  auto const minusOne = conversionBased<KxConversionBasedUnitWithOffset>("T", KxUnitEnum::USERDEFINED, nullptr);
  auto const zero = conversionBased<KxConversionBasedUnitWithOffset>("T", KxUnitEnum::USERDEFINED, nullptr);
  minusOne->setConversionOffset(-1.0);
  // No offset was set on the second unit, and it sorts after -1.
  EXPECT_TRUE(*minusOne < *zero);
  EXPECT_FALSE(*zero < *minusOne);

  auto const metre = siUnit(KxSIUnitName::METRE);
  auto const one = derived({element(siUnit(KxSIUnitName::NEWTON, KxSIPrefix::KILO), 1)});
  auto const two = derived({element(metre, 1), element(metre, 1)});
  EXPECT_TRUE(*one < *two);  // the shorter list first, whatever the elements
  EXPECT_FALSE(*two < *one);
  // Keeps the element and its unit alike in each result, so the user-defined type alone decides. A
  // missing text comes first, then a shorter text before its continuation, and "B" before "a"
  // because character codes are compared, 66 against 97.
  auto const named = [&](std::optional<std::string> userDefinedType) {
    auto unit = derived({element(metre, 1)});
    unit->setUserDefinedType(std::move(userDefinedType));
    return unit;
  };
  EXPECT_TRUE(*named(std::nullopt) < *named("a"));
  EXPECT_TRUE(*named("a") < *named("ab"));
  EXPECT_TRUE(*named("B") < *named("a"));
  EXPECT_FALSE(*named("a") < *named("a"));
}

TEST(Units, UnitSelectTakesUnitObjectsOnly) {
  auto const metre = siUnit(KxSIUnitName::METRE);
  KxUnit unit(KxUnit::Types::NotSet);
  // The alternative follows from the class of the object passed in. A later value of another class
  // switches the alternative and replaces the unit held before.
  EXPECT_TRUE(unit.setLocalValue(zol::kx::LocalValue(metre)));
  EXPECT_EQ(unit.type(), KxUnit::Types::NamedUnit);
  EXPECT_EQ(unit.getEntity(), metre.get());
  EXPECT_TRUE(unit.setLocalValue(zol::kx::LocalValue(derived({}))));
  EXPECT_EQ(unit.type(), KxUnit::Types::DerivedUnit);

  // An object that is not a unit, an empty pointer of a fitting type, a plain number and Unset.
  // Unset clears an optional attribute elsewhere, but it does not empty a select.
  zol::kx::LocalValue const refused[] = {zol::kx::LocalValue(std::make_shared<KxMeasureWithUnit>()),
                                          zol::kx::LocalValue(std::shared_ptr<KxSIUnit>()), zol::kx::LocalValue(2.0),
                                          zol::kx::LocalValue(zol::kx::details::Unset{})};
  KxUnit held(metre);
  for (auto const& value : refused) {
    // A refused value must leave the select as it was, both its alternative and its object, so a
    // caller can try a value without saving the old one first.
    EXPECT_FALSE(held.setLocalValue(value));
    EXPECT_EQ(held.type(), KxUnit::Types::NamedUnit);
    EXPECT_EQ(held.getEntity(), metre.get());
  }
  // The select has no text form in either direction: reading gives nothing, and writing is refused
  // without touching the unit held.
  EXPECT_FALSE(held.getAsString(true));
  EXPECT_FALSE(held.setFromString("Unit(#12)"));
  EXPECT_EQ(held.getEntity(), metre.get());

  // A copy shares the unit object.
  KxUnit const copy(held);
  EXPECT_EQ(copy.getEntity(), metre.get());
  EXPECT_EQ(copy.getSiConversionFactor(), 1.0);
}

TEST(Units, SiUnitEnumeratedValues) {
  KxSIUnit const unit;
  // Prefix and Name belong to the SI unit itself, while UnitType comes from the named-unit part.
  // The lookup must hand names it does not know to its base class, or the last check fails.
  EXPECT_EQ(unit.getEnumeratedValues("Prefix"), KxSIPrefix::enumNames());
  EXPECT_EQ(unit.getEnumeratedValues("Name"), KxSIUnitName::enumNames());
  // An inherited enumeration keeps its values.
  EXPECT_EQ(unit.getEnumeratedValues("UnitType"), KxUnitEnum::enumNames());
}

}  // namespace
