// KxQuantityVolume: the value interface over the stored double.

#include "Resource/Quantity/KxQuantityVolume.h"

#include "Resource/Measure/KxVolumeMeasure.h"

namespace zol::kx::resource::quantity {

double KxQuantityVolume::getValue() const { return m_VolumeValue; }

/// Stored unchanged: no check of sign, range or finiteness.
void KxQuantityVolume::setValue(double value) { m_VolumeValue = value; }

std::unique_ptr<zol::unit::QuantityPresentationBase> KxQuantityVolume::createQuantityPresentation() const {
  return resource::measure::KxVolumeMeasure::presentationOf(m_VolumeValue);
}

}  // namespace zol::kx::resource::quantity
