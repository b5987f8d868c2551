#pragma once
// Units and the tags that find them.
//
// A unit belongs to one quantity and converts its numbers to and from the SI
// unit of that quantity (factor and offset). Units are found through type
// tags: SiUnit<N, Q> names the SI unit of quantity Q, Unit<N, Q> another unit
// of Q; N is the unit's number. The tags are never instantiated; their type
// identity is the key under which the quantity holds the unit object.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Unit/Quantity.h"

namespace zol::unit {

class UnitBase {
public:
  // A number u in this unit is u * factorToSi + offsetToSi in the SI unit.
  UnitBase(QuantityBase const& quantity, std::string symbol, double factorToSi, double offsetToSi = 0.0);
  virtual ~UnitBase();

  UnitBase(UnitBase const&) = delete;
  UnitBase& operator=(UnitBase const&) = delete;

  QuantityBase const& quantity() const { return *m_quantity; }
  std::string const& symbol() const { return m_symbol; }
  double toSi(double value) const { return value * m_factorToSi + m_offsetToSi; }
  double fromSi(double value) const { return (value - m_offsetToSi) / m_factorToSi; }

private:
  QuantityBase const* m_quantity;
  std::string m_symbol;
  double m_factorToSi;
  double m_offsetToSi;
};

namespace details {

// Throws "unit not registered" (as char const*) for a null unit.
UnitBase const* requireUnit(UnitBase const* unit);

// The qualified name of a tag's get(), as reports name it, e.g.
// "zol::unit::SiUnit<4,class zol::unit::Quantity<1,1,0,0,0,0,0,0> >::get".
std::string unitGetFunctionName(bool siTag, std::int32_t unitId, std::int32_t quantityId,
                                Exponents const& exponents);

// Report for a tag whose kept unit is null (cannot happen: a missing unit
// throws first; kept as a guard of get()'s promise).
void reportUnitNotRegistered(bool siTag, std::int32_t unitId, std::int32_t quantityId, Exponents const& exponents);

template <class Tag>
UnitBase const* tagGet() {
  // Thread-safe function-local static. When requireUnit throws, the static
  // stays uninitialised and the next call looks the unit up again.
  static UnitBase const* const unit =
      requireUnit(Tag::QuantityType::get()->unitFromTypeInfo(typeid(Tag)));
  if (unit == nullptr && zol::assert::Assert::isEnabled())
    reportUnitNotRegistered(Tag::isSiTag, Tag::unitId, Tag::QuantityType::quantityId,
                            Tag::QuantityType::exponentValues);
  return unit;
}

}  // namespace details

// Tag of the SI unit of quantity Q.
template <std::int32_t UnitId, class Q>
struct SiUnit {
  using QuantityType = Q;
  static constexpr std::int32_t unitId = UnitId;
  static constexpr bool isSiTag = true;

  SiUnit() = delete;

  // The unit registered for this tag; never null. Throws "unit not
  // registered" (char const*) while the host has not registered it. The
  // first successful lookup is kept for the life of the process.
  static UnitBase const* get() { return details::tagGet<SiUnit>(); }
};

// Tag of another unit of quantity Q.
template <std::int32_t UnitId, class Q>
struct Unit {
  using QuantityType = Q;
  static constexpr std::int32_t unitId = UnitId;
  static constexpr bool isSiTag = false;

  Unit() = delete;

  // As SiUnit::get.
  static UnitBase const* get() { return details::tagGet<Unit>(); }
};

// Host side: registers a unit for a tag (once; a second call returns the
// first unit). Registers the tag's quantity when it is missing.
template <class Tag>
UnitBase const& registerUnit(std::string symbol, double factorToSi, double offsetToSi = 0.0) {
  QuantityBase* quantity = Tag::QuantityType::get();
  return quantity->addUnit(typeid(Tag),
                           std::make_unique<UnitBase>(*quantity, std::move(symbol), factorToSi, offsetToSi),
                           Tag::isSiTag);
}

}  // namespace zol::unit
