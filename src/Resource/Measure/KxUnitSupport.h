#pragma once
// What the unit classes of the measure module share: the seven dimensional
// exponents as plain numbers, the meaning of a unit's (factor, offset) pair,
// and the guard that keeps a chain of conversion-based units from running in
// a circle.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace zol::kx::resource::measure {

/// Exponents of length, mass, time, electric current, thermodynamic
/// temperature, amount of substance and luminous intensity, in this order.
using DimensionalExponentValues = std::array<std::int64_t, 7>;

namespace units {

/// A value v given in a unit of this pair is (v - offset) * factor in SI.
inline double toSi(double value, double factor, double offset) { return (value - offset) * factor; }
/// The inverse of toSi: a value in SI expressed in the unit.
inline double fromSi(double siValue, double factor, double offset) { return siValue / factor + offset; }

/// The two numbers a unit is asked for.
enum class Evaluation { Factor, Offset };

/// Marks one number of one unit object as being evaluated on this thread for
/// as long as the guard lives. A conversion-based unit may name, through its measure with
/// unit, a unit that in the end names it again; such a model has no defined
/// conversion, and evaluating it must not recurse without end. `entered()` is
/// false when the object was already being evaluated further up the call.
class EvaluationGuard {
public:
  EvaluationGuard(void const* unit, Evaluation what) {
    auto& active = activeUnits();
    Entry const entry{unit, what};
    m_entered = std::find(active.begin(), active.end(), entry) == active.end();
    if (m_entered) active.push_back(entry);
  }
  ~EvaluationGuard() {
    if (m_entered) activeUnits().pop_back();
  }
  EvaluationGuard(EvaluationGuard const&) = delete;
  EvaluationGuard& operator=(EvaluationGuard const&) = delete;

  bool entered() const { return m_entered; }

private:
  using Entry = std::pair<void const*, Evaluation>;
  static std::vector<Entry>& activeUnits() {
    thread_local std::vector<Entry> active;
    return active;
  }

  bool m_entered = false;
};

}  // namespace units
}  // namespace zol::kx::resource::measure
