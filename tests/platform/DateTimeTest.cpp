// Dates and their ISO text: what is valid, what is written, and that a text is
// either read whole or refused.

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "zol/Core/DateTime/DateTime.h"

using zol::datetime::DateTime;
using zol::datetime::DateTimeFormat;
using zol::datetime::SpecialFormat;

namespace {

// Builds a new format for each call, so no state is carried from one check to the next.
DateTimeFormat isoDate() { return DateTimeFormat(SpecialFormat::IsoDate); }

TEST(DateTime, ValidityFollowsTheGregorianCalendar) {
  struct Case {
    int year, month, day, hour, minute, second;
    bool valid;
  };
  // 2000 is a leap year because 400 divides it, 1900 is not because only 100 does. Years run from
  // 1 to 9999. Day 1 + 256 would turn into a valid 1 if it were narrowed to a byte before the
  // check.
  Case const cases[] = {
      {2024, 2, 29, 0, 0, 0, true},       {2023, 2, 29, 0, 0, 0, false},   {2000, 2, 29, 0, 0, 0, true},
      {1900, 2, 29, 0, 0, 0, false},      {1, 1, 1, 0, 0, 0, true},        {9999, 12, 31, 23, 59, 59, true},
      {0, 1, 1, 0, 0, 0, false},          {10000, 1, 1, 0, 0, 0, false},   {2024, 13, 1, 0, 0, 0, false},
      {2024, 4, 31, 0, 0, 0, false},      {2024, 1, 0, 0, 0, 0, false},    {2024, 1, 1, 24, 0, 0, false},
      {2024, 1, 1, 0, 60, 0, false},      {2024, 1, 1, 0, 0, -1, false},   {2024, 1, 1 + 256, 0, 0, 0, false},
  };
  for (auto const& c : cases) {
    // Construction accepts impossible fields without complaint; isValid is where they show.
    DateTime const value(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(value.isValid(), c.valid) << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << ':'
                                        << c.minute << ':' << c.second;
  }
  EXPECT_FALSE(DateTime().isValid());
}

TEST(DateTime, IsoDateWritesTenCharactersAndReadsThemBack) {
  DateTime const date(987, 3, 4, 13, 14, 15);
  // The year is padded to four digits and the time of day is dropped, so the date read back equals
  // one at midnight.
  EXPECT_EQ(isoDate().toString(date), "0987-03-04");
  auto const back = isoDate().fromString("0987-03-04");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, DateTime(987, 3, 4));
  EXPECT_EQ(isoDate().toString(DateTime()), "");
  EXPECT_EQ(isoDate().toString(DateTime(2023, 2, 29)), "");
}

TEST(DateTime, IsoDateRefusesEveryOtherShape) {
  // Some of these have the right ten characters and still fail: a sign in place of a digit, a
  // letter, or a day the calendar lacks.
  for (char const* text : {"", "2024-1-05", "2024-01-5", "24-01-05", "2024/01/05", "2024-01-05T10:00:00",
                           "2024-01-05 ", " 2024-01-05", "+024-01-05", "2024-0a-05", "2023-02-29", "0000-01-01",
                           "2024-00-10", "2024-12-32"})
    EXPECT_FALSE(isoDate().fromString(text).has_value()) << '"' << text << '"';
}

TEST(DateTime, TextDoesNotDependOnTheProcessLocale) {
  // The name is copied because a later setlocale call may overwrite the text behind the returned
  // pointer.
  std::string const previous = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale leaves the locale unchanged, so skipping here needs no restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  std::string const text = isoDate().toString(DateTime(2024, 11, 5));
  auto const back = isoDate().fromString("2024-11-05");
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(text, "2024-11-05");
  EXPECT_TRUE(back.has_value());
}

}  // namespace
