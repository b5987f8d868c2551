#include "GeometryKernel/BooleanWorkers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"

extern char** environ;

#ifndef IFCKX_BOOLEAN_WORKER_NAME
#define IFCKX_BOOLEAN_WORKER_NAME "ifckx_boolean_worker"
#endif
// Where an installed worker lies, from the folder of the installed library.
#ifndef IFCKX_BOOLEAN_WORKER_FROM_LIBRARY
#define IFCKX_BOOLEAN_WORKER_FROM_LIBRARY "../libexec/ifckx"
#endif

namespace zol::kx::geometrykernel {

namespace {

std::atomic<int> processPlace{static_cast<int>(BooleanPlace::workers)};
std::atomic<std::size_t> processMostWorkers{std::numeric_limits<std::size_t>::max()};

}  // namespace

BooleanPlace booleanPlace() { return static_cast<BooleanPlace>(processPlace.load(std::memory_order_relaxed)); }

void setBooleanPlace(BooleanPlace place) { processPlace.store(static_cast<int>(place), std::memory_order_relaxed); }

std::size_t mostBooleanWorkers() { return processMostWorkers.load(std::memory_order_relaxed); }

namespace {

/// The descriptor a worker finds its socket at.
constexpr int workerSocket = 3;

/// How long a worker may take to start when the budget allows more: a
/// worker that has not said it is ready by then is one that cannot run.
constexpr std::chrono::seconds longestStart{30};

/// The worker program: beside the library (the build tree puts it there),
/// else where the installed layout puts it relative to the library's folder.
/// Empty when neither holds a program this process may run.
std::string const& workerProgram() {
  static std::string const program = [] {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void const*>(&performInWorker), &info) == 0 || !info.dli_fname) return std::string();
    char resolved[PATH_MAX];
    if (!::realpath(info.dli_fname, resolved)) return std::string();
    std::string folder(resolved);
    auto const slash = folder.rfind('/');
    if (slash == std::string::npos) return std::string();
    folder.resize(slash + 1);
    for (std::string const candidate : {folder + IFCKX_BOOLEAN_WORKER_NAME,
                                        folder + IFCKX_BOOLEAN_WORKER_FROM_LIBRARY "/" IFCKX_BOOLEAN_WORKER_NAME})
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    return std::string();
  }();
  return program;
}

/// Says once for the process that workers cannot be had.
void reportMissingOnce() {
  static std::once_flag reported;
  std::call_once(reported, [] { reports::report(texts::booleanWorkerMissing); });
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
};

/// Waits for the worker to end, and gives how it ended; none when that
/// cannot be had (a host that lets the system reap its children). Only this
/// worker is waited for: other children of the host are the host's.
std::optional<int> reap(pid_t pid) {
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, 0) == pid) return status;
    if (errno != EINTR) return std::nullopt;
  }
}

/// Kills the worker and reaps it.
void endWorker(Worker const& worker) {
  ::kill(worker.pid, SIGKILL);
  ::close(worker.fd);
  reap(worker.pid);
}

/// Milliseconds until `deadline` for poll, at most `cap`; -1 for no deadline.
int pollTimeout(BooleanClock::time_point deadline, std::chrono::milliseconds cap) {
  if (deadline == BooleanClock::time_point::max()) return cap == std::chrono::milliseconds::max() ? -1 : int(cap.count());
  auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - BooleanClock::now());
  return static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), std::min(cap, std::chrono::milliseconds(INT_MAX))).count());
}

/// How a worker's start ended.
enum class Start { ready, late, cannot };

/// Starts a worker: the program with its socket at workerSocket, /dev/null
/// for its standard streams, no other descriptor, every signal at its
/// default and none blocked, and waits until it says it is ready.
Start startWorker(BooleanClock::time_point deadline, Worker& worker) {
  std::string const& program = workerProgram();
  if (program.empty()) return Start::cannot;
  std::array<int, 2> ends{};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) return Start::cannot;
  int workerEnd = ends[1];
  if (workerEnd == workerSocket) {
    // dup2 onto itself would keep it close-on-exec.
    workerEnd = ::fcntl(ends[1], F_DUPFD_CLOEXEC, workerSocket + 1);
    ::close(ends[1]);
    if (workerEnd < 0) {
      ::close(ends[0]);
      return Start::cannot;
    }
  }
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawnattr_init(&attributes);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, workerEnd, workerSocket);
  // Descriptors a host opened without close-on-exec stay its own too.
  ::posix_spawn_file_actions_addclosefrom_np(&actions, workerSocket + 1);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  ::posix_spawnattr_setsigmask(&attributes, &none);
  ::posix_spawnattr_setsigdefault(&attributes, &all);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::array<char*, 2> arguments{const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = -1;
  int const spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, arguments.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  ::close(workerEnd);
  if (spawned != 0) {
    ::close(ends[0]);
    return Start::cannot;
  }
  worker = {pid, ends[0]};
  // The worker says it is ready with one byte; a program that cannot run
  // (a library it needs is missing) ends without it.
  for (;;) {
    pollfd waiting{worker.fd, POLLIN, 0};
    int const ready = ::poll(&waiting, 1, pollTimeout(deadline, longestStart));
    if (ready < 0 && errno == EINTR) continue;
    char hello = 0;
    ssize_t n = -1;
    if (ready > 0) {
      n = ::read(worker.fd, &hello, 1);
      if (n < 0 && errno == EINTR) continue;
    }
    if (n == 1 && hello == 'h') return Start::ready;
    endWorker(worker);
    return ready == 0 && BooleanClock::now() >= deadline ? Start::late : Start::cannot;
  }
}

/// Whether an idle worker is still there: its socket neither closed nor
/// holding anything unasked.
bool idleAlive(Worker const& worker) {
  pollfd looking{worker.fd, POLLIN | POLLRDHUP, 0};
  return ::poll(&looking, 1, 0) == 0;
}

/// How taking a worker ended.
enum class Taken { worker, late, cannot };

class WorkerPool {
public:
  static WorkerPool& instance() {
    // Never destroyed: a host's exit runs nothing of the pool, and a thread
    // still using it at exit finds it whole.
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
  }

  Taken take(BooleanClock::time_point deadline, Worker& worker) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      while (!m_idle.empty() && m_busy.size() < mostBooleanWorkers()) {
        worker = m_idle.back();
        m_idle.pop_back();
        if (idleAlive(worker)) {
          m_busy.push_back(worker.pid);
          return Taken::worker;
        }
        --m_live;
        lock.unlock();
        endWorker(worker);
        lock.lock();
      }
      if (m_live < mostBooleanWorkers()) {
        ++m_live;
        lock.unlock();
        Start const start = startWorker(deadline, worker);
        lock.lock();
        if (start == Start::ready) {
          m_busy.push_back(worker.pid);
          return Taken::worker;
        }
        --m_live;
        m_freed.notify_one();
        return start == Start::late ? Taken::late : Taken::cannot;
      }
      if (deadline == BooleanClock::time_point::max()) {
        m_freed.wait(lock);
      } else if (m_freed.wait_until(lock, deadline) == std::cv_status::timeout && BooleanClock::now() >= deadline) {
        return Taken::late;
      }
    }
  }

  /// Takes back a worker that answered, for the next operation.
  void giveBack(Worker const& worker) {
    std::unique_lock<std::mutex> lock(m_mutex);
    forgetBusy(worker.pid);
    if (m_live > mostBooleanWorkers()) {
      // The host has lowered the most workers since.
      --m_live;
      lock.unlock();
      endWorker(worker);
      m_freed.notify_one();
      return;
    }
    m_idle.push_back(worker);
    lock.unlock();
    m_freed.notify_one();
  }

  /// Takes note that a worker has ended (killed and reaped, or crashed and
  /// reaped): one more may start.
  void ended(Worker const& worker) {
    {
      std::lock_guard<std::mutex> const lock(m_mutex);
      forgetBusy(worker.pid);
      --m_live;
    }
    m_freed.notify_one();
  }

  /// Ends the idle workers beyond the most the host now allows.
  void trim() {
    std::vector<Worker> beyond;
    {
      std::lock_guard<std::mutex> const lock(m_mutex);
      while (!m_idle.empty() && m_live > mostBooleanWorkers()) {
        beyond.push_back(m_idle.back());
        m_idle.pop_back();
        --m_live;
      }
    }
    for (auto const& worker : beyond) endWorker(worker);
  }

  std::vector<pid_t> processes() {
    std::lock_guard<std::mutex> const lock(m_mutex);
    std::vector<pid_t> pids = m_busy;
    for (auto const& worker : m_idle) pids.push_back(worker.pid);
    return pids;
  }

  std::atomic<std::uint64_t> runs{0};

private:
  void forgetBusy(pid_t pid) {
    auto const at = std::find(m_busy.begin(), m_busy.end(), pid);
    if (at != m_busy.end()) m_busy.erase(at);
  }

  std::mutex m_mutex;
  std::condition_variable m_freed;
  std::vector<Worker> m_idle;
  std::vector<pid_t> m_busy;
  std::size_t m_live = 0;  ///< workers started and not yet ended, busy or idle
};

/// How an exchange with a worker ended.
enum class Exchange { answered, late, broken };

/// Sends all of `data` before `deadline`.
Exchange sendAll(int fd, std::string const& data, BooleanClock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    ssize_t const n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return Exchange::broken;
    if (BooleanClock::now() >= deadline) return Exchange::late;
    pollfd waiting{fd, POLLOUT, 0};
    if (::poll(&waiting, 1, pollTimeout(deadline, std::chrono::milliseconds::max())) < 0 && errno != EINTR)
      return Exchange::broken;
  }
  return Exchange::answered;
}

/// Reads the worker's answer, its length first, before `deadline`.
Exchange receiveAnswer(int fd, BooleanClock::time_point deadline, std::string& answer) {
  std::string data;
  std::array<char, 1 << 16> buffer{};
  for (;;) {
    if (data.size() >= booleanHeaderLength) {
      std::size_t const length = booleanLengthOf(data);
      if (data.size() - booleanHeaderLength >= length) {
        answer = data.substr(booleanHeaderLength, length);
        return Exchange::answered;
      }
    }
    if (BooleanClock::now() >= deadline) return Exchange::late;
    pollfd waiting{fd, POLLIN, 0};
    int const ready = ::poll(&waiting, 1, pollTimeout(deadline, std::chrono::milliseconds::max()));
    if (ready < 0 && errno != EINTR) return Exchange::broken;
    if (ready <= 0) continue;
    ssize_t const n = ::read(fd, buffer.data(), buffer.size());
    if (n > 0) data.append(buffer.data(), static_cast<std::size_t>(n));
    else if (n == 0 || (errno != EINTR && errno != EAGAIN)) return Exchange::broken;
  }
}

/// The milliseconds left until `deadline`, rounded up; max() for none.
std::chrono::milliseconds leftUntil(BooleanClock::time_point deadline) {
  if (deadline == BooleanClock::time_point::max()) return std::chrono::milliseconds::max();
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - BooleanClock::now()),
                  std::chrono::milliseconds(0));
}

}  // namespace

std::optional<KernelOutcome> performInWorker(BooleanRun const& run, BooleanClock::time_point deadline) {
  // A budget spent before the operation starts (none at all, or spent on the
  // checks of its operands) stops it without a worker.
  if (BooleanClock::now() >= deadline) return KernelOutcome{KernelEnding::stopped, {}};
  WorkerPool& pool = WorkerPool::instance();
  Worker worker;
  switch (pool.take(deadline, worker)) {
    case Taken::worker: break;
    case Taken::late: return KernelOutcome{KernelEnding::unstarted, {}};
    case Taken::cannot: reportMissingOnce(); return std::nullopt;
  }
  std::string const body = encodeBooleanRequest(run, leftUntil(deadline), currentToleranceRecord());
  Exchange exchange = sendAll(worker.fd, booleanLengthHeader(body.size()) + body, deadline);
  std::string answer;
  if (exchange == Exchange::answered) exchange = receiveAnswer(worker.fd, deadline, answer);
  pool.runs.fetch_add(1, std::memory_order_relaxed);
  if (exchange == Exchange::answered) {
    pool.giveBack(worker);
    return decodeBooleanAnswer(answer);
  }
  // Late or gone: killed, reaped, and replaced when one is next needed.
  ::kill(worker.pid, SIGKILL);
  ::close(worker.fd);
  std::optional<int> const status = reap(worker.pid);
  pool.ended(worker);
  if (exchange == Exchange::late) return KernelOutcome{KernelEnding::stopped, {}};
  // Killed by another hand than ours: the system ran out of memory and chose
  // the worker. Any other end without an answer is the kernel failing (a
  // crash), which the operands make.
  if (status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL) return KernelOutcome{KernelEnding::exhausted, {}};
  return KernelOutcome{KernelEnding::failed, {}};
}

void setMostBooleanWorkers(std::size_t most) {
  processMostWorkers.store(std::max<std::size_t>(most, 1), std::memory_order_relaxed);
  WorkerPool::instance().trim();
}

std::vector<pid_t> booleanWorkerProcesses() { return WorkerPool::instance().processes(); }

std::uint64_t booleanRunsApart() { return WorkerPool::instance().runs.load(std::memory_order_relaxed); }

}  // namespace zol::kx::geometrykernel
