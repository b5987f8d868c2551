/*
 * Keeps the process-wide tolerances in three atomics; EpsilonSave copies them on construction and
 * writes them back on destruction, so nested scopes must end in reverse order.
 */
#include "zol/Core/Math/Epsilon.h"

#include <cmath>
#include <stdexcept>

namespace zol::math {

Epsilon::Epsilon() { setValues(1e-6, 1e-6, 1e-6); }

Epsilon& Epsilon::current() {
  static Epsilon record;
  return record;
}

double Epsilon::operator[](std::size_t i) const {
  if (i >= m_values.size()) throw std::out_of_range("Epsilon index");
  return m_values[i].load(std::memory_order_relaxed);
}

void Epsilon::set(double value, bool relative) {
  if (!(value > 0.0) || !std::isfinite(value)) return;
  if (relative)
    setValues(distance() * value, angle(), point() * value);
  else
    setValues(value * 1e-9, 1e-6, value * 1e-9);
}

void Epsilon::setValues(double distance, double angle, double point) {
  m_values[0].store(distance);
  m_values[1].store(angle);
  m_values[2].store(point);
}

EpsilonSave::EpsilonSave() {
  auto const& e = Epsilon::current();
  m_distance = e.distance();
  m_angle = e.angle();
  m_point = e.point();
}

EpsilonSave::~EpsilonSave() { Epsilon::current().setValues(m_distance, m_angle, m_point); }

}  // namespace zol::math
