// Values as the host's property values: numbers travel as doubles, booleans
// as bools and every other value with a text form as its text, and each comes
// back unchanged into a value of the same alternative. The numbers and the
// quantity presentations of simple values and values.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KxReportTexts.h"
#include "Resource/Measure/KxAccelerationMeasure.h"
#include "Resource/Measure/KxCompoundPlaneAngleMeasure.h"
#include "Resource/Measure/KxForceMeasure.h"
#include "Resource/Measure/KxNumericMeasure.h"
#include "Resource/Measure/KxValue.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/DefaultUnits.h"
#include "zol/Object/PropertyValue.h"

namespace {

using namespace zol::kx::resource::measure;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
using zol::object::PropertyValue;

// Chooses which expectation field of a Case the round trip reads: Number takes number, Boolean
// takes boolean, Text takes valueText.
enum class Held { Nothing, Number, Boolean, Text };

// One row of the round trip. Only the field that held selects is compared; the others carry
// fillers such as 0.0, false or "", so a filler in a row says nothing about the value.
struct Case {
  // Also the expected output of getAsString(true) at the end of the trip, so it has to be spelled
  // just as the value prints itself: "ForceMeasure(12.500000)" with six decimals, since
  // "ForceMeasure(12.5)" would be read but would not compare equal.
  char const* text;  // the value, read with KxValue::setFromString
  Held held;         // what the property value holds
  // Compared exactly, without a tolerance, so rows use numbers a double holds exactly, such as
  // 12.5 or 0.25.
  double number;
  bool boolean;
  // The text between the outer parentheses, without the type name. Inner parentheses belong to it:
  // "DescriptiveMeasure(a (b))" gives "a (b)".
  char const* valueText;
};

// Every kind of alternative: derived measures (real and integer), measures
// (real, count, descriptive), simple values of each kind.
Case const roundTrips[] = {
    {"ForceMeasure(12.500000)", Held::Number, 12.5, false, ""},
    {"IntegerCountRateMeasure(7)", Held::Number, 7.0, false, ""},
    {"LengthMeasure(-2.500000)", Held::Number, -2.5, false, ""},
    {"CountMeasure(-3)", Held::Number, -3.0, false, ""},
    {"DescriptiveMeasure(a (b))", Held::Text, 0.0, false, "a (b)"},
    {"Real(0.250000)", Held::Number, 0.25, false, ""},
    {"Boolean(true)", Held::Boolean, 0.0, true, ""},
    {"Boolean(false)", Held::Boolean, 0.0, false, ""},
    {"Integer(42)", Held::Text, 0.0, false, "42"},
    {"PositiveInteger(-1)", Held::Text, 0.0, false, "-1"},
    {"TimeStamp(1700000000)", Held::Text, 0.0, false, "1700000000"},
    {"Logical(unknown)", Held::Text, 0.0, false, "unknown"},
    {"Logical(true)", Held::Text, 0.0, false, "true"},
    {"Label(abc)", Held::Text, 0.0, false, "abc"},
    {"Text()", Held::Text, 0.0, false, ""},
    {"Identifier(ID-1)", Held::Text, 0.0, false, "ID-1"},
    {"Date(2024-02-29)", Held::Text, 0.0, false, "2024-02-29"},
    {"DateTime(2024-02-29T10:00:00)", Held::Text, 0.0, false, "2024-02-29T10:00:00"},
    {"Duration(P1D)", Held::Text, 0.0, false, "P1D"},
    {"Time(10:00:00)", Held::Text, 0.0, false, "10:00:00"},
    {"URIReference(http://example.org/a)", Held::Text, 0.0, false, "http://example.org/a"},
};

// Equality derived from the ordering: two values are the same when neither sorts before the other.
// It therefore sees just the differences that operator< sees.
bool sameValue(KxValue const& a, KxValue const& b) { return !(a < b) && !(b < a); }

// Each row goes text, value, property value, then into a second value of the same alternative,
// which must match the first both in order and in text.
TEST(ValuePropertyValue, EveryKindTravelsThroughAPropertyValueAndBack) {
  for (auto const& c : roundTrips) {
    KxValue value(KxValue::Types::NotSet);
    ASSERT_TRUE(value.setFromString(c.text)) << c.text;
    PropertyValue const property = value.getAsPropertyValue();
    switch (c.held) {
      case Held::Number:
        // The held type is asserted before get<double>() is called, so a wrong type ends the test
        // here instead of reaching the typed access. The other two branches keep the same order.
        ASSERT_EQ(property.getType(), typeid(double)) << c.text;
        EXPECT_EQ(property.get<double>(), c.number) << c.text;
        break;
      case Held::Boolean:
        ASSERT_EQ(property.getType(), typeid(bool)) << c.text;
        EXPECT_EQ(property.get<bool>(), c.boolean) << c.text;
        break;
      case Held::Text:
        ASSERT_EQ(property.getType(), typeid(std::string)) << c.text;
        EXPECT_EQ(property.get<std::string>(), c.valueText) << c.text;
        break;
      case Held::Nothing: break;
    }

    // Into a value of the same alternative holding its default.
    std::string const text = c.text;
    KxValue back(KxValue::Types::NotSet);
    // Cuts at the first parenthesis, so "DescriptiveMeasure(a (b))" yields "DescriptiveMeasure"
    // although a second one follows. The alternative has to be chosen beforehand because the
    // update writes into the alternative already held.
    ASSERT_TRUE(back.setTypeFromString(text.substr(0, text.find('('))));
    // Opened after the preparation, so the empty list checked below speaks for the update alone.
    ScopedRecorder recorder;
    back.updateValueFromPropertyValue(property);
    EXPECT_TRUE(recorder.reports().empty()) << c.text;
    EXPECT_TRUE(sameValue(back, value)) << c.text;
    // Compares the type name as well as the content, which the ordering check above does not spell
    // out.
    EXPECT_EQ(back.getAsString(true), text);
  }
}

// Turns an expected report into the form the recorder stores, so whole lists can be compared with
// ==. Message, kind, function, file and line are all carried over.
RecordedAssert reportOf(zol::kx::reports::FixedReport const& fixed) {
  return {fixed.site.kind, std::string(fixed.message), std::string(fixed.site.function),
          std::string(fixed.site.file), fixed.site.line};
}

TEST(ValuePropertyValue, ValuesWithoutNumberOrTextGiveADefaultPropertyValue) {
  KxValue binary(KxValue::Types::NotSet);
  ASSERT_TRUE(binary.setTypeFromString("Binary"));
  // The enumerator constructors name a kind of value without giving it any content; the last two
  // entries do have an alternative, but one without a text form.
  KxValue const values[] = {KxValue(KxValue::Types::NotSet), KxValue(KxValue::Types::MeasureValue),
                            KxValue(KxValue::Types::DerivedMeasureValue), KxValue(KxValue::Types::SimpleValue),
                            KxValue(KxDerivedMeasureValue(KxCompoundPlaneAngleMeasure(std::vector<std::int64_t>{1, 2, 3}))),
                            binary};
  ScopedRecorder recorder;
  // Index 0 is what a default-constructed PropertyValue holds, so these values yield neither
  // number, boolean nor text.
  for (auto const& value : values) EXPECT_EQ(value.getAsPropertyValue().index(), 0u);
  EXPECT_EQ(recorder.reports().size(), 2u);  // the compound angle and the binary data have no text
}

TEST(ValuePropertyValue, UpdatesThatDoNotFitChangeNothing) {
  KxValue boolean(KxValue::Types::NotSet);
  ASSERT_TRUE(boolean.setFromString("Boolean(true)"));
  KxValue length(KxValue::Types::NotSet);
  ASSERT_TRUE(length.setFromString("LengthMeasure(2.5)"));
  KxValue label(KxValue::Types::NotSet);
  ASSERT_TRUE(label.setFromString("Label(abc)"));
  KxValue notSet(KxValue::Types::NotSet);

  // value is a reference, so rows naming the same object share it: a wrongly accepted update would
  // be carried into the rows after it. An empty report means the refusal must be silent.
  struct Update {
    KxValue& value;
    PropertyValue property;
    std::optional<zol::kx::reports::FixedReport> report;
  };
  using namespace zol::kx::reports::values;
  // Whether a refusal is reported depends on the pair. For the boolean, the text "false" and the
  // integer 0 are reported but the double 0.0 is not; for the length, a boolean, an integer, an
  // optional and an empty property are reported but the text "abc" is not.
  Update const updates[] = {
      {boolean, PropertyValue("false"), updateExpectedBoolean},
      {boolean, PropertyValue(std::int32_t{0}), updateExpectedBoolean},
      {boolean, PropertyValue(0.0), std::nullopt},  // a number, which a boolean does not take
      {length, PropertyValue(true), updateUnexpectedType},
      {length, PropertyValue(std::int64_t{3}), updateUnexpectedType},
      {length, PropertyValue(std::optional<double>(3.0)), updateUnexpectedType},
      {length, PropertyValue(), updateUnexpectedType},
      {length, PropertyValue("abc"), std::nullopt},  // a text that is no number
      {label, PropertyValue(1.0), std::nullopt},     // a label has no number
      {notSet, PropertyValue(1.0), updateOfNotSet},
      {notSet, PropertyValue("x"), updateOfNotSet},
  };
  for (auto const& u : updates) {
    // A copy taken before the update, since u.value refers to the object being changed.
    KxValue const before = u.value;
    ScopedRecorder recorder;
    u.value.updateValueFromPropertyValue(u.property);
    EXPECT_TRUE(sameValue(u.value, before)) << before.getAsString(true).value_or("NotSet");
    std::vector<RecordedAssert> expected;
    // With no report given the list stays empty, and the comparison below then demands that
    // nothing was recorded.
    if (u.report) expected.push_back(reportOf(*u.report));
    EXPECT_EQ(recorder.reports(), expected) << before.getAsString(true).value_or("NotSet");
  }

  // The same objects, refused so far, do take a fitting property.
  boolean.updateValueFromPropertyValue(PropertyValue(false));
  EXPECT_EQ(boolean.getAsString(true), "Boolean(false)");
  // The leading number of a text is enough: "1.5m" sets 1.5, whereas "abc" above has none and
  // changed nothing.
  length.updateValueFromPropertyValue(PropertyValue("1.5m"));
  EXPECT_EQ(length.getAsString(true), "LengthMeasure(1.500000)");
}

TEST(ValuePropertyValue, NumbersOfSimpleValuesAndValues) {
  KxValue real(KxValue::Types::NotSet);
  ASSERT_TRUE(real.setFromString("Real(2.5)"));
  EXPECT_EQ(real.valueAsDoubleGet(), 2.5);
  EXPECT_EQ(real.SimpleValue().valueAsDoubleGet(), 2.5);
  EXPECT_TRUE(real.setDoubleValue(-1.0));
  EXPECT_EQ(real.getAsString(true), "Real(-1.000000)");

  KxValue integer(KxValue::Types::NotSet);
  ASSERT_TRUE(integer.setFromString("Integer(7)"));
  // An Integer offers no double and takes none, unlike the count measures below; the refused write
  // leaves its 7 in place.
  EXPECT_EQ(integer.valueAsDoubleGet(), std::nullopt);
  EXPECT_FALSE(integer.setDoubleValue(1.0));
  EXPECT_EQ(integer.getAsString(false), "7");

  KxValue count(KxValue::Types::NotSet);
  ASSERT_TRUE(count.setTypeFromString("CountMeasure"));
  EXPECT_EQ(count.valueAsDoubleGet(), 0.0);  // a count counts as a number here
  // The fraction is cut off, not rounded: 2.9 is stored as 2.
  EXPECT_TRUE(count.setDoubleValue(2.9));
  EXPECT_EQ(count.getAsString(true), "CountMeasure(2)");

  KxValue rate(KxValue::Types::NotSet);
  ASSERT_TRUE(rate.setFromString("IntegerCountRateMeasure(5)"));
  // Cut toward zero for negative numbers too: -2.9 becomes -2, where rounding down would give -3.
  EXPECT_TRUE(rate.setDoubleValue(-2.9));
  EXPECT_EQ(rate.valueAsDoubleGet(), -2.0);

  KxValue notSet(KxValue::Types::NotSet);
  EXPECT_EQ(notSet.valueAsDoubleGet(), std::nullopt);
  EXPECT_FALSE(notSet.setDoubleValue(1.0));
  EXPECT_EQ(notSet.type(), KxValue::Types::NotSet);
}

class ValuePresentation : public ::testing::Test {
protected:
  // Runs before each test of the fixture, so the units are registered before a presentation is
  // asked for.
  void SetUp() override { zol::unit::registerDefaultUnits(); }
};

TEST_F(ValuePresentation, OnlyARealSimpleValueIsPresented) {
  KxValue real(KxValue::Types::NotSet);
  ASSERT_TRUE(real.setFromString("Real(2.5)"));
  EXPECT_TRUE(real.hasQuantityPresentation());
  auto const presentation = real.createQuantityPresentation();
  // Guards the pointer accesses below, as a value without a presentation returns null.
  ASSERT_TRUE(presentation);
  EXPECT_EQ(presentation->value(), 2.5);
  EXPECT_EQ(presentation->unit(), KxNumericMeasure::PresentationUnit::get());

  for (char const* text : {"Integer(1)", "Label(a)", "Boolean(true)", "Logical(false)"}) {
    KxValue other(KxValue::Types::NotSet);
    ASSERT_TRUE(other.setFromString(text));
    EXPECT_FALSE(other.hasQuantityPresentation()) << text;
    EXPECT_EQ(other.createQuantityPresentation(), nullptr) << text;
  }
  EXPECT_FALSE(KxValue(KxValue::Types::NotSet).hasQuantityPresentation());
  EXPECT_EQ(KxValue(KxValue::Types::NotSet).createQuantityPresentation(), nullptr);
  EXPECT_FALSE(KxValue(KxValue::Types::SimpleValue).hasQuantityPresentation());
}

// For a measure, a yes from hasQuantityPresentation does not promise an object:
// createQuantityPresentation may still return null and record a report, so callers have to check
// the pointer.
TEST_F(ValuePresentation, MeasuresAnswerYesButOnlyThoseWithAUnitArePresented) {
  KxValue const force{KxDerivedMeasureValue(KxForceMeasure(5.0))};
  EXPECT_TRUE(force.hasQuantityPresentation());
  auto const presentation = force.createQuantityPresentation();
  ASSERT_TRUE(presentation);
  EXPECT_EQ(presentation->value(), 5.0);
  EXPECT_EQ(presentation->unit(), KxForceMeasure::PresentationUnit::get());

  KxValue const acceleration{KxDerivedMeasureValue(KxAccelerationMeasure(1.0))};
  KxValue const emptyMeasure(KxValue::Types::MeasureValue);
  ScopedRecorder recorder;
  EXPECT_TRUE(acceleration.hasQuantityPresentation());
  EXPECT_EQ(acceleration.createQuantityPresentation(), nullptr);
  EXPECT_TRUE(emptyMeasure.hasQuantityPresentation());
  EXPECT_EQ(emptyMeasure.createQuantityPresentation(), nullptr);
  // One report per failed creation, in call order: the acceleration first, then the empty measure.
  // The two hasQuantityPresentation calls add none.
  std::vector<RecordedAssert> const expected = {
      reportOf(zol::kx::reports::values::derivedMeasureWithoutPresentation),
      reportOf(zol::kx::reports::values::measureWithoutPresentation)};
  EXPECT_EQ(recorder.reports(), expected);
}

}  // namespace
