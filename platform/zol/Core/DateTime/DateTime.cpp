#include "zol/Core/DateTime/DateTime.h"

#include <charconv>

namespace zol::datetime {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Fits a field into its storage; a number that does not fit becomes one that no
// valid value has, so the value stays invalid instead of wrapping into a valid one.
template <class T>
T narrowed(int value, int lowest, int highest) {
  return static_cast<T>(value < lowest || value > highest ? -1 : value);
}

// Exactly `width` decimal digits at `at`: their number, or none.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t width) {
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    char const c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

void appendPadded(std::string& text, int value, int width) {
  char buffer[8];
  auto const [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)error;  // the fields of a valid value always fit
  text.append(static_cast<std::size_t>(width) - static_cast<std::size_t>(end - buffer), '0');
  text.append(buffer, end);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : m_year(narrowed<std::int16_t>(year, 0, 9999)),
      m_month(narrowed<std::int8_t>(month, 0, 12)),
      m_day(narrowed<std::int8_t>(day, 0, 31)),
      m_hour(narrowed<std::int8_t>(hour, 0, 23)),
      m_minute(narrowed<std::int8_t>(minute, 0, 59)),
      m_second(narrowed<std::int8_t>(second, 0, 59)) {}

bool isValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

bool DateTime::isValid() const {
  return isValidDate(m_year, m_month, m_day) && m_hour >= 0 && m_minute >= 0 && m_second >= 0;
}

std::string DateTimeFormat::toString(DateTime const& value) const {
  if (m_format != SpecialFormat::IsoDate || !value.isValid()) return {};
  std::string text;
  text.reserve(10);
  appendPadded(text, value.year(), 4);
  text += '-';
  appendPadded(text, value.month(), 2);
  text += '-';
  appendPadded(text, value.day(), 2);
  return text;
}

std::optional<DateTime> DateTimeFormat::fromString(std::string_view text) const {
  if (m_format != SpecialFormat::IsoDate) return std::nullopt;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto const year = digits(text, 0, 4);
  auto const month = digits(text, 5, 2);
  auto const day = digits(text, 8, 2);
  if (!year || !month || !day || !isValidDate(*year, *month, *day)) return std::nullopt;
  return DateTime(*year, *month, *day);
}

}  // namespace zol::datetime
