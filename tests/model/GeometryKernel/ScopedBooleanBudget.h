#pragma once
// The process's boolean budget and the place booleans run in, each for the
// span of a scope, for the tests of the kernel booleans, and how much slower
// than a plain build this one runs.

#include <chrono>

#include "GeometryKernel/BooleanCut.h"

#ifndef IFCKX_TEST_SLOWDOWN
#define IFCKX_TEST_SLOWDOWN 1
#endif

namespace testsupport {

/// How many times slower this build runs than a plain one (a sanitizer's):
/// budgets meant for a plain build are scaled by it.
inline constexpr int slowdown = IFCKX_TEST_SLOWDOWN;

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

/// Sets the place booleans run in and gives the previous one back when the
/// scope ends.
class ScopedBooleanPlace {
public:
  explicit ScopedBooleanPlace(zol::kx::geometrykernel::BooleanPlace place)
      : m_previous(zol::kx::geometrykernel::booleanPlace()) {
    zol::kx::geometrykernel::setBooleanPlace(place);
  }
  ~ScopedBooleanPlace() { zol::kx::geometrykernel::setBooleanPlace(m_previous); }
  ScopedBooleanPlace(ScopedBooleanPlace const&) = delete;
  ScopedBooleanPlace& operator=(ScopedBooleanPlace const&) = delete;

private:
  zol::kx::geometrykernel::BooleanPlace m_previous;
};

}  // namespace testsupport
