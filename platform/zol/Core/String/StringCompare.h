#pragma once
// Case-aware string operations.
// Open -> choice: case folding is ASCII only (A-Z <-> a-z); every other unit is
// compared and copied unchanged. Any non-zero case level compares folded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace zol::str::details {

template <class Char>
constexpr Char asciiLower(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// Kind 1: the text lower-cased letter for letter. No other kind is defined.
template <int Kind, class Char>
std::basic_string<Char> stringUpdate(Char const* text, std::size_t length) {
  static_assert(Kind == 1, "only kind 1 (lower case) is defined");
  std::basic_string<Char> result(text, length);
  for (Char& c : result) c = asciiLower(c);
  return result;
}

enum CompareResult : std::int32_t { Less = -1, Equal = 0, Greater = 1 };

// Level 0 compares exact units, any other level ignores letter case. Non-equal
// texts order by their first differing (folded) unit, taken unsigned, then by length.
template <class Char>
CompareResult compare(std::basic_string_view<Char> a, std::basic_string_view<Char> b, int caseLevel) {
  using Unsigned = std::make_unsigned_t<Char>;
  std::size_t const n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    Char ca = caseLevel == 0 ? a[i] : asciiLower(a[i]);
    Char cb = caseLevel == 0 ? b[i] : asciiLower(b[i]);
    if (ca != cb) return static_cast<Unsigned>(ca) < static_cast<Unsigned>(cb) ? Less : Greater;
  }
  if (a.size() == b.size()) return Equal;
  return a.size() < b.size() ? Less : Greater;
}

}  // namespace zol::str::details
