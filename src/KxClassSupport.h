#pragma once
// Small types shared by the generated entity classes.

#include <array>
#include <cstdint>
#include <memory>
#include <set>

namespace zol::kx {

/// A many-valued inverse attribute: the relationships that refer to an object,
/// held weakly and ordered by owner (not by value), so that an expired entry
/// keeps its place.
template <typename R>
using InverseSet = std::set<std::weak_ptr<R>, std::owner_less<std::weak_ptr<R>>>;

namespace details {
/// Coordinates or direction ratios: three numbers and how many of them are in
/// use (2 or 3). A two-dimensional value keeps 0 as its third number.
struct FixedPoint {
  std::array<double, 3> values{0.0, 0.0, 0.0};
  std::uint32_t dimension = 3;

  friend bool operator==(FixedPoint const&, FixedPoint const&) = default;
};
}  // namespace details

}  // namespace zol::kx
