#pragma once
// Shared name operations of the generated enumeration classes.

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "KxLibraryLocal.h"

namespace zol::kx {
class KxBase;
namespace details {
template <typename EntityPtr>
class LocalValueBase;
}
/// The value of one attribute (defined with `KxBase`). Enumeration headers name
/// it only, so that they stay light; the body that makes one is instantiated
/// where the caller has the whole type.
using LocalValue = details::LocalValueBase<std::shared_ptr<KxBase>>;
}  // namespace zol::kx

namespace zol::kx::details {

/// The name of an enumerator; an empty text for a number outside the table.
template <std::size_t N, typename Enum>
char const* enumerationName(std::array<char const*, N> const& names, Enum value) {
  auto const index = static_cast<std::size_t>(value);
  return index < N ? names[index] : "";
}

/// The first enumerator whose name equals the text exactly (as zero-terminated
/// texts, case-sensitive); none for a null pointer or an unknown name.
template <typename Enum, std::size_t N>
std::optional<Enum> enumerationFromName(std::array<char const*, N> const& names, char const* name) {
  if (name == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < N; ++i) {
    if (std::strcmp(names[i], name) == 0) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

/// An enumerator as a local value: its name as text, without an IFC type name.
template <typename Value = LocalValue, std::size_t N, typename Enum>
Value enumerationLocalValue(std::array<char const*, N> const& names, Enum value) {
  return Value(std::string(enumerationName(names, value)));
}

}  // namespace zol::kx::details
