// KxConversionBasedUnit: conversion to SI through the measure with unit that
// defines the unit.

#include "Resource/Measure/KxConversionBasedUnit.h"

#include "Resource/Measure/KxMeasureWithUnit.h"
#include "Resource/Measure/MeasureReportTexts.h"

namespace zol::kx::resource::measure {

double KxConversionBasedUnit::getSiConversionFactor() const {
  units::EvaluationGuard const guard(this, units::Evaluation::Factor);
  std::shared_ptr<KxMeasureWithUnit> const measure = ConversionFactor();
  if (!measure || !guard.entered()) {
    reports::report(reports::units::conversionBasedFactor);
    return 1.0;
  }
  double const count = measure->ValueComponent().valueAsDoubleGet().value_or(1.0);
  return count * measure->UnitComponent().getSiConversionFactor();
}

double KxConversionBasedUnit::getSiConversionOffset() const {
  units::EvaluationGuard const guard(this, units::Evaluation::Offset);
  std::shared_ptr<KxMeasureWithUnit> const measure = ConversionFactor();
  if (!measure || !guard.entered()) {
    reports::report(reports::units::conversionBasedOffset);
    return 0.0;
  }
  return measure->UnitComponent().getSiConversionOffset();
}

}  // namespace zol::kx::resource::measure
