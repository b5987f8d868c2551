// ifckx_boolean_worker: runs the library's boolean operations apart from its
// host, one after another, for as long as the host keeps its socket open.
//
// The library starts it with its socket at descriptor 3, /dev/null for its
// standard streams and no other descriptor, every signal at its default and
// blocked until it has dropped those sent to its host's group as it started,
// in a session of its own, killed by the kernel should the host's thread
// that started it end before it says it is ready, and the milliseconds it
// may wait idle as its one argument. It says it is ready with a line naming
// the exchange's version, the build the program is of (compiled into it as
// it was built: the mark of the build of the library it was built with) and
// the build of the library it loaded (the mark compiled into that library:
// booleanWorkerHello), then
// reads operations (BooleanRun.h: its length in eight bytes, then the
// operation with the time left of its budget and the host's tolerance
// record), runs each through the library's own performBoolean, as the
// host's calling thread would (on a thread of its own whose stack is 8 MiB,
// or the host's stack limit where that is higher, whatever limit it was
// started with), answers with the outcome, its length first, and gives the
// memory the operation took back to the system. It ends when its host ends
// or lets it go (the socket closes, which a thread of its own watches for
// while an operation runs; where the worker can start no thread, as a host
// at its limit of processes leaves it none, a timer's signal on its main
// thread, which then runs the operations, and which ends unchecked for
// leaks), when it has waited idle for its
// idle time, and on its own a little after an operation's budget is spent,
// should the host not have killed it by then. When it crashes it writes one
// mark on its socket first, so that the host tells a crash from a signal of
// another hand even where it cannot see how its child ended, and a crash in
// an operation from one between two.

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "zol/Core/Math/Epsilon.h"

#ifdef IFCKX_BOOLEAN_TEST_WORKER
#include <cstring>

#include <fcntl.h>

#include "GeometryKernel/BooleanTestKinds.h"

// The test build runs the kinds of operation only tests ask for.
extern "C" {
int ifckx_boolean_test_kinds_allowed = 1;
}
#endif

#if defined(__SANITIZE_ADDRESS__)
#define IFCKX_WORKER_SANITIZED 1
#define IFCKX_WORKER_LEAKS_CHECKED 1
#elif defined(__SANITIZE_THREAD__)
#define IFCKX_WORKER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define IFCKX_WORKER_SANITIZED 1
#define IFCKX_WORKER_LEAKS_CHECKED 1
#elif __has_feature(thread_sanitizer)
#define IFCKX_WORKER_SANITIZED 1
#endif
#endif
#ifdef IFCKX_WORKER_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif
#ifdef IFCKX_WORKER_LEAKS_CHECKED
#include <sanitizer/lsan_interface.h>

#include "GeometryKernel/KnownKernelLeaks.h"

// The kernel's own known leaks are left out of the worker's check too.
extern "C" __attribute__((used)) char const* __lsan_default_suppressions() {
  return zol::kx::geometrykernel::knownKernelLeaks;
}
extern "C" __attribute__((used)) char const* __asan_default_options() {
  return zol::kx::geometrykernel::knownKernelLeakStacks;
}
#endif

// The build this program is of, compiled into it (BooleanWorkerBuild.cpp,
// written as it is built from the mark the library was linked with:
// WorkerBuild.cmake): its hello names it, and the library takes only a
// program of its own build, whose requests it reads as they are written.
extern "C" char const ifckx_boolean_worker_build[];

namespace {

namespace kernel = zol::kx::geometrykernel;

constexpr int hostSocket = 3;

/// The byte written on the socket as the worker crashes (BooleanWorkers.cpp):
/// in an operation, or between two.
constexpr char crashMark = '!';
constexpr char idleCrashMark = '?';

/// How long past an operation's budget the worker gives up on its own: the
/// host kills it at the budget, so this holds only for a host that cannot
/// (stopped, or hanging).
constexpr std::chrono::seconds grace{5};

/// The moment the worker gives up on its own, as steady-clock nanoseconds;
/// the largest value while no operation runs.
std::atomic<std::int64_t> givesUpAt{INT64_MAX};

/// Whether an operation is being read, run or answered.
std::atomic<bool> operating{false};

std::int64_t nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(kernel::BooleanClock::now().time_since_epoch()).count();
}

/// Whether the worker is ending.
std::atomic<bool> ending{false};

/// Whether a thread the worker asked for could not be started (a host at its
/// limit of processes, which the worker shares): it then watches by a
/// timer's signal, or serves on its main thread.
std::atomic<bool> threadRefused{false};

/// Ends the worker, however it ends (its host's socket closing, its idle
/// time, an operation's budget long past), once: a second thread that would
/// end it waits for the first. A build with the leak checker checks for
/// leaks first, its report going to the host's error output, save where a
/// thread could not be started: the check stops every thread from one of its
/// own, which such a worker would not get either, and the checker would end
/// it through its own fatal error instead of with `status`.
[[noreturn]] void end(int status) {
  if (ending.exchange(true))
    for (;;) ::pause();
#ifdef IFCKX_WORKER_LEAKS_CHECKED
  if (!threadRefused.load(std::memory_order_relaxed) && __lsan_do_recoverable_leak_check() != 0 && status == 0)
    status = 23;
#endif
  ::_exit(status);
}

/// The steady-clock nanoseconds of `at` plus the grace, the largest value
/// where that passes the clock's end.
std::int64_t givingUpAt(kernel::BooleanClock::time_point at) {
  auto const since = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
  auto const graceNanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(grace).count();
  return since > INT64_MAX - graceNanoseconds ? INT64_MAX : since + graceNanoseconds;
}

/// How the watch ends the worker now: while an operation runs, at its host's
/// end (0) or once the operation's budget is long past (2); -1 while it goes
/// on. Between operations the reading of the next one sees the host's end.
/// System calls and atomics alone: safe in a signal's handler.
int watchedEnding() {
  if (!operating.load(std::memory_order_relaxed)) return -1;
  pollfd closing{hostSocket, POLLRDHUP, 0};
  if (::poll(&closing, 1, 0) > 0 && (closing.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) return 0;
  if (nowNanoseconds() > givesUpAt.load(std::memory_order_relaxed)) return 2;
  return -1;
}

/// Watches the socket for the host's end and the clock for the running
/// operation's while one runs, on a thread of its own; ends the process at
/// either.
[[noreturn]] void watch() {
  for (;;) {
    pollfd closing{hostSocket, POLLRDHUP, 0};
    ::poll(&closing, 1, 100);
    if (int const status = watchedEnding(); status >= 0) end(status);
  }
}

/// Watches as watch() does where the worker can start no thread (a host at
/// its limit of processes, which the worker shares): from a timer's signal
/// every 100 ms, on the one thread, which then runs the operations too.
/// The worker's own waits and reads go on after the signal; the kernel
/// makes no call the signal would break. An end from the signal is not
/// checked for leaks (the leak checker's stop of every thread is no work
/// for a signal's handler), and leaves a worker already ending to the
/// thread that ends it.
void watchBySignal() {
  struct sigaction action{};
  action.sa_handler = [](int) {
    int const saved = errno;
    int const status = watchedEnding();
    if (status >= 0 && !ending.exchange(true)) ::_exit(status);
    errno = saved;
  };
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  itimerval const every{{0, 100'000}, {0, 100'000}};
  ::setitimer(ITIMER_REAL, &every, nullptr);
}

/// Starts the watch: on a thread of its own, else from a timer's signal.
void startWatching() {
  try {
    std::thread(watch).detach();
  } catch (std::system_error const&) {
    threadRefused.store(true, std::memory_order_relaxed);
    watchBySignal();
  }
}

void markCrash() {
  char const mark = operating.load(std::memory_order_relaxed) ? crashMark : idleCrashMark;
  [[maybe_unused]] auto const written = ::send(hostSocket, &mark, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
}

/// A crash's signal: the mark, then the signal's own end (the handler is
/// reset as it runs, and the signal comes again once it returns).
void crashed(int signal) {
  markCrash();
  ::raise(signal);
}

void markCrashes() {
  struct sigaction action{};
  action.sa_handler = crashed;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
#ifdef IFCKX_WORKER_SANITIZED
  // The sanitizer handles the crashes it sees, reports them, and ends the
  // process; an abort it leaves to the process.
  __sanitizer_set_death_callback(markCrash);
  ::sigaction(SIGABRT, &action, nullptr);
#else
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS}) ::sigaction(signal, &action, nullptr);
#endif
}

/// Waits for the host's next operation, up to `idle`; false when none came.
bool awaitOperation(std::chrono::milliseconds idle) {
  auto const until = kernel::BooleanClock::now() + idle;
  for (;;) {
    auto const left = std::chrono::ceil<std::chrono::milliseconds>(until - kernel::BooleanClock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{hostSocket, POLLIN, 0};
    int const ready = ::poll(&waiting, 1, static_cast<int>(std::min<std::int64_t>(left.count(), INT32_MAX)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool readExactly(std::string& data, std::size_t length) {
  data.resize(length);
  std::size_t done = 0;
  while (done < length) {
    ssize_t const n = ::read(hostSocket, data.data() + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool writeAll(std::string const& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t const n = ::send(hostSocket, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

/// Drops the signals sent to the host's process group in the moment before
/// this worker's session was its own (they wait, blocked, as the worker
/// starts), then lets signals in. Setting a signal ignored discards what of
/// it is pending; each signal then gets back its action (the default, or the
/// sanitizer's for a crash).
void dropSignalsOfTheHostsGroup() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal == SIGKILL || signal == SIGSTOP) continue;
    struct sigaction ignored{}, before{};
    ignored.sa_handler = SIG_IGN;
    sigemptyset(&ignored.sa_mask);
    if (::sigaction(signal, &ignored, &before) == 0) ::sigaction(signal, &before, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

#ifdef IFCKX_BOOLEAN_TEST_WORKER
/// How the test build misbehaves, as its host's tests ask through the
/// environment it inherits (IFCKX_TEST_WORKER): empty for not at all.
char const* testMisbehaviour() {
  char const* const asked = std::getenv("IFCKX_TEST_WORKER");
  return asked ? asked : "";
}
bool misbehaves(char const* how) { return std::strcmp(testMisbehaviour(), how) == 0; }
std::string* volatile leakedNow = nullptr;

/// Whether this answer is the one that misbehaves: every one, or where the
/// host names a file (IFCKX_TEST_WORKER_ONCE), the one answer of all its
/// workers that makes the file first.
bool misbehavesNow() {
  char const* const once = std::getenv("IFCKX_TEST_WORKER_ONCE");
  if (!once || !*once) return true;
  int const made = ::open(once, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (made < 0) return false;
  ::close(made);
  return true;
}

/// The first answer this worker gave, for one that sends it again.
std::string firstAnswer;

/// Sends `answer` as the test build is asked to misbehave: its length
/// header short of it by 16 bytes, the rest a moment later; or, past the
/// first answer, the first one again (sealed as it was). False where the
/// socket ended.
bool sendMisbehaving(std::string const& answer, bool& sent) {
  sent = false;
  if (misbehaves("shortheader") && answer.size() > 16 && misbehavesNow()) {
    sent = true;
    std::size_t const told = answer.size() - 16;
    if (!writeAll(kernel::booleanLengthHeader(told) + answer.substr(0, told))) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return writeAll(answer.substr(told));
  }
  if (misbehaves("replay")) {
    if (firstAnswer.empty()) {
      firstAnswer = answer;
    } else if (misbehavesNow()) {
      sent = true;
      return writeAll(kernel::booleanLengthHeader(firstAnswer.size()) + firstAnswer);
    }
  }
  return true;
}
#endif

/// Reads, runs and answers the host's operations until the worker ends.
[[noreturn]] void serve(std::chrono::milliseconds idle) {
  std::string header, request;
  for (;;) {
    if (!awaitOperation(idle)) end(0);
    operating.store(true, std::memory_order_relaxed);
    if (!readExactly(header, kernel::booleanHeaderLength)) end(0);
    if (!readExactly(request, kernel::booleanLengthOf(header))) end(0);
    kernel::KernelOutcome outcome{kernel::KernelEnding::failed, {}};
    auto deadline = kernel::BooleanClock::time_point::max();
    // The answer carries the digest its request ends with, whether the
    // request reads or not, so that the host takes it for that request alone.
    std::uint32_t const asked = kernel::booleanMessageDigest(request);
    std::optional<kernel::BooleanRequest> decoded = kernel::decodeBooleanRequest(request);
    if (decoded) {
      zol::math::Epsilon::current().setValues(decoded->record.distance, decoded->record.angle, decoded->record.point);
      deadline = kernel::deadlineAfter(decoded->left);
      if (deadline != kernel::BooleanClock::time_point::max())
        givesUpAt.store(givingUpAt(deadline), std::memory_order_relaxed);
      outcome = kernel::performBoolean(decoded->run, deadline);
    }
    std::string answer;
    try {
      // The host reads from these bytes the result as it was checked here,
      // every number as it is, and takes nothing of them unless they read
      // back whole and their digest, which ends them, is theirs.
      answer = kernel::encodeBooleanAnswer(outcome, asked);
    } catch (...) {
      // Writing the shape ran out of memory.
      answer = kernel::encodeBooleanAnswer({kernel::KernelEnding::exhausted, {}}, asked);
    }
    outcome = {};
    decoded.reset();
    givesUpAt.store(INT64_MAX, std::memory_order_relaxed);
#ifdef IFCKX_BOOLEAN_TEST_WORKER
    bool sentAlready = false;
    if (!sendMisbehaving(answer, sentAlready)) end(0);
    if (!sentAlready)
#endif
      if (!writeAll(kernel::booleanLengthHeader(answer.size()) + answer)) end(0);
    operating.store(false, std::memory_order_relaxed);
#ifdef IFCKX_BOOLEAN_TEST_WORKER
    // Crashes just after its answer, between two operations.
    if (misbehaves("crashafter")) std::abort();
    // Leaks what the operation left, as a fault of the library's would.
    if (misbehaves("leak")) {
      leakedNow = new std::string(request);
      leakedNow = nullptr;
    }
#endif
    // What the operation took goes back to the system: an idle worker holds
    // little more than its libraries.
    std::string().swap(answer);
    std::string().swap(request);
    ::malloc_trim(0);
  }
}

/// The stack the operations run on: never less than the 8 MiB the library's
/// own threads get where the stack limit is 8 MiB, and as much as a host's
/// higher limit gives its main thread. The worker keeps its host's limits,
/// and a host that lowered its limit (to 64 KiB, say) while it cuts on
/// threads of large stacks of its own would otherwise have every operation
/// in a worker overflow the worker's main thread.
std::size_t operationStack() {
  constexpr std::size_t least = std::size_t(8) << 20;
  rlimit limit{};
  if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return least;
  return std::max<std::size_t>(least, static_cast<std::size_t>(limit.rlim_cur));
}

/// Serves on a thread of operationStack(); on the main thread where no such
/// thread can be had.
[[noreturn]] void serveOnAStackOfItsOwn(std::chrono::milliseconds idle) {
  static std::chrono::milliseconds given;
  given = idle;
  pthread_attr_t attributes;
  pthread_t serving;
  bool started = false;
  if (::pthread_attr_init(&attributes) == 0) {
    started = ::pthread_attr_setstacksize(&attributes, operationStack()) == 0 &&
              ::pthread_create(
                  &serving, &attributes, [](void*) -> void* { serve(given); }, nullptr) == 0;
    ::pthread_attr_destroy(&attributes);
  }
  if (!started) {
    threadRefused.store(true, std::memory_order_relaxed);
    serve(idle);
  }
  // The serving thread ends the process; this one waits meanwhile.
  ::pthread_join(serving, nullptr);
  end(0);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef IFCKX_BOOLEAN_TEST_WORKER
  // Ends at once, before it says it is ready.
  if (misbehaves("exit")) ::_exit(0);
  // Never says it is ready, every signal blocked, as a worker hung in a
  // mount or a broken install does.
  if (misbehaves("hang"))
    for (;;) ::pause();
  // Says it is ready only after a while, to be killed meanwhile.
  if (misbehaves("slow")) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
#endif
  dropSignalsOfTheHostsGroup();
  std::chrono::milliseconds idle{kernel::defaultBooleanWorkerIdleTime};
  if (argc > 1) idle = std::chrono::milliseconds(std::max(std::atoll(argv[1]), 1LL));
  markCrashes();
  startWatching();
  // Started with the kernel's promise to kill it should the host's thread
  // that started it end first (as it does however the host ends): from
  // here on it sees its host's end on its socket instead, and that thread
  // may end once it has heard the hello.
  ::prctl(PR_SET_PDEATHSIG, 0, 0, 0, 0);
  if (!writeAll(kernel::booleanWorkerHello(ifckx_boolean_worker_build, kernel::booleanWorkerProtocol))) end(0);
  serveOnAStackOfItsOwn(idle);
}
