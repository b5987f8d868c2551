// KxSIUnit: conversion to SI and dimensional exponents of an SI unit.

#include "Resource/Measure/KxSIUnit.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace zol::kx::resource::measure {

double KxSIUnit::getSiConversionFactor() const {
  double const prefix = Prefix() ? Prefix()->toValue() : 1.0;
  switch (Name().value()) {
    case KxSIUnitName::SQUARE_METRE:
      return std::pow(prefix, 2.0);
    case KxSIUnitName::CUBIC_METRE:
      return std::pow(prefix, 3.0);
    case KxSIUnitName::GRAM:
      return prefix / 1000.0;
    default:
      return prefix;
  }
}

double KxSIUnit::getSiConversionOffset() const {
  return Name().value() == KxSIUnitName::DEGREE_CELSIUS ? -273.15 : 0.0;
}

DimensionalExponentValues KxSIUnit::dimensionsForName(KxSIUnitName name) {
  // L, M, T, I, Θ, N, J per name, in enumerator order.
  static constexpr std::array<DimensionalExponentValues, 30> table = {{
      {0, 0, 0, 1, 0, 0, 0},     // AMPERE
      {0, 0, -1, 0, 0, 0, 0},    // BECQUEREL
      {0, 0, 0, 0, 0, 0, 1},     // CANDELA
      {0, 0, 1, 1, 0, 0, 0},     // COULOMB
      {3, 0, 0, 0, 0, 0, 0},     // CUBIC_METRE
      {0, 0, 0, 0, 1, 0, 0},     // DEGREE_CELSIUS
      {-2, -1, 4, 2, 0, 0, 0},   // FARAD
      {0, 1, 0, 0, 0, 0, 0},     // GRAM
      {2, 0, -2, 0, 0, 0, 0},    // GRAY
      {2, 1, -2, -2, 0, 0, 0},   // HENRY
      {0, 0, -1, 0, 0, 0, 0},    // HERTZ
      {2, 1, -2, 0, 0, 0, 0},    // JOULE
      {0, 0, 0, 0, 1, 0, 0},     // KELVIN
      {0, 0, 0, 0, 0, 0, 1},     // LUMEN
      {-2, 0, 0, 0, 0, 0, 1},    // LUX
      {1, 0, 0, 0, 0, 0, 0},     // METRE
      {0, 0, 0, 0, 0, 1, 0},     // MOLE
      {1, 1, -2, 0, 0, 0, 0},    // NEWTON
      {2, 1, -3, -2, 0, 0, 0},   // OHM
      {-1, 1, -2, 0, 0, 0, 0},   // PASCAL
      {0, 0, 0, 0, 0, 0, 0},     // RADIAN
      {0, 0, 1, 0, 0, 0, 0},     // SECOND
      {-2, -1, 3, 2, 0, 0, 0},   // SIEMENS
      {2, 0, -2, 0, 0, 0, 0},    // SIEVERT
      {2, 0, 0, 0, 0, 0, 0},     // SQUARE_METRE
      {0, 0, 0, 0, 0, 0, 0},     // STERADIAN
      {0, 1, -2, -1, 0, 0, 0},   // TESLA
      {2, 1, -3, -1, 0, 0, 0},   // VOLT
      {2, 1, -3, 0, 0, 0, 0},    // WATT
      {2, 1, -2, -1, 0, 0, 0},   // WEBER
  }};
  static_assert(table.size() == KxSIUnitName::names.size());
  auto const index = static_cast<std::size_t>(name.value());
  return index < table.size() ? table[index] : DimensionalExponentValues{};
}

}  // namespace zol::kx::resource::measure
