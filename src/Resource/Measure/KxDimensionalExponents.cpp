// KxDimensionalExponents: the seven exponents as one value.

#include "Resource/Measure/KxDimensionalExponents.h"

namespace zol::kx::resource::measure {

DimensionalExponentValues KxDimensionalExponents::valuesGet() const {
  return {LengthExponent(),
          MassExponent(),
          TimeExponent(),
          ElectricCurrentExponent(),
          ThermodynamicTemperatureExponent(),
          AmountOfSubstanceExponent(),
          LuminousIntensityExponent()};
}

void KxDimensionalExponents::valuesSet(DimensionalExponentValues const& values) {
  setLengthExponent(values[0]);
  setMassExponent(values[1]);
  setTimeExponent(values[2]);
  setElectricCurrentExponent(values[3]);
  setThermodynamicTemperatureExponent(values[4]);
  setAmountOfSubstanceExponent(values[5]);
  setLuminousIntensityExponent(values[6]);
}

}  // namespace zol::kx::resource::measure
