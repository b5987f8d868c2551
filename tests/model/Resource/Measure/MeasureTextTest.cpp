// Text forms of the measure selects: every alternative is written as its name
// with the value in parentheses and read back unchanged; texts that are not
// taken leave the select as it was; the compound plane angle has no text
// form and converts to and from decimal degrees.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Resource/Measure/KxCompoundPlaneAngleMeasure.h"
#include "Resource/Measure/KxDerivedMeasureValue.h"
#include "Resource/Measure/KxForceMeasure.h"
#include "Resource/Measure/KxMeasureValue.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using namespace zol::kx::resource::measure;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;

using Parts = std::vector<std::int64_t>;

RecordedAssert listOfIntegersReport(char const* operation, std::int32_t line) {
  return {1, "Not implemented for this type",
          std::string("zol::kx::BaseType<class std::vector<__int64,class std::allocator<__int64> > >::") + operation,
          "BaseType", line};
}

bool sameSelect(KxDerivedMeasureValue const& a, KxDerivedMeasureValue const& b) { return !(a < b) && !(b < a); }
bool sameSelect(KxMeasureValue const& a, KxMeasureValue const& b) { return !(a < b) && !(b < a); }

TEST(MeasureText, EveryDerivedMeasureIsReadAndWrittenBackUnchanged) {
  std::size_t const count = static_cast<std::size_t>(KxDerivedMeasureValue::Types::NotSet);
  ASSERT_EQ(count, 71u);
  for (std::size_t i = 0; i < count; ++i) {
    auto const type = static_cast<KxDerivedMeasureValue::Types>(i);
    if (type == KxDerivedMeasureValue::Types::CompoundPlaneAngleMeasure) continue;
    std::string const name = KxDerivedMeasureValue::nameFromEnum(type);
    std::string const value = type == KxDerivedMeasureValue::Types::IntegerCountRateMeasure ? "-7" : "-2.500000";
    std::string const text = name + "(" + value + ")";
    KxDerivedMeasureValue select(KxDerivedMeasureValue::Types::NotSet);
    ASSERT_TRUE(select.setFromString(text)) << text;
    EXPECT_EQ(select.type(), type) << text;
    EXPECT_EQ(select.getAsString(true), text);
    EXPECT_EQ(select.getAsString(false), value) << text;
    EXPECT_EQ(KxDerivedMeasureValue::enumFromName(name.c_str()), type);
  }
}

TEST(MeasureText, EveryMeasureIsReadAndWrittenBackUnchanged) {
  std::size_t const count = static_cast<std::size_t>(KxMeasureValue::Types::NotSet);
  ASSERT_EQ(count, 23u);
  for (std::size_t i = 0; i < count; ++i) {
    auto const type = static_cast<KxMeasureValue::Types>(i);
    if (type == KxMeasureValue::Types::ComplexNumber) continue;
    std::string const name = KxMeasureValue::nameFromEnum(type);
    std::string value = "12.500000";
    if (type == KxMeasureValue::Types::CountMeasure) value = "-3";
    if (type == KxMeasureValue::Types::DescriptiveMeasure) value = "a (b)";
    std::string const text = name + "(" + value + ")";
    KxMeasureValue select(KxMeasureValue::Types::NotSet);
    ASSERT_TRUE(select.setFromString(text)) << text;
    EXPECT_EQ(select.type(), type) << text;
    EXPECT_EQ(select.getAsString(true), text);
    EXPECT_EQ(select.getAsString(false), value) << text;
  }
}

TEST(MeasureText, NumbersAreWrittenWithSixDecimalsAndReadFromTheirLeadingDigits) {
  struct Written {
    double value;
    char const* text;
  };
  for (auto const& c : {Written{0.1, "0.100000"}, Written{-2.5, "-2.500000"},
                        Written{1e20, "100000000000000000000.000000"}, Written{1e-7, "0.000000"}}) {
    EXPECT_EQ(KxDerivedMeasureValue(KxForceMeasure(c.value)).getAsString(false), c.text);
  }
  struct Read {
    char const* text;
    double value;
  };
  for (auto const& c : {Read{"ForceMeasure( 12.5x)", 12.5}, Read{"ForceMeasure(-7)", -7.0},
                        Read{"ThermalTransmittanceMeasure(0.35)", 0.35}, Read{"PHMeasure(7)", 7.0}}) {
    KxDerivedMeasureValue select(KxDerivedMeasureValue::Types::NotSet);
    ASSERT_TRUE(select.setFromString(c.text)) << c.text;
    EXPECT_EQ(select.valueAsDoubleGet(), c.value) << c.text;
  }
  KxDerivedMeasureValue rate(KxDerivedMeasureValue::Types::NotSet);
  ASSERT_TRUE(rate.setFromString("IntegerCountRateMeasure(12abc)"));
  EXPECT_EQ(rate.IntegerCountRateMeasure().value(), 12);
  ASSERT_TRUE(rate.setFromString("IntegerCountRateMeasure(-2147483648)"));
  EXPECT_EQ(rate.IntegerCountRateMeasure().value(), -2147483648LL);
}

// A refused text changes nothing, also when its name was known: the select
// keeps its alternative and its value.
TEST(MeasureText, RefusedTextsChangeNothing) {
  char const* const refused[] = {
      "ForceMeasure 12",       "ForceMeasure(12",  "ForceMeasure(12) ",  "IfcForceMeasure(12)",
      "ForceMeasure(abc)",     "ForceMeasure()",   "ForceMeasure((1))",  "ForceMeasure(1e400)",
      "PhMeasure(1)",          "NotSet(1)",        "",                   "LengthMeasure(2.5)",
      "IntegerCountRateMeasure(2147483648)",       "IntegerCountRateMeasure(x)",
      "CompoundPlaneAngleMeasure(10,20,30)"};
  KxDerivedMeasureValue const original{KxForceMeasure(3.0)};
  for (char const* text : refused) {
    KxDerivedMeasureValue select(original);
    EXPECT_FALSE(select.setFromString(text)) << text;
    EXPECT_EQ(select.type(), KxDerivedMeasureValue::Types::ForceMeasure) << text;
    EXPECT_TRUE(sameSelect(select, original)) << text;
  }

  char const* const refusedMeasures[] = {"LengthMeasure(2.5", "LengthMeasure 2.5", "IfcLengthMeasure(2.5)",
                                         "LengthMeasure(abc)", "CountMeasure(2147483648)", "NotSet()",
                                         "ComplexNumber(1,2)", "lengthmeasure(1)"};
  KxMeasureValue const count{KxCountMeasure(7)};
  for (char const* text : refusedMeasures) {
    KxMeasureValue select(count);
    EXPECT_FALSE(select.setFromString(text)) << text;
    EXPECT_EQ(select.type(), KxMeasureValue::Types::CountMeasure) << text;
    EXPECT_TRUE(sameSelect(select, count)) << text;
  }

  KxDerivedMeasureValue notSet(KxDerivedMeasureValue::Types::NotSet);
  EXPECT_FALSE(notSet.setFromString("NotSet(1)"));
  EXPECT_EQ(notSet.type(), KxDerivedMeasureValue::Types::NotSet);
}

TEST(MeasureText, SwitchingTheAlternativeByNameGivesItsDefault) {
  KxDerivedMeasureValue select{KxForceMeasure(3.0)};
  EXPECT_TRUE(select.setTypeFromString("PHMeasure"));
  EXPECT_EQ(select.type(), KxDerivedMeasureValue::Types::PHMeasure);
  EXPECT_EQ(select.valueAsDoubleGet(), 0.0);
  EXPECT_FALSE(select.setTypeFromString("PhMeasure"));
  EXPECT_EQ(select.type(), KxDerivedMeasureValue::Types::PHMeasure);
  EXPECT_TRUE(select.setTypeFromString("NotSet"));
  EXPECT_EQ(select.type(), KxDerivedMeasureValue::Types::NotSet);
  EXPECT_EQ(select.getAsString(true), std::nullopt);
}

TEST(MeasureText, CompoundPlaneAngleHasNoTextForm) {
  KxDerivedMeasureValue select{KxCompoundPlaneAngleMeasure(Parts{10, 30, 0})};
  ScopedRecorder recorder;
  EXPECT_EQ(select.getAsString(true), std::nullopt);
  EXPECT_EQ(select.getAsString(false), std::nullopt);
  EXPECT_FALSE(select.setValueOnTypeFromString("10,30,0"));
  EXPECT_FALSE(select.setFromString("CompoundPlaneAngleMeasure(10,30,0)"));
  EXPECT_EQ(select.CompoundPlaneAngleMeasure().value(), (Parts{10, 30, 0}));
  std::vector<RecordedAssert> const expected = {
      listOfIntegersReport("getAsString", 283), listOfIntegersReport("getAsString", 283),
      listOfIntegersReport("setFromString", 228), listOfIntegersReport("setFromString", 228)};
  EXPECT_EQ(recorder.reports(), expected);
}

TEST(MeasureText, CompoundPlaneAngleFromDecimalDegreesTruncatesEachPart) {
  struct Case {
    double degrees;
    Parts parts;
  };
  Case const cases[] = {{1.5, {1, 30, 0, 0}},         {-1.5, {-1, -30, 0, 0}}, {1.2345, {1, 14, 4, 199999}},
                        {-0.0001, {0, 0, 0, -360000}}, {45.5125, {45, 30, 45, 0}}, {0.1, {0, 6, 0, 0}},
                        {0.0, {0, 0, 0, 0}},           {10.5, {10, 30, 0, 0}}};
  for (auto const& c : cases) EXPECT_EQ(KxCompoundPlaneAngleMeasure(c.degrees).value(), c.parts) << c.degrees;

  // Beyond what four 32-bit parts hold: the degrees stop at the end of the range.
  EXPECT_EQ(KxCompoundPlaneAngleMeasure(1e12).value()[0], 2147483647);
  EXPECT_EQ(KxCompoundPlaneAngleMeasure(std::nan("")).value(), (Parts{0, 0, 0, 0}));
}

TEST(MeasureText, CompoundPlaneAngleAsDecimalDegrees) {
  struct Case {
    Parts parts;
    double degrees;
  };
  Case const cases[] = {{{10, 30, 0}, 10.5},
                        {{1, 2, 3, 4}, 1.0 + 2.0 / 60.0 + 3.0 / 3600.0 + 4.0 / 3.6e9},
                        {{1, 2, 3, 4, 5}, 1.0 + 2.0 / 60.0 + 3.0 / 3600.0},
                        {{1, 2}, 0.0},
                        {{}, 0.0},
                        {{-10, -30, 0}, -10.5},
                        {{-10, 30, 0}, -9.5}};
  for (auto const& c : cases) EXPECT_DOUBLE_EQ(KxCompoundPlaneAngleMeasure(c.parts).angleMeasure(), c.degrees);

  // Four parts come back to the decimal degrees they were made from.
  for (double degrees : {1.5, -1.5, 1.2345, 45.5125, 0.1, -0.0001})
    EXPECT_NEAR(KxCompoundPlaneAngleMeasure(degrees).angleMeasure(), degrees, 1e-9) << degrees;
}

}  // namespace
