// KxUnit: SI conversion of the referenced unit.

#include "Resource/Measure/KxUnit.h"

#include "Resource/Measure/KxDerivedUnit.h"
#include "Resource/Measure/KxMonetaryUnit.h"
#include "Resource/Measure/KxNamedUnit.h"

namespace zol::kx::resource::measure {

double KxUnit::getSiConversionFactor() const {
  // Each alternative keeps a share of its unit for the duration of the call.
  switch (type()) {
    case Types::DerivedUnit:
      if (auto const unit = DerivedUnit()) return unit->getSiConversionFactor();
      break;
    case Types::NamedUnit:
      if (auto const unit = NamedUnit()) return unit->getSiConversionFactor();
      break;
    default:
      break;
  }
  return 1.0;
}

double KxUnit::getSiConversionOffset() const {
  switch (type()) {
    case Types::DerivedUnit:
      if (auto const unit = DerivedUnit()) return unit->getSiConversionOffset();
      break;
    case Types::NamedUnit:
      if (auto const unit = NamedUnit()) return unit->getSiConversionOffset();
      break;
    default:
      break;
  }
  return 0.0;
}

double KxUnit::valueToSi(double value) const {
  return units::toSi(value, getSiConversionFactor(), getSiConversionOffset());
}

double KxUnit::valueFromSi(double siValue) const {
  return units::fromSi(siValue, getSiConversionFactor(), getSiConversionOffset());
}

}  // namespace zol::kx::resource::measure
