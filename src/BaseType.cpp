#include "BaseType.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "FrameworkReportTexts.h"
#include "zol/Core/Assert/Assert.h"

namespace zol::kx::details {

namespace {
// A C locale of our own, so that no host setting of LC_NUMERIC changes a text form.
locale_t cLocale() {
  static locale_t const locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}
}  // namespace

std::string realToString(double value) {
  // "%f" of the largest double has 309 integer digits; 400 characters always suffice.
  char buffer[400];
  locale_t const previous = uselocale(cLocale());
  int const length = std::snprintf(buffer, sizeof buffer, "%f", value);
  uselocale(previous);
  return length < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
}

bool realFromString(std::string const& text, double& value) {
  char const* const begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  double const result = strtod_l(begin, &end, cLocale());
  if (end == begin) return false;                                   // "invalid stod argument"
  if (errno == ERANGE) return false;                                // "stod argument out of range"
  value = result;
  return true;
}

std::string integerToString(std::int64_t value) { return std::to_string(value); }

bool integerFromString(std::string const& text, std::int64_t& value) {
  char const* const begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long long const result = std::strtoll(begin, &end, 10);
  if (end == begin) return false;
  // Texts are read as a 32-bit long would read them, whatever the platform's long.
  if (errno == ERANGE || result < INT32_MIN || result > INT32_MAX) return false;
  value = static_cast<std::int64_t>(result);
  return true;
}

std::optional<std::string> logicalToString(zol::LogicalValue value) {
  switch (value) {
    case zol::LogicalValue::True: return std::string("true");
    case zol::LogicalValue::False: return std::string("false");
    case zol::LogicalValue::Unknown: return std::string("unknown");
  }
  reports::report(reports::basetype::logicalOutsideItsValues);
  return std::nullopt;
}

bool logicalFromString(std::string const& text, zol::LogicalValue& value) {
  if (text == "true") value = zol::LogicalValue::True;
  else if (text == "false") value = zol::LogicalValue::False;
  else if (text == "unknown") value = zol::LogicalValue::Unknown;
  else return false;
  return true;
}

}  // namespace zol::kx::details
