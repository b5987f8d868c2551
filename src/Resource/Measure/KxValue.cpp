// KxValue::valueAsDoubleGet: the number of a value, where it has one.

#include "Resource/Measure/KxValue.h"

#include <cstdint>

namespace zol::kx::resource::measure {

namespace {
std::optional<double> valueNumberOf(LocalValue const& value) {
  if (value.index() == LocalValue::RealIndex) return value.get<double>();
  if (value.index() == LocalValue::IntegerIndex) return static_cast<double>(value.get<std::int64_t>());
  return std::nullopt;
}
}  // namespace

std::optional<double> KxValue::valueAsDoubleGet() const {
  switch (type()) {
    case Types::DerivedMeasureValue:
      return valueNumberOf(DerivedMeasureValue().getLocalValue());
    case Types::MeasureValue:
      return valueNumberOf(MeasureValue().getLocalValue());
    case Types::SimpleValue:
      if (SimpleValue().type() != KxSimpleValue::Types::Real) return std::nullopt;
      return valueNumberOf(SimpleValue().getLocalValue());
    default:
      return std::nullopt;
  }
}

}  // namespace zol::kx::resource::measure
