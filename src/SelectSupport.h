#pragma once
// Shared operations of the generated select classes. A select holds a
// std::variant whose first alternative (std::monostate) is NotSet and whose
// alternative i+1 is the select's Types value i, so the variant's index is the
// select's tag.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "BaseType.h"

namespace zol::kx {
class KxBase;
}

namespace zol::kx::details {

template <typename T> struct IsSharedPtr : std::false_type {};
template <typename T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
concept NestedSelect = requires(T const& select) {
  typename T::Types;
  select.getAsString(true);
};

/// Throws zol::exception "Not of correct type".
[[noreturn]] void throwNotOfCorrectType();

template <typename Types, typename Variant>
Types selectType(Variant const& value) {
  std::size_t const index = value.index();
  return index == 0 ? Types::NotSet : static_cast<Types>(index - 1);
}

template <std::size_t I, typename Variant>
auto& selectGet(Variant& value) {
  if (value.index() != I) throwNotOfCorrectType();
  return *std::get_if<I>(&value);
}

/// Puts alternative index into value with its default value. The selects pass
/// their Types value + 1, so NotSet, the last Types value, arrives as the
/// variant's size and stands for alternative 0; so does 0 itself.
template <typename Variant>
void selectSetDefault(Variant& value, std::size_t index) {
  if (index >= std::variant_size_v<Variant>) index = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((index == I ? (void)value.template emplace<I>() : void()), ...);
  }(std::make_index_sequence<std::variant_size_v<Variant>>{});
}

/// What a select keeps after a move out of it: an alternative held in the
/// select itself (a trivially copyable value) stays; one whose value lives
/// apart (a list, a text, a nested select, a reference) leaves NotSet.
template <typename Variant>
void selectAfterMove(Variant& value) noexcept {
  bool const inPlace =
      std::visit([](auto const& held) { return std::is_trivially_copyable_v<std::decay_t<decltype(held)>>; }, value);
  if (!inPlace) value.template emplace<0>();
}

template <typename Variant>
KxBase* selectEntity(Variant const& value) {
  return std::visit(
      [](auto const& held) -> KxBase* {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (IsSharedPtr<Held>::value) return held.get();
        else if constexpr (requires { held.getEntity(); }) return held.getEntity();  // a nested select
        else return nullptr;
      },
      value);
}

/// The text of a value alternative, "Name(text)" when asked with the type name;
/// no text for NotSet and entity alternatives.
template <typename Variant, std::size_t N>
std::optional<std::string> selectValueAsString(Variant const& value, std::array<char const*, N> const& names,
                                               bool withTypeName) {
  return std::visit(
      [&](auto const& held) -> std::optional<std::string> {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::monostate> || IsSharedPtr<Held>::value) {
          return std::nullopt;
        } else if constexpr (NestedSelect<Held>) {
          return held.getAsString(withTypeName);
        } else {
          auto text = held.getAsString();
          if (text && withTypeName) return std::string(names[value.index() - 1]) + "(" + *text + ")";
          return text;
        }
      },
      value);
}

/// Reads the value of the held alternative from text; false for NotSet and
/// entity alternatives.
template <typename Variant>
bool selectValueFromString(Variant& value, std::string const& text) {
  return std::visit(
      [&](auto& held) -> bool {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::monostate> || IsSharedPtr<Held>::value) {
          return false;
        } else if constexpr (NestedSelect<Held>) {
          return held.setValueOnTypeFromString(text);
        } else {
          return held.setFromString(text);
        }
      },
      value);
}

/// Splits "Name(value)" at the first "(" and the final ")".
bool splitSelectText(std::string const& text, std::string& name, std::string& value);

/// Reads "Name(value)": switches to the named alternative and reads its value.
/// Works on a copy, so that a text that is not taken leaves the select as it was.
template <typename Select>
bool selectSetFromString(Select& select, std::string const& text) {
  std::string name, value;
  if (!splitSelectText(text, name, value)) return false;
  Select candidate(select);
  if (!candidate.setTypeFromString(name) || !candidate.setValueOnTypeFromString(value)) return false;
  select = std::move(candidate);
  return true;
}

template <typename Types, std::size_t N>
std::map<std::string, Types> selectNamesLookup(std::array<char const*, N> const& names) {
  std::map<std::string, Types> lookup;
  for (std::size_t i = 0; i < N; ++i) lookup.emplace(names[i], static_cast<Types>(i));
  return lookup;
}

template <typename Types>
std::optional<Types> selectFindName(std::map<std::string, Types> const& lookup, char const* name) {
  if (name == nullptr) return std::nullopt;
  auto const found = lookup.find(name);
  if (found == lookup.end()) return std::nullopt;
  return found->second;
}

}  // namespace zol::kx::details
