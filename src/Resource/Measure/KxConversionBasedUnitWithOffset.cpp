// KxConversionBasedUnitWithOffset: the zero-point shift of a conversion-based
// unit with offset.

#include "Resource/Measure/KxConversionBasedUnitWithOffset.h"

#include <cmath>

#include "Resource/Measure/KxMeasureWithUnit.h"
#include "Resource/Measure/MeasureReportTexts.h"

namespace zol::kx::resource::measure {

double KxConversionBasedUnitWithOffset::getSiConversionOffset() const {
  units::EvaluationGuard const guard(this, units::Evaluation::Offset);
  std::shared_ptr<KxMeasureWithUnit> const measure = ConversionFactor();
  if (!measure || !guard.entered()) {
    reports::report(reports::units::conversionBasedWithOffsetOffset);
    return 0.0;
  }
  double const baseOffset = measure->UnitComponent().getSiConversionOffset();
  // Without a base offset the factor does not matter, not even a zero one.
  if (baseOffset == 0.0) return ConversionOffset();
  double const factor = getSiConversionFactor();
  double const shifted = baseOffset / factor;
  if (factor == 0.0 || !std::isfinite(shifted)) {
    reports::report(reports::units::conversionBasedWithOffsetOffset);
    return 0.0;
  }
  return shifted + ConversionOffset();
}

}  // namespace zol::kx::resource::measure
