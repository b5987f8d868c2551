// KxQuantityCount: the value interface over the 64-bit count.

#include "Resource/Quantity/KxQuantityCount.h"

#include "Resource/Measure/KxCountMeasure.h"
#include "Resource/Quantity/KxQuantitySupport.h"

namespace zol::kx::resource::quantity {

double KxQuantityCount::getValue() const { return static_cast<double>(m_CountValue); }

/// Truncated toward zero. A NaN or a number beyond the 64-bit range has no
/// count: it is refused and the count stays as it was.
void KxQuantityCount::setValue(double value) {
  if (auto const count = support::countFromDouble(value)) m_CountValue = *count;
}

std::unique_ptr<zol::unit::QuantityPresentationBase> KxQuantityCount::createQuantityPresentation() const {
  return resource::measure::KxCountMeasure::presentationOf(getValue());
}

}  // namespace zol::kx::resource::quantity
