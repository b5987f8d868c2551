#pragma once
// The numbers of the measure selects, shared by the hand-written members of
// KxMeasureValue and KxDerivedMeasureValue: a real-valued measure is its
// number, an integer measure (count, integer count rate) its integer, and
// lists and texts have none.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

namespace zol::kx::resource::measure::valuesupport {

/// The number of the held measure; an integer measure only when
/// integerAsNumber is set; no value for lists, texts and NotSet.
template <typename Variant>
std::optional<double> heldNumber(Variant const& value, bool integerAsNumber) {
  return std::visit(
      [&](auto const& held) -> std::optional<double> {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (requires { typename Held::ValueType; }) {
          using Number = typename Held::ValueType;
          if constexpr (std::is_same_v<Number, double>) {
            return held.value();
          } else if constexpr (std::is_same_v<Number, std::int64_t>) {
            if (integerAsNumber) return static_cast<double>(held.value());
          }
        }
        return std::nullopt;
      },
      value);
}

/// x truncated toward zero within [lowest, highest]; a conversion beyond the
/// integer range would be undefined, so such numbers are held at its ends.
inline std::int64_t truncatedInto(double x, double lowest, double highest) {
  double const truncated = std::trunc(x);
  if (truncated <= lowest) return static_cast<std::int64_t>(lowest);
  if (truncated >= highest) return static_cast<std::int64_t>(highest);
  return static_cast<std::int64_t>(truncated);
}

/// Stores x in the held measure without changing the alternative: a real as
/// it is, an integer truncated toward zero (within 32 bits when
/// integerIn32Bits). False, and nothing changed, for lists, texts, NotSet,
/// and for NaN into an integer.
template <typename Variant>
bool setHeldNumber(Variant& value, double x, bool integerIn32Bits) {
  return std::visit(
      [&](auto& held) -> bool {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (requires { typename Held::ValueType; }) {
          using Number = typename Held::ValueType;
          if constexpr (std::is_same_v<Number, double>) {
            held.value() = x;
            return true;
          } else if constexpr (std::is_same_v<Number, std::int64_t>) {
            if (std::isnan(x)) return false;
            if (integerIn32Bits) {
              held.value() = truncatedInto(x, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
            } else {
              // The largest double below 2^63, so that the conversion stays defined.
              held.value() = truncatedInto(x, -9223372036854775808.0, 9223372036854774784.0);
            }
            return true;
          }
        }
        return false;
      },
      value);
}

}  // namespace zol::kx::resource::measure::valuesupport
