#pragma once
// Calendar dates with a time of day, and the text formats that read and write
// them. Texts are made and read without the process locale.
//
// Open -> choices:
// - A DateTime is valid when its date is a real day of the proleptic Gregorian
//   calendar in the years 1 to 9999 (leap years included) and its time is
//   00:00:00 to 23:59:59. The default-constructed value is invalid.
// - SpecialFormat::IsoDate writes and reads the IFC date (xs:date) "YYYY-MM-DD":
//   exactly ten characters, a four-digit year; the time fields are not written
//   and read back as 00:00:00. An invalid value is written as "". A text of
//   another shape, or naming no real day, reads as no value: nothing is half read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zol::datetime {

class DateTime {
 public:
  DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  int year() const { return m_year; }
  int month() const { return m_month; }
  int day() const { return m_day; }
  int hour() const { return m_hour; }
  int minute() const { return m_minute; }
  int second() const { return m_second; }

  bool isValid() const;

  friend bool operator==(DateTime const&, DateTime const&) = default;

 private:
  std::int16_t m_year = 0;
  std::int8_t m_month = 0;
  std::int8_t m_day = 0;
  std::int8_t m_hour = 0;
  std::int8_t m_minute = 0;
  std::int8_t m_second = 0;
};

/// Whether `year`/`month`/`day` is a real day of the Gregorian calendar, years 1 to 9999.
bool isValidDate(int year, int month, int day);

enum class SpecialFormat : std::int32_t { IsoDate = 3 };

class DateTimeFormat {
 public:
  explicit DateTimeFormat(SpecialFormat format) : m_format(format) {}

  std::string toString(DateTime const& value) const;
  std::optional<DateTime> fromString(std::string_view text) const;

 private:
  SpecialFormat m_format;
};

}  // namespace zol::datetime
