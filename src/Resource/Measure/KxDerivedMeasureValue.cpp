// KxDerivedMeasureValue: the number of a derived measure value.

#include "Resource/Measure/KxDerivedMeasureValue.h"

#include "Resource/Measure/KxValueSupport.h"

namespace zol::kx::resource::measure {

std::optional<double> KxDerivedMeasureValue::valueAsDoubleGet() const {
  return valuesupport::heldNumber(m_value, true);
}

bool KxDerivedMeasureValue::setDoubleValue(double value) {
  return valuesupport::setHeldNumber(m_value, value, true);
}

}  // namespace zol::kx::resource::measure
