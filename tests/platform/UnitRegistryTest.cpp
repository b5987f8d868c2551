// Runs in its own executable: these tests need a registry in which nobody has
// registered units yet. Each test uses quantities no other test here touches,
// so they hold whether run one per process or all in one.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/DoubleUnit.h"
#include "zol/Core/Unit/Qpp.h"
#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/Unit.h"

using namespace zol::unit;

namespace {

using Length = Quantity<1, 1, 0, 0, 0, 0, 0, 0>;
using LengthSi = SiUnit<4, Length>;
using Resistance = Quantity<45, 2, 1, -3, -2, 0, 0, 0>;
using ResistanceUnit = Unit<90, Resistance>;
using PlaneAngle = Quantity<5, 0, 0, 0, 0, 0, 0, 0>;
using Pressure = Quantity<10, -1, 1, -2, 0, 0, 0, 0>;

// What a call throws as C text, or a marker when it throws nothing.
template <class F>
std::string thrownText(F&& call) {
  try {
    call();
  } catch (char const* text) {
    return text;
  }
  return "<nothing thrown>";
}

}  // namespace

TEST(UnitRegistry, MissingSiUnitThrowsOnEveryCallUntilRegistered) {
  ASSERT_EQ(QuantityBase::registered().get(typeid(Length)), nullptr);  // nothing registers at load

  zol::assert::ScopedRecorder recorder;
  EXPECT_EQ(thrownText([] { LengthSi::get(); }), "unit not registered");
  // The lookup registered the bare quantity: its exponents, no unit.
  QuantityBase* const length = QuantityBase::registered().get(typeid(Length));
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length->exponents(), (Exponents{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(length->unitFromTypeInfo(typeid(LengthSi)), nullptr);
  EXPECT_EQ(thrownText([] { LengthSi::get(); }), "unit not registered");  // tried again, not cached
  EXPECT_TRUE(recorder.reports().empty());  // a missing unit throws; it is not reported

  UnitBase const& metre = registerUnit<LengthSi>("m", 1.0);
  UnitBase const* const first = LengthSi::get();
  EXPECT_EQ(first, &metre);
  EXPECT_EQ(LengthSi::get(), first);
  EXPECT_EQ(&first->quantity(), length);
}

TEST(UnitRegistry, MissingUnitOfTheOtherTagKindThrowsAlike) {
  ASSERT_EQ(QuantityBase::registered().get(typeid(Resistance)), nullptr);
  EXPECT_EQ(thrownText([] { ResistanceUnit::get(); }), "unit not registered");
  registerUnit<ResistanceUnit>("Ω", 1.0);
  EXPECT_EQ(ResistanceUnit::get()->symbol(), "Ω");
}

TEST(UnitRegistry, ConversionNeedsBothUnits) {
  ASSERT_EQ(QuantityBase::registered().get(typeid(PlaneAngle)), nullptr);
  doubleUnit<Degree> const quarterTurn(90.0);
  EXPECT_EQ(thrownText([&] { quarterTurn.convertTo<Radian>(); }), "unit not registered");
  registerUnit<Degree>("°", std::numbers::pi / 180.0);
  EXPECT_EQ(thrownText([&] { quarterTurn.convertTo<Radian>(); }), "unit not registered");  // radian still missing
  registerUnit<Radian>("rad", 1.0);
  EXPECT_DOUBLE_EQ(quarterTurn.convertTo<Radian>(), std::numbers::pi / 2);
}

TEST(UnitRegistry, QuantityIsRegisteredOnFirstGetAndKeptAfterwards) {
  ASSERT_EQ(QuantityBase::registered().get(typeid(Pressure)), nullptr);
  QuantityBase* const pressure = Pressure::get();
  ASSERT_NE(pressure, nullptr);
  EXPECT_EQ(pressure->exponents(), (Exponents{-1, 1, -2, 0, 0, 0, 0}));
  EXPECT_EQ(QuantityBase::registered().get(typeid(Pressure)), pressure);
  EXPECT_EQ(Pressure::get(), pressure);

  // A second object of the same type is not taken: the caller keeps it.
  std::unique_ptr<QuantityBase> duplicate = std::make_unique<Pressure>();
  QuantityBase* const duplicateAddress = duplicate.get();
  EXPECT_EQ(&QuantityBase::registeredNonConst().registerQuantity(std::move(duplicate)), pressure);
  EXPECT_EQ(duplicate.get(), duplicateAddress);

  // A new quantity starts without units, yet always has a default profile.
  EXPECT_EQ(pressure->siUnit(), nullptr);
  EXPECT_EQ(pressure->qppDefault().settingsFromContext("").quantity(), pressure);
}
