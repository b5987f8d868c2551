// KxNamedUnit: the dimensional exponents of a named unit.

#include "Resource/Measure/KxNamedUnit.h"

#include "Resource/Measure/KxDimensionalExponents.h"
#include "Resource/Measure/KxSIUnit.h"

namespace zol::kx::resource::measure {

std::optional<DimensionalExponentValues> KxNamedUnit::dimensionalExponentsGet() const {
  // The class index stands in for a dynamic type test: the static_cast below is valid only because
  // this comparison has shown that the object is a KxSIUnit.
  if (sortIndexFirst() == KxSIUnit::classIndexFirst)
    return KxSIUnit::dimensionsForName(static_cast<KxSIUnit const&>(*this).Name());
  if (!Dimensions()) return std::nullopt;
  return Dimensions()->valuesGet();
}

}  // namespace zol::kx::resource::measure
