// KxSimpleValue: the number of a Real and its quantity presentation.

#include "Resource/Measure/KxSimpleValue.h"

#include "Resource/Measure/KxNumericMeasure.h"

namespace zol::kx::resource::measure {

std::optional<double> KxSimpleValue::valueAsDoubleGet() const {
  if (type() != Types::Real) return std::nullopt;
  return Real().value();
}

bool KxSimpleValue::setDoubleValue(double value) {
  if (type() != Types::Real) return false;
  // Real() gives access to the held object itself, so this assignment changes the select in place
  // and type() stays Real.
  Real().value() = value;
  return true;
}

bool KxSimpleValue::hasQuantityPresentation() const { return type() == Types::Real; }

std::unique_ptr<zol::unit::QuantityPresentationBase> KxSimpleValue::createQuantityPresentation() const {
  // The same test as in hasQuantityPresentation; the two must change together, or a true answer
  // there could meet an empty pointer here.
  if (type() != Types::Real) return nullptr;
  return KxNumericMeasure::presentationOf(Real().value());
}

}  // namespace zol::kx::resource::measure
