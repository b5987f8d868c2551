#pragma once
// The tolerance record in force: [0] distance, [1] angle, [2] point tolerance.
// It is read at every use (never cache it) and is safe to read from any thread.
//
// Open -> choices:
// - One process-wide record of three atomics; workers see what generation set.
// - set(size, false) suits a model of coordinates up to `size`: distance =
//   point = size * 1e-9, angle = 1e-6. set(f, true) scales the current distance
//   and point values by f. Non-positive or non-finite arguments are ignored.
//   The defaults equal set(1000.0, false): all three values 1e-6.

#include <array>
#include <atomic>
#include <cstddef>

namespace zol::math {

class Epsilon {
public:
  static Epsilon& current();

  double operator[](std::size_t i) const;  // throws std::out_of_range beyond 2
  double distance() const { return m_values[0].load(std::memory_order_relaxed); }
  double angle() const { return m_values[1].load(std::memory_order_relaxed); }
  double point() const { return m_values[2].load(std::memory_order_relaxed); }

  void set(double value, bool relative);
  void setValues(double distance, double angle, double point);  // host side

  Epsilon(Epsilon const&) = delete;
  Epsilon& operator=(Epsilon const&) = delete;

private:
  Epsilon();
  std::array<std::atomic<double>, 3> m_values;
};

// Saves the three values and restores them when the scope ends, by any way.
class EpsilonSave {
public:
  EpsilonSave();
  ~EpsilonSave();
  EpsilonSave(EpsilonSave const&) = delete;
  EpsilonSave& operator=(EpsilonSave const&) = delete;

private:
  double m_distance, m_angle, m_point;
};

}  // namespace zol::math
