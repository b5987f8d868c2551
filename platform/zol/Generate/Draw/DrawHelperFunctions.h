#pragma once
// Picking elements of a list by 1-based indices, as stored face sets and
// poly-curves name their points.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "zol/Core/Assert/Assert.h"

namespace zol::generate::draw {

namespace details {
inline void reportIllegalIndex() {
  zol::assert::report(0, "zol::generate::draw::select_at_offset1_indices", "Generate/Draw/DrawHelperFunctions", 0,
                      "Illegal index");
}

/// Whether index - 1 is a position of a list of `size` elements; the index is
/// taken as unsigned, so 0 and negative indices are never positions.
template <class I>
bool offset1IndexInRange(I index, std::size_t size) {
  auto const unsignedIndex = static_cast<std::make_unsigned_t<I>>(index);
  return unsignedIndex != 0 && static_cast<std::uint64_t>(unsignedIndex) - 1 < size;
}
}  // namespace details

/// Clears `out`, then appends the element of `values` at each 1-based index in
/// order. An index that names no element reports "Illegal index" and gives
/// false at once; `out` keeps what was appended before it.
template <class T, class I>
bool select_at_offset1_indices(std::vector<T>& out, std::vector<T> const& values, std::span<I const> indices) {
  out.clear();
  out.reserve(indices.size());
  for (I const index : indices) {
    if (!details::offset1IndexInRange(index, values.size())) {
      details::reportIllegalIndex();
      return false;
    }
    out.push_back(values[static_cast<std::size_t>(index) - 1]);
  }
  return true;
}

template <class T, class I>
bool select_at_offset1_indices(std::vector<T>& out, std::vector<T> const& values, std::vector<I> const& indices) {
  return select_at_offset1_indices(out, values, std::span<I const>(indices));
}

/// The three elements at the three 1-based indices; no value, with the same
/// report, at the first index that names no element.
template <class T, class I>
std::optional<std::array<T, 3>> select_at_offset1_indices(std::vector<T> const& values,
                                                          std::array<I, 3> const& indices) {
  std::array<T, 3> picked{};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!details::offset1IndexInRange(indices[i], values.size())) {
      details::reportIllegalIndex();
      return std::nullopt;
    }
    picked[i] = values[static_cast<std::size_t>(indices[i]) - 1];
  }
  return picked;
}

}  // namespace zol::generate::draw
