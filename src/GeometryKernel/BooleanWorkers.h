#pragma once
// The worker processes that run boolean operations apart from the host: a
// program of the library's own (ifckx_boolean_worker), started beside the
// loaded library (a clone that execs it at once) and holding nothing of the host but
// the socket it talks through and the environment (less what would load
// other libraries). Workers are kept and reused, one operation at a time
// each, one for each operation running at once, up to the most the host
// allows, by default as many as the machine has cores (further callers wait
// for one to come free, their budget counting from their call). One starts
// at a time, on a thread of the library's own; one that has not said it is
// ready by the longest start is killed and reaped. No worker outlives its
// host however it ends: one still starting is killed by the kernel as the
// thread that started it ends (its parent-death signal), one started sees
// its socket close.
//
// The library is a guest in its host whatever the host does with its
// processes, signals and descriptors:
// - A worker runs in a session and process group of its own: signals the
//   host's terminal or a service manager sends to the host's group (Ctrl-C,
//   Ctrl-Z, a stop) do not reach it. It ends when its host ends (it sees its
//   socket close) and on its own once it has been idle for the idle time
//   (booleanWorkerIdleTime), and gives the memory of each operation back.
// - Workers are signalled only through process descriptors (pidfd), so a
//   worker's id reaped by the host (a host that reaps every child, or ignores
//   SIGCHLD) and taken by another process is never signalled. A worker that
//   ends is noticed by its socket ending.
// - A process uses only workers it started: a fork's child closes what it
//   inherited of the pool, without writing to it or signalling anything, and
//   starts its own workers.
// - Every descriptor the library opens for workers lies above 2, close-on-
//   exec, so a host with its standard streams closed gets workers as any.
//   The library checks before each use that the number still names what it
//   opened (its device and inode, and for a process descriptor a mark on its
//   open file and, where /proc tells, the worker it names): one the host
//   closed or dup2'd over is never touched, its worker dropped and reaped
//   once it ends. A worker starts only while enough
//   descriptors are free that the host keeps some.
// - A thread of the library's (the keeper) lives while a worker is idle or
//   ending, another while a worker starts; no host code runs under a lock
//   of the library's; the fork handlers hold every lock of the library's across a
//   fork; the library, once loaded, is never unmapped (linked to stay), so
//   its threads and handlers outlive a host's dlclose.
// - The program is found once, from where the library itself lies, and runs
//   with its own install's library; it says which build it is of (fixed as
//   it was compiled) and which build of the library it runs when it starts,
//   and a worker either of whose builds is not the library's own is not
//   used: a program left beside a newer library would misread its requests.
// Needs Linux 5.4 or later (process descriptors); the library needs glibc
// 2.35 or later to load. Where a worker cannot be started the operations run
// on the calling thread, reported once for each reason.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "GeometryKernel/BooleanRun.h"

namespace zol::kx::geometrykernel {

/// Runs the operation in a worker until `deadline`, killing the worker when
/// it passes: the outcome the worker answers; stopped when the deadline
/// passes while the request is made, sent or answered, or before a result
/// answered is read (the worker is kept: its answer was whole), unstarted when it
/// passes before a worker takes it up (while waiting for a free worker, or
/// while one starts); failed when the worker crashes; memory running out when
/// a worker ended by another hand than the library's (the system, out of
/// memory, or a signal), twice: the first time the operation runs again in a
/// fresh worker. None when no worker program can be found or started, or the
/// one found is of another build, which is reported once for the process:
/// the caller runs the operation itself.
std::optional<KernelOutcome> performInWorker(BooleanRun const& run, BooleanClock::time_point deadline);

/// The process ids of the workers alive now: starting (from the clone that
/// makes each, before its hello is heard), busy, idle, started for a caller
/// that has not taken its worker yet, or let go and not yet ended (every
/// child of the host's that the library started and has not reaped).
std::vector<pid_t> booleanWorkerProcesses();

/// Whether an operation asked to run in a worker would now run on the
/// calling thread instead, for want of a worker: none idle, and a start
/// that failed still remembered (performInWorker gives none meanwhile).
bool noBooleanWorkerToBeHad();

/// How many operations workers have answered or been killed over since the
/// process started.
std::uint64_t booleanRunsApart();

/// Whether this process runs the kinds of operation that only tests ask for
/// (BooleanKind's ...ForTest), on its threads and in workers: a test program
/// allows them (BooleanTestKinds.h, not installed), and its workers are then
/// the test build of the worker program (ifckx_boolean_test_worker, beside
/// the library in the build tree, never installed). Elsewhere, in the
/// shipped worker program too, such a kind fails as the kernel fails.
__attribute__((visibility("hidden"))) bool booleanTestKindsAllowed();

/// The version of the exchange between the library and its worker program.
inline constexpr int booleanWorkerProtocol = 5;

/// The line a worker program says it is ready with: the exchange's version,
/// the build the program is of (`programBuild`, compiled into it: the mark
/// of the build of the library it was built with) and the build of the
/// library it runs (the mark compiled into that library). The mark of a
/// build is made of the library's objects and the worker program's source
/// as the library is linked (BooleanWorker/BuildMark.cmake), so that steps
/// of packaging after the link (a build id rewritten, a strip) leave it as
/// it was, while a build of other code has another.
std::string booleanWorkerHello(std::string_view programBuild, int protocol = booleanWorkerProtocol);

/// The one line this library takes a worker for: the exchange's version and
/// its own build, of the program and of the library alike.
std::string booleanWorkerHello();

/// The line of a worker program built before programs named their own build
/// (the exchange's version and the library's build alone): never one the
/// library takes, so that such a program, which the library it loads cannot
/// tell from its own, is refused at its hello.
std::string booleanWorkerHello(int protocol);

}  // namespace zol::kx::geometrykernel
