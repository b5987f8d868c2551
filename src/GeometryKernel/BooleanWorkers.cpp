#include "GeometryKernel/BooleanWorkers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <linux/futex.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/FailedBooleans.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"

extern char** environ;

#ifndef IFCKX_BOOLEAN_WORKER_NAME
#define IFCKX_BOOLEAN_WORKER_NAME "ifckx_boolean_worker"
#endif
// The mark of the library's build (LibraryBuildMark.cpp, written and compiled
// as the library is linked: BooleanWorker/BuildMark.cmake).
extern "C" __attribute__((visibility("hidden"))) char const ifckx_library_build[];

// Where an installed worker lies, from the folder of the installed library.
#ifndef IFCKX_BOOLEAN_WORKER_FROM_LIBRARY
#define IFCKX_BOOLEAN_WORKER_FROM_LIBRARY "../libexec/ifckx"
#endif

#ifndef P_PIDFD
#define P_PIDFD 3
#endif
#ifndef CLONE_PIDFD
#define CLONE_PIDFD 0x00001000
#endif
#ifndef SYS_close_range
#define SYS_close_range 436
#endif

// A build with a sanitizer lets its workers write to the host's error output,
// where the sanitizer's reports on them go.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define IFCKX_WORKERS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define IFCKX_WORKERS_SANITIZED 1
#endif
#endif

// The switch by which a test program has the library take the kernel for
// one whose process descriptors share the anonymous files' inode (before
// Linux 6.9), so that the checks such a kernel needs run on any: a program
// sets it (nonzero) before its first boolean (BooleanTestKinds.h, which is
// not installed); the library only refers to it, weakly, and exports
// nothing for it.
extern "C" __attribute__((weak)) int ifckx_boolean_test_old_kernel;

namespace zol::kx::geometrykernel {

namespace {

std::atomic<int> processPlace{static_cast<int>(BooleanPlace::workers)};
/// As many workers as the machine has cores, unless a host sets another.
std::size_t coresOfTheMachine() { return std::max<std::size_t>(std::thread::hardware_concurrency(), 1); }
std::atomic<std::size_t> processMostWorkers{coresOfTheMachine()};
std::atomic<std::int64_t> processIdleSeconds{defaultBooleanWorkerIdleTime.count()};

}  // namespace

BooleanPlace booleanPlace() { return static_cast<BooleanPlace>(processPlace.load(std::memory_order_relaxed)); }

void setBooleanPlace(BooleanPlace place) { processPlace.store(static_cast<int>(place), std::memory_order_relaxed); }

std::size_t mostBooleanWorkers() { return processMostWorkers.load(std::memory_order_relaxed); }

std::chrono::seconds booleanWorkerIdleTime() {
  return std::chrono::seconds(processIdleSeconds.load(std::memory_order_relaxed));
}

void setBooleanWorkerIdleTime(std::chrono::seconds idle) {
  processIdleSeconds.store(std::max<std::int64_t>(idle.count(), 1), std::memory_order_relaxed);
}

namespace {
/// The mark of this library's build, compiled into it as it is linked (and
/// into the worker programs built with it): BooleanWorker/BuildMark.cmake
/// says what it is made of. Not the GNU build id, which steps of packaging
/// rewrite after the link (a build id recomputed with the debugging
/// information split off); the mark is data of the library's own, which no
/// such step (nor a strip) touches. Made as the library is loaded: a fork's
/// child never finds it half made.
std::string const* const buildIdentity = new std::string(ifckx_library_build);
}  // namespace

std::string booleanWorkerHello(std::string_view programBuild, int protocol) {
  return "ifckx-boolean-worker " + std::to_string(protocol) + " " + std::string(programBuild) + " " +
         *buildIdentity + "\n";
}

std::string booleanWorkerHello() { return booleanWorkerHello(*buildIdentity); }

std::string booleanWorkerHello(int protocol) {
  return "ifckx-boolean-worker " + std::to_string(protocol) + " " + *buildIdentity + "\n";
}

namespace {

/// The descriptor a worker finds its socket at.
constexpr int workerSocket = 3;

/// How long a worker may take to start when the budget allows more: a
/// worker that has not said it is ready by then is one that cannot run.
constexpr std::chrono::seconds longestStart{20};

/// How long a start that failed keeps the booleans from waiting for another:
/// they run on the calling thread meanwhile.
constexpr std::chrono::seconds failedStartRemembered{30};

/// How long before its idle time ends an idle worker is no longer taken: it
/// may be ending on its own just then.
constexpr std::chrono::milliseconds idleMargin{500};

/// The byte a worker writes on its socket when it crashes (BooleanWorker.cpp):
/// in an operation, or between two (after it answered, before it took up
/// the next), which says nothing of the next caller's operands.
constexpr char crashMark = '!';
constexpr char idleCrashMark = '?';

// --- Descriptors ----------------------------------------------------------------------
// Every descriptor the library opens for its workers is listed, under one
// lock, from its making to its closing, with the device and inode it names,
// so that a fork's child closes all that it inherited: the lock is held
// across a fork, so no descriptor is made unlisted in between. A host may
// close or dup2 over a number of the library's: a descriptor is used and
// closed only while its number still names what the library opened.
//
// A socket has an inode of its own. A process descriptor need not: before
// Linux 6.9 every one, as every eventfd, epoll and timerfd, is an anonymous
// file sharing one inode, and from 6.9 on all of one process share theirs.
// So the library marks the open file of each of its process descriptors
// with a status flag no one sets on such a file (O_APPEND: it has nothing to
// write to), which a host's own descriptor at that number lacks; and where
// its descriptors share the anonymous files' inode, a descriptor must name
// the library's worker where the system shows it (/proc/self/fdinfo), as
// another copy of the library marks its own alike.

/// The mark on the open file of each of the library's process descriptors.
constexpr int processDescriptorMark = O_APPEND;

struct Listed {
  int fd = -1;
  dev_t device = 0;
  ino_t inode = 0;
  pid_t worker = 0;  ///< for a process descriptor, the worker it names; 0 for a socket
  /// For a process descriptor, whether its inode is the one anonymous files
  /// share (before Linux 6.9): then only /proc tells whose it is.
  bool sharedInode = false;
  /// For such a one, whether /proc showed the process it names as it was
  /// listed (Linux 5.5 on): then a descriptor that shows none is no
  /// process descriptor.
  bool processShown = false;
  /// Whether the kernel is taken for an old one (the test's switch): its
  /// anonymous files and process descriptors are all of the one inode.
  bool takenForOld = false;
};

/// The device and inode anonymous files share where they share one (an
/// eventfd's), read as the library is loaded.
struct AnonymousInode {
  dev_t device = 0;
  ino_t inode = 0;
  bool known = false;
};
AnonymousInode const anonymousInode = [] {
  AnonymousInode found;
  int const event = ::eventfd(0, EFD_CLOEXEC);
  struct stat seen {};
  if (event >= 0 && ::fstat(event, &seen) == 0) found = {seen.st_dev, seen.st_ino, true};
  if (event >= 0) ::close(event);
  return found;
}();

/// Whether a test has the library take the kernel for an old one.
bool kernelTakenForOld() {
  int* const asked = &ifckx_boolean_test_old_kernel;
  return asked && __atomic_load_n(asked, __ATOMIC_RELAXED) != 0 && anonymousInode.known;
}

/// The device of the file system of process descriptors where it is not the
/// anonymous files' (from Linux 6.9 on), read as the library is loaded: the
/// device of this process's own descriptor; 0 where none can be had.
dev_t const processDescriptorDevice = [] {
  int const own = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
  struct stat seen {};
  dev_t found = 0;
  if (own >= 0 && ::fstat(own, &seen) == 0 && (!anonymousInode.known || seen.st_dev != anonymousInode.device))
    found = seen.st_dev;
  if (own >= 0) ::close(own);
  return found;
}();

/// The device and inode the library compares for `seen`: those it shows,
/// but where the kernel is taken for an old one, the anonymous files' one
/// inode for every anonymous file and process descriptor, as before Linux
/// 6.9. Safe in a fork's child.
std::pair<dev_t, ino_t> identityOf(struct stat const& seen, bool takenForOld) {
  if (takenForOld && (seen.st_dev == anonymousInode.device ||
                      (processDescriptorDevice != 0 && seen.st_dev == processDescriptorDevice)))
    return {anonymousInode.device, anonymousInode.inode};
  return {seen.st_dev, seen.st_ino};
}

struct Descriptors {
  std::mutex mutex;
  std::vector<Listed> open;
  /// The workers whose process descriptor could not be listed, from their
  /// clone until they are reaped (spawnWorker): with the process
  /// descriptors listed, every child of the host's the library started.
  std::vector<pid_t> unlisted;
};

Descriptors& descriptors() {
  static Descriptors* const held = new Descriptors;  // never destroyed: see WorkerPool
  return *held;
}

/// What processNamedBy gives for a descriptor whose /proc/self/fdinfo has
/// no "Pid:" line: no process descriptor, or one of a kernel before 5.5.
constexpr pid_t namesNoProcess = INT_MIN;

/// The process a process descriptor names, as /proc/self/fdinfo shows it:
/// its id, -1 once it has been reaped; namesNoProcess where it shows no
/// "Pid:" line, 0 where it cannot be read (no /proc, no descriptor left).
/// System calls alone: safe in a fork's child.
pid_t processNamedBy(int fd) {
  char path[40] = "/proc/self/fdinfo/";
  std::size_t at = std::strlen(path);
  char digits[12];
  std::size_t count = 0;
  for (unsigned n = static_cast<unsigned>(fd); count == 0 || n != 0; n /= 10) digits[count++] = char('0' + n % 10);
  while (count > 0) path[at++] = digits[--count];
  path[at] = '\0';
  int const info = ::open(path, O_RDONLY | O_CLOEXEC);
  if (info < 0) return 0;
  char text[512];
  ssize_t length = 0;
  for (;;) {
    length = ::read(info, text, sizeof text - 1);
    if (length >= 0 || errno != EINTR) break;
  }
  ::close(info);
  if (length <= 0) return 0;
  text[length] = '\0';
  for (char const* line = text; line && *line; line = std::strchr(line, '\n') ? std::strchr(line, '\n') + 1 : nullptr) {
    if (std::strncmp(line, "Pid:", 4) != 0) continue;
    char const* number = line + 4;
    while (*number == ' ' || *number == '\t') ++number;
    bool const negative = *number == '-';
    if (negative) ++number;
    long value = 0;
    while (*number >= '0' && *number <= '9' && value < INT_MAX / 10) value = value * 10 + (*number++ - '0');
    return negative ? -1 : static_cast<pid_t>(value);
  }
  return namesNoProcess;
}

/// Whether `fd` names what `listed` recorded: the same device and inode,
/// and for a process descriptor the library's mark and, where the system
/// shows it, the library's worker (or a process reaped since). Safe in a
/// fork's child.
bool names(Listed const& listed) {
  struct stat now {};
  if (listed.fd < 0 || ::fstat(listed.fd, &now) != 0 ||
      identityOf(now, listed.takenForOld) != std::pair(listed.device, listed.inode))
    return false;
  if (listed.worker == 0) return true;
  int const flags = ::fcntl(listed.fd, F_GETFL);
  if (flags < 0 || (flags & processDescriptorMark) == 0) return false;
  // An inode of its own names one process: the worker's.
  if (!listed.sharedInode) return true;
  pid_t const named = processNamedBy(listed.fd);
  // Where the system showed the worker, a descriptor that shows no process
  // is another anonymous file (a host's eventfd, say).
  if (named == namesNoProcess) return !listed.processShown;
  return named <= 0 || named == listed.worker;
}

/// Lists `fd`, just opened; for a process descriptor, `worker` is the
/// process it names, and its open file is marked. Called with the
/// descriptors' lock held. Whether it is listed.
bool list(int fd, pid_t worker = 0) {
  struct stat opened {};
  if (fd < 0 || ::fstat(fd, &opened) != 0) return false;
  if (worker != 0) {
    int const flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | processDescriptorMark) != 0) return false;
  }
  bool const takenForOld = worker != 0 && kernelTakenForOld();
  auto const [device, inode] = identityOf(opened, takenForOld);
  bool const shared = worker != 0 && (!anonymousInode.known || (device == anonymousInode.device &&
                                                                 inode == anonymousInode.inode));
  bool const shown = shared && processNamedBy(fd) > 0;
  descriptors().open.push_back({fd, device, inode, worker, shared, shown, takenForOld});
  return true;
}

/// Whether `fd` is listed and still names what the library opened.
bool stillOurs(int fd) {
  if (fd < 0) return false;
  Listed found;
  {
    auto& held = descriptors();
    std::lock_guard<std::mutex> const lock(held.mutex);
    auto const at = std::find_if(held.open.begin(), held.open.end(), [fd](Listed const& listed) { return listed.fd == fd; });
    if (at == held.open.end()) return false;
    found = *at;
  }
  // Looked at with the lock let go: other threads' checks wait for none.
  return names(found);
}

/// `fd` moved above the standard streams (a host may have closed them, and a
/// descriptor of ours at 0 to 2 would be taken for one), close-on-exec; -1
/// when it cannot be. Called with the descriptors' lock held.
int aboveStandardStreams(int fd) {
  if (fd < 0 || fd > 2) return fd;
  int const moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

/// Closes a descriptor of the library's and sets it to -1; a number the host
/// has since put something of its own at is left alone, only forgotten.
void closeListed(int& fd) {
  if (fd < 0) return;
  auto& held = descriptors();
  std::lock_guard<std::mutex> const lock(held.mutex);
  auto const at = std::find_if(held.open.begin(), held.open.end(), [fd](Listed const& listed) { return listed.fd == fd; });
  if (at != held.open.end()) {
    if (names(*at)) ::close(fd);
    held.open.erase(at);
  }
  fd = -1;
}

/// How many descriptors the process may still open, as far as can be seen
/// (its limit less those open); the most an int holds where it has no limit.
long descriptorsFree() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return LONG_MAX;
  long open = 0;
  if (DIR* folder = ::opendir("/proc/self/fd")) {
    while (dirent* entry = ::readdir(folder))
      if (entry->d_name[0] != '.') ++open;
    ::closedir(folder);
    --open;  // the folder's own
  } else {
    return LONG_MAX;
  }
  return static_cast<long>(limit.rlim_cur) - open;
}

/// Descriptors a worker's start takes at most (its socket's two ends and its
/// process descriptor), and those it leaves free for the host at least: a
/// host near its limit keeps its descriptors, and its booleans run on the
/// calling thread.
constexpr long descriptorsOfAStart = 3;
constexpr long descriptorsLeftToTheHost = 16;

// --- The program --------------------------------------------------------------------

/// The real path of `path` (every link and dot resolved), empty where it
/// has none. The C library's own buffer holds it, not one of PATH_MAX on the
/// stack: the program is found as the library is loaded, on whatever stack
/// the host was started with (a host may be started with 16 KiB).
std::string realPath(char const* path) {
  std::unique_ptr<char, void (*)(void*)> const resolved(::realpath(path, nullptr), &std::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

/// The folder of the file the loaded library was mapped from, with its
/// closing slash, as the kernel names it (an absolute path, whatever the
/// working directory or the loader's search path was). Its lines are read
/// into the heap, however long a path they name.
std::string libraryFolder() {
  auto const here = reinterpret_cast<std::uintptr_t>(&libraryFolder);
  std::string path;
  if (std::FILE* maps = std::fopen("/proc/self/maps", "re")) {
    char* line = nullptr;
    std::size_t capacity = 0;
    while (path.empty() && ::getline(&line, &capacity, maps) > 0) {
      // The range, then four fields (its permissions, offset, device and
      // inode), then the name where it has one.
      char* at = line;
      unsigned long const start = std::strtoul(at, &at, 16);
      if (*at != '-') continue;
      unsigned long const end = std::strtoul(at + 1, &at, 16);
      if (here < start || here >= end) continue;
      for (int field = 0; field < 4; ++field) {
        while (*at == ' ') ++at;
        while (*at && *at != ' ' && *at != '\n') ++at;
      }
      while (*at == ' ') ++at;
      if (*at != '/') continue;
      path.assign(at);
      while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.pop_back();
    }
    std::free(line);
    std::fclose(maps);
  }
  if (path.empty()) {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void const*>(&libraryFolder), &info) != 0 && info.dli_fname &&
        info.dli_fname[0] == '/')
      path = info.dli_fname;
  }
  std::string folder = path.empty() ? std::string() : realPath(path.c_str());
  if (folder.empty()) return folder;
  folder.resize(folder.rfind('/') + 1);
  return folder;
}

struct Program {
  std::string path;    ///< empty when there is none this process may run
  std::string test;    ///< the test build of the program, beside the library; empty when there is none
  std::string folder;  ///< the library's
};

/// The worker program, found once: beside the library (the build tree puts
/// it there), else where the installed layout puts it relative to the
/// library's folder. Never destroyed, as a thread may start a worker while
/// the host exits.
Program const& workerProgram() {
  static Program const* const program = [] {
    auto* found = new Program;
    found->folder = libraryFolder();
    if (found->folder.empty()) return found;
    for (std::string const& candidate :
         {found->folder + IFCKX_BOOLEAN_WORKER_NAME,
          found->folder + IFCKX_BOOLEAN_WORKER_FROM_LIBRARY "/" IFCKX_BOOLEAN_WORKER_NAME}) {
      if (::access(candidate.c_str(), X_OK) != 0) continue;
      found->path = realPath(candidate.c_str());
      if (!found->path.empty()) break;
    }
    std::string const test = found->folder + "ifckx_boolean_test_worker";
    if (::access(test.c_str(), X_OK) == 0) found->test = realPath(test.c_str());
    return found;
  }();
  return *program;
}

// The program is found as the library is loaded, before a host may change
// its working directory.
[[maybe_unused]] Program const& foundAtLoad = workerProgram();

/// The environment a worker runs in: the host's, less what would make it
/// load other libraries than its install's (a preload, a search path that
/// names another install, which its own folder goes before).
std::vector<std::string> workerEnvironment(Program const& program) {
  std::vector<std::string> environment;
  std::string searchPath = "LD_LIBRARY_PATH=" + program.folder;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view const variable(*entry);
    if (variable.rfind("LD_PRELOAD=", 0) == 0 || variable.rfind("LD_AUDIT=", 0) == 0) continue;
    if (variable.rfind("LD_LIBRARY_PATH=", 0) == 0) {
      if (variable.size() > 16) searchPath += ":" + std::string(variable.substr(16));
      continue;
    }
    environment.emplace_back(variable);
  }
  environment.push_back(searchPath);
  return environment;
}

// --- Workers ------------------------------------------------------------------------

struct Worker {
  pid_t pid = -1;
  int fd = -1;     ///< the library's end of the worker's socket
  int pidfd = -1;  ///< the worker's process descriptor, through which alone it is signalled
  /// When the worker started, in the system's clock ticks since boot (0
  /// where /proc does not show it): what tells it from a process that took
  /// its id after another hand reaped it.
  unsigned long long startTime = 0;
  BooleanClock::time_point idleSince{};
};

/// The state and start time of process `pid` as /proc shows them; a state
/// of 0 where it shows none (no such process, or no /proc).
struct ProcessSeen {
  char state = 0;
  unsigned long long startTime = 0;
};
ProcessSeen processSeen(pid_t pid) {
  ProcessSeen seen;
  std::string const path = "/proc/" + std::to_string(pid) + "/stat";
  int const file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return seen;
  char text[1024];
  ssize_t length = 0;
  do {
    length = ::read(file, text, sizeof text - 1);
  } while (length < 0 && errno == EINTR);
  ::close(file);
  if (length <= 0) return seen;
  text[length] = '\0';
  // The name in parentheses may hold anything: the fields follow its last ')'.
  char const* at = std::strrchr(text, ')');
  if (!at) return seen;
  char state = 0;
  unsigned long long startTime = 0;
  // The state is the third field, the start time the twenty-second.
  if (std::sscanf(at + 1, " %c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu", &state,
                  &startTime) != 2)
    return seen;
  return {state, startTime};
}

/// Reaps, by its id, a worker whose process descriptor the host has taken,
/// only while its id is still the worker's: a process of that id that
/// started when the worker did, not yet reaped by another hand. Whether it
/// is done with: reaped here, or by another hand.
bool reapById(Worker const& worker) {
  if (worker.startTime == 0) return true;  // nothing tells it apart: left to the host
  ProcessSeen const seen = processSeen(worker.pid);
  if (seen.state == 0 || seen.startTime != worker.startTime) return true;  // reaped by another hand
  if (seen.state != 'Z' && seen.state != 'X') return false;                // still ending
  pid_t reaped = 0;
  do {
    reaped = ::waitpid(worker.pid, nullptr, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  return reaped != 0;
}

/// Whether both of the worker's descriptors still name what the library
/// opened: a host that closed or dup2'd over one has taken the number, and
/// the worker is dropped without a word through it.
bool owned(Worker const& worker) { return stillOurs(worker.fd) && stillOurs(worker.pidfd); }

/// Kills the worker, through its process descriptor: it cannot reach another
/// process, even one that took the worker's id after the host reaped it.
void kill(Worker const& worker) {
  if (stillOurs(worker.pidfd)) ::syscall(SYS_pidfd_send_signal, worker.pidfd, SIGKILL, nullptr, 0);
}

/// How a worker that ended without answering ended, as far as can be known.
enum class Ended {
  crashed,   ///< by a signal of its own faults, or an exit with a failure
  byOthers,  ///< by a signal another hand sent, or unknown (the host reaped it)
  idle,      ///< it crashed between operations, before it took this one up
};

/// Reaps the worker if it has ended (waiting up to `wait` for it), and says
/// how it ended; none while it runs on. A host that ignores SIGCHLD, or reaps
/// every child, leaves nothing to reap: that is no error. A worker whose
/// process descriptor the host took is reaped by its id while that is still
/// its own (reapById), without waiting.
std::optional<std::optional<siginfo_t>> reap(Worker const& worker, std::chrono::milliseconds wait) {
  if (!stillOurs(worker.pidfd)) {
    if (reapById(worker)) return std::optional<siginfo_t>();
    return std::nullopt;
  }
  pollfd ending{worker.pidfd, POLLIN, 0};
  while (::poll(&ending, 1, static_cast<int>(wait.count())) < 0 && errno == EINTR) {
  }
  for (;;) {
    siginfo_t info{};
    if (::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(worker.pidfd), &info, WEXITED | WNOHANG) == 0) {
      if (info.si_pid == 0) return std::nullopt;  // still running
      return std::optional<siginfo_t>(info);
    }
    if (errno == EINTR) continue;
    return std::optional<siginfo_t>();  // reaped by another hand
  }
}

/// Closes what the library holds of a worker that has been reaped (or was
/// reaped by another hand).
void release(Worker& worker) {
  closeListed(worker.fd);
  closeListed(worker.pidfd);
}

/// Milliseconds until `deadline` for poll, at most `cap`; -1 for no deadline.
int pollTimeout(BooleanClock::time_point deadline, std::chrono::milliseconds cap) {
  if (deadline == BooleanClock::time_point::max()) return cap == std::chrono::milliseconds::max() ? -1 : int(cap.count());
  auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - BooleanClock::now());
  return static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), std::min(cap, std::chrono::milliseconds(INT_MAX))).count());
}

/// How a worker's start ended.
enum class Start {
  ready,
  late,        ///< no hello by the deadline
  missing,     ///< no program to run, or one the system will not run
  scarce,      ///< too few descriptors or processes left
  failed,      ///< it ended (or was killed) before it said it was ready
  otherBuild,  ///< it said it is of another build
};

Start spawnFailure(int error) {
  switch (error) {
    case EMFILE: case ENFILE: case EAGAIN: case ENOMEM:
      return Start::scarce;
    case ENOENT: case EACCES: case ENOEXEC: case ENOTDIR: case ELOOP: case ENAMETOOLONG: case EPERM:
      return Start::missing;
    default:
      return Start::failed;
  }
}

/// What the child of a start is to do before it runs the worker program.
struct ChildStart {
  char const* path = nullptr;
  char* const* arguments = nullptr;
  char* const* environment = nullptr;
  int socketEnd = -1;
  pid_t host = 0;
  bool errorOutputKept = false;
  /// Why the child gave up before its exec, or why its exec failed; 0 when
  /// it runs the worker program.
  int error = 0;
};

/// The stack the child of a start runs on until its exec.
constexpr std::size_t childStackSize = 64 * 1024;

using CloneFunction = int (*)(int (*)(void*), void*, int, void*, ...);

/// The C library's own clone. A sanitizer's runtime takes a clone for a
/// fork and resets its own state in the child, which shares the host's
/// memory until its exec, so that the runtime then misjudges the host's
/// threads; the child runs nothing the sanitizer watches, and the library
/// calls the C library's clone past it.
CloneFunction systemClone() {
#ifdef IFCKX_WORKERS_SANITIZED
  static CloneFunction const found = [] {
    auto const next = reinterpret_cast<CloneFunction>(::dlsym(RTLD_NEXT, "clone"));
    return next ? next : static_cast<CloneFunction>(&::clone);
  }();
  return found;
#else
  return &::clone;
#endif
}

/// Closes every descriptor from `first` on, in the child of a start: by one
/// call where the kernel has it (5.9 on), else those /proc lists, else every
/// number below the limit.
__attribute__((no_sanitize("address", "thread", "undefined"))) void closeFromInChild(int first) {
  if (::syscall(SYS_close_range, first, ~0u, 0) == 0) return;
  int const folder = static_cast<int>(::syscall(SYS_openat, AT_FDCWD, "/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder >= 0) {
    alignas(8) char entries[4096];
    for (bool closed = true; closed;) {
      closed = false;
      ::syscall(SYS_lseek, folder, 0, SEEK_SET);
      for (;;) {
        long const length = ::syscall(SYS_getdents64, folder, entries, sizeof entries);
        if (length <= 0) break;
        for (long at = 0; at < length;) {
          auto const* entry = reinterpret_cast<struct dirent64 const*>(entries + at);
          at += entry->d_reclen;
          int number = 0;
          char const* digit = entry->d_name;
          if (*digit < '0' || *digit > '9') continue;
          while (*digit >= '0' && *digit <= '9') number = number * 10 + (*digit++ - '0');
          if (number >= first && number != folder) {
            ::syscall(SYS_close, number);
            closed = true;
          }
        }
      }
    }
    ::syscall(SYS_close, folder);
    return;
  }
  rlimit limit{};
  if (::syscall(SYS_prlimit64, 0, RLIMIT_NOFILE, nullptr, &limit) != 0) limit.rlim_cur = 1024;
  rlim_t const last = limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > (1u << 20) ? (1u << 20) : limit.rlim_cur;
  for (rlim_t number = static_cast<rlim_t>(first); number < last; ++number) ::syscall(SYS_close, number);
}

/// The child of a start, until it runs the worker program: it shares the
/// host's memory on a stack of its own while the thread that started it
/// waits, so it makes system calls alone, and no handler of the host's runs
/// in it (every signal is blocked, then set to its default). It is killed by
/// the kernel when that thread ends, which the host's end (an exit, `_exit`,
/// a crash or SIGKILL) ends too: a worker the host can no longer reach never
/// outlives it, whatever hangs before it says it is ready. The worker lifts
/// that once it watches its socket (BooleanWorker.cpp).
__attribute__((no_sanitize("address", "thread", "undefined"))) int childOfAStart(void* data) {
  auto& start = *static_cast<ChildStart*>(data);
  // The kernel's own layout of an action: the handler, its flags, the
  // restorer and the mask (which the kernel reads as one word here).
  struct KernelAction {
    void (*handler)(int);
    unsigned long flags;
    void (*restorer)();
    unsigned long mask;
  } const byDefault{SIG_DFL, 0, nullptr, 0};
  for (int signal = 1; signal < 65; ++signal)
    if (signal != SIGKILL && signal != SIGSTOP)
      ::syscall(SYS_rt_sigaction, signal, &byDefault, nullptr, sizeof(unsigned long));
  long failed = 0;
  if (::syscall(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0) failed = errno;
  // The host ended before the death signal was set: nothing would deliver it.
  if (!failed && ::syscall(SYS_getppid) != start.host) failed = ESRCH;
  // A session of its own: no signal to the host's process group or from its
  // terminal reaches the worker.
  if (!failed && ::syscall(SYS_setsid) < 0) failed = errno;
  if (!failed) {
    long const null = ::syscall(SYS_openat, AT_FDCWD, "/dev/null", O_RDWR, 0);
    if (null < 0) {
      failed = errno;
    } else {
      for (int stream = 0; stream <= 2 && !failed; ++stream)
        if (stream != null && !(stream == 2 && start.errorOutputKept) && ::syscall(SYS_dup3, null, stream, 0) < 0)
          failed = errno;
      if (null > 2) ::syscall(SYS_close, null);
    }
  }
  if (!failed) {
    // dup3 onto itself would fail; the socket then only loses close-on-exec.
    if (start.socketEnd == workerSocket) {
      if (::syscall(SYS_fcntl, workerSocket, F_SETFD, 0) < 0) failed = errno;
    } else if (::syscall(SYS_dup3, start.socketEnd, workerSocket, 0) < 0) {
      failed = errno;
    }
  }
  if (!failed) {
    // Descriptors a host opened without close-on-exec stay its own too.
    closeFromInChild(workerSocket + 1);
    // Every signal blocked until the worker has dropped what is pending:
    // one sent to the host's group before the worker's session was its own
    // is pending in it, and would end it before it says it is ready.
    unsigned long const all = ~0ul;
    ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &all, nullptr, sizeof all);
    ::syscall(SYS_execve, start.path, start.arguments, start.environment);
    failed = errno;
  }
  start.error = failed ? static_cast<int>(failed) : EINVAL;
  ::syscall(SYS_exit, 127);
  return 127;
}

/// Starts the worker program: its socket at workerSocket, /dev/null for its
/// standard streams (its error output is the host's in a build with a
/// sanitizer), no other descriptor, every signal at its default and blocked
/// (the worker lets them in once it has dropped those sent to the host's
/// group as it started), in a session of its own, killed by the kernel
/// should the calling thread end before the worker lifts that; with its
/// process descriptor, made by the kernel with the process, so that no id
/// is ever looked up. Ready when it has started (its hello still to come);
/// what kept it from starting otherwise, with every descriptor closed once,
/// the worker's left at -1, and no process of it left behind. The caller is
/// a thread that lives until the worker has said it is ready, or is given
/// up on.
Start spawnWorker(Worker& worker) {
  worker = {};
  Program const& program = workerProgram();
  std::string const& path = booleanTestKindsAllowed() ? program.test : program.path;
  if (path.empty()) return Start::missing;
  if (descriptorsFree() < descriptorsOfAStart + descriptorsLeftToTheHost) return Start::scarce;
  std::string idle = std::to_string(std::chrono::milliseconds(booleanWorkerIdleTime()).count());
  std::array<char*, 3> arguments{const_cast<char*>(path.c_str()), idle.data(), nullptr};
  std::vector<std::string> environment = workerEnvironment(program);
  std::vector<char*> variables;
  for (auto& variable : environment) variables.push_back(variable.data());
  variables.push_back(nullptr);
  ChildStart start;
  start.path = path.c_str();
  start.arguments = arguments.data();
  start.environment = variables.data();
  start.host = ::getpid();
#ifdef IFCKX_WORKERS_SANITIZED
  int const errorFlags = ::fcntl(2, F_GETFD);
  start.errorOutputKept = errorFlags >= 0 && !(errorFlags & FD_CLOEXEC);
#endif
  void* const stack = ::mmap(nullptr, childStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) return Start::scarce;
  std::array<int, 2> ends{-1, -1};
  int pidfd = -1;
  pid_t pid = -1;
  int error = 0;
  bool listed = false;
  {
    // The descriptors are made and listed under the lock, so that a fork's
    // child finds each of them listed.
    auto& held = descriptors();
    std::lock_guard<std::mutex> const lock(held.mutex);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
      error = errno;
    } else {
      ends[0] = aboveStandardStreams(ends[0]);
      ends[1] = aboveStandardStreams(ends[1]);
      if (ends[0] < 0 || ends[1] < 0) error = EMFILE;
    }
    if (!error) {
      start.socketEnd = ends[1];
      // No handler of the host's may run in the child before it has set
      // each signal to its default: the calling thread blocks all meanwhile.
      sigset_t all, before;
      sigfillset(&all);
      ::pthread_sigmask(SIG_SETMASK, &all, &before);
      pid = systemClone()(childOfAStart, static_cast<char*>(stack) + childStackSize,
                    CLONE_VM | CLONE_VFORK | CLONE_PIDFD | SIGCHLD, &start, &pidfd);
      error = pid < 0 ? errno : 0;
      ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    if (pid > 0) {
      // Above the standard streams where it can be moved (a host may have
      // closed them); kept where it is only to end the child through it.
      if (pidfd >= 0 && pidfd <= 2) {
        int const moved = ::fcntl(pidfd, F_DUPFD_CLOEXEC, 3);
        if (moved >= 0) {
          ::close(pidfd);
          pidfd = moved;
        }
      }
      listed = pidfd > 2 && list(pidfd, pid) && list(ends[0]);
      if (!listed) held.unlisted.push_back(pid);
    }
    if (ends[1] >= 0) ::close(ends[1]);
  }
  ::munmap(stack, childStackSize);
  if (pid <= 0) {
    if (ends[0] >= 0) ::close(ends[0]);
    // The kernel's own refusals of a process descriptor: a kernel before 5.2.
    if (error == EINVAL || error == ENOSYS) return Start::missing;
    return spawnFailure(error);
  }
  worker = {pid, ends[0], pidfd, 0, {}};
  if (!listed || start.error != 0) {
    // It never ran the worker program, or cannot be kept: it has ended, or
    // is ended now, and is reaped through its process descriptor, which
    // names it alone.
    if (start.error == 0) ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
    siginfo_t info{};
    while (::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info, WEXITED) < 0 && errno == EINTR) {
    }
    if (listed) {
      closeListed(worker.pidfd);
      closeListed(worker.fd);
    } else {
      auto& held = descriptors();
      std::lock_guard<std::mutex> const lock(held.mutex);
      // Neither is listed, or only one: each closed once.
      for (int* fd : {&worker.pidfd, &worker.fd}) {
        auto const at = std::find_if(held.open.begin(), held.open.end(), [fd](Listed const& l) { return l.fd == *fd; });
        if (at != held.open.end()) held.open.erase(at);
        if (*fd >= 0) ::close(*fd);
      }
      std::erase(held.unlisted, pid);
    }
    worker = {};
    return !listed ? Start::scarce : spawnFailure(start.error);
  }
  // Read while the process descriptor shows the worker alive, or ended and
  // not yet reaped, so that what it read is the worker's.
  ProcessSeen const seen = processSeen(pid);
  if (::syscall(SYS_pidfd_send_signal, pidfd, 0, nullptr, 0) == 0) worker.startTime = seen.startTime;
  return Start::ready;
}

/// Waits until `deadline` for the worker to say it is ready, with the hello
/// of this build. A worker that crashes as it starts writes its crash mark,
/// which no hello begins with, and one that ends midway through this
/// build's hello has said nothing of its build: either is a failed start.
/// Only a line that parts from this build's hello is another build's.
Start awaitHello(Worker const& worker, BooleanClock::time_point deadline) {
  std::string const expected = booleanWorkerHello();
  std::string heard;
  for (;;) {
    pollfd waiting{worker.fd, POLLIN, 0};
    int const ready = ::poll(&waiting, 1, pollTimeout(deadline, std::chrono::milliseconds::max()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return BooleanClock::now() >= deadline ? Start::late : Start::failed;
    if (ready < 0) return Start::failed;
    // No more than the hello: what the worker writes after it (its crash
    // mark) is left for the caller that takes it.
    char buffer[256];
    ssize_t const n = ::read(worker.fd, buffer, std::min(sizeof buffer, expected.size() - heard.size()));
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return Start::failed;
    heard.append(buffer, static_cast<std::size_t>(n));
    if (!heard.empty() && (heard.front() == crashMark || heard.front() == idleCrashMark)) return Start::failed;
    if (heard == expected) return Start::ready;
    if (expected.compare(0, heard.size(), heard) != 0) return Start::otherBuild;
    // The worker ended before its hello was whole.
    if (n == 0) return Start::failed;
  }
}

/// Whether an idle worker is still there: its socket neither closed nor
/// holding anything unasked.
bool idleAlive(Worker const& worker) {
  pollfd looking{worker.fd, POLLIN | POLLRDHUP, 0};
  return ::poll(&looking, 1, 0) == 0;
}

/// Wakes the callers waiting for a worker. Not a std::condition_variable:
/// the C library's may have a notifying thread wait until a waiter it woke
/// has gone on, and a caller's thread may be held up for any time (in a
/// host's signal handler, a debugger) while it waits, which would stall
/// every other caller behind the pool's lock. A count of the wakes, waited
/// on through the kernel's futex, holds no one: a wake only adds to it.
class Wakes {
public:
  /// Lets go of `lock`, waits for a wake after the caller's last look at the
  /// state `lock` guards, or for `deadline`, and takes `lock` again. Whether
  /// it was woken (or may have been) before the deadline.
  bool waitUntil(std::unique_lock<std::mutex>& lock, BooleanClock::time_point deadline) {
    std::uint32_t const seen = m_count.load();
    lock.unlock();
    bool woken = true;
    if (deadline == BooleanClock::time_point::max()) {
      ::syscall(SYS_futex, &m_count, FUTEX_WAIT_BITSET_PRIVATE, seen, nullptr, nullptr, FUTEX_BITSET_MATCH_ANY);
    } else {
      auto const since = deadline.time_since_epoch();
      auto const seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
      timespec const until{static_cast<time_t>(seconds.count()),
                           static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count())};
      // Absolute on the monotonic clock, which steady_clock reads.
      if (::syscall(SYS_futex, &m_count, FUTEX_WAIT_BITSET_PRIVATE, seen, &until, nullptr, FUTEX_BITSET_MATCH_ANY) != 0 &&
          errno == ETIMEDOUT)
        woken = false;
    }
    lock.lock();
    return woken;
  }
  /// Wakes every waiter; called after the state changed (with the lock held
  /// or after letting it go).
  void wakeAll() {
    m_count.fetch_add(1);
    ::syscall(SYS_futex, &m_count, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
  }

private:
  std::atomic<std::uint32_t> m_count{0};
};
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

/// How taking a worker ended: a worker, the deadline passed first, or none
/// can be started (and why).
struct Taken {
  enum { worker, late, none } kind = none;
  Start why = Start::failed;
};

class WorkerPool {
public:
  /// The pool of this process. The library never forks; a host may, and its
  /// child finds the pool empty: what it inherited of its parent's pool is
  /// closed by the handler the library registers for the host's forks
  /// (afterForkInChild), and a process that was made without the fork's
  /// handlers (a raw clone) finds the pool made by another process and
  /// leaves it.
  static WorkerPool& current() {
    WorkerPool* pool = instance.load(std::memory_order_acquire);
    if (pool && pool->m_owner == ::getpid()) return *pool;
    std::lock_guard<std::mutex> const lock(making());
    pool = instance.load(std::memory_order_acquire);
    if (!pool || pool->m_owner != ::getpid()) {
      // Never destroyed: a host's exit runs nothing of the pool, and a
      // thread still using it at exit finds it whole.
      pool = new WorkerPool;
      instance.store(pool, std::memory_order_release);
    }
    return *pool;
  }

  Taken take(BooleanClock::time_point deadline, Worker& worker) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The start this caller asked for: the worker it starts is handed to
    // this caller, which takes no other meanwhile (one just given back may
    // be about to end), unless it leaves first.
    std::uint64_t mine = 0;
    auto const leaving = [&](Taken taken) {
      if (mine != 0 && m_startFor == mine) m_startFor = 0;
      return taken;
    };
    for (;;) {
      if (mine != 0) {
        auto const handed = handedFor(mine);
        if (handed != m_handed.end()) {
          worker = handed->worker;
          m_handed.erase(handed);
          // Taken as an idle worker is: one whose caller was held up past
          // its idle time has ended on its own, and another is started.
          if (madeBusy(worker)) return {Taken::worker};
          mine = 0;
          continue;
        }
      }
      reapEnding();
      bool const awaitingMine = mine != 0 && m_startFor == mine;
      while (!awaitingMine && !m_idle.empty() && m_busy.size() < mostBooleanWorkers()) {
        worker = m_idle.back();
        m_idle.pop_back();
        if (madeBusy(worker)) return leaving({Taken::worker});
      }
      if (BooleanClock::now() < m_noStartsUntil) return leaving({Taken::none, m_refusedFor});
      // One start at a time, on a thread of its own: the callers wait for
      // it, or for a worker to come free, within their budgets; one whose
      // budget runs out first leaves the worker to start for the next.
      if (!awaitingMine && m_live < mostBooleanWorkers() && !m_starting) {
        mine = ++m_starts;
        m_startFor = mine;
        startApart();
        continue;
      }
      if (!m_freed.waitUntil(lock, deadline) && BooleanClock::now() >= deadline) {
        auto const handed = handedFor(mine);
        if (mine != 0 && handed != m_handed.end()) {
          // Handed over just as the budget ran out: kept for the next caller.
          Worker const kept = handed->worker;
          m_handed.erase(handed);
          keepIdle(kept);
        }
        return leaving({Taken::late});
      }
    }
  }

  /// Takes back a worker that answered, for the next operation.
  void giveBack(Worker worker) {
    std::unique_lock<std::mutex> lock(m_mutex);
    forgetBusy(worker.pid);
    if (m_live > mostBooleanWorkers()) {
      // The host has lowered the most workers since.
      --m_live;
      retire(worker);
    } else {
      keepIdle(worker);
    }
    reapEnding();
    keep();
    lock.unlock();
    m_freed.wakeAll();
  }

  /// Takes note that a busy worker has ended or been killed: it is reaped
  /// (waited for a moment when it was killed, later when it has not ended
  /// by then), and one more may start.
  void ended(Worker const& worker, bool killed) {
    Worker ending = worker;
    closeListed(ending.fd);
    bool const reaped = reap(ending, std::chrono::milliseconds(killed ? 1000 : 0)).has_value();
    if (reaped) release(ending);
    {
      std::lock_guard<std::mutex> const lock(m_mutex);
      forgetBusy(worker.pid);
      --m_live;
      if (!reaped) {
        m_ending.push_back(ending);
        keep();
      }
    }
    m_freed.wakeAll();
  }

  /// Drops a busy worker whose descriptors the host has taken.
  void dropBusy(Worker const& worker) {
    {
      std::lock_guard<std::mutex> const lock(m_mutex);
      forgetBusy(worker.pid);
      --m_live;
      drop(worker);
    }
    m_freed.wakeAll();
  }

  /// Starts a worker apart, for the next caller to find ready, when one more
  /// may run and none is starting: a worker killed at its budget is replaced
  /// so that no caller pays for its start.
  void replaceApart() {
    std::lock_guard<std::mutex> const lock(m_mutex);
    if (m_live >= mostBooleanWorkers() || m_starting || BooleanClock::now() < m_noStartsUntil) return;
    startApart();
  }

  /// Whether a caller would now find no worker to take and none to start
  /// (take gives none): no idle one within the most, while the pool
  /// remembers a failed start.
  bool noneToBeHad() {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return BooleanClock::now() < m_noStartsUntil && (m_idle.empty() || m_busy.size() >= mostBooleanWorkers());
  }

  /// Ends the idle workers beyond the most the host now allows.
  void trim() {
    std::lock_guard<std::mutex> const lock(m_mutex);
    while (!m_idle.empty() && m_live > mostBooleanWorkers()) {
      retire(m_idle.back());
      m_idle.pop_back();
      --m_live;
    }
  }

  std::vector<pid_t> processes() {
    std::lock_guard<std::mutex> const lock(m_mutex);
    reapEnding();
    std::vector<pid_t> pids = m_busy;
    for (auto const& worker : m_idle) pids.push_back(worker.pid);
    for (auto const& handed : m_handed) pids.push_back(handed.worker.pid);
    // Let go and not yet ended: still children of the host's.
    for (auto const& worker : m_ending) pids.push_back(worker.pid);
    {
      // Starting, too: a worker's process descriptor is listed from its
      // clone on, under the lock the clone is made under, until it has been
      // reaped, before the pool holds the worker and after.
      auto& held = descriptors();
      std::lock_guard<std::mutex> const listing(held.mutex);
      for (Listed const& listed : held.open)
        if (listed.worker != 0) pids.push_back(listed.worker);
      pids.insert(pids.end(), held.unlisted.begin(), held.unlisted.end());
    }
    std::sort(pids.begin(), pids.end());
    pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
    return pids;
  }

  std::atomic<std::uint64_t> runs{0};

  // At a fork, every lock of the library's own is held, always in this order
  // (the pool's making, the pool, the memory of failed booleans, the
  // descriptors; the reports' lock, which the platform library holds across
  // a fork, comes after them all), so that the child finds each free. Every
  // path of the library that holds two of them takes them in this order
  // (the pool's lock, then the descriptors' to close a worker's), none
  // reports while it holds one, and none is held while the host's code runs
  // (the reports' sink is called with no lock held): the forking thread
  // holds none of them as it forks, whatever it forks from. No
  // pool is made and no descriptor made or closed meanwhile, and the child
  // finds the list of descriptors whole. The child closes them all, of every
  // worker busy, idle or handed to a caller (without a word to the workers
  // behind them, which stay the parent's), skipping
  // any number the host has put something of its own at, and starts with no
  // pool. Registered as the library is loaded; a copy of the library is
  // never unmapped (linked to stay), so its handlers stay valid.
  static void beforeFork() {
    making().lock();
    WorkerPool* const pool = instance.load(std::memory_order_acquire);
    if (pool) pool->m_mutex.lock();
    lockFailedBooleans();
    descriptors().mutex.lock();
  }
  static void afterForkInParent() {
    descriptors().mutex.unlock();
    unlockFailedBooleans();
    if (WorkerPool* const pool = instance.load(std::memory_order_acquire)) pool->m_mutex.unlock();
    making().unlock();
  }
  static void afterForkInChild() {
    auto& held = descriptors();
    for (Listed const& listed : held.open)
      if (names(listed)) ::close(listed.fd);
    held.open.clear();
    held.unlisted.clear();
    held.mutex.unlock();
    unlockFailedBooleans();
    // The parent's pool stays behind, unused.
    if (WorkerPool* const pool = instance.load(std::memory_order_acquire)) pool->m_mutex.unlock();
    instance.store(nullptr, std::memory_order_release);
    making().unlock();
  }

private:
  WorkerPool() = default;

  static inline std::atomic<WorkerPool*> instance{nullptr};

  static std::mutex& making() {
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
  }

  /// How long a worker may have been idle to be taken.
  static std::chrono::milliseconds idleTaken() {
    return std::max(std::chrono::milliseconds(booleanWorkerIdleTime()) - idleMargin, std::chrono::milliseconds(0));
  }

  /// Kills a worker given up on and reaps it; one that takes longer to end
  /// is left to the keeper to reap.
  void endNow(Worker worker) {
    kill(worker);
    closeListed(worker.fd);
    if (reap(worker, std::chrono::milliseconds(1000))) {
      release(worker);
      return;
    }
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_ending.push_back(worker);
    keep();
  }

  /// Forgets a worker whose socket or process descriptor the host has taken,
  /// touching neither number; one whose process descriptor is still the
  /// library's is killed through it. Either is reaped once it has ended.
  /// Called with the lock held.
  void drop(Worker worker) {
    closeListed(worker.fd);
    if (stillOurs(worker.pidfd)) {
      kill(worker);
    } else {
      // Forgotten: with its socket closed the worker ends by itself, and is
      // reaped by its id while that is still its own.
      closeListed(worker.pidfd);
    }
    m_ending.push_back(worker);
    keep();
  }

  /// Makes busy a worker just taken out of the idle or handed ones, where it
  /// can still serve: whether it did. One whose descriptors the host has
  /// taken is dropped, and one ended or about to end on its own (its idle
  /// time past) let go; either no longer counts among the live. Called with
  /// the lock held.
  bool madeBusy(Worker const& worker) {
    if (!owned(worker)) {
      --m_live;
      drop(worker);
      return false;
    }
    if (!idleAlive(worker) || BooleanClock::now() - worker.idleSince >= idleTaken()) {
      --m_live;
      retire(worker);
      return false;
    }
    m_busy.push_back(worker.pid);
    return true;
  }

  /// Lets an idle worker go: its socket closed, it ends, and it is reaped
  /// when it has. Called with the lock held.
  void retire(Worker worker) {
    closeListed(worker.fd);
    m_ending.push_back(worker);
    keep();
  }

  /// Has the keeper see to the idle, handed and ending workers: a thread of
  /// the library that lets idle workers go once their idle time has passed and
  /// reaps those that end, so that a host finds no child of its own left
  /// behind (neither a worker nor one ended and not reaped), and that itself
  /// ends when no worker is idle, handed or ending. Called with the lock held.
  void keep() {
    if (m_keeping) {
      m_keeperWake.notify_one();
      return;
    }
    try {
      std::thread([this] { keeper(); }).detach();
      m_keeping = true;
    } catch (...) {
      // Without a thread the next caller lets them go and reaps them.
    }
  }

  void keeper() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      reapEnding();
      auto const now = BooleanClock::now();
      auto next = BooleanClock::time_point::max();
      letExpiredGo(m_idle, [](Worker& idle) -> Worker& { return idle; }, now, next);
      // A worker handed to a caller that has not come for it within its idle
      // time has ended on its own (or is about to): let go as an idle one,
      // and the caller, when it comes, takes or starts another.
      if (letExpiredGo(m_handed, [](Handed& handed) -> Worker& { return handed.worker; }, now, next))
        m_freed.wakeAll();
      if (!m_ending.empty()) {
        reapEnding();
        if (!m_ending.empty()) next = std::min(next, now + std::chrono::milliseconds(20));
      }
      if (m_idle.empty() && m_ending.empty() && m_handed.empty()) {
        m_keeping = false;
        return;
      }
      m_keeperWake.wait_until(lock, next);
    }
  }

  /// Lets go of the workers of `waiting` (idle or handed ones, each held in
  /// an entry that `workerOf` reads) whose idle time has passed by `now`,
  /// and brings `next` forward to the next one's. Whether any was let go.
  /// Called with the lock held.
  template <class Entry, class WorkerOf>
  bool letExpiredGo(std::vector<Entry>& waiting, WorkerOf workerOf, BooleanClock::time_point now,
                    BooleanClock::time_point& next) {
    bool any = false;
    for (auto at = waiting.begin(); at != waiting.end();) {
      auto const expires = workerOf(*at).idleSince + idleTaken();
      if (expires > now) {
        next = std::min(next, expires);
        ++at;
        continue;
      }
      Worker const expired = workerOf(*at);
      at = waiting.erase(at);
      --m_live;
      retire(expired);
      any = true;
    }
    return any;
  }

  /// Reaps the workers let go that have ended. Called with the lock held.
  void reapEnding() {
    for (auto at = m_ending.begin(); at != m_ending.end();) {
      if (reap(*at, std::chrono::milliseconds(0))) {
        release(*at);
        at = m_ending.erase(at);
      } else {
        ++at;
      }
    }
  }

  /// Takes note that a start failed; the second in a row (a start that
  /// failed is tried once more first), or one that hung to the longest
  /// start or said it is of another build (tried again it would hang as
  /// long, or say the same), keeps the booleans from
  /// waiting for another for a while: they run on the calling thread
  /// meanwhile. Whether it is now remembered. Called with the lock held.
  bool startFailed(Start why) {
    if (++m_failedStarts < 2 && why != Start::late && why != Start::otherBuild) return false;
    m_failedStarts = 0;
    m_noStartsUntil = BooleanClock::now() + failedStartRemembered;
    m_refusedFor = why;
    return true;
  }

  /// Starts a worker on a thread of the library's own, which lives until the
  /// worker has said it is ready (at most the longest start) or has been
  /// given up on: should that thread end first, as it does when the host
  /// ends however it ends, the kernel kills the worker (spawnWorker). The
  /// worker then waits idle for the next caller; one given up on is killed
  /// and reaped. Called with the lock held, when one more may run and none
  /// is starting.
  void startApart() {
    ++m_live;
    m_starting = true;
    try {
      std::thread([this] { start(); }).detach();
    } catch (...) {
      // No thread to be had: as a start without processes to spare.
      m_starting = false;
      m_startFor = 0;
      --m_live;
      startFailed(Start::scarce);
    }
  }

  void start() {
    auto const started = BooleanClock::now();
    Worker worker;
    Start start = spawnWorker(worker);
    if (start == Start::ready) start = awaitHello(worker, started + longestStart);
    if (start != Start::ready && worker.pidfd >= 0) endNow(worker);
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_starting = false;
    if (start == Start::ready) {
      m_failedStarts = 0;
      if (m_startFor != 0) {
        // To the caller that asked for it, still waiting: in a place of its
        // own, as an earlier caller may not have taken its worker yet (its
        // thread held up in a signal handler, a debugger, or starved).
        worker.idleSince = BooleanClock::now();
        m_handed.push_back({m_startFor, worker});
        keep();
      } else {
        keepIdle(worker);
      }
    } else {
      --m_live;
      startFailed(start);
    }
    m_startFor = 0;
    m_freed.wakeAll();
  }

  /// A worker started for a caller, until that caller takes it.
  struct Handed {
    std::uint64_t start = 0;  ///< the caller's start it is
    Worker worker;
  };

  /// The worker handed to the caller whose start is `start`, if any. Called
  /// with the lock held.
  std::vector<Handed>::iterator handedFor(std::uint64_t start) {
    return std::find_if(m_handed.begin(), m_handed.end(), [start](auto const& handed) { return handed.start == start; });
  }

  /// Keeps a worker idle for the next caller. Called with the lock held.
  void keepIdle(Worker worker) {
    worker.idleSince = BooleanClock::now();
    m_idle.push_back(worker);
    keep();
  }

  void forgetBusy(pid_t pid) {
    auto const at = std::find(m_busy.begin(), m_busy.end(), pid);
    if (at != m_busy.end()) m_busy.erase(at);
  }

  pid_t const m_owner = ::getpid();
  std::mutex m_mutex;
  Wakes m_freed;
  std::vector<Worker> m_idle;
  std::vector<pid_t> m_busy;
  std::vector<Worker> m_ending;  ///< let go or killed, not yet reaped
  std::size_t m_live = 0;        ///< workers started and not yet let go: busy, idle, handed or starting
  bool m_starting = false;       ///< whether a worker is starting
  std::uint64_t m_starts = 0;    ///< the starts callers asked for, counted
  std::uint64_t m_startFor = 0;  ///< the caller's start the one under way is, while that caller waits
  std::vector<Handed> m_handed;  ///< one for each start whose caller has not taken its worker yet
  int m_failedStarts = 0;        ///< starts that failed in a row
  BooleanClock::time_point m_noStartsUntil{};
  Start m_refusedFor = Start::failed;  ///< why the last start remembered failed
  bool m_keeping = false;  ///< whether the keeper runs
  std::condition_variable m_keeperWake;
};

// The fork handlers, registered as the library is loaded.
[[maybe_unused]] int const forkHandlers =
    ::pthread_atfork(WorkerPool::beforeFork, WorkerPool::afterForkInParent, WorkerPool::afterForkInChild);

/// How an exchange with a worker ended: refused where what it sent is no
/// answer to the request (it begins as another's, or more follows it).
enum class Exchange { answered, late, broken, refused };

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

/// Reads the worker's answer to the request whose digest is `request`, its
/// length first, before `deadline`; what it read when the worker ended
/// before answering. Bytes that begin as no answer to the request would
/// (the late rest of an earlier answer, say) are refused as they come, not
/// waited for; `more` tells whether bytes came past the answer's length.
Exchange receiveAnswer(int fd, BooleanClock::time_point deadline, std::uint32_t request, std::string& answer,
                       bool& more) {
  std::string data;
  std::array<char, 1 << 16> buffer{};
  for (;;) {
    if (data.size() >= booleanHeaderLength + booleanAnswerLead &&
        !answersRequest(std::string_view(data).substr(booleanHeaderLength), request))
      return Exchange::refused;
    if (data.size() >= booleanHeaderLength) {
      std::size_t const length = booleanLengthOf(data);
      if (data.size() - booleanHeaderLength >= length) {
        more = data.size() - booleanHeaderLength > length;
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
    if (n > 0) {
      data.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      answer = std::move(data);
      return Exchange::broken;
    }
  }
}

/// Whether bytes wait unread on a worker's socket.
bool unreadOn(int fd) {
  for (;;) {
    char byte = 0;
    ssize_t const n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

/// What a worker that ended wrote and no one read: its crash mark, where it
/// ended before it took the request up.
std::string leftUnread(int fd) {
  std::string data;
  char buffer[256];
  for (;;) {
    ssize_t const n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      data.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return data;
  }
}

/// The milliseconds left until `deadline`, rounded up; max() for none.
std::chrono::milliseconds leftUntil(BooleanClock::time_point deadline) {
  if (deadline == BooleanClock::time_point::max()) return std::chrono::milliseconds::max();
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - BooleanClock::now()),
                  std::chrono::milliseconds(0));
}

/// How a worker that ended without answering ended: the mark it writes as
/// it crashes, or the signal or exit status its end gives when the host left
/// it to the library to reap. Either way it is reaped here once it has
/// ended (a worker that marked its crash ends a moment later), so that the
/// caller returns with no child of the host left ended and unreaped.
Ended howEnded(Worker const& worker, std::string const& heard) {
  bool const marked = !heard.empty() && heard.back() == crashMark;
  bool const markedIdle = heard.size() == 1 && heard.front() == idleCrashMark;
  auto const reaped = reap(worker, std::chrono::milliseconds(2000));
  if (marked || markedIdle) {
    if (!reaped) kill(worker);
    return markedIdle ? Ended::idle : Ended::crashed;
  }
  if (!reaped) {
    // Its socket ended but the process runs on: it is not answering.
    kill(worker);
    return Ended::crashed;
  }
  if (!*reaped) return Ended::byOthers;
  siginfo_t const& info = **reaped;
  if (info.si_code == CLD_EXITED) return info.si_status == 0 ? Ended::byOthers : Ended::crashed;
  switch (info.si_status) {
    case SIGSEGV: case SIGBUS: case SIGILL: case SIGFPE: case SIGABRT: case SIGTRAP: case SIGSYS:
      return Ended::crashed;
    default:
      return Ended::byOthers;
  }
}

/// Says once for the process, for each reason, that workers cannot be had:
/// the first to find a reason reports it, and the others go on at once (the
/// report reaches the host's sink, which may itself ask for a boolean).
void reportNoWorkerOnce(Start why) {
  static std::atomic<bool> missing{false}, otherBuild{false}, scarce{false}, failed{false};
  auto const once = [](std::atomic<bool>& reported, reports::FixedReport const& text) {
    if (!reported.exchange(true)) reports::report(text);
  };
  switch (why) {
    case Start::otherBuild:
      once(otherBuild, texts::booleanWorkerOtherBuild);
      break;
    case Start::scarce:
      once(scarce, texts::booleanWorkerScarce);
      break;
    case Start::missing:
      once(missing, texts::booleanWorkerMissing);
      break;
    default:
      once(failed, texts::booleanWorkerStartFailed);
      break;
  }
}

}  // namespace

std::optional<KernelOutcome> performInWorker(BooleanRun const& run, BooleanClock::time_point deadline) {
  // A budget spent before the operation starts (none at all, or spent on the
  // checks of its operands) stops it without a worker.
  if (BooleanClock::now() >= deadline) return KernelOutcome{KernelEnding::stopped, {}};
  // The request is made before a worker is taken: its making counts against
  // the budget, and should it throw, no worker is left taken.
  std::string request;
  {
    std::string const body =
        encodeBooleanRequest(run, std::chrono::milliseconds(0), currentToleranceRecord(), deadline);
    if (body.empty()) return KernelOutcome{KernelEnding::stopped, {}};
    request = booleanLengthHeader(body.size()) + body;
  }
  WorkerPool& pool = WorkerPool::current();
  // A worker that ended between operations, before it took this one up, is
  // no attempt of this operation's: another is taken, twice at most.
  int idleEnds = 0;
  for (int attempt = 0;;) {
    Worker worker;
    Taken const taken = pool.take(deadline, worker);
    if (taken.kind == Taken::late) return KernelOutcome{KernelEnding::unstarted, {}};
    if (taken.kind == Taken::none) {
      reportNoWorkerOnce(taken.why);
      return std::nullopt;
    }
    std::span<char> const body = std::span<char>(request).subspan(booleanHeaderLength);
    if (!setBooleanRequestLeft(body, leftUntil(deadline))) {
      // The request's bytes changed since they were sealed: nothing is sent.
      pool.giveBack(worker);
      return KernelOutcome{KernelEnding::failed, {}};
    }
    std::uint32_t const digest = booleanMessageDigest(std::string_view(body.data(), body.size()));
    Exchange exchange = Exchange::broken;
    std::string answer;
    bool more = false;
    try {
      exchange = sendAll(worker.fd, request, deadline);
      if (exchange == Exchange::answered) exchange = receiveAnswer(worker.fd, deadline, digest, answer, more);
      else if (exchange == Exchange::broken) answer = leftUnread(worker.fd);
    } catch (...) {
      kill(worker);
      pool.ended(worker, true);
      throw;
    }
    if (exchange != Exchange::answered && !owned(worker)) {
      // The host took a number of the worker's meanwhile: nothing more goes
      // through it, and the operation is tried in another worker.
      pool.dropBusy(worker);
      if (++idleEnds <= 2) continue;
      return KernelOutcome{KernelEnding::exhausted, {}};
    }
    pool.runs.fetch_add(1, std::memory_order_relaxed);
    if (exchange == Exchange::answered || exchange == Exchange::refused) {
      // A worker is given back only after an answer taken whole, with
      // nothing unread behind it; one whose answer is refused for any
      // reason is ended (its next answer would be as wrong, or the rest of
      // this one read as the next), and replaced for the next caller. An
      // answer whole, sealed and its request's, with bytes behind it (a
      // worker that marked its crash just after answering), is taken, and
      // its worker ended all the same.
      BooleanAnswer read;
      if (exchange == Exchange::answered) read = readBooleanAnswer(answer, digest, deadline);
      if (!read.refused && !more && !unreadOn(worker.fd)) {
        pool.giveBack(worker);
        return read.outcome;
      }
      kill(worker);
      pool.ended(worker, true);
      pool.replaceApart();
      if (!read.refused) return read.outcome;
      return KernelOutcome{KernelEnding::failed, {}};
    }
    if (exchange == Exchange::late) {
      // Killed, reaped once it has ended, and replaced for the next caller.
      kill(worker);
      pool.ended(worker, true);
      pool.replaceApart();
      return KernelOutcome{KernelEnding::stopped, {}};
    }
    // Ended without answering.
    Ended const how = howEnded(worker, answer);
    pool.ended(worker, false);
    // Past the budget (a host stopped, in a debugger say, while the worker
    // gave up on its own) the operation was stopped, whatever ended it.
    if (BooleanClock::now() >= deadline) return KernelOutcome{KernelEnding::stopped, {}};
    if (how == Ended::idle && ++idleEnds <= 2) continue;
    // A crash is the kernel failing, which the operands make.
    if (how == Ended::crashed) return KernelOutcome{KernelEnding::failed, {}};
    // Ended by another hand (a signal the library did not send, the system
    // out of memory): once more in a fresh worker, then given up as memory
    // running out, which says nothing of the operands.
    if (attempt++ == 0) continue;
    return KernelOutcome{KernelEnding::exhausted, {}};
  }
}

void setMostBooleanWorkers(std::size_t most) {
  processMostWorkers.store(std::max<std::size_t>(most, 1), std::memory_order_relaxed);
  WorkerPool::current().trim();
}

std::vector<pid_t> booleanWorkerProcesses() { return WorkerPool::current().processes(); }

bool noBooleanWorkerToBeHad() { return WorkerPool::current().noneToBeHad(); }

std::uint64_t booleanRunsApart() { return WorkerPool::current().runs.load(std::memory_order_relaxed); }

}  // namespace zol::kx::geometrykernel
