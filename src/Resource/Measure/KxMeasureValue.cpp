// KxMeasureValue: the number of a measure value and its quantity presentation.

#include "Resource/Measure/KxMeasureValue.h"

#include "Resource/Measure/KxValueSupport.h"
#include "Resource/Measure/UnitPresentations.h"

namespace zol::kx::resource::measure {

std::optional<double> KxMeasureValue::valueAsDoubleGet(bool countAsNumber) const {
  return valuesupport::heldNumber(m_value, countAsNumber);
}

bool KxMeasureValue::setDoubleValue(double value) { return valuesupport::setHeldNumber(m_value, value, false); }

std::unique_ptr<zol::unit::QuantityPresentationBase> KxMeasureValue::createQuantityPresentation() const {
  if (type() == Types::AreaMeasure) return AreaMeasure().createQuantityPresentation();
  return helper::createQuantityPresentationFromValue(valueAsDoubleGet(true).value_or(0.0), type());
}

}  // namespace zol::kx::resource::measure
