#pragma once
// The clock of the boolean operations and the deadline their walks over the
// operands look at. An operation's budget counts from its call: its checks
// (the operands' fingerprint, box and overlapping faces) walk every part of
// its operands, a second and more on a mesh of a hundred thousand triangles,
// so each walk looks at the clock as it goes and gives up once the deadline
// of the operation its thread runs has passed. It lies below the checks
// (OperandSurvey.h, and the gate's, BooleanChecks.h), the fingerprints
// (FailedBooleans.h) and the operations (BooleanCut.h, BooleanRun.h), which
// all read it.

#include <algorithm>
#include <chrono>

namespace zol::kx::geometrykernel {

using BooleanClock = std::chrono::steady_clock;

/// Thrown by a walk once the deadline it looks at has passed; the operation
/// that set the deadline reports its stop.
struct DeadlinePassed {};

namespace detail {
/// The deadline of the thread's walks and the steps they took, together so
/// that a step finds both at one look into the thread's storage (a walk
/// takes a step at every part it meets).
struct WalkClock {
  BooleanClock::time_point deadline = BooleanClock::time_point::max();
  unsigned steps = 0;
  /// The longest the kernel went without asking whether to go on in the
  /// operations this thread ran since its outermost deadline was set.
  BooleanClock::duration silence{0};
};
inline thread_local WalkClock walkClock;
}  // namespace detail

/// While one lives, the walks of its thread give up at `deadline` (or at an
/// earlier one set by an operation that runs this one).
class WalkDeadline {
public:
  explicit WalkDeadline(BooleanClock::time_point deadline) : m_outer(detail::walkClock.deadline) {
    // An operation's walks count their steps from its start, so where the
    // clock is first looked at does not depend on what the thread walked
    // before (a small operand is fingerprinted before any look, whatever
    // its budget).
    if (m_outer == BooleanClock::time_point::max()) {
      detail::walkClock.steps = 0;
      detail::walkClock.silence = BooleanClock::duration(0);
    }
    if (deadline < m_outer) detail::walkClock.deadline = deadline;
  }
  ~WalkDeadline() { detail::walkClock.deadline = m_outer; }
  WalkDeadline(WalkDeadline const&) = delete;
  WalkDeadline& operator=(WalkDeadline const&) = delete;

private:
  BooleanClock::time_point const m_outer;
};

/// One step of a walk (a face, say): every 256th looks at the clock, and
/// throws DeadlinePassed once the thread's walk deadline has passed.
inline void walkStep() {
  detail::WalkClock& clock = detail::walkClock;
  if (clock.deadline == BooleanClock::time_point::max()) return;
  if ((++clock.steps & 255u) == 0 && BooleanClock::now() >= clock.deadline) throw DeadlinePassed{};
}

/// The longest the kernel went without asking whether to go on in the
/// operations run on this thread under its outermost deadline (every way of
/// one cut and the cuts nested in it): none outside one (a worker's
/// operation, each its own).
inline BooleanClock::duration kernelSilence() {
  if (detail::walkClock.deadline == BooleanClock::time_point::max()) return BooleanClock::duration(0);
  return detail::walkClock.silence;
}

/// Notes a silence of the kernel in an operation run on this thread.
inline void noteKernelSilence(BooleanClock::duration silence) {
  if (detail::walkClock.deadline != BooleanClock::time_point::max())
    detail::walkClock.silence = std::max(detail::walkClock.silence, silence);
}

/// A look at the clock before a step of the library's own that may take
/// long and asks no one (a way of a cut, one solid's cut, a move of the
/// operands, a kernel checker's look at a result): throws DeadlinePassed
/// once the thread's walk deadline has passed, at every call.
inline void deadlineStep() {
  BooleanClock::time_point const deadline = detail::walkClock.deadline;
  if (deadline != BooleanClock::time_point::max() && BooleanClock::now() >= deadline) throw DeadlinePassed{};
}

}  // namespace zol::kx::geometrykernel
