// KxDerivedUnit: conversion to SI and dimensional exponents from the elements.

#include "Resource/Measure/KxDerivedUnit.h"

#include <cmath>
#include <cstddef>

#include "Resource/Measure/KxDerivedUnitElement.h"
#include "Resource/Measure/KxNamedUnit.h"

namespace zol::kx::resource::measure {

double KxDerivedUnit::getSiConversionFactor() const {
  double factor = 1.0;
  for (auto const& element : Elements()) {
    if (!element || !element->Unit()) continue;
    factor *= std::pow(element->Unit()->getSiConversionFactor(), static_cast<double>(element->Exponent()));
  }
  return factor;
}

double KxDerivedUnit::getSiConversionOffset() const { return 0.0; }

std::optional<DimensionalExponentValues> KxDerivedUnit::dimensionalExponentsGet() const {
  DimensionalExponentValues sum{};
  for (auto const& element : Elements()) {
    if (!element || !element->Unit()) return std::nullopt;
    auto const unitExponents = element->Unit()->dimensionalExponentsGet();
    if (!unitExponents) return std::nullopt;
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += element->Exponent() * (*unitExponents)[i];
  }
  return sum;
}

}  // namespace zol::kx::resource::measure
