// Text forms of single values, as defined types and select alternatives use them.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BaseType.h"
#include "Resource/Measure/KxBinary.h"
#include "Resource/Measure/KxCompoundPlaneAngleMeasure.h"
#include "Resource/Measure/KxInteger.h"
#include "Resource/Measure/KxLengthMeasure.h"
#include "Resource/Measure/KxLogical.h"
#include "zol/Core/Assert/Assert.h"

using namespace zol::kx;

// Writing keeps a fixed six decimals, so 1e-7 comes out as zero and 1e5 is written out without an
// exponent. Reading skips leading blanks and stops at the first character that cannot continue the
// number.
TEST(BaseType, RealsWriteAsPercentFAndReadTheLeadingNumber) {
  resource::measure::KxLengthMeasure length(1.5);
  EXPECT_EQ(length.getAsString(), "1.500000");
  EXPECT_EQ(resource::measure::KxLengthMeasure(-0.25).getAsString(), "-0.250000");
  EXPECT_EQ(resource::measure::KxLengthMeasure(1e5).getAsString(), "100000.000000");
  EXPECT_EQ(resource::measure::KxLengthMeasure(1e-7).getAsString(), "0.000000");
  // 1e308 has 309 digits before the point; the point and six decimals bring it to 316, so the text
  // must not be cut to a smaller fixed size.
  EXPECT_EQ(resource::measure::KxLengthMeasure(1e308).getAsString()->size(), 316u);

  struct Case {
    char const* text;
    bool taken;
    double value;
  };
  // Starting from 7.0 shows whether a refused text touches the value: "abc", the empty text and
  // "1e999", which is beyond the range of a double, must return false and leave 7.0.
  for (Case c : {Case{"  3.25abc", true, 3.25}, Case{"2.5m", true, 2.5}, Case{"-1e2", true, -100.0},
                 Case{"abc", false, 7.0}, Case{"", false, 7.0}, Case{"1e999", false, 7.0}}) {
    resource::measure::KxLengthMeasure value(7.0);
    EXPECT_EQ(value.setFromString(c.text), c.taken) << c.text;
    EXPECT_EQ(value.value(), c.value) << c.text;
  }
}

TEST(BaseType, TextFormsIgnoreTheProcessLocale) {
  char const* const previous = std::setlocale(LC_NUMERIC, nullptr);
  // The text is copied because a later setlocale call may overwrite the buffer that the query
  // returned.
  std::string const saved = previous ? previous : "C";
  // The French locale is tried only if the German one cannot be set. When both fail the locale is
  // unchanged, so skipping here leaves nothing to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma on this machine";
  }
  resource::measure::KxLengthMeasure value;
  // A reader that followed the locale would stop at the point and give 2; a writer that did would
  // put a comma in the text below.
  EXPECT_TRUE(value.setFromString("2.5"));
  EXPECT_EQ(value.getAsString(), "2.500000");
  // The locale belongs to the whole process. The checks above are EXPECT, not ASSERT, so a failed
  // one still reaches this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(BaseType, IntegersAreReadWithinThirtyTwoBits) {
  struct Case {
    char const* text;
    bool taken;
    std::int64_t value;
  };
  // A fraction is dropped, so "7.9" gives 7. Both 32-bit limits are accepted, while one step past
  // either is refused and leaves the starting 5, although the value is compared as 64 bits.
  for (Case c : {Case{"-12", true, -12}, Case{"7.9", true, 7}, Case{" +42x", true, 42},
                 Case{"2147483647", true, 2147483647}, Case{"-2147483648", true, -2147483648LL},
                 Case{"2147483648", false, 5}, Case{"-2147483649", false, 5}, Case{"x1", false, 5}}) {
    resource::measure::KxInteger value(5);
    EXPECT_EQ(value.setFromString(c.text), c.taken) << c.text;
    EXPECT_EQ(value.value(), c.value) << c.text;
  }
  EXPECT_EQ(resource::measure::KxInteger(-7).getAsString(), "-7");
}

TEST(BaseType, LogicalsAndBinaryData) {
  resource::measure::KxLogical logical;
  EXPECT_TRUE(logical.setFromString("unknown"));
  EXPECT_EQ(logical.value(), zol::LogicalValue::Unknown);
  EXPECT_EQ(logical.getAsString(), "unknown");
  // A refused word keeps the earlier value, here the Unknown read from "unknown".
  EXPECT_FALSE(logical.setFromString("True"));
  EXPECT_EQ(logical.value(), zol::LogicalValue::Unknown);

  // Recording starts only here, so the count of three below covers the out-of-range logical, the
  // binary write and the binary read.
  zol::assert::ScopedRecorder recorder;
  EXPECT_FALSE(resource::measure::KxLogical(static_cast<zol::LogicalValue>(5)).getAsString());
  EXPECT_FALSE(resource::measure::KxBinary().getAsString());
  resource::measure::KxBinary bytes(std::vector<std::uint8_t>{1, 2});
  EXPECT_FALSE(bytes.setFromString("0102"));
  EXPECT_EQ(bytes.value(), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(recorder.reports().size(), 3u);
}

// The three reports of values without a text form each come from their own
// line; hosts tell them apart by it, so a line that moves to another report
// is a fault even when the message and function stay right.
TEST(BaseType, EachMissingTextFormReportsItsOwnLine) {
  using zol::assert::RecordedAssert;
  // These names are compared character by character, so the MSVC spellings "class", "enum" and
  // "__int64" and the space in "> >" all matter.
  std::string const bytes = "zol::kx::BaseType<class std::vector<unsigned char,class std::allocator<unsigned char> > >";
  std::string const integers = "zol::kx::BaseType<class std::vector<__int64,class std::allocator<__int64> > >";
  std::string const logical = "zol::kx::BaseType<enum zol::LogicalValue>::getAsString";
  struct Case {
    char const* what;
    // Deferred so that the call runs while the recorder made for its case is alive.
    std::function<void()> call;
    RecordedAssert expected;
  };
  Case const cases[] = {
      {"logical above its values, written",
       [] { (void)resource::measure::KxLogical(static_cast<zol::LogicalValue>(2)).getAsString(); },
       {1, "Not implemented for this enum type", logical, "BaseType", 276}},
      {"logical below its values, written",
       [] { (void)resource::measure::KxLogical(static_cast<zol::LogicalValue>(-2)).getAsString(); },
       {1, "Not implemented for this enum type", logical, "BaseType", 276}},
      {"binary, written", [] { (void)resource::measure::KxBinary().getAsString(); },
       {1, "Not implemented for this type", bytes + "::getAsString", "BaseType", 283}},
      {"binary, read", [] { (void)resource::measure::KxBinary().setFromString("00"); },
       {1, "Not implemented for this type", bytes + "::setFromString", "BaseType", 228}},
      {"compound plane angle, written", [] { (void)resource::measure::KxCompoundPlaneAngleMeasure().getAsString(); },
       {1, "Not implemented for this type", integers + "::getAsString", "BaseType", 283}},
      {"compound plane angle, read",
       [] { (void)resource::measure::KxCompoundPlaneAngleMeasure().setFromString("(1, 2, 3)"); },
       {1, "Not implemented for this type", integers + "::setFromString", "BaseType", 228}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    zol::assert::ScopedRecorder recorder;
    c.call();
    // Comparing with a one-element vector also fails on a second report or on none.
    EXPECT_EQ(recorder.reports(), std::vector<RecordedAssert>{c.expected});
  }
}

// Reports are made only while they are enabled; the results do not depend on it.
TEST(BaseType, MissingTextFormsAreSilentWhileReportsAreOff) {
  // The sink captures this vector by reference, so the vector must outlive the sink's
  // installation, which ends when the previous sink is put back.
  std::vector<zol::assert::RecordedAssert> seen;
  auto const previous = zol::assert::Assert::setSink([&](zol::assert::AssertInfo const& info) {
    seen.push_back({info.kind, std::string(info.message), std::string(info.function), std::string(info.file), info.line});
  });
  // The sink is already in place, so a report made despite the switch would land in the vector and
  // fail the last check.
  zol::assert::Assert::setEnabled(false);
  EXPECT_FALSE(resource::measure::KxLogical(static_cast<zol::LogicalValue>(3)).getAsString());
  EXPECT_FALSE(resource::measure::KxBinary().getAsString());
  EXPECT_FALSE(resource::measure::KxBinary().setFromString("00"));
  zol::assert::Assert::setSink(previous);
  EXPECT_TRUE(seen.empty());
}
