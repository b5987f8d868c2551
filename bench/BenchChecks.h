#pragma once
// The checks a bench prints beside its figures. A figure that is wrong
// (a volume, a count) makes the bench exit with status 1, so that a run that
// timed broken work is not taken for a measurement.

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace benchchecks {

/// Whether a computed figure is the expected one within a relative tolerance
/// (an absolute one for figures below 1).
inline bool near(double value, double expected, double relative = 1e-6) {
  return std::abs(value - expected) <= relative * std::max(1.0, std::abs(expected));
}

/// The checks of one bench run: each failed one is printed as it fails, and
/// the run's exit status tells whether any did.
class Checks {
public:
  bool expect(bool holds, char const* what) {
    if (!holds) {
      std::printf("check FAILED: %s\n", what);
      m_failed = true;
    }
    return holds;
  }
  int exitStatus() const { return m_failed ? 1 : 0; }

private:
  bool m_failed = false;
};

}  // namespace benchchecks
