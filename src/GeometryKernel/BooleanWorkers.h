#pragma once
// The worker processes that run boolean operations apart from the host: a
// program of the library's own (ifckx_boolean_worker), started with
// posix_spawn beside the loaded library and holding nothing of the host but
// the socket it talks through. Workers are kept and reused, one operation at
// a time each, one for each operation running at once, up to the most the
// host allows (further callers wait for one to come free, their budget
// counting from their call). A worker that runs past its operation's budget
// is killed and reaped, one that crashes is reaped, and either is replaced
// by a new one when one is next needed. A worker ends when its host ends: it
// sees its socket close, and it gives up on its own a little after the
// budget of the operation it runs. The pool is made on first use and never
// destroyed, so a host's exit runs nothing of it.

#include <cstdint>
#include <optional>
#include <vector>

#include <sys/types.h>

#include "GeometryKernel/BooleanRun.h"

namespace zol::kx::geometrykernel {

/// Runs the operation in a worker until `deadline`, killing the worker when
/// it passes: the outcome the worker answers; stopped when the deadline
/// passes while the worker runs it, unstarted when it passes before (while
/// waiting for a free worker, or while one starts);
/// failed when the worker crashes, memory running out when something other
/// than the library killed it (the system, out of memory). None when no
/// worker program can be found or started, which is reported once for the
/// process: the caller runs the operation itself.
std::optional<KernelOutcome> performInWorker(BooleanRun const& run, BooleanClock::time_point deadline);

/// The process ids of the workers alive now, busy or idle.
std::vector<pid_t> booleanWorkerProcesses();

/// How many operations workers have answered or been killed over since the
/// process started.
std::uint64_t booleanRunsApart();

}  // namespace zol::kx::geometrykernel
