#include "zol/Core/Unit/Unit.h"

#include <string_view>

namespace zol::unit {

UnitBase::UnitBase(QuantityBase const& quantity, std::string symbol, double factorToSi, double offsetToSi)
    : m_quantity(&quantity), m_symbol(std::move(symbol)), m_factorToSi(factorToSi), m_offsetToSi(offsetToSi) {}

UnitBase::~UnitBase() = default;

namespace details {

UnitBase const* requireUnit(UnitBase const* unit) {
  if (unit == nullptr)
    throw "unit not registered";
  return unit;
}

std::string unitGetFunctionName(bool siTag, std::int32_t unitId, std::int32_t quantityId,
                                Exponents const& exponents) {
  std::string text = siTag ? "zol::unit::SiUnit<" : "zol::unit::Unit<";
  text += std::to_string(unitId);
  text += ",class zol::unit::Quantity<";
  text += std::to_string(quantityId);
  for (std::int32_t exponent : exponents) {
    text += ',';
    text += std::to_string(exponent);
  }
  text += "> >::get";
  return text;
}

void reportUnitNotRegistered(bool siTag, std::int32_t unitId, std::int32_t quantityId, Exponents const& exponents) {
  if (!zol::assert::Assert::isEnabled())
    return;
  std::string const function = unitGetFunctionName(siTag, unitId, quantityId, exponents);
  zol::assert::Assert::addAssert({0, siTag ? std::string_view("Si unit not registered") : "Unit not registered",
                                  function, "Core/Unit/Unit", siTag ? 363 : 320});
}

}  // namespace details
}  // namespace zol::unit
