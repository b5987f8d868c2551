// KxQuantityTime: the value interface over the stored double.

#include "Resource/Quantity/KxQuantityTime.h"

#include "Resource/Measure/KxTimeMeasure.h"

namespace zol::kx::resource::quantity {

double KxQuantityTime::getValue() const { return m_TimeValue; }

/// Stored unchanged: no check of sign, range or finiteness.
void KxQuantityTime::setValue(double value) { m_TimeValue = value; }

std::unique_ptr<zol::unit::QuantityPresentationBase> KxQuantityTime::createQuantityPresentation() const {
  return resource::measure::KxTimeMeasure::presentationOf(m_TimeValue);
}

}  // namespace zol::kx::resource::quantity
