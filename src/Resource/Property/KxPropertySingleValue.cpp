// KxPropertySingleValue: taking a value from the host's property value.

#include "Resource/Property/KxPropertySingleValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

#include "BaseType.h"
#include "Resource/Property/PropertyReportTexts.h"
#include "zol/Core/String/StringCompare.h"

namespace zol::kx::resource::property {

namespace {

using zol::object::PropertyValue;

/// The text of a host value in the value types' text forms; no value for an
/// empty optional and for a kind that has none.
std::optional<std::string> singleValueHostText(PropertyValue const& value) {
  std::type_info const& held = value.getType();
  if (held == typeid(std::optional<std::string>)) return value.get<std::optional<std::string>>();
  if (held == typeid(std::string)) return value.get<std::string>();
  if (held == typeid(std::optional<double>)) {
    auto const number = value.get<std::optional<double>>();
    if (!number) return std::nullopt;
    return details::realToString(*number);
  }
  if (held == typeid(double)) return details::realToString(value.get<double>());
  if (held == typeid(std::optional<std::int32_t>)) {
    auto const number = value.get<std::optional<std::int32_t>>();
    if (!number) return std::nullopt;
    return std::to_string(*number);
  }
  if (held == typeid(std::int32_t)) return std::to_string(value.get<std::int32_t>());
  if (held == typeid(std::optional<bool>)) {
    auto const flag = value.get<std::optional<bool>>();
    if (!flag) return std::nullopt;
    return std::string(*flag ? "true" : "false");
  }
  if (held == typeid(bool)) return std::string(value.get<bool>() ? "true" : "false");
  return std::nullopt;
}

}  // namespace

bool KxPropertySingleValue::setFromPropertyValue(zol::object::PropertyValue const& value) {
  using Types = resource::measure::KxValue::Types;
  auto& nominal = m_NominalValue;
  bool const measure = nominal.type() == Types::DerivedMeasureValue || nominal.type() == Types::MeasureValue;
  if (measure) {
    // The answer is whether the measure took the number: a complex number or
    // a descriptive measure has no single number to take.
    std::type_info const& held = value.getType();
    if (held == typeid(double)) return nominal.setDoubleValue(value.get<double>());
    if (held == typeid(std::optional<double>)) {
      if (auto const number = value.get<std::optional<double>>()) return nominal.setDoubleValue(*number);
    }
  }
  auto const text = singleValueHostText(value);
  if (!text) return false;
  if (nominal.setValueOnTypeFromString(*text)) return true;
  if (!text->empty()) {
    // Booleans and logicals read lower-case texts only: TRUE, False reach them so.
    std::string const lower = zol::str::details::stringUpdate<1>(text->data(), text->size());
    if (nominal.setValueOnTypeFromString(lower)) return true;
  }
  if (zol::assert::Assert::isEnabled()) {
    std::string message = "Unable to set attribute \"";
    message += Name();
    message += "\", from string \"";
    message += *text;
    message += "\".";
    reports::report(reports::property::singleValueFromPropertyValue, message);
  }
  return false;
}

}  // namespace zol::kx::resource::property
