// The measure selects' own behaviour beyond the uniform select family:
// numbers, local values of the list alternatives, what a move leaves behind,
// ordering, and the quantity presentations of measure values.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KxBase.h"
#include "KxReportTexts.h"
#include "Resource/Measure/KxAccelerationMeasure.h"
#include "Resource/Measure/KxAngularVelocityMeasure.h"
#include "Resource/Measure/KxAreaMeasure.h"
#include "Resource/Measure/KxCompoundPlaneAngleMeasure.h"
#include "Resource/Measure/KxCountMeasure.h"
#include "Resource/Measure/KxDerivedMeasureValue.h"
#include "Resource/Measure/KxForceMeasure.h"
#include "Resource/Measure/KxIntegerCountRateMeasure.h"
#include "Resource/Measure/KxLengthMeasure.h"
#include "Resource/Measure/KxMeasureValue.h"
#include "Resource/Measure/KxNumericMeasure.h"
#include "Resource/Measure/KxPlaneAngleMeasure.h"
#include "Resource/Measure/KxSimpleValue.h"
#include "Utilities/UnitHelper.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/DefaultUnits.h"

namespace {

using namespace zol::kx::resource::measure;
using zol::kx::LocalValue;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using Parts = std::vector<std::int64_t>;

bool same(KxMeasureValue const& a, KxMeasureValue const& b) { return !(a < b) && !(b < a); }
bool same(KxDerivedMeasureValue const& a, KxDerivedMeasureValue const& b) { return !(a < b) && !(b < a); }

KxMeasureValue measureFrom(char const* text) {
  KxMeasureValue value(KxMeasureValue::Types::NotSet);
  EXPECT_TRUE(value.setFromString(text)) << text;
  return value;
}

TEST(MeasureSelect, NumbersOfMeasureValues) {
  struct Case {
    char const* text;
    std::optional<double> withoutCount, withCount;
  };
  Case const cases[] = {{"LengthMeasure(2.5)", 2.5, 2.5},
                        {"CountMeasure(-3)", std::nullopt, -3.0},
                        {"DescriptiveMeasure(abc)", std::nullopt, std::nullopt},
                        {"PositiveLengthMeasure(-1)", -1.0, -1.0}};  // no range checks
  for (auto const& c : cases) {
    KxMeasureValue const value = measureFrom(c.text);
    EXPECT_EQ(value.valueAsDoubleGet(false), c.withoutCount) << c.text;
    EXPECT_EQ(value.valueAsDoubleGet(true), c.withCount) << c.text;
  }
  KxMeasureValue const complex{KxComplexNumber(std::vector<double>{1.0, 2.0})};
  EXPECT_EQ(complex.valueAsDoubleGet(true), std::nullopt);
  EXPECT_EQ(KxMeasureValue(KxMeasureValue::Types::NotSet).valueAsDoubleGet(true), std::nullopt);

  struct Set {
    char const* text;
    double number;
    bool taken;
    char const* after;
  };
  Set const sets[] = {{"CountMeasure(7)", 2.9, true, "CountMeasure(2)"},
                      {"CountMeasure(7)", -2.9, true, "CountMeasure(-2)"},
                      {"LengthMeasure(1)", 0.125, true, "LengthMeasure(0.125000)"},
                      {"DescriptiveMeasure(abc)", 1.0, false, "DescriptiveMeasure(abc)"}};
  for (auto const& s : sets) {
    KxMeasureValue value = measureFrom(s.text);
    EXPECT_EQ(value.setDoubleValue(s.number), s.taken) << s.text;
    EXPECT_EQ(value.getAsString(true), s.after) << s.text;
  }
  KxMeasureValue complexCopy(complex);
  EXPECT_FALSE(complexCopy.setDoubleValue(1.0));
  EXPECT_TRUE(same(complexCopy, complex));
  KxMeasureValue notSet(KxMeasureValue::Types::NotSet);
  EXPECT_FALSE(notSet.setDoubleValue(1.0));
  EXPECT_EQ(notSet.type(), KxMeasureValue::Types::NotSet);
}

TEST(MeasureSelect, NumbersOfDerivedMeasureValues) {
  KxDerivedMeasureValue force{KxForceMeasure(12.5)};
  EXPECT_EQ(force.valueAsDoubleGet(), 12.5);
  EXPECT_TRUE(force.setDoubleValue(-1.5));
  EXPECT_EQ(force.ForceMeasure().value(), -1.5);

  KxDerivedMeasureValue rate{KxIntegerCountRateMeasure(7)};
  EXPECT_EQ(rate.valueAsDoubleGet(), 7.0);
  EXPECT_TRUE(rate.setDoubleValue(2.9));
  EXPECT_EQ(rate.IntegerCountRateMeasure().value(), 2);
  EXPECT_TRUE(rate.setDoubleValue(-2.9));
  EXPECT_EQ(rate.IntegerCountRateMeasure().value(), -2);
  EXPECT_TRUE(rate.setDoubleValue(1e12));  // beyond 32 bits: held at the end of the range
  EXPECT_EQ(rate.IntegerCountRateMeasure().value(), 2147483647);

  KxDerivedMeasureValue angle{KxCompoundPlaneAngleMeasure(Parts{10, 30, 0})};
  EXPECT_EQ(angle.valueAsDoubleGet(), std::nullopt);
  EXPECT_FALSE(angle.setDoubleValue(1.0));
  EXPECT_EQ(angle.CompoundPlaneAngleMeasure().value(), (Parts{10, 30, 0}));
  EXPECT_DOUBLE_EQ(angle.CompoundPlaneAngleMeasure().angleMeasure(), 10.5);

  KxDerivedMeasureValue notSet(KxDerivedMeasureValue::Types::NotSet);
  EXPECT_EQ(notSet.valueAsDoubleGet(), std::nullopt);
  EXPECT_FALSE(notSet.setDoubleValue(1.0));
}

LocalValue typed(LocalValue value, std::optional<std::string> typeName) {
  value.setTypeName(std::move(typeName));
  return value;
}

TEST(MeasureSelect, LocalValuesTakeTheAlternativeFromTheTypeName) {
  struct Case {
    LocalValue value;
    bool taken;
  };
  LocalValue::List const integers = {LocalValue(std::int64_t{10}), LocalValue(std::int64_t{30}), LocalValue(std::int64_t{0})};
  LocalValue::List const reals = {LocalValue(10.0), LocalValue(30.0)};
  Case const cases[] = {{typed(LocalValue(4.0), "IfcAreaMeasure"), true},
                        {typed(LocalValue(4.0), "XyzAreaMeasure"), true},  // the prefix is not looked at
                        {typed(LocalValue(4.0), "IfcNotSet"), false},
                        {typed(LocalValue(4.0), std::nullopt), false},
                        {typed(LocalValue(4.0), "If"), false},
                        {typed(LocalValue(std::int64_t{4}), "IfcLengthMeasure"), false},  // wrong kind
                        {typed(LocalValue(zol::kx::details::Unset{}), std::nullopt), false}};
  for (auto const& c : cases) {
    KxMeasureValue value{KxCountMeasure(7)};
    KxMeasureValue const before(value);
    EXPECT_EQ(value.setLocalValue(c.value), c.taken);
    if (c.taken) EXPECT_EQ(value.getAsString(true), "AreaMeasure(4.000000)");
    else EXPECT_TRUE(same(value, before));
  }

  KxDerivedMeasureValue angle(KxDerivedMeasureValue::Types::NotSet);
  EXPECT_TRUE(angle.setLocalValue(typed(LocalValue(integers), "IfcCompoundPlaneAngleMeasure")));
  EXPECT_EQ(angle.CompoundPlaneAngleMeasure().value(), (Parts{10, 30, 0}));
  LocalValue const read = angle.getLocalValue();
  EXPECT_EQ(read.typeName(), "IfcCompoundPlaneAngleMeasure");
  ASSERT_EQ(read.index(), LocalValue::ListIndex);
  EXPECT_EQ(read.get<LocalValue::List>(), integers);  // elements without type names

  KxDerivedMeasureValue const before(angle);
  EXPECT_FALSE(angle.setLocalValue(typed(LocalValue(reals), "IfcCompoundPlaneAngleMeasure")));
  EXPECT_TRUE(same(angle, before));

  KxMeasureValue const complex{KxComplexNumber(std::vector<double>{1.0, 2.0})};
  LocalValue const complexRead = complex.getLocalValue();
  EXPECT_EQ(complexRead.typeName(), "IfcComplexNumber");
  EXPECT_EQ(complexRead.get<LocalValue::List>(), (LocalValue::List{LocalValue(1.0), LocalValue(2.0)}));
  LocalValue const unset = KxDerivedMeasureValue(KxDerivedMeasureValue::Types::NotSet).getLocalValue();
  EXPECT_EQ(unset.index(), LocalValue::UnsetIndex);
  EXPECT_EQ(unset.typeName(), std::nullopt);
}

// A value held in the select itself stays in a moved-from select; a list or a
// text is taken over and leaves the source NotSet.
TEST(MeasureSelect, WhatAMoveLeavesBehind) {
  KxDerivedMeasureValue force{KxForceMeasure(2.0)};
  KxDerivedMeasureValue const movedForce(std::move(force));
  EXPECT_EQ(force.type(), KxDerivedMeasureValue::Types::ForceMeasure);  // NOLINT(bugprone-use-after-move)
  EXPECT_TRUE(same(force, movedForce));

  KxDerivedMeasureValue angle{KxCompoundPlaneAngleMeasure(Parts{1, 2, 3})};
  KxDerivedMeasureValue movedAngle(KxDerivedMeasureValue::Types::NotSet);
  movedAngle = std::move(angle);
  EXPECT_EQ(angle.type(), KxDerivedMeasureValue::Types::NotSet);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(movedAngle.CompoundPlaneAngleMeasure().value(), (Parts{1, 2, 3}));

  KxMeasureValue length{KxLengthMeasure(1.0)};
  KxMeasureValue const movedLength(std::move(length));
  EXPECT_TRUE(same(length, movedLength));  // NOLINT(bugprone-use-after-move)
  KxMeasureValue text = measureFrom("DescriptiveMeasure(abc)");
  KxMeasureValue const movedText(std::move(text));
  EXPECT_EQ(text.type(), KxMeasureValue::Types::NotSet);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(movedText.getAsString(false), "abc");

  KxSimpleValue integer(KxSimpleValue::Types::NotSet);
  ASSERT_TRUE(integer.setFromString("Integer(7)"));
  KxSimpleValue const movedInteger(std::move(integer));
  EXPECT_EQ(integer.getAsString(true), "Integer(7)");  // NOLINT(bugprone-use-after-move)
  KxSimpleValue label(KxSimpleValue::Types::NotSet);
  ASSERT_TRUE(label.setFromString("Label(abc)"));
  KxSimpleValue const movedLabel(std::move(label));
  EXPECT_EQ(label.type(), KxSimpleValue::Types::NotSet);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(movedLabel.getAsString(true), "Label(abc)");
}

TEST(MeasureSelect, Ordering) {
  EXPECT_TRUE(KxDerivedMeasureValue(KxAccelerationMeasure(1e9)) < KxDerivedMeasureValue(KxAngularVelocityMeasure(-5.0)));
  EXPECT_FALSE(KxDerivedMeasureValue(KxAngularVelocityMeasure(-5.0)) < KxDerivedMeasureValue(KxAccelerationMeasure(1e9)));
  EXPECT_TRUE(KxDerivedMeasureValue(KxCompoundPlaneAngleMeasure(Parts{10, 20, 30})) <
              KxDerivedMeasureValue(KxCompoundPlaneAngleMeasure(Parts{10, 20, 30, 5})));
  EXPECT_TRUE(KxDerivedMeasureValue(KxCompoundPlaneAngleMeasure(Parts{10, 20, 59})) <
              KxDerivedMeasureValue(KxCompoundPlaneAngleMeasure(Parts{10, 21, 0})));
  KxDerivedMeasureValue const notSet(KxDerivedMeasureValue::Types::NotSet);
  EXPECT_TRUE(KxDerivedMeasureValue(KxForceMeasure(1e300)) < notSet);
  EXPECT_FALSE(notSet < notSet);

  EXPECT_TRUE(measureFrom("AmountOfSubstanceMeasure(100)") < measureFrom("AreaMeasure(1)"));
  EXPECT_TRUE(measureFrom("DescriptiveMeasure(ab)") < measureFrom("DescriptiveMeasure(abc)"));
  EXPECT_TRUE(measureFrom("DescriptiveMeasure(abc)") < measureFrom("DescriptiveMeasure(b)"));
  EXPECT_TRUE(measureFrom("VolumeMeasure(1)") < KxMeasureValue(KxMeasureValue::Types::NotSet));
}

class MeasureSelectPresentation : public ::testing::Test {
protected:
  void SetUp() override { zol::unit::registerDefaultUnits(); }
};

TEST_F(MeasureSelectPresentation, MeasureValuesWithAUnitArePresentedUnconverted) {
  using zol::unit::Quantity;
  using zol::unit::SiUnit;
  struct Case {
    char const* text;
    zol::unit::UnitBase const* unit;
    double value;
  };
  auto const* length = KxLengthMeasure::PresentationUnit::get();
  auto const* ratio = SiUnit<21, Quantity<8, 0, 0, 0, 0, 0, 0, 0>>::get();
  Case const cases[] = {{"AreaMeasure(2)", KxAreaMeasure::PresentationUnit::get(), 2.0},
                        {"CountMeasure(7)", KxNumericMeasure::PresentationUnit::get(), 7.0},
                        {"ElectricCurrentMeasure(3)", SiUnit<92, Quantity<46, 0, 0, 0, 1, 0, 0, 0>>::get(), 3.0},
                        {"LengthMeasure(-0.0)", length, 0.0},
                        {"NonNegativeLengthMeasure(1)", length, 1.0},
                        {"PositiveLengthMeasure(2)", length, 2.0},
                        {"NormalisedRatioMeasure(0.5)", ratio, 0.5},
                        {"PositiveRatioMeasure(2)", ratio, 2.0},
                        {"RatioMeasure(-1)", ratio, -1.0},
                        {"PlaneAngleMeasure(1)", KxPlaneAngleMeasure::PresentationUnit::get(), 1.0},
                        {"PositivePlaneAngleMeasure(1)", KxPlaneAngleMeasure::PresentationUnit::get(), 1.0}};
  for (auto const& c : cases) {
    auto const presentation = measureFrom(c.text).createQuantityPresentation();
    ASSERT_TRUE(presentation) << c.text;
    EXPECT_EQ(presentation->unit(), c.unit) << c.text;
    EXPECT_EQ(presentation->value(), c.value) << c.text;
  }

  ScopedRecorder recorder;
  for (char const* text : {"AmountOfSubstanceMeasure(1)", "ContextDependentMeasure(1)", "LuminousIntensityMeasure(1)",
                           "NumericMeasure(1)", "ParameterValue(1)", "SolidAngleMeasure(1)", "DescriptiveMeasure(x)"})
    EXPECT_EQ(measureFrom(text).createQuantityPresentation(), nullptr) << text;
  EXPECT_EQ(KxMeasureValue(KxMeasureValue::Types::NotSet).createQuantityPresentation(), nullptr);
  auto const& fixed = zol::kx::reports::values::measureWithoutPresentation;
  RecordedAssert const report{fixed.site.kind, std::string(fixed.message), std::string(fixed.site.function),
                              std::string(fixed.site.file), fixed.site.line};
  EXPECT_EQ(recorder.reports(), std::vector<RecordedAssert>(8, report));
}

TEST_F(MeasureSelectPresentation, DerivedMeasureTypesWithAUnit) {
  using Types = KxDerivedMeasureValue::Types;
  auto const force = zol::kx::helper::createQuantityPresentationFromValue(5.0, Types::ForceMeasure);
  ASSERT_TRUE(force);
  EXPECT_EQ(force->unit(), KxForceMeasure::PresentationUnit::get());
  EXPECT_EQ(force->value(), 5.0);
  auto const pressure = zol::kx::helper::createQuantityPresentationFromValue(5.0, Types::PressureMeasure);
  auto const planarForce = zol::kx::helper::createQuantityPresentationFromValue(5.0, Types::PlanarForceMeasure);
  ASSERT_TRUE(pressure);
  EXPECT_EQ(planarForce, nullptr);  // the select's planar force has no unit of its own

  int presented = 0;
  for (int i = 0; i <= static_cast<int>(Types::NotSet); ++i) {
    ScopedRecorder recorder;
    auto const presentation = zol::kx::helper::createQuantityPresentationFromValue(1.0, static_cast<Types>(i));
    if (presentation) ++presented;
    EXPECT_EQ(recorder.reports().size(), presentation ? 0u : 1u) << i;
  }
  EXPECT_EQ(presented, 23);
}

}  // namespace
