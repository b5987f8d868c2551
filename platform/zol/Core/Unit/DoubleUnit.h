#pragma once
// A double that knows its unit at compile time. It converts implicitly to and
// from double, so math code that takes plain radians accepts a
// doubleUnit<Radian>; convertTo<V>() goes through the SI unit.

#include "zol/Core/Unit/Quantity.h"
#include "zol/Core/Unit/Unit.h"

namespace zol::unit {

template <class U>
class doubleUnit {
public:
  doubleUnit(double value = 0.0) : m_value(value) {}
  operator double() const { return m_value; }
  double value() const { return m_value; }

  // The same amount in unit V. Throws "unit not registered" (char const*)
  // when either unit is missing from the registry.
  template <class V>
  doubleUnit<V> convertTo() const {
    static_assert(U::QuantityType::exponentValues == V::QuantityType::exponentValues,
                  "units of different dimensions cannot be converted");
    return doubleUnit<V>(V::get()->fromSi(U::get()->toSi(m_value)));
  }

private:
  double m_value;
};

using Radian = SiUnit<17, Quantity<5, 0, 0, 0, 0, 0, 0, 0>>;
using Degree = Unit<18, Quantity<5, 0, 0, 0, 0, 0, 0, 0>>;

}  // namespace zol::unit
