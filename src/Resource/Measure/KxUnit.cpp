// KxUnit: SI conversion of the referenced unit.

#include "Resource/Measure/KxUnit.h"

#include "Resource/Measure/KxDerivedUnit.h"
#include "Resource/Measure/KxMonetaryUnit.h"
#include "Resource/Measure/KxNamedUnit.h"

namespace zol::kx::resource::measure {

namespace {
/// What `ask` answers for the unit the select refers to; `none` for a
/// monetary unit, NotSet or an empty reference. The select's share keeps the
/// unit alive for the duration of the call.
template <typename Ask>
double askHeldUnit(KxUnit const& select, double none, Ask ask) {
  switch (select.type()) {
    case KxUnit::Types::DerivedUnit:
      if (auto const unit = select.DerivedUnit()) return ask(*unit);
      break;
    case KxUnit::Types::NamedUnit:
      if (auto const unit = select.NamedUnit()) return ask(*unit);
      break;
    default:
      break;
  }
  return none;
}
}  // namespace

double KxUnit::getSiConversionFactor() const {
  return askHeldUnit(*this, 1.0, [](auto const& unit) { return unit.getSiConversionFactor(); });
}

double KxUnit::getSiConversionOffset() const {
  return askHeldUnit(*this, 0.0, [](auto const& unit) { return unit.getSiConversionOffset(); });
}

double KxUnit::valueToSi(double value) const {
  return units::toSi(value, getSiConversionFactor(), getSiConversionOffset());
}

double KxUnit::valueFromSi(double siValue) const {
  return units::fromSi(siValue, getSiConversionFactor(), getSiConversionOffset());
}

}  // namespace zol::kx::resource::measure
