// KxQuantityArea: the value interface over the stored double.

#include "Resource/Quantity/KxQuantityArea.h"

#include "Resource/Measure/KxAreaMeasure.h"

namespace zol::kx::resource::quantity {

double KxQuantityArea::getValue() const { return m_AreaValue; }

/// Stored unchanged: no check of sign, range or finiteness.
void KxQuantityArea::setValue(double value) { m_AreaValue = value; }

std::unique_ptr<zol::unit::QuantityPresentationBase> KxQuantityArea::createQuantityPresentation() const {
  return resource::measure::KxAreaMeasure::presentationOf(m_AreaValue);
}

}  // namespace zol::kx::resource::quantity
