#pragma once
// A value read from or written to an object's property, as a tagged union.
// Open -> choice: index 0 is std::monostate (the default), index 2 int64 and
// index 7 optional<int64>.

#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <variant>

#include "zol/Core/Assert/Assert.h"

namespace zol::object {

class PropertyValue {
public:
  using Variant = std::variant<std::monostate, std::int32_t, std::int64_t, bool, double, std::string,
                               std::optional<std::int32_t>, std::optional<std::int64_t>, std::optional<bool>,
                               std::optional<double>, std::optional<std::string>>;

  PropertyValue() = default;
  PropertyValue(std::int32_t v) : m_value(v) {}
  PropertyValue(std::int64_t v) : m_value(v) {}
  PropertyValue(bool v) : m_value(v) {}
  PropertyValue(double v) : m_value(v) {}
  PropertyValue(std::string v) : m_value(std::move(v)) {}
  PropertyValue(char const* v) : m_value(std::string(v)) {}  // text, never bool
  PropertyValue(std::optional<std::int32_t> v) : m_value(std::move(v)) {}
  PropertyValue(std::optional<std::int64_t> v) : m_value(std::move(v)) {}
  PropertyValue(std::optional<bool> v) : m_value(std::move(v)) {}
  PropertyValue(std::optional<double> v) : m_value(std::move(v)) {}
  PropertyValue(std::optional<std::string> v) : m_value(std::move(v)) {}

  std::type_info const& getType() const {
    return std::visit([](auto const& v) -> std::type_info const& { return typeid(v); }, m_value);
  }

  std::size_t index() const { return m_value.index(); }

  // The held value when it is a T; otherwise a report (when reports are
  // enabled) and the value-initialised T. Never throws.
  template <class T>
  T get() const {
    if (auto const* held = std::get_if<T>(&m_value)) return *held;
    assert::report(0, "zol::object::PropertyValue::get", "Object/PropertyValue", 97,
                   "Property value doesn't hold the given type.");
    return T{};
  }

private:
  Variant m_value;
};

}  // namespace zol::object
