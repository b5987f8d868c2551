// KxContextDependentUnit: a unit without a conversion to SI.

#include "Resource/Measure/KxContextDependentUnit.h"

#include "Resource/Measure/MeasureReportTexts.h"


namespace zol::kx::resource::measure {

double KxContextDependentUnit::getSiConversionFactor() const {
  reports::report(reports::units::contextDependentFactor);
  return 1.0;
}

double KxContextDependentUnit::getSiConversionOffset() const {
  reports::report(reports::units::contextDependentOffset);
  return 0.0;
}

}  // namespace zol::kx::resource::measure
