#pragma once
// Small helpers shared by the hand-written members of several geometry
// classes. Helpers, not members: each class's members live in its own
// Kx<Name>.cpp. Internal to the library's sources.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "KxReportTexts.h"

namespace zol::kx::resource::geometry::support {

/// Whether `index`, 1-based as IFC writes indices, names an element of a list
/// of `count` elements. Stored indices come from outside data and are signed,
/// so every use checks them here before reading the element.
constexpr bool indexInRange(std::int64_t index, std::size_t count) {
  return index >= 1 && static_cast<std::uint64_t>(index) <= count;
}

/// The elements of `values` at the 1-based `indices`, in the order of the
/// indices. No value, with the "Illegal index" report, as soon as one index
/// names no element: nothing is read at an index that was not checked.
template <typename Value, typename Indices>
std::optional<std::vector<Value>> pickAtOneBasedIndices(std::vector<Value> const& values, Indices const& indices) {
  std::vector<Value> picked;
  picked.reserve(indices.size());
  for (std::int64_t const index : indices) {
    if (!indexInRange(index, values.size())) {
      reports::report(reports::tessellation::illegalIndex);
      return std::nullopt;
    }
    picked.push_back(values[static_cast<std::size_t>(index - 1)]);
  }
  return picked;
}

}  // namespace zol::kx::resource::geometry::support
