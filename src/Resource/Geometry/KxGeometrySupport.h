#pragma once
// Small helpers shared by the hand-written members of several geometry
// classes. Helpers, not members: each class's members live in its own
// Kx<Name>.cpp. Internal to the library's sources.

#include <cstddef>
#include <cstdint>

namespace zol::kx::resource::geometry::support {

/// Whether `index`, 1-based as IFC writes indices, names an element of a list
/// of `count` elements. Stored indices come from outside data and are signed,
/// so every use checks them here before reading the element.
constexpr bool indexInRange(std::int64_t index, std::size_t count) {
  return index >= 1 && static_cast<std::uint64_t>(index) <= count;
}

}  // namespace zol::kx::resource::geometry::support
