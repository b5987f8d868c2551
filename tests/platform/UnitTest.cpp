/*
 * Checks the unit library from tag types up to formatted text. A tag such as SiUnit<4, Length>
 * leads to one shared unit object, which belongs to one shared quantity object; conversions,
 * display profiles and presentations build on those two. The registry is shared by the whole
 * process, so units that a test registers stay for the tests after it. Tests that look up default
 * units use the Units fixture, which registers them first; the others need no unit or register
 * their own. Expected reports are caught by a ScopedRecorder that must exist before the call under
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Core/Unit/DoubleUnit.h"
#include "zol/Core/Unit/Qpp.h"
#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Core/Unit/Unit.h"

using namespace zol::unit;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

namespace {

constexpr double pi = std::numbers::pi;

using Length = Quantity<1, 1, 0, 0, 0, 0, 0, 0>;
using LengthSi = SiUnit<4, Length>;
using Area = Quantity<2, 2, 0, 0, 0, 0, 0, 0>;
using AreaSi = SiUnit<11, Area>;
using MolecularWeight = Quantity<40, 0, 1, 0, 0, 0, -1, 0>;
using MolecularWeightUnit = Unit<82, MolecularWeight>;
using Temperature = Quantity<9, 0, 0, 0, 0, 1, 0, 0>;

// Units only these tests register, under numbers the defaults do not use.
using Millimetre = Unit<9001, Length>;
using Celsius = Unit<9002, Temperature>;

// Base for tests that call get() on a default unit tag, which throws while the unit is missing.
class Units : public ::testing::Test {
protected:
  // Runs before each TEST_F, so in one process the defaults are registered many times. That works
  // because a repeated registration keeps the existing objects, and pointers taken earlier stay
  // valid.
  void SetUp() override { registerDefaultUnits(); }
};

}  // namespace

// Needs no fixture: the static lookups take only an id, and Length::get() creates the quantity on
// first use even when no unit exists.
TEST(UnitNames, TextsPerQuantityId) {
  struct Case {
    QuantityId id;
    std::string name;
    std::string xmlName;
  };
  // The XML name is the plain name with its first letter in lower case, as in PlaneAngle and
  // planeAngle. Ids without a name, including one below the range, must give empty texts rather
  // than fail.
  std::vector<Case> const cases{
      {QuantityId::Time, "Time", "time"},
      {QuantityId::Length, "Length", "length"},
      {QuantityId::PlaneAngle, "PlaneAngle", "planeAngle"},
      {QuantityId::ThermodynamicTemperature, "ThermodynamicTemperature", "thermodynamicTemperature"},
      {QuantityId::AbsorbedDose, "AbsorbedDose", "absorbedDose"},
      {static_cast<QuantityId>(7), "", ""},  // a gap in the numbering
      {static_cast<QuantityId>(-1), "", ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuantityBase::sNameFromId(c.id), c.name);
    // The description is the same text as the name, so the table has no column of its own for it.
    EXPECT_EQ(QuantityBase::sDescriptionFromId(c.id), c.name);
    EXPECT_EQ(sXmlNameFromId(c.id), c.xmlName);
  }
  // The virtual operations answer from the template's id.
  QuantityBase const& length = *Length::get();
  EXPECT_EQ(length.name(), "Length");
  EXPECT_EQ(length.description(), "Length");
  EXPECT_EQ(length.xmlName(), "length");
}

// Pins the whole default table: the tag number, quantity id and exponents are template arguments,
// so a wrong one names a different type and the lookup finds no unit.
TEST_F(Units, DefaultTableIsRegisteredOnceUnderItsTags) {
  // Every tag is a different type, so a row stores its static get functions in std::function; that
  // lets one vector and one loop handle them all.
  struct Row {
    std::function<UnitBase const*()> get;
    std::function<QuantityBase*()> quantity;
    Exponents exponents;
    QuantityId id;
    std::string symbol;
    double factorToSi;
  };
  // The pointer parameter only carries the type from which Tag is deduced. It is null and is never
  // dereferenced.
  auto row = []<class Tag>(Tag*, QuantityId id, std::string symbol, double factor) {
    return Row{&Tag::get, &Tag::QuantityType::get, Tag::QuantityType::exponentValues, id, symbol, factor};
  };
  // Tag can't be deduced from an empty argument list, so callers must name it through
  // tag.operator()<...>().
  auto tag = []<class Tag>() { return static_cast<Tag*>(nullptr); };
  // Equal exponents don't make equal quantities: PlaneAngle, Dimensionless and Ratio are all
  // zeros, and Frequency and RotationalFrequency share theirs. The leading id keeps such types
  // apart. PlaneAngle has two rows because radian and degree are two units of one quantity.
  std::vector<Row> const rows{
      row(tag.operator()<SiUnit<0, Quantity<0, 0, 0, 1, 0, 0, 0, 0>>>(), QuantityId::Time, "s", 1),
      row(tag.operator()<SiUnit<4, Quantity<1, 1, 0, 0, 0, 0, 0, 0>>>(), QuantityId::Length, "m", 1),
      row(tag.operator()<SiUnit<11, Quantity<2, 2, 0, 0, 0, 0, 0, 0>>>(), QuantityId::Area, "m²", 1),
      row(tag.operator()<SiUnit<14, Quantity<3, 3, 0, 0, 0, 0, 0, 0>>>(), QuantityId::Volume, "m³", 1),
      row(tag.operator()<SiUnit<23, Quantity<4, 1, 0, -1, 0, 0, 0, 0>>>(), QuantityId::LinearVelocity, "m/s", 1),
      row(tag.operator()<SiUnit<17, Quantity<5, 0, 0, 0, 0, 0, 0, 0>>>(), QuantityId::PlaneAngle, "rad", 1),
      row(tag.operator()<Unit<18, Quantity<5, 0, 0, 0, 0, 0, 0, 0>>>(), QuantityId::PlaneAngle, "°", pi / 180),
      row(tag.operator()<SiUnit<19, Quantity<6, 0, 0, 0, 0, 0, 0, 0>>>(), QuantityId::Dimensionless, "", 1),
      row(tag.operator()<SiUnit<21, Quantity<8, 0, 0, 0, 0, 0, 0, 0>>>(), QuantityId::Ratio, "", 1),
      row(tag.operator()<SiUnit<37, Quantity<9, 0, 0, 0, 0, 1, 0, 0>>>(), QuantityId::ThermodynamicTemperature, "K", 1),
      row(tag.operator()<SiUnit<41, Quantity<10, -1, 1, -2, 0, 0, 0, 0>>>(), QuantityId::Pressure, "Pa", 1),
      row(tag.operator()<SiUnit<46, Quantity<11, 2, 1, -3, 0, 0, 0, 0>>>(), QuantityId::Power, "W", 1),
      row(tag.operator()<SiUnit<49, Quantity<12, 0, 1, -3, 0, -1, 0, 0>>>(), QuantityId::ThermalTransmittance,
          "W/(m²·K)", 1),
      row(tag.operator()<SiUnit<33, Quantity<16, 3, 0, -1, 0, 0, 0, 0>>>(), QuantityId::VolumetricFlowRate, "m³/s", 1),
      row(tag.operator()<SiUnit<50, Quantity<17, 1, 1, -3, 0, -1, 0, 0>>>(), QuantityId::ThermalConductivity,
          "W/(m·K)", 1),
      row(tag.operator()<SiUnit<54, Quantity<21, -3, 1, 0, 0, 0, 0, 0>>>(), QuantityId::MassDensity, "kg/m³", 1),
      row(tag.operator()<SiUnit<56, Quantity<23, 2, 0, -2, 0, -1, 0, 0>>>(), QuantityId::SpecificHeatCapacity,
          "J/(kg·K)", 1),
      row(tag.operator()<SiUnit<70, Quantity<31, 0, 1, -1, 0, 0, 0, 0>>>(), QuantityId::MassFlowRate, "kg/s", 1),
      row(tag.operator()<SiUnit<74, Quantity<34, 1, 1, -2, 0, 0, 0, 0>>>(), QuantityId::Force, "N", 1),
      row(tag.operator()<SiUnit<75, Quantity<35, 0, 1, -2, 0, 0, 0, 0>>>(), QuantityId::LinearForce, "N/m", 1),
      row(tag.operator()<SiUnit<76, Quantity<36, 1, 1, -2, 0, 0, 0, 0>>>(), QuantityId::LinearMoment, "N·m/m", 1),
      row(tag.operator()<SiUnit<77, Quantity<37, 2, 1, -2, 0, 0, 0, 0>>>(), QuantityId::Torque, "N·m", 1),
      row(tag.operator()<Unit<79, Quantity<38, 3, 1, -3, 0, 0, 0, 0>>>(), QuantityId::WarpingMoment, "N·m²", 1),
      row(tag.operator()<SiUnit<80, Quantity<39, 0, 1, 0, 0, 0, 0, 0>>>(), QuantityId::Mass, "kg", 1),
      row(tag.operator()<Unit<82, Quantity<40, 0, 1, 0, 0, 0, -1, 0>>>(), QuantityId::MolecularWeight, "g/mol", 0.001),
      row(tag.operator()<SiUnit<83, Quantity<41, 0, 0, 0, 0, 0, 0, 1>>>(), QuantityId::LuminousFlux, "lm", 1),
      row(tag.operator()<SiUnit<86, Quantity<43, -2, 0, 0, 0, 0, 0, 1>>>(), QuantityId::Illuminance, "lx", 1),
      row(tag.operator()<Unit<88, Quantity<44, 2, 1, -3, -1, 0, 0, 0>>>(), QuantityId::ElectricVoltage, "V", 1),
      row(tag.operator()<Unit<90, Quantity<45, 2, 1, -3, -2, 0, 0, 0>>>(), QuantityId::ElectricResistance, "Ω", 1),
      row(tag.operator()<SiUnit<92, Quantity<46, 0, 0, 0, 1, 0, 0, 0>>>(), QuantityId::ElectricCurrent, "A", 1),
      row(tag.operator()<SiUnit<94, Quantity<47, -1, 0, 0, 0, 0, 0, 0>>>(), QuantityId::Curvature, "1/m", 1),
      row(tag.operator()<Unit<96, Quantity<48, 0, 0, -1, 0, 0, 0, 0>>>(), QuantityId::Frequency, "Hz", 1),
      row(tag.operator()<SiUnit<97, Quantity<49, 0, 0, -1, 0, 0, 0, 0>>>(), QuantityId::RotationalFrequency, "1/s", 1),
      row(tag.operator()<SiUnit<101, Quantity<51, 2, 0, -2, 0, 0, 0, 0>>>(), QuantityId::AbsorbedDose, "Gy", 1),
  };
  for (Row const& r : rows) {
    SCOPED_TRACE(QuantityBase::sNameFromId(r.id) + " " + r.symbol);
    UnitBase const* const unit = r.get();
    // Stops the test here, since the checks below dereference the unit.
    ASSERT_NE(unit, nullptr);
    QuantityBase* const quantity = r.quantity();
    // Compares addresses: the unit must point to the one registered quantity object, not to an
    // equal copy.
    EXPECT_EQ(&unit->quantity(), quantity);
    EXPECT_EQ(quantity->exponents(), r.exponents);
    EXPECT_EQ(quantity->name(), QuantityBase::sNameFromId(r.id));
    EXPECT_EQ(unit->symbol(), r.symbol);
    // Converting 1.0 yields the bare factor because these units have no offset, for example pi /
    // 180 for the degree and 0.001 for g/mol.
    EXPECT_DOUBLE_EQ(unit->toSi(1.0), r.factorToSi);
    EXPECT_EQ(quantity->qppDefault().settingsFromContext("").quantity(), quantity);
  }

  // Registering again changes nothing.
  UnitBase const* const metre = LengthSi::get();
  registerDefaultUnits();
  EXPECT_EQ(Length::get()->unitFromTypeInfo(typeid(LengthSi)), metre);
  // Only units under an SI tag count as the quantity's SI unit.
  EXPECT_EQ(Length::get()->siUnit(), metre);
  // MolecularWeight has a registered unit, g/mol, but under a Unit tag, so its SI unit stays null.
  // The factory test further down relies on this.
  EXPECT_EQ(MolecularWeight::get()->siUnit(), nullptr);
}

// Covers both ways in: registerUnit, which tolerates duplicates, and addUnit, which rejects a unit
// that doesn't fit.
TEST_F(Units, AUnitIsAddedOnceAndOnlyToItsOwnQuantity) {
  UnitBase const& millimetre = registerUnit<Millimetre>("mm", 0.001);
  // The symbol and factor of the second call are dropped and the existing unit is returned. Other
  // tests register Millimetre with the same values, so it doesn't matter which test runs first.
  EXPECT_EQ(&registerUnit<Millimetre>("other", 2.0), &millimetre);  // the first one stays
  EXPECT_EQ(Millimetre::get(), &millimetre);
  EXPECT_EQ(Millimetre::get(), Millimetre::get());
  EXPECT_EQ(Length::get()->siUnit(), LengthSi::get());  // a non-SI tag does not become the SI unit

  QuantityBase* const length = Length::get();
  // The tag names Length, but the unit object was built for Area. Accepting it would let a length
  // tag lead to an area unit.
  EXPECT_THROW(length->addUnit(typeid(Unit<9099, Length>), std::make_unique<UnitBase>(*Area::get(), "m²", 1.0)),
               std::invalid_argument);
  EXPECT_THROW(length->addUnit(typeid(Unit<9099, Length>), nullptr), std::invalid_argument);
  // Neither rejected call may leave an entry behind under the tag.
  EXPECT_EQ(length->unitFromTypeInfo(typeid(Unit<9099, Length>)), nullptr);
}

// A value goes to SI as value * factor + offset and comes back as (value - offset) / factor.
TEST_F(Units, ConversionUsesFactorAndOffset) {
  // With factor 1 and offset 273.15, 0 °C becomes 0 * 1 + 273.15 = 273.15 K, and 0 K becomes (0 -
  // 273.15) / 1 = -273.15 °C.
  UnitBase const& celsius = registerUnit<Celsius>("°C", 1.0, 273.15);
  registerUnit<Millimetre>("mm", 0.001);
  EXPECT_DOUBLE_EQ(celsius.toSi(0.0), 273.15);
  EXPECT_DOUBLE_EQ(celsius.fromSi(0.0), -273.15);
  EXPECT_DOUBLE_EQ(celsius.fromSi(celsius.toSi(21.5)), 21.5);
  // Going from SI divides by the factor: 1 / 0.001 = 1000 g/mol.
  EXPECT_DOUBLE_EQ(MolecularWeightUnit::get()->fromSi(1.0), 1000.0);

  // Conversion between two tags passes through SI: 90 * pi / 180 gives pi / 2 rad, which radian's
  // factor of 1 leaves unchanged.
  EXPECT_DOUBLE_EQ(doubleUnit<Degree>(90.0).convertTo<Radian>(), pi / 2);
  EXPECT_DOUBLE_EQ(doubleUnit<Radian>(pi).convertTo<Degree>(), 180.0);
  EXPECT_DOUBLE_EQ(doubleUnit<Degree>(-45.0).convertTo<Degree>(), -45.0);
  EXPECT_DOUBLE_EQ(doubleUnit<Millimetre>(2500.0).convertTo<LengthSi>(), 2.5);
  using Kelvin = SiUnit<37, Temperature>;
  // The offset counts here too: (300 - 273.15) / 1 = 26.85 °C.
  EXPECT_DOUBLE_EQ(doubleUnit<Kelvin>(300.0).convertTo<Celsius>().value(), 300.0 - 273.15);

  // Implicit both ways, so plain-radian math takes it.
  doubleUnit<Radian> const angle = pi / 6;
  EXPECT_DOUBLE_EQ(std::sin(angle), 0.5);
  EXPECT_EQ(doubleUnit<Radian>().value(), 0.0);
}

// The functions under test take plain numbers and a flag for the tag kind, so nothing has to be
// registered.
TEST(UnitTags, ReportNamesTheTemplateInstance) {
  // The text is compared character by character, including the word "class" and the blank between
  // the two closing brackets, so it must not depend on how a compiler prints type names.
  EXPECT_EQ(details::unitGetFunctionName(true, 4, 1, Length::exponentValues),
            "zol::unit::SiUnit<4,class zol::unit::Quantity<1,1,0,0,0,0,0,0> >::get");
  EXPECT_EQ(details::unitGetFunctionName(false, 90, 45, Exponents{2, 1, -3, -2, 0, 0, 0}),
            "zol::unit::Unit<90,class zol::unit::Quantity<45,2,1,-3,-2,0,0,0> >::get");

  ScopedRecorder recorder;
  details::reportUnitNotRegistered(true, 4, 1, Length::exponentValues);
  details::reportUnitNotRegistered(false, 90, 45, Exponents{2, 1, -3, -2, 0, 0, 0});
  // The tag kind decides the message, the function name and the last number. The vector is
  // compared as a whole, so an extra report or a changed order fails as well.
  std::vector<RecordedAssert> const expected{
      {0, "Si unit not registered", "zol::unit::SiUnit<4,class zol::unit::Quantity<1,1,0,0,0,0,0,0> >::get",
       "Core/Unit/Unit", 363},
      {0, "Unit not registered", "zol::unit::Unit<90,class zol::unit::Quantity<45,2,1,-3,-2,0,0,0> >::get",
       "Core/Unit/Unit", 320}};
  EXPECT_EQ(recorder.reports(), expected);
}

TEST(UnitRegistryThreads, ConcurrentFirstUseAgreesOnOneQuantityAndUnit) {
  // Types no other test uses, so the threads race for the very first lookup
  // (unless the test is repeated in one process).
  using Fresh = Quantity<9100, 1, 2, 3, 4, 5, 6, 7>;
  using FreshSi = SiUnit<9100, Fresh>;

  constexpr int threadCount = 8;
  // Sized before the threads start: each thread writes only its own element and the vector never
  // grows, so the writes need no lock.
  std::vector<QuantityBase*> quantities(threadCount);
  std::vector<std::thread> threads;
  for (int i = 0; i < threadCount; ++i)
    threads.emplace_back([&quantities, i] {
      // The index is captured by value because the loop variable changes while the threads run.
      quantities[i] = Fresh::get();
      // All eight threads register the same tag; one registration wins and the rest must leave it
      // in place.
      registerUnit<FreshSi>("f", 1.0);
    });
  // Joining makes the threads' writes visible here, so the results may be read only after this
  // loop.
  for (std::thread& t : threads)
    t.join();
  for (QuantityBase* q : quantities)
    EXPECT_EQ(q, quantities[0]);

  std::vector<UnitBase const*> units(threadCount);
  // The threads are already joined; destroying a joinable std::thread would end the process.
  threads.clear();
  // The second round starts only after registration is complete. FreshSi::get() throws for a
  // missing unit, and an exception that leaves a thread function ends the process.
  for (int i = 0; i < threadCount; ++i)
    threads.emplace_back([&units, i] { units[i] = FreshSi::get(); });
  for (std::thread& t : threads)
    t.join();
  for (UnitBase const* u : units)
    EXPECT_EQ(u, quantities[0]->unitFromTypeInfo(typeid(FreshSi)));
}

TEST_F(Units, WriteToStringTable) {
  UnitBase const* const metre = LengthSi::get();
  // The unit with an empty symbol, used for the row without a trailing blank.
  UnitBase const* const dimensionless = SiUnit<19, Quantity<6, 0, 0, 0, 0, 0, 0, 0>>::get();
  struct Case {
    double value;
    UnitBase const* unit;
    bool displayValue;
    bool displayUnit;
    std::string expected;
  };
  // The number is printed as given, without conversion, and trailing zeros are dropped: 3.0
  // becomes "3". The blank appears only when both a number and a symbol are written.
  std::vector<Case> const cases{
      {2.5, metre, true, true, "2.5 m"},
      {3.0, metre, true, true, "3 m"},
      {0.1234567, metre, true, true, "0.123457 m"},  // six decimals, rounded
      {1234.5, metre, true, true, "1234.5 m"},
      {-2.5, metre, true, true, "-2.5 m"},
      {-0.0, metre, true, true, "0 m"},
      {-0.0000001, metre, true, true, "0 m"},  // rounds to a negative zero
      {1e20, metre, true, true, "100000000000000000000 m"},  // never exponent notation
      {std::numeric_limits<double>::infinity(), metre, true, true, "inf m"},
      {7.0, dimensionless, true, true, "7"},  // empty symbol: no trailing blank
      {2.5, nullptr, true, true, "2.5"},
      {2.5, metre, true, false, "2.5"},
      {2.5, metre, false, true, "m"},
      {2.5, metre, false, false, ""},
      {45.0, Degree::get(), true, true, "45 °"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.expected);
    // The settings belong to Length even for the degree row: the symbol comes from the unit passed
    // in, not from the settings' quantity.
    QppSettings settings(Length::get());
    settings.setDisplayValue(c.displayValue);
    settings.setDisplayUnit(c.displayUnit);
    EXPECT_EQ(settings.writeToString(c.value, c.unit), c.expected);
  }
}

TEST_F(Units, ProfileSettingsPerContext) {
  QuantityBase const& length = *Length::get();
  // A local profile, so that the changes below don't reach the shared default profile of Length.
  QppBase profile(length);
  QppSettings const defaults = profile.settingsFromContext("");
  EXPECT_EQ(defaults.quantity(), &length);
  EXPECT_TRUE(defaults.displayValue());
  EXPECT_TRUE(defaults.displayUnit());

  QppSettings noUnit(&length);
  noUnit.setDisplayUnit(false);
  QppSettings noValue(&length);
  noValue.setDisplayValue(false);
  // The empty context is also the fallback. Replacing it with settings that differ from the
  // initial ones shows that the unknown context below gets the current default, not the one from
  // construction.
  profile.setSettings("", noUnit);
  profile.setSettings("plan", noValue);
  EXPECT_EQ(profile.settingsFromContext(""), noUnit);
  EXPECT_EQ(profile.settingsFromContext("plan"), noValue);
  EXPECT_EQ(profile.settingsFromContext("section"), noUnit);  // unknown context: the default one
}

TEST_F(Units, PresentationKeepsValueUnitAndACopyOfTheSettings) {
  UnitBase const* const metre = LengthSi::get();
  QppBase profile(*Length::get());
  double const nan = std::numeric_limits<double>::quiet_NaN();
  for (double value : {-0.0, 0.0, -3.5, 1e300, -std::numeric_limits<double>::infinity(), nan}) {
    SCOPED_TRACE(value);
    // Held through the base pointer so that the dynamic_cast below really tests the derived type.
    std::unique_ptr<QuantityPresentationBase> const presentation =
        std::make_unique<QuantityPresentation<LengthSi>>(profile, metre, value, "");
    // NaN is unequal to itself, so EXPECT_EQ can't check it.
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(presentation->value()));
    } else {
      EXPECT_EQ(presentation->value(), value);
      // -0.0 == 0.0 is true, so the comparison above would miss a negative zero; only the sign bit
      // shows it.
      EXPECT_FALSE(std::signbit(presentation->value()) && value == 0.0);  // never a negative zero
    }
    EXPECT_EQ(presentation->unit(), metre);
    EXPECT_EQ(presentation->settings(), profile.settingsFromContext(""));
    EXPECT_NE(dynamic_cast<QuantityPresentation<LengthSi> const*>(presentation.get()), nullptr);
  }

  QppSettings planSettings(Length::get());
  planSettings.setDisplayUnit(false);
  profile.setSettings("plan", planSettings);
  QuantityPresentationBase presentation(profile, metre, 1.0, "plan");
  EXPECT_EQ(presentation.settings(), planSettings);
  // Changes the profile after the presentation was built, so that a stored reference would show up
  // in the next check.
  profile.setSettings("plan", QppSettings(Length::get()));
  EXPECT_EQ(presentation.settings(), planSettings);  // a copy, not a view of the profile

  // The setter must clear the sign of zero just as the constructor does, while other negative
  // values keep theirs.
  presentation.setValue(-0.0);
  EXPECT_FALSE(std::signbit(presentation.value()));
  presentation.setValue(-4.0);
  EXPECT_EQ(presentation.value(), -4.0);
}

TEST_F(Units, PresentationReportsSettingsOfAnotherQuantityAndStillCompletes) {
  UnitBase const* const metre = LengthSi::get();
  ScopedRecorder recorder;

  // The matching case comes first, to show that the constructor reports nothing when profile and
  // unit share a quantity.
  QuantityPresentationBase const compatible(Length::get()->qppDefault(), metre, 1.0, "");
  EXPECT_TRUE(recorder.reports().empty());

  // Settings for Area meet a unit of Length. The constructor reports this but doesn't throw, and
  // the object keeps all it was given.
  QuantityPresentationBase const mixed(Area::get()->qppDefault(), metre, 2.0, "");
  std::vector<RecordedAssert> const expected{{0, "QuantityPresentation: QppSetting and internal unit are incompatible.",
                                              "zol::unit::QuantityPresentationBase::QuantityPresentationBase",
                                              "Core/Unit/QuantityPresentation", 58}};
  EXPECT_EQ(recorder.reports(), expected);
  EXPECT_EQ(mixed.value(), 2.0);
  EXPECT_EQ(mixed.unit(), metre);
  EXPECT_EQ(mixed.settings().quantity(), Area::get());

  // Removes the report from above; otherwise the empty check below would fail whatever the
  // constructor does.
  recorder.clear();
  zol::assert::Assert::setEnabled(false);
  QuantityPresentationBase const silent(Area::get()->qppDefault(), metre, 3.0, "");
  EXPECT_TRUE(recorder.reports().empty());
  EXPECT_EQ(silent.value(), 3.0);
}

// The factory maps a property id to a quantity and its settings. A base presentation, if given,
// supplies the unit and number, and a null result means the combination doesn't fit.
TEST_F(Units, FactoryGivesConfiguredPresentationsWithTheSanityCheck) {
  UnitBase const* const metre = LengthSi::get();
  UnitBase const& millimetre = registerUnit<Millimetre>("mm", 0.001);
  QppSettings widthSettings(Length::get());
  widthSettings.setDisplayUnit(false);
  // The configuration is static and outlives the test. Setting it here again also undoes the
  // replacement at the end when the test is repeated in one process.
  QuantityPresentationFactory::configure("Pset_UnitTest.Width", *Length::get(), widthSettings);
  QuantityPresentationFactory::configure("Pset_UnitTest.Weight", *MolecularWeight::get(),
                                         QppSettings(MolecularWeight::get()));

  QppBase const& lengthProfile = Length::get()->qppDefault();
  // Three bases: one that fits Width, one of the wrong quantity, and one without a unit to check
  // against.
  QuantityPresentationBase const inMillimetres(lengthProfile, &millimetre, 2500.0, "");
  QuantityPresentationBase const area(Area::get()->qppDefault(), AreaSi::get(), 4.0, "");
  QuantityPresentationBase const noUnit(lengthProfile, nullptr, 1.0, "");

  struct Case {
    std::string name;
    QuantityPresentationBase const* base;
    std::string propertyId;
    UnitBase const* unit;  // null: no presentation expected
    double value;
  };
  // Weight returns null because without a base the unit must be the quantity's SI unit, and
  // MolecularWeight has none.
  std::vector<Case> const cases{
      {"not configured", nullptr, "Pset_UnitTest.Depth", nullptr, 0},
      {"not configured, with base", &inMillimetres, "Pset_UnitTest.Depth", nullptr, 0},
      {"id is case sensitive", nullptr, "pset_unittest.width", nullptr, 0},
      {"no base: SI unit and zero", nullptr, "Pset_UnitTest.Width", metre, 0.0},
      {"base keeps unit and number", &inMillimetres, "Pset_UnitTest.Width", &millimetre, 2500.0},
      {"base of another quantity", &area, "Pset_UnitTest.Width", nullptr, 0},
      {"base without unit", &noUnit, "Pset_UnitTest.Width", nullptr, 0},
      {"quantity without SI unit", nullptr, "Pset_UnitTest.Weight", nullptr, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QuantityPresentationBase> const made =
        QuantityPresentationFactory::createNewBaseUniqueFromIfcPropertyIdWithSanityCheck(c.base, c.propertyId, "");
    if (c.unit == nullptr) {
      EXPECT_EQ(made, nullptr);
      // Nothing was made, so the checks below would dereference null.
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->unit(), c.unit);
    // The number isn't converted to SI: 2500 mm stays 2500 and doesn't become 2.5.
    EXPECT_EQ(made->value(), c.value);
    // The settings come from configure, with or without a base.
    EXPECT_EQ(made->settings(), widthSettings);
  }

  // Reconfiguring replaces the settings.
  QuantityPresentationFactory::configure("Pset_UnitTest.Width", *Length::get(), QppSettings(Length::get()));
  EXPECT_EQ(QuantityPresentationFactory::createNewBaseUniqueFromIfcPropertyIdWithSanityCheck(
                nullptr, "Pset_UnitTest.Width", "")
                ->settings(),
            QppSettings(Length::get()));
}
