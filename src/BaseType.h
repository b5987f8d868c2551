#pragma once
// Text forms of single values: the conversions behind the defined types, the
// value alternatives of the selects and the value attributes of every class.
// The forms never depend on the process locale: reals are written as "%f"
// and read as strtod would read them in the C locale.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FrameworkReportTexts.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/LogicalValue.h"

namespace zol::kx {

namespace details {
std::string realToString(double value);
bool realFromString(std::string const& text, double& value);
std::string integerToString(std::int64_t value);
bool integerFromString(std::string const& text, std::int64_t& value);
std::optional<std::string> logicalToString(zol::LogicalValue value);
bool logicalFromString(std::string const& text, zol::LogicalValue& value);
/// The spelling of a value type inside a report's function text.
template <typename T> struct TypeText;
template <> struct TypeText<double> { static constexpr char const* value = "double"; };
template <> struct TypeText<std::int64_t> { static constexpr char const* value = "__int64"; };
template <> struct TypeText<std::vector<std::uint8_t>> {
  static constexpr char const* value = "class std::vector<unsigned char,class std::allocator<unsigned char> >";
};
template <> struct TypeText<std::vector<double>> {
  static constexpr char const* value = "class std::vector<double,class std::allocator<double> >";
};
template <> struct TypeText<std::vector<std::int64_t>> {
  static constexpr char const* value = "class std::vector<__int64,class std::allocator<__int64> >";
};
}  // namespace details

namespace details {
/// The reports of a value without a text form, written and read; `spelling`
/// names the value's type as the host's compiler spells it.
inline std::optional<std::string> noTextFormWritten(std::string_view spelling) {
  reports::report(reports::basetype::noTextFormWritten, spelling, reports::basetype::noTextFormMessage);
  return std::nullopt;
}
inline bool noTextFormRead(std::string_view spelling) {
  reports::report(reports::basetype::noTextFormRead, spelling, reports::basetype::noTextFormMessage);
  return false;
}

/// Text conversions of one value type. Types without a text form (binary data
/// and the aggregate defined types) report and give no text or false.
template <typename T>
struct TextForm {
  static std::optional<std::string> getAsString(T const&) { return noTextFormWritten(details::TypeText<T>::value); }
  static bool setFromString(T&, std::string const&) { return noTextFormRead(details::TypeText<T>::value); }
};

template <> struct TextForm<double> {
  static std::optional<std::string> getAsString(double value) { return details::realToString(value); }
  static bool setFromString(double& value, std::string const& text) { return details::realFromString(text, value); }
};
template <> struct TextForm<std::int64_t> {
  static std::optional<std::string> getAsString(std::int64_t value) { return details::integerToString(value); }
  static bool setFromString(std::int64_t& value, std::string const& text) {
    return details::integerFromString(text, value);
  }
};
template <> struct TextForm<std::string> {
  static std::optional<std::string> getAsString(std::string const& value) { return value; }
  static bool setFromString(std::string& value, std::string const& text) {
    value = text;
    return true;
  }
};
template <> struct TextForm<bool> {
  static std::optional<std::string> getAsString(bool value) { return std::string(value ? "true" : "false"); }
  static bool setFromString(bool& value, std::string const& text) {
    if (text == "true") value = true;
    else if (text == "false") value = false;
    else return false;
    return true;
  }
};
template <> struct TextForm<zol::LogicalValue> {
  static std::optional<std::string> getAsString(zol::LogicalValue value) { return details::logicalToString(value); }
  static bool setFromString(zol::LogicalValue& value, std::string const& text) {
    return details::logicalFromString(text, value);
  }
};

}  // namespace details

/// The base of every defined type of the schema: one value of T with its text form.
template <typename T>
class BaseType {
public:
  using ValueType = T;

  BaseType() = default;
  BaseType(T value) : m_value(std::move(value)) {}

  T const& value() const { return m_value; }
  T& value() { return m_value; }
  operator T const&() const { return m_value; }

  std::optional<std::string> getAsString() const { return details::TextForm<T>::getAsString(m_value); }
  /// Takes the text when it is a valid form; otherwise the value stays as it was.
  bool setFromString(std::string const& text) { return details::TextForm<T>::setFromString(m_value, text); }

  friend bool operator==(BaseType const&, BaseType const&) = default;

private:
  T m_value{};
};

}  // namespace zol::kx
