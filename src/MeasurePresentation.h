#pragma once
// Quantity presentations of measure values: the stored number, unconverted,
// in the unit of the measure, with the default presentation settings of that
// unit's quantity.

#include <memory>
#include <string>

#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/QuantityPresentation.h"
#include "zol/Core/Unit/Unit.h"

namespace zol::kx {

/// Throws "unit not registered" while the host has not registered unit U.
template <class U>
std::unique_ptr<zol::unit::QuantityPresentationBase> presentQuantity(double value) {
  zol::unit::UnitBase const* const unit = U::get();
  return std::make_unique<zol::unit::QuantityPresentation<U>>(unit->quantity().qppDefault(), unit, value, std::string());
}

}  // namespace zol::kx
