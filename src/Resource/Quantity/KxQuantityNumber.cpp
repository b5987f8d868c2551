// KxQuantityNumber: the value interface over the stored double.

#include "Resource/Quantity/KxQuantityNumber.h"

#include "Resource/Measure/KxNumericMeasure.h"

namespace zol::kx::resource::quantity {

double KxQuantityNumber::getValue() const { return m_NumberValue; }

/// Stored unchanged: no check of sign, range or finiteness.
void KxQuantityNumber::setValue(double value) { m_NumberValue = value; }

std::unique_ptr<zol::unit::QuantityPresentationBase> KxQuantityNumber::createQuantityPresentation() const {
  return resource::measure::KxNumericMeasure::presentationOf(m_NumberValue);
}

}  // namespace zol::kx::resource::quantity
