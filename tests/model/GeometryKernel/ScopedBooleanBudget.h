#pragma once
// The process's boolean budget for the span of a scope, for the tests of the
// kernel booleans.

#include <chrono>

#include "GeometryKernel/BooleanCut.h"

namespace testsupport {

/// Sets the process's boolean budget and gives the previous one back when the
/// scope ends.
class ScopedBooleanBudget {
public:
  explicit ScopedBooleanBudget(std::chrono::milliseconds budget)
      : m_previous(zol::kx::geometrykernel::booleanBudget()) {
    zol::kx::geometrykernel::setBooleanBudget(budget);
  }
  ~ScopedBooleanBudget() { zol::kx::geometrykernel::setBooleanBudget(m_previous); }
  ScopedBooleanBudget(ScopedBooleanBudget const&) = delete;
  ScopedBooleanBudget& operator=(ScopedBooleanBudget const&) = delete;

private:
  std::chrono::milliseconds m_previous;
};

}  // namespace testsupport
