#pragma once
// The value of one attribute as it crosses the generic value interface
// (getLocalValue / setLocalValue of every model class and of every select).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "zol/Core/Id/Guid.h"
#include "zol/Core/LogicalValue.h"

namespace zol::kx::details {

/// Alternative 0: an attribute the class does not know.
struct Nothing {
  friend bool operator==(Nothing, Nothing) { return true; }
};
/// Alternative 1: an attribute without value (an optional attribute, an
/// enumeration or select without value, an empty reference).
struct Unset {
  friend bool operator==(Unset, Unset) { return true; }
};

using CoordinatePair = std::array<double, 2>;
using CoordinateTriple = std::array<double, 3>;
using IndexTriple = std::array<std::int64_t, 3>;

template <typename EntityPtr>
class LocalValueBase {
public:
  /// The alternatives, in the order of their indices 0 to 13.
  using Value = std::variant<Nothing, Unset, bool, double, std::int64_t, std::string, zol::LogicalValue,
                             std::vector<std::uint8_t>, zol::Guid, EntityPtr, CoordinatePair, CoordinateTriple,
                             IndexTriple, std::vector<LocalValueBase>>;
  using List = std::vector<LocalValueBase>;

  enum Index : std::size_t {
    NothingIndex, UnsetIndex, BoolIndex, RealIndex, IntegerIndex, TextIndex, LogicalIndex,
    BinaryIndex, GuidIndex, EntityIndex, PairIndex, TripleIndex, IndexTripleIndex, ListIndex
  };

  LocalValueBase() = default;
  LocalValueBase(Nothing) {}
  LocalValueBase(Unset) : m_value(Unset{}) {}
  LocalValueBase(bool value) : m_value(value) {}
  LocalValueBase(double value) : m_value(value) {}
  LocalValueBase(std::int64_t value) : m_value(value) {}
  LocalValueBase(std::string value) : m_value(std::move(value)) {}
  LocalValueBase(char const* value) : m_value(std::string(value)) {}
  LocalValueBase(zol::LogicalValue value) : m_value(value) {}
  LocalValueBase(std::vector<std::uint8_t> value) : m_value(std::move(value)) {}
  LocalValueBase(zol::Guid value) : m_value(value) {}
  LocalValueBase(CoordinatePair value) : m_value(value) {}
  LocalValueBase(CoordinateTriple value) : m_value(value) {}
  LocalValueBase(IndexTriple value) : m_value(value) {}
  LocalValueBase(List value) : m_value(std::move(value)) {}
  /// Any shared pointer to a model class; an empty pointer stays an empty
  /// entity value, not unset.
  template <typename T, typename = std::enable_if_t<std::is_convertible_v<std::shared_ptr<T>, EntityPtr>>>
  LocalValueBase(std::shared_ptr<T> value) : m_value(EntityPtr(std::move(value))) {}

  LocalValueBase(LocalValueBase const&) = default;
  LocalValueBase& operator=(LocalValueBase const&) = default;
  /// Moving leaves the source in its alternative with emptied text, bytes,
  /// list or pointer (a moved-from std::variant does exactly that).
  LocalValueBase(LocalValueBase&&) noexcept = default;
  LocalValueBase& operator=(LocalValueBase&&) noexcept = default;

  std::size_t index() const { return m_value.index(); }
  bool valueless() const { return m_value.valueless_by_exception(); }

  /// Typed access; throws std::bad_variant_access for another alternative.
  template <typename T> T& get() { return std::get<T>(m_value); }
  template <typename T> T const& get() const { return std::get<T>(m_value); }
  template <std::size_t I> auto& get() { return std::get<I>(m_value); }
  template <std::size_t I> auto const& get() const { return std::get<I>(m_value); }

  Value& value() { return m_value; }
  Value const& value() const { return m_value; }

  /// "Ifc" + the alternative's name, only for values taken from a select's
  /// value alternative.
  std::optional<std::string> const& typeName() const { return m_typeName; }
  void setTypeName(std::optional<std::string> name) { m_typeName = std::move(name); }

  friend bool operator==(LocalValueBase const& a, LocalValueBase const& b) {
    return a.m_value == b.m_value && a.m_typeName == b.m_typeName;
  }

private:
  Value m_value;
  std::optional<std::string> m_typeName;
};

}  // namespace zol::kx::details
