// KxSIPrefix::toValue: the decimal factor of each SI prefix.

#include "Resource/Measure/KxSIPrefix.h"

#include <array>
#include <cstddef>

namespace zol::kx::resource::measure {

double KxSIPrefix::toValue() const {
  // In enumerator order: ATTO, CENTI, DECA, DECI, EXA, FEMTO, GIGA, HECTO,
  // KILO, MEGA, MICRO, MILLI, NANO, PETA, PICO, TERA.
  static constexpr std::array<double, 16> factors = {1e-18, 1e-2, 1e1,  1e-1, 1e18, 1e-15, 1e9,  1e2,
                                                     1e3,   1e6,  1e-6, 1e-3, 1e-9, 1e15,  1e-12, 1e12};
  static_assert(factors.size() == names.size());
  auto const index = static_cast<std::size_t>(value());
  return index < factors.size() ? factors[index] : 1.0;
}

}  // namespace zol::kx::resource::measure
