#pragma once
// Small helpers shared by the hand-written members of several geometry
// classes. Helpers, not members: each class's members live in its own
// Kx<Name>.cpp. Internal to the library's sources.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "KxClassSupport.h"
#include "Resource/Geometry/GeometryReportTexts.h"

namespace zol::kx::resource::geometry::support {

/// Whether `index`, 1-based as IFC writes indices, names an element of a list
/// of `count` elements. Stored indices come from outside data and are signed,
/// so every use checks them here before reading the element.
constexpr bool indexInRange(std::int64_t index, std::size_t count) {
  return index >= 1 && static_cast<std::uint64_t>(index) <= count;
}

/// Coordinates or direction ratios from a list of numbers: two numbers are a
/// two-dimensional value (z = 0), three a three-dimensional one; any other
/// count is no such value.
inline std::optional<details::FixedPoint> fixedPointFromList(std::span<double const> numbers) {
  if (numbers.size() != 2 && numbers.size() != 3) return std::nullopt;
  details::FixedPoint value;
  value.dimension = static_cast<std::uint32_t>(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) value.values[i] = numbers[i];
  return value;
}

/// Three numbers with the dimension they are used in (2 keeps z at 0).
inline details::FixedPoint fixedPoint(double x, double y, double z, std::uint32_t dimension) {
  details::FixedPoint value;
  value.values = {x, y, dimension == 2 ? 0.0 : z};
  value.dimension = dimension;
  return value;
}

}  // namespace zol::kx::resource::geometry::support
