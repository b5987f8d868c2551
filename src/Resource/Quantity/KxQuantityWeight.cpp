// KxQuantityWeight: the value interface over the stored double.

#include "Resource/Quantity/KxQuantityWeight.h"

#include "Resource/Measure/KxMassMeasure.h"

namespace zol::kx::resource::quantity {

double KxQuantityWeight::getValue() const { return m_WeightValue; }

/// Stored unchanged: no check of sign, range or finiteness.
void KxQuantityWeight::setValue(double value) { m_WeightValue = value; }

std::unique_ptr<zol::unit::QuantityPresentationBase> KxQuantityWeight::createQuantityPresentation() const {
  return resource::measure::KxMassMeasure::presentationOf(m_WeightValue);
}

}  // namespace zol::kx::resource::quantity
