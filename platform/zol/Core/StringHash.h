#pragma once
// A text together with its length and 32-bit FNV-1a hash; the key of every
// lookup by class name. It never owns its text: made from a literal it points
// into static storage, made from a string it must not outlive that string.
// There are deliberately no comparison operators: callers compare `hash`.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zol {

struct StringHash {
  char const* text;
  std::uint64_t length;
  std::uint32_t hash;

  template <std::size_t N>
  constexpr StringHash(char const (&literal)[N]) : text(literal), length(N - 1), hash(computeHash(literal)) {}
  StringHash(std::string const& s) : text(s.data()), length(s.size()), hash(computeHash(s.data(), s.size())) {}
  StringHash(std::string_view s) : text(s.data()), length(s.size()), hash(computeHash(s.data(), s.size())) {}

  // Hash of the characters before the literal's terminating zero.
  template <std::size_t N>
  static constexpr std::uint32_t computeHash(char const (&literal)[N]) {
    return computeHash(literal, N - 1);
  }

  // FNV-1a over the exact bytes, each taken as an unsigned 8-bit value, so the
  // result does not depend on the signedness of char.
  static constexpr std::uint32_t computeHash(char const* text, std::size_t length) {
    std::uint32_t h = 0x811C9DC5u;
    for (std::size_t i = 0; i < length; ++i) {
      h ^= static_cast<std::uint8_t>(text[i]);
      h *= 0x01000193u;
    }
    return h;
  }
};

}  // namespace zol
