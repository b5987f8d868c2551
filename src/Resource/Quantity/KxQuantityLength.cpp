// KxQuantityLength: the value interface over the stored double.

#include "Resource/Quantity/KxQuantityLength.h"

#include "Resource/Measure/KxLengthMeasure.h"

namespace zol::kx::resource::quantity {

double KxQuantityLength::getValue() const { return m_LengthValue; }

/// Stored unchanged: no check of sign, range or finiteness.
void KxQuantityLength::setValue(double value) { m_LengthValue = value; }

std::unique_ptr<zol::unit::QuantityPresentationBase> KxQuantityLength::createQuantityPresentation() const {
  return resource::measure::KxLengthMeasure::presentationOf(m_LengthValue);
}

}  // namespace zol::kx::resource::quantity
