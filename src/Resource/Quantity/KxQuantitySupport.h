#pragma once
// Helpers shared by the hand-written members of the quantity classes.
// Internal to the library's sources.

#include <cmath>
#include <cstdint>
#include <optional>

namespace zol::kx::resource::quantity::support {

/// A count from a double, truncated toward zero; no value for NaN and for a
/// number whose integer part lies outside the signed 64-bit range, which a
/// cast would turn into undefined behaviour.
inline std::optional<std::int64_t> countFromDouble(double value) {
  if (std::isnan(value)) return std::nullopt;
  double const whole = std::trunc(value);
  // -2^63 is representable and in range; 2^63 is the first double beyond it.
  constexpr double lowest = -9223372036854775808.0;
  constexpr double beyond = 9223372036854775808.0;
  if (!(whole >= lowest && whole < beyond)) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

}  // namespace zol::kx::resource::quantity::support
