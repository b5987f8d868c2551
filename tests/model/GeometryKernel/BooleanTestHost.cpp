// A host program for the tests of the boolean workers (BooleanWorkersTest.cpp):
// it does what a demanding host does around the library's booleans, in a
// process of its own that the test starts, watches and ends. The first
// argument chooses what it does:
//   handlers <file>  a crash handler, an atexit handler and buffered output to
//                    stdout and to <file>; a boolean that crashes its worker,
//                    one that runs out its budget, one that cuts. Each of the
//                    host's lines must come out once.
//   descriptors      an open listening socket and an open file, neither
//                    close-on-exec; a cut apart. Its workers must hold
//                    nothing but /dev/null and their own socket (checked
//                    here, in the host's /proc view of them).
//   orphan           a boolean that never ends, its worker's id printed; the
//                    test kills this host and waits for the worker to end.
//   missing          run where the library finds no worker program: two cuts,
//                    one report, both cut on the calling thread.
//   otherbuild       run where the worker program beside the library is of
//                    another build: walls less cylinders and boxes less a
//                    box asked to run apart, one report, every cut right on
//                    the calling thread, nothing remembered.
//   samebuild        run where the library was changed after its link as
//                    packaging may change it (a byte of its GNU build id, a
//                    strip), the worker program beside it of its build:
//                    walls less cylinders and a box less a box asked to run
//                    apart, every cut right in a worker, nothing reported;
//                    it names the library it loaded.
//   fork             cuts, forks, and both processes cut walls of their own at
//                    once; the child's workers are its own, the parent's stay.
//   sigchld <ignore|reap>
//                    a host that ignores SIGCHLD, or reaps every child in its
//                    handler; its workers are killed by another hand, idle and
//                    mid-operation, and every later cut is right.
//   group            a process group of its own, signalled with SIGINT,
//                    SIGTSTP and SIGTERM (handled) again and again while it
//                    cuts, until it has handled 30 of them.
//   waitall          cuts, then waits for all its children: it returns once
//                    the workers have been idle for their idle time (1 s).
//   stopped          an operation that runs on in its worker while the test
//                    stops this host well past its budget (as a debugger
//                    does), then lets it go on: reported as a stop.
//   closed           standard streams 0 to 2 closed: cuts in workers within
//                    the budget; the exit status says how it went.
//   forkthreads      forks 20 times while one thread forgets the stops and
//                    makes and drops recorders in a loop and another cuts;
//                    each child cuts a wall of its own (none may hang).
//   dupsocket        dup2s a file of its own over the socket of an idle
//                    worker: the file stays as it was, the next cut is right.
//   hung             its workers never say they are ready; 32 threads cut
//                    under 300 ms for 5 s: the worker processes and the
//                    host's descriptors stay few. It prints the ids of every
//                    child it saw, which the test finds ended after it ends.
//   killedstart      its first worker is killed as it starts: the cut is
//                    right, nothing is reported, the next cut runs apart.
//   failstart        its workers end as they start: the cuts run on the
//                    calling thread after one report, and the descriptors a
//                    thread of its own opens meanwhile stay open.
//   fewfds           two descriptors left free: the cuts run on the calling
//                    thread after one report naming descriptors, and the
//                    host's own opens succeed.
//   crashafter       its workers crash just after each answer: every cut is
//                    right, nothing is reported.
//   leak             its worker leaks, and ends as its socket closes when
//                    the host ends (a sanitizer build reports the leak).
//   sinkfork         a report sink that forks a child that exits: no hang,
//                    every report delivered once.
//   sinkcall         a report sink that asks for the workers' processes
//                    while another thread forks 100 times: no deadlock.
//   pidfdtaken [oldkernel]
//                    puts an eventfd of its own, then the process
//                    descriptor of a child of its own, then its own process
//                    descriptor of the library's worker at the numbers of
//                    the library's process descriptors: each stays open and
//                    untouched, the child alive, every cut right, no worker
//                    dropped left unreaped, and every worker reaped once let
//                    go. With oldkernel the library takes the kernel for one
//                    whose process descriptors share the anonymous files'
//                    inode (before Linux 6.9), and the eventfd and the
//                    child's descriptor bear the library's mark (as another
//                    copy of the library marks its own): only /proc tells
//                    them from the library's.
//   heldup           a caller whose thread a signal handler holds up (1.5 s
//                    at least, until another caller has cut in a worker of
//                    its own) once the start of its own worker is under way,
//                    its operation spinning until the host ends that worker:
//                    the other cuts right, the held one is given up with one
//                    report and cuts right after, every child of the host is
//                    a listed worker, all are reaped past the idle time, and
//                    later as many workers run at once as allowed.
//   smallstack [given]
//                    a stack limit of 64 KiB while it cuts on a thread of
//                    256 MiB of its own: cuts right in workers and on the
//                    calling thread alike, nothing reported. With given, the
//                    limit it was started with (the library loaded under it,
//                    its workers started with it), however small.
//   startlisted      samples its children in a tight loop while its first
//                    cut apart starts a worker (slow to say it is ready),
//                    while three threads cut at once and while its workers
//                    are let go and reaped: every child seen at any sample
//                    is a worker the library lists.
//   proclimit <n>    its limit of processes at its own tasks and n more (a
//                    user of its own: root becomes a user no process runs as,
//                    its sanitizer reports and its workers' sent to a folder
//                    of that user's inside the one named; another one enters
//                    a user namespace of its own, else it says "skip"),
//                    cutting: at 1 no worker starts, one report says
//                    processes are too few, the cuts run on the calling
//                    thread; at 2 its worker can start no thread, at 3 only
//                    its watch; either way every cut runs in it, unreported.
//                    Past the cuts its workers get its first limit back, for
//                    their leak check as they end.
//   refused <shortheader|replay>
//                    once in the host's life a worker answers wrong (its
//                    length header short, the rest a moment later; or its
//                    first answer again for its second request): that
//                    answer is refused as a failure, once, and the next
//                    operations through the pool are right.
//   exitstarting <_exit|quick_exit> [fork]
//                    ends at once (or its forked child does) while a worker
//                    that never says it is ready starts; prints the worker's
//                    id first. Without fork the test checks that the worker
//                    has ended; with fork this host does.
// The test build of the worker program misbehaves as IFCKX_TEST_WORKER in the
// environment the test gives the host (and the host its workers) asks.
// Exit status 0 and "ok" on stdout mean the host saw what it should.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <optional>
#include <set>
#include <vector>
#include <algorithm>
#include <string>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <Bnd_Box.hxx>
#include <gp_Ax2.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/BooleanTestKinds.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/KnownKernelLeaks.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define IFCKX_HOST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define IFCKX_HOST_SANITIZED 1
#endif
#endif
#ifdef IFCKX_HOST_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace kernel = zol::kx::geometrykernel;

extern "C" __attribute__((used)) char const* __lsan_default_suppressions() {
  return zol::kx::geometrykernel::knownKernelLeaks;
}

extern "C" __attribute__((used)) char const* __asan_default_options() {
  return zol::kx::geometrykernel::knownKernelLeakStacks;
}

// Set as the host starts, where it asks for the kinds only tests ask for.
extern "C" {
int ifckx_boolean_test_kinds_allowed = 0;
int ifckx_boolean_test_old_kernel = 0;
}

namespace {

std::FILE* hostFile = nullptr;

#ifdef IFCKX_HOST_SANITIZED
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

using testsupport::volumeOf;

/// A wall of 4 x 0.2 x 3 less a cylinder of radius 0.5 through it: curved,
/// so it is cut apart. Whether it came back right.
bool cutsCurvedWall() {
  kernel::CutOperands arguments, tools;
  arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.2, 3).Solid(), std::nullopt);
  tools.add(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(2, -0.1, 1.5), gp_Dir(0, 1, 0)), 0.5, 0.4).Solid(), std::nullopt);
  TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools, 1e-6));
  return !result.IsNull() && std::abs(volumeOf(result) - (2.4 - std::numbers::pi * 0.25 * 0.2)) < 1e-6;
}

TopoDS_Shape runTestKind(kernel::BooleanKind kind, std::chrono::milliseconds budget) {
  kernel::BooleanRun run;
  run.kind = kind;
  run.arguments.push_back(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 1, 1).Solid());
  run.limits.toleranceBound = 1e-3;
  kernel::BooleanOptions options;
  options.budget = budget;
  return kernel::runKernelOperation(run, options, "failed", "null");
}

int handlers(char const* path) {
  hostFile = std::fopen(path, "w");
  if (!hostFile) return 10;
  // A crash handler that logs and exits, as hosts have: run in a copy of the
  // host it would write the host's lines again.
  auto const crashed = [](int) {
    std::printf("crash handler\n");
    std::exit(3);
  };
  std::signal(SIGABRT, crashed);
  std::signal(SIGSEGV, crashed);
  std::atexit([] {
    std::printf("atexit handler\n");
    std::fprintf(hostFile, "atexit file line\n");
    std::fclose(hostFile);
  });
  // Buffered, not yet written.
  std::printf("host line\n");
  std::fprintf(hostFile, "host file line\n");
  zol::assert::ScopedRecorder recorder;
  bool const crashFailed = runTestKind(kernel::BooleanKind::crashForTest, kernel::defaultBooleanBudget).IsNull();
  bool const spinStopped = runTestKind(kernel::BooleanKind::spinForTest, std::chrono::milliseconds(300)).IsNull();
  bool const cut = cutsCurvedWall();
  std::printf("%s\n", crashFailed && spinStopped && cut ? "ok" : "not ok");
  return 0;
}

/// The targets of a process's descriptors, by number.
std::set<std::pair<int, std::string>> descriptorsOf(pid_t pid) {
  std::set<std::pair<int, std::string>> found;
  std::string const folder = "/proc/" + std::to_string(pid) + "/fd";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return found;
  while (dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    char target[4096] = {};
    ssize_t const n = ::readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target - 1);
    found.emplace(std::atoi(entry->d_name), n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "");
  }
  ::closedir(dir);
  return found;
}

int descriptors() {
  // Neither is close-on-exec: a host's own descriptors, as many hosts open them.
  int const listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 4) != 0)
    return 10;
  int const file = ::open("/dev/zero", O_RDONLY);
  if (file < 0) return 11;
  if (!cutsCurvedWall()) return 12;
  auto const workers = kernel::booleanWorkerProcesses();
  if (workers.empty()) return 13;
  // A build with a sanitizer gives its workers the host's error output, for
  // the sanitizer's reports.
  char ownError[4096] = {};
  [[maybe_unused]] auto const errorLength = ::readlink("/proc/self/fd/2", ownError, sizeof ownError - 1);
  for (pid_t const worker : workers) {
    auto const held = descriptorsOf(worker);
    std::set<int> numbers;
    for (auto const& [number, target] : held) {
      numbers.insert(number);
      bool const sanitizersOutput = sanitized && number == 2 && target == ownError;
      if (number <= 2 && target != "/dev/null" && !sanitizersOutput) std::printf("descriptor %d is %s\n", number, target.c_str());
      if (number == 3 && target.rfind("socket:", 0) != 0) std::printf("descriptor 3 is %s\n", target.c_str());
    }
    if (numbers != std::set<int>{0, 1, 2, 3}) {
      std::printf("worker %d holds:", static_cast<int>(worker));
      for (auto const& [number, target] : held) std::printf(" %d=%s", number, target.c_str());
      std::printf("\n");
      return 14;
    }
  }
  std::printf("ok\n");
  return 0;
}

int orphan() {
  std::thread([] { runTestKind(kernel::BooleanKind::spinForTest, std::chrono::milliseconds(600'000)); }).detach();
  for (;;) {
    auto const workers = kernel::booleanWorkerProcesses();
    if (!workers.empty() && kernel::booleanRunsApart() == 0) {
      // Started and given the operation: it runs until its host ends.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      std::printf("%d\n", static_cast<int>(workers.front()));
      std::fflush(stdout);
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

int missing() {
  zol::assert::ScopedRecorder recorder;
  bool const cut = cutsCurvedWall() && cutsCurvedWall();
  int missingReports = 0, others = 0;
  for (auto const& report : recorder.reports())
    (report.message == kernel::texts::booleanWorkerMissing.message ? missingReports : others) += 1;
  bool const ok = cut && missingReports == 1 && others == 0 && kernel::booleanWorkerProcesses().empty();
  std::printf("%s (cut %d, reports of the missing program %d, others %d)\n", ok ? "ok" : "not ok", cut,
              missingReports, others);
  return ok ? 0 : 1;
}

/// Without the worker program, a cut asked to run in a worker runs on the
/// calling thread, and what it gives is the calling thread's: a wall turned
/// inside out less a door, refused (the kernel's result is invalid), is
/// remembered for the calling thread, which, asked there, answers it from
/// the memory with the same report and no kernel run; so does the cut asked
/// for a worker again, which would run here once more.
int missingRemembered() {
  kernel::CutOperands arguments, tools;
  arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.3, 2).Solid().Reversed(), std::nullopt);
  tools.add(BRepPrimAPI_MakeBox(gp_Pnt(1, -0.1, 0.5), 0.9, 0.5, 1).Solid(), std::nullopt);
  kernel::BooleanOptions apart = kernel::cutOptions(arguments, tools), here = apart;
  apart.apart = true;
  here.apart = false;
  zol::assert::ScopedRecorder recorder;
  bool const refused = kernel::cut(arguments, tools, apart).IsNull();
  auto const runs = kernel::kernelOperations();
  bool const rememberedHere = kernel::cutIsRemembered(arguments, tools, here);
  bool const refusedHere = kernel::cut(arguments, tools, here).IsNull();
  bool const refusedApart = kernel::cut(arguments, tools, apart).IsNull();
  bool const fromMemory = kernel::kernelOperations() == runs;
  int missingReports = 0, refusals = 0, others = 0;
  for (auto const& report : recorder.reports())
    (report.message == kernel::texts::booleanWorkerMissing.message ? missingReports
     : report.message == kernel::texts::booleanResultInvalid       ? refusals
                                                                   : others) += 1;
  bool const ok = refused && rememberedHere && refusedHere && refusedApart && fromMemory && missingReports == 1 &&
                  refusals == 3 && others == 0 && kernel::booleanRunsApart() == 0;
  std::printf("%s (refused %d, remembered here %d, refused again here %d and apart %d from the memory %d, reports "
              "of the missing program %d, refusals %d, others %d)\n",
              ok ? "ok" : "not ok", refused, rememberedHere, refusedHere, refusedApart, fromMemory, missingReports,
              refusals, others);
  return ok ? 0 : 1;
}

/// A wall of 4 x 0.2 x 3 at `x` less three cylinders of radius 0.3 through
/// it; whether the cut came back with its volume.
bool cutsWallAt(double x) {
  kernel::CutOperands arguments, tools;
  arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), 4, 0.2, 3).Solid(), std::nullopt);
  for (int i = 0; i < 3; ++i)
    tools.add(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x + 0.8 + 1.2 * i, -0.1, 1.5), gp_Dir(0, 1, 0)), 0.3, 0.4)
                  .Solid(),
              std::nullopt);
  TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools, 1e-6));
  return !result.IsNull() && std::abs(volumeOf(result) - (2.4 - 3 * std::numbers::pi * 0.09 * 0.2)) < 1e-6;
}

/// Cuts `count` walls of its own (`first` tells them from another process's
/// and thread's) on `threads` threads at once; how many came back wrong.
int wrongCuts(double first, int count, int threads) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      for (int i = t; i < count; i += threads)
        if (!cutsWallAt(first + 10.0 * i + 0.125 * t)) ++wrong;
    });
  for (auto& thread : running) thread.join();
  return wrong.load();
}

bool holds(std::vector<pid_t> const& pids, pid_t pid) { return std::find(pids.begin(), pids.end(), pid) != pids.end(); }

/// A box of 4 x 0.3 x 2 less a box reaching 0.2 into it from its back (a
/// niche of 1 x 0.2 x 1, which no prism punches), asked to run in a worker;
/// whether it came back with its volume.
bool cutsBoxApart() {
  kernel::CutOperands arguments, tools;
  arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 4, 0.3, 2).Solid(), std::nullopt);
  tools.add(BRepPrimAPI_MakeBox(gp_Pnt(1, 0.1, 0.5), 1, 0.5, 1).Solid(), std::nullopt);
  kernel::BooleanOptions options = kernel::cutOptions(arguments, tools, 1e-6);
  options.apart = true;
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  return !result.IsNull() && std::abs(volumeOf(result) - (2.4 - 0.2)) < 1e-9;
}

int otherBuild() {
  zol::assert::ScopedRecorder recorder;
  bool const cut = cutsWallAt(0.0) && cutsBoxApart() && cutsWallAt(100.0) && cutsWallAt(0.0) && cutsBoxApart();
  int otherReports = 0, others = 0;
  for (auto const& report : recorder.reports())
    (report.message == kernel::texts::booleanWorkerOtherBuild.message ? otherReports : others) += 1;
  bool const ok = cut && otherReports == 1 && others == 0 && kernel::booleanWorkerProcesses().empty() &&
                  kernel::booleanRunsApart() == 0;
  std::printf("%s (cut %d, reports of another build %d, others %d)\n", ok ? "ok" : "not ok", cut, otherReports,
              others);
  return ok ? 0 : 1;
}

int sameBuild() {
  zol::assert::ScopedRecorder recorder;
  bool const cut = cutsWallAt(0.0) && cutsBoxApart() && cutsWallAt(100.0);
  Dl_info loaded{};
  char const* const library =
      ::dladdr(reinterpret_cast<void const*>(&kernel::booleanRunsApart), &loaded) != 0 && loaded.dli_fname
          ? loaded.dli_fname
          : "";
  bool const ok = cut && recorder.reports().empty() && kernel::booleanRunsApart() == 3;
  std::printf("%s (cut %d, runs apart %llu, reports %zu%s%s, library %s)\n", ok ? "ok" : "not ok", cut,
              static_cast<unsigned long long>(kernel::booleanRunsApart()), recorder.reports().size(),
              recorder.reports().empty() ? "" : ": ",
              recorder.reports().empty() ? "" : recorder.reports().front().message.c_str(), library);
  return ok ? 0 : 1;
}

int shipped() {
  // Neither this process nor its shipped worker runs a kind only tests ask
  // for: each fails at once as the kernel fails, in a worker that lives on.
  // Told by the reports, not by the clock: a spin run would end as a stop
  // only at its budget of an hour (past the test's wait for this host), a
  // crash run would crash its worker. The worker stays however long the
  // machine takes meanwhile (an idle time of an hour).
  kernel::setBooleanWorkerIdleTime(std::chrono::hours(1));
  zol::assert::ScopedRecorder recorder;
  if (!cutsWallAt(0.0)) return 10;
  auto const workers = kernel::booleanWorkerProcesses();
  bool const refused = runTestKind(kernel::BooleanKind::spinForTest, std::chrono::hours(1)).IsNull() &&
                       runTestKind(kernel::BooleanKind::crashForTest, std::chrono::hours(1)).IsNull();
  bool const sameWorker = !workers.empty() && kernel::booleanWorkerProcesses() == workers;
  std::size_t failed = 0;
  for (auto const& report : recorder.reports()) failed += report.message == "failed" ? 1 : 0;
  bool const ok = refused && sameWorker && failed == 2 && recorder.reports().size() == 2;
  std::printf("%s (refused %d, same worker %d, reports %zu)\n", ok ? "ok" : "not ok", refused, sameWorker,
              recorder.reports().size());
  return ok ? 0 : 1;
}

int forked() {
  // The parent's workers idle while its child cuts, however long the child
  // takes (a build with a sanitizer under load): they are to be found again
  // after the child ends.
  kernel::setBooleanWorkerIdleTime(std::chrono::hours(1));
  zol::assert::ScopedRecorder recorder;
  // Two threads, so that two workers idle when the host forks.
  if (wrongCuts(0.0, 4, 2) != 0) return 10;
  auto const parentWorkers = kernel::booleanWorkerProcesses();
  if (parentWorkers.empty()) return 11;
  std::fflush(stdout);
  pid_t const child = ::fork();
  if (child < 0) return 12;
  if (child == 0) {
    // Cuts of its own, in workers of its own, none of its parent's.
    int const wrong = wrongCuts(10'000.0, 40, 3);
    auto const mine = kernel::booleanWorkerProcesses();
    bool foreign = false;
    for (pid_t const pid : mine) foreign = foreign || holds(parentWorkers, pid);
    ::_exit(wrong != 0 ? 20 : mine.empty() ? 21 : foreign ? 22 : !recorder.reports().empty() ? 23 : 0);
  }
  int const wrongMeanwhile = wrongCuts(20'000.0, 40, 3);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // After the child has ended, the parent cuts on in its workers.
  int const wrongAfter = wrongCuts(30'000.0, 10, 2);
  auto const now = kernel::booleanWorkerProcesses();
  bool kept = false;
  for (pid_t const pid : parentWorkers) kept = kept || holds(now, pid);
  bool const ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && wrongMeanwhile == 0 && wrongAfter == 0 && kept &&
                  recorder.reports().empty();
  std::printf("%s (child %d, wrong meanwhile %d, after %d, kept a worker %d, reports %zu)\n", ok ? "ok" : "not ok",
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), wrongMeanwhile, wrongAfter, kept,
              recorder.reports().size());
  return ok ? 0 : 1;
}

/// Whether a worker runs an operation that spins (its thread named so as
/// it spins, BooleanRun.cpp), as the host's /proc shows.
bool spinning(pid_t pid) {
  std::string const folder = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = ::opendir(folder.c_str());
  if (!tasks) return false;
  bool found = false;
  while (dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::FILE* name = std::fopen((folder + "/" + task->d_name + "/comm").c_str(), "re");
    if (!name) continue;
    char text[64] = {};
    found = found || (std::fgets(text, sizeof text, name) && std::strncmp(text, "ifckx-spinning", 14) == 0);
    std::fclose(name);
  }
  ::closedir(tasks);
  return found;
}

/// Whether a process of id `pid` runs (neither gone nor ended unreaped).
bool running(pid_t pid) {
  std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "re");
  if (!stat) return false;
  char text[1024] = {};
  std::size_t const n = std::fread(text, 1, sizeof text - 1, stat);
  std::fclose(stat);
  char const* after = std::strrchr(text, ')');
  return n > 0 && after && after[1] == ' ' && after[2] != 'Z' && after[2] != 'X';
}

/// Ends each of the library's workers seen running an operation that spins,
/// once each, by a hand other than the library's (SIGTERM), until `done`.
template <typename Done>
void endSpinningWorkers(Done const& done) {
  std::set<pid_t> ended;
  while (!done()) {
    for (pid_t const pid : kernel::booleanWorkerProcesses())
      if (!ended.count(pid) && spinning(pid)) {
        ended.insert(pid);
        ::kill(pid, SIGTERM);
      }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int reapedChildren(std::string const& how) {
  if (how == "ignore") {
    std::signal(SIGCHLD, SIG_IGN);
  } else {
    struct sigaction action{};
    action.sa_handler = [](int) {
      int const saved = errno;
      while (::waitpid(-1, nullptr, WNOHANG) > 0) {
      }
      errno = saved;
    };
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGCHLD, &action, nullptr);
  }
  zol::assert::ScopedRecorder recorder;
  if (!cutsWallAt(0.0)) return 10;
  // An idle worker killed by another hand: reaped by the system or the host.
  // The next cut comes once it has ended, however long the system takes to
  // end it.
  for (pid_t const pid : kernel::booleanWorkerProcesses()) {
    ::kill(pid, SIGKILL);
    while (running(pid)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!cutsWallAt(10.0)) return 11;
  // A worker killed by another hand mid-operation, twice: tried once more,
  // then given up, reported as a failure that is not remembered. Each is
  // killed once it runs the operation (not while it starts, however long a
  // loaded machine takes to start it), and the operation has no budget a
  // slow machine reaches: the two kills end it.
  std::atomic<bool> done{false};
  std::thread killer([&] {
    std::set<pid_t> killed;
    while (!done.load() && killed.size() < 2) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      for (pid_t const pid : kernel::booleanWorkerProcesses())
        if (!killed.count(pid) && spinning(pid)) {
          killed.insert(pid);
          ::kill(pid, SIGTERM);
        }
    }
  });
  bool const spinGivenUp = runTestKind(kernel::BooleanKind::spinForTest, std::chrono::hours(1)).IsNull();
  done = true;
  killer.join();
  int wrong = 0;
  for (int i = 0; i < 10; ++i) wrong += cutsWallAt(100.0 + 10.0 * i) ? 0 : 1;
  bool reportsRight = true;
  for (auto const& report : recorder.reports())
    reportsRight = reportsRight && report.message == "failed";
  bool const ok = spinGivenUp && wrong == 0 && reportsRight && recorder.reports().size() == 1;
  std::printf("%s (given up %d, wrong %d, reports %zu", ok ? "ok" : "not ok", spinGivenUp, wrong,
              recorder.reports().size());
  for (auto const& report : recorder.reports()) std::printf("; %s", report.message.c_str());
  std::printf(")\n");
  return ok ? 0 : 1;
}

std::atomic<int> groupSignals{0};

int group() {
  if (::setpgid(0, 0) != 0) return 10;
  struct sigaction action{};
  action.sa_handler = [](int) { ++groupSignals; };
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTSTP, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  zol::assert::ScopedRecorder recorder;
  if (!cutsWallAt(0.0)) return 11;
  std::atomic<bool> done{false};
  std::thread signaller([&] {
    int const signals[] = {SIGINT, SIGTSTP, SIGTERM};
    for (int i = 0; !done.load(); ++i) {
      ::kill(0, signals[i % 3]);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // Cuts until the host has handled 30 signals at least, sent while they
  // ran, however fast or slow the machine cuts or signals: 60 walls, then 6
  // more at a time.
  int wrong = wrongCuts(100.0, 60, 3);
  for (int round = 1; groupSignals.load() < 30; ++round) wrong += wrongCuts(100.0 + 1000.0 * round, 6, 3);
  done = true;
  signaller.join();
  bool const ok = wrong == 0 && recorder.reports().empty() && groupSignals.load() >= 30;
  auto const reports = recorder.reports();
  std::printf("%s (wrong %d, reports %zu%s%s, signals %d)\n", ok ? "ok" : "not ok", wrong, reports.size(),
              reports.empty() ? "" : ": ", reports.empty() ? "" : reports.front().message.c_str(), groupSignals.load());
  return ok ? 0 : 1;
}

int waitAll() {
  kernel::setBooleanWorkerIdleTime(std::chrono::seconds(1));
  if (wrongCuts(0.0, 6, 3) != 0) return 10;
  // Cut in workers, which may have been idle past their second already on
  // a loaded machine: the wait then finds them ended, or ending.
  if (kernel::booleanRunsApart() < 6) return 11;
  // As a host does before its exit: every child it has, waited for.
  while (::wait(nullptr) > 0 || errno == EINTR) {
  }
  std::printf("ok\n");
  return 0;
}

int stoppedHost() {
  zol::assert::ScopedRecorder recorder;
  std::atomic<bool> ended{false};
  TopoDS_Shape result;
  std::thread running([&] {
    result = runTestKind(kernel::BooleanKind::spinForTest, std::chrono::milliseconds(1'000));
    ended = true;
  });
  while (kernel::booleanWorkerProcesses().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::printf("spinning\n");
  std::fflush(stdout);
  running.join();
  auto const reports = recorder.reports();
  bool const ok = result.IsNull() && reports.size() == 1 && reports.front().message == kernel::texts::booleanStopped;
  std::printf("%s (reports %zu: %s)\n", ok ? "ok" : "not ok", reports.size(),
              reports.empty() ? "" : reports.front().message.c_str());
  return ok ? 0 : 1;
}

int closedStreams() {
  ::close(0);
  ::close(1);
  ::close(2);
  zol::assert::ScopedRecorder recorder;
  int const wrong = wrongCuts(0.0, 6, 2);
  bool const apart = kernel::booleanRunsApart() >= 6;
  // A spin stopped at its budget, however loaded the machine: the one
  // report is the stop's.
  bool const stopped = runTestKind(kernel::BooleanKind::spinForTest, std::chrono::milliseconds(300)).IsNull();
  if (wrong != 0) return 10;
  if (!apart) return 11;
  if (!stopped) return 12;
  if (recorder.reports().size() != 1) return 13;
  if (recorder.reports().front().message != kernel::texts::booleanStopped) return 14;
  return 0;
}

/// The host's children now, as the system lists them.
std::set<pid_t> children() {
  std::set<pid_t> found;
  DIR* tasks = ::opendir("/proc/self/task");
  if (!tasks) return found;
  while (dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    std::FILE* list = std::fopen((std::string("/proc/self/task/") + task->d_name + "/children").c_str(), "re");
    if (!list) continue;
    int pid = 0;
    while (std::fscanf(list, "%d", &pid) == 1) found.insert(pid);
    std::fclose(list);
  }
  ::closedir(tasks);
  return found;
}

/// How many descriptors the host holds now.
int descriptorCount() { return static_cast<int>(descriptorsOf(::getpid()).size()) - 1; }

/// Waits up to a minute for a child; whether it ended in time (it is
/// killed if not) and its status.
bool awaitChild(pid_t child, int& status) {
  for (int i = 0; i < 6000; ++i) {
    pid_t const done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return true;
    if (done < 0 && errno != EINTR) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

int forkWhileThreadsWork() {
  // Warmed up: the kernel has met every kind of shape it cuts here.
  if (!cutsWallAt(0.0)) return 10;
  std::atomic<bool> done{false};
  std::atomic<int> wrongInParent{0};
  std::thread forgetting([&] {
    while (!done.load()) {
      kernel::forgetBooleanStops();
      zol::assert::ScopedRecorder recorder;
      kernel::forgetBooleanStops();
    }
  });
  std::thread cutting([&] {
    for (int i = 0; !done.load(); ++i)
      if (!cutsWallAt(100.0 + 10.0 * (i % 50))) ++wrongInParent;
  });
  int hung = 0, wrong = 0;
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::fflush(stdout);
    pid_t const child = ::fork();
    if (child < 0) return 11;
    if (child == 0) ::_exit(cutsWallAt(10'000.0 + 10.0 * i) ? 0 : 1);
    int status = 0;
    if (!awaitChild(child, status)) ++hung;
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++wrong;
  }
  done = true;
  forgetting.join();
  cutting.join();
  bool const ok = hung == 0 && wrong == 0 && wrongInParent.load() == 0;
  std::printf("%s (children hung %d, wrong %d, wrong in the parent %d)\n", ok ? "ok" : "not ok", hung, wrong,
              wrongInParent.load());
  return ok ? 0 : 1;
}

int dupOverTheSocket() {
  zol::assert::ScopedRecorder recorder;
  if (!cutsWallAt(0.0)) return 10;
  int socketNumber = -1;
  for (auto const& [number, target] : descriptorsOf(::getpid()))
    if (target.rfind("socket:", 0) == 0) socketNumber = number;
  if (socketNumber < 0) return 11;
  char path[] = "/tmp/ifckx-host-file-XXXXXX";
  int const file = ::mkstemp(path);
  if (file < 0) return 12;
  ::unlink(path);
  std::string const text = "the host's own file\n";
  if (::write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 13;
  struct stat before{};
  ::fstat(file, &before);
  // The host's file now lies at the library's number.
  if (::dup2(file, socketNumber) != socketNumber) return 14;
  ::close(file);
  bool const cut = cutsWallAt(10.0) && cutsWallAt(20.0);
  struct stat after{};
  bool const open = ::fstat(socketNumber, &after) == 0 && after.st_ino == before.st_ino && after.st_dev == before.st_dev;
  char read[256] = {};
  ssize_t const n = ::pread(socketNumber, read, sizeof read, 0);
  bool const untouched = open && n == static_cast<ssize_t>(text.size()) && std::string(read, static_cast<std::size_t>(n)) == text;
  bool const ok = cut && untouched && recorder.reports().empty() && kernel::booleanRunsApart() >= 2;
  std::printf("%s (cut %d, file open %d, untouched %d, reports %zu)\n", ok ? "ok" : "not ok", cut, open, untouched,
              recorder.reports().size());
  return ok ? 0 : 1;
}

int hungWorkers() {
  kernel::setBooleanBudget(std::chrono::milliseconds(300));
  int const descriptorsBefore = descriptorCount();
  std::atomic<bool> done{false};
  std::set<pid_t> seen;
  std::size_t mostChildren = 0;
  int mostDescriptors = 0;
  std::thread watching([&] {
    while (!done.load()) {
      auto const now = children();
      seen.insert(now.begin(), now.end());
      mostChildren = std::max(mostChildren, now.size());
      mostDescriptors = std::max(mostDescriptors, descriptorCount() - descriptorsBefore);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  std::atomic<int> cuts{0}, wrong{0};
  auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::vector<std::thread> running;
  for (int t = 0; t < 32; ++t)
    running.emplace_back([&, t] {
      for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
        kernel::CutOperands arguments, tools;
        double const x = 1000.0 * t + 10.0 * i;
        arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), 4, 0.2, 3).Solid(), std::nullopt);
        tools.add(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x + 2, -0.1, 1.5), gp_Dir(0, 1, 0)), 0.5, 0.4).Solid(),
                  std::nullopt);
        TopoDS_Shape const result = kernel::cut(arguments, tools, kernel::cutOptions(arguments, tools, 1e-6));
        ++cuts;
        // Stopped (the argument kept uncut) or cut right.
        if (!result.IsNull() && std::abs(volumeOf(result) - (2.4 - std::numbers::pi * 0.25 * 0.2)) > 1e-6 &&
            std::abs(volumeOf(result) - 2.4) > 1e-6)
          ++wrong;
      }
    });
  for (auto& thread : running) thread.join();
  done = true;
  watching.join();
  bool const ok = wrong.load() == 0 && mostChildren <= 2 && mostDescriptors <= 8;
  std::printf("%s (cuts %d, wrong %d, most children %zu, most descriptors %d)\n", ok ? "ok" : "not ok", cuts.load(),
              wrong.load(), mostChildren, mostDescriptors);
  std::printf("children");
  for (pid_t const pid : seen) std::printf(" %d", static_cast<int>(pid));
  std::printf("\n");
  return ok ? 0 : 1;
}

int killedAsItStarts() {
  zol::assert::ScopedRecorder recorder;
  std::atomic<bool> done{false};
  std::atomic<int> killed{0};
  std::thread killer([&] {
    while (!done.load() && killed.load() == 0) {
      for (pid_t const pid : children()) {
        // As the system's memory killer or a watchdog does.
        ::kill(pid, SIGKILL);
        ++killed;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  bool const first = cutsWallAt(0.0);
  done = true;
  killer.join();
  auto const runs = kernel::booleanRunsApart();
  bool const next = cutsWallAt(10.0);
  bool const apart = runs >= 1 && kernel::booleanRunsApart() == runs + 1;
  bool const ok = killed.load() == 1 && first && next && apart && recorder.reports().empty();
  std::printf("%s (killed %d, cut %d then %d, apart %d, reports %zu)\n", ok ? "ok" : "not ok", killed.load(), first,
              next, apart, recorder.reports().size());
  return ok ? 0 : 1;
}

int failingStarts() {
  zol::assert::ScopedRecorder recorder;
  std::atomic<bool> done{false};
  std::vector<std::pair<int, ino_t>> opened;
  std::thread opening([&] {
    while (!done.load()) {
      int const fd = ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        struct stat status{};
        ::fstat(fd, &status);
        opened.emplace_back(fd, status.st_ino);
      }
      if (opened.size() > 400) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  int wrong = 0;
  for (int i = 0; i < 6; ++i) wrong += cutsWallAt(10.0 * i) ? 0 : 1;
  done = true;
  opening.join();
  int closed = 0;
  for (auto const& [fd, inode] : opened) {
    struct stat status{};
    if (::fstat(fd, &status) != 0 || status.st_ino != inode) ++closed;
  }
  auto const reports = recorder.reports();
  bool const reported = reports.size() == 1 && reports.front().message == kernel::texts::booleanWorkerStartFailed.message;
  bool const ok = wrong == 0 && closed == 0 && reported && kernel::booleanWorkerProcesses().empty() && children().empty();
  std::printf("%s (wrong %d, host descriptors closed %d of %zu, reports %zu, children %zu)\n", ok ? "ok" : "not ok",
              wrong, closed, opened.size(), reports.size(), children().size());
  return ok ? 0 : 1;
}

int fewDescriptors() {
  zol::assert::ScopedRecorder recorder;
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  rlimit const before = limit;
  limit.rlim_cur = static_cast<rlim_t>(descriptorCount() + 2);
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return 10;
  int wrong = 0;
  for (int i = 0; i < 3; ++i) wrong += cutsWallAt(10.0 * i) ? 0 : 1;
  int const first = ::open("/dev/null", O_RDONLY);
  int const second = ::open("/dev/null", O_RDONLY);
  auto const reports = recorder.reports();
  bool const reported = reports.size() == 1 && reports.front().message == kernel::texts::booleanWorkerScarce.message &&
                        reports.front().message.find("descriptors") != std::string::npos;
  bool const ok = wrong == 0 && first >= 0 && second >= 0 && reported && kernel::booleanRunsApart() == 0;
  std::printf("%s (wrong %d, opens %d %d, reports %zu)\n", ok ? "ok" : "not ok", wrong, first >= 0, second >= 0,
              reports.size());
  // The descriptors and the limit given back: what runs at exit (a
  // sanitizer's leak checker reading /proc) opens descriptors of its own.
  if (first >= 0) ::close(first);
  if (second >= 0) ::close(second);
  ::setrlimit(RLIMIT_NOFILE, &before);
  return ok ? 0 : 1;
}

int crashingAfterAnswers() {
  zol::assert::ScopedRecorder recorder;
  int wrong = 0;
  for (int i = 0; i < 10; ++i) wrong += cutsWallAt(10.0 * i) ? 0 : 1;
  // Two threads at once, the crash of one's worker meeting the other's call.
  wrong += wrongCuts(1000.0, 10, 2);
  bool const ok = wrong == 0 && recorder.reports().empty();
  std::printf("%s (wrong %d, reports %zu%s%s)\n", ok ? "ok" : "not ok", wrong, recorder.reports().size(),
              recorder.reports().empty() ? "" : ": ", recorder.reports().empty() ? "" : recorder.reports().front().message.c_str());
  return ok ? 0 : 1;
}

int sinkThatForks() {
  std::atomic<int> delivered{0}, forkFailed{0};
  zol::assert::Assert::setSink([&](zol::assert::AssertInfo const&) {
    ++delivered;
    // As a crash reporter or notifier that runs a helper does.
    pid_t const child = ::fork();
    if (child < 0) {
      ++forkFailed;
      return;
    }
    if (child == 0) ::_exit(0);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  });
  zol::assert::Assert::setEnabled(true);
  // Reports of the library's own (the kernel failing in a worker) and
  // reports of two threads at once.
  bool const failed = runTestKind(kernel::BooleanKind::crashForTest, kernel::defaultBooleanBudget).IsNull();
  std::vector<std::thread> reporting;
  for (int t = 0; t < 2; ++t)
    reporting.emplace_back([] {
      for (int i = 0; i < 20; ++i) zol::assert::report(0, "sinkfork", "host", i, "a host's report");
    });
  for (auto& thread : reporting) thread.join();
  bool const cut = cutsWallAt(0.0);
  bool const ok = failed && cut && delivered.load() == 41 && forkFailed.load() == 0;
  std::printf("%s (failed %d, cut %d, delivered %d, forks failed %d)\n", ok ? "ok" : "not ok", failed, cut,
              delivered.load(), forkFailed.load());
  return ok ? 0 : 1;
}

int sinkThatCallsIn() {
  if (!cutsWallAt(0.0)) return 10;
  std::atomic<long> delivered{0};
  zol::assert::Assert::setSink([&](zol::assert::AssertInfo const&) {
    kernel::booleanWorkerProcesses();
    ++delivered;
  });
  zol::assert::Assert::setEnabled(true);
  std::atomic<bool> done{false};
  std::thread reporting([&] {
    while (!done.load()) zol::assert::report(0, "sinkcall", "host", 1, "a host's report");
  });
  int failed = 0;
  for (int i = 0; i < 100; ++i) {
    pid_t const child = ::fork();
    if (child < 0) {
      ++failed;
      continue;
    }
    if (child == 0) ::_exit(0);
    int status = 0;
    if (!awaitChild(child, status) || !WIFEXITED(status)) ++failed;
  }
  done = true;
  reporting.join();
  bool const cut = cutsWallAt(10.0);
  bool const ok = failed == 0 && cut && delivered.load() > 0;
  std::printf("%s (children failed %d, cut %d, delivered %ld)\n", ok ? "ok" : "not ok", failed, cut, delivered.load());
  return ok ? 0 : 1;
}

/// The numbers of the host's process descriptors, as /proc shows them.
std::vector<int> processDescriptorNumbers() {
  std::vector<int> numbers;
  for (auto const& [number, target] : descriptorsOf(::getpid()))
    if (target == "anon_inode:[pidfd]" || target.rfind("pidfd:", 0) == 0) numbers.push_back(number);
  return numbers;
}

/// What /proc/self/fdinfo shows of a descriptor: its "Pid:" line's number,
/// 0 where it has none.
long fdinfoPid(int fd) {
  std::FILE* info = std::fopen(("/proc/self/fdinfo/" + std::to_string(fd)).c_str(), "re");
  if (!info) return 0;
  char line[256];
  long pid = 0;
  while (std::fgets(line, sizeof line, info))
    if (std::strncmp(line, "Pid:", 4) == 0) pid = std::atol(line + 4);
  std::fclose(info);
  return pid;
}

/// Gives the open file at `fd` the library's mark on its process
/// descriptors, as another copy of the library marks its own.
bool markedAsTheLibrarys(int fd) {
  int const flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_APPEND) == 0;
}

int processDescriptorsTaken(bool asOldKernel) {
  ifckx_boolean_test_old_kernel = asOldKernel ? 1 : 0;
  zol::assert::ScopedRecorder recorder;
  int wrong = 0;
  std::set<pid_t> dropped;
  // An eventfd of the host's at the number of the library's process
  // descriptor: the inode alone does not tell them apart before Linux 6.9.
  wrong += wrongCuts(0.0, 2, 1);
  auto numbers = processDescriptorNumbers();
  if (numbers.empty()) return 10;
  for (pid_t const pid : kernel::booleanWorkerProcesses()) dropped.insert(pid);
  int const eventNumber = numbers.front();
  int const event = ::eventfd(7, EFD_CLOEXEC);
  if (event < 0 || (asOldKernel && !markedAsTheLibrarys(event)) || ::dup2(event, eventNumber) != eventNumber) return 11;
  ::close(event);
  wrong += wrongCuts(100.0, 4, 2);

  // The process descriptor of a child of the host's at the number of
  // another of the library's.
  pid_t const child = ::fork();
  if (child < 0) return 12;
  if (child == 0) {
    for (;;) ::pause();
  }
  numbers = processDescriptorNumbers();
  std::erase(numbers, eventNumber);
  if (numbers.empty()) return 13;
  for (pid_t const pid : kernel::booleanWorkerProcesses()) dropped.insert(pid);
  int const childNumber = numbers.front();
  int const childDescriptor = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (childDescriptor < 0 || (asOldKernel && !markedAsTheLibrarys(childDescriptor)) ||
      ::dup2(childDescriptor, childNumber) != childNumber)
    return 14;
  ::close(childDescriptor);
  wrong += wrongCuts(200.0, 4, 2);

  // The host's own process descriptor of the library's worker, at the number
  // of the library's: the same inode from Linux 6.9 on, another open file.
  numbers = processDescriptorNumbers();
  std::erase(numbers, eventNumber);
  std::erase(numbers, childNumber);
  auto const workers = kernel::booleanWorkerProcesses();
  int ownNumber = -1;
  pid_t ownWorker = 0;
  for (int const number : numbers)
    for (pid_t const worker : workers)
      if (fdinfoPid(number) == worker) ownNumber = number, ownWorker = worker;
  if (ownNumber < 0) return 15;
  dropped.insert(ownWorker);
  int const own = static_cast<int>(::syscall(SYS_pidfd_open, ownWorker, 0));
  if (own < 0 || ::dup2(own, ownNumber) != ownNumber) return 16;
  ::close(own);
  int const ownFlags = ::fcntl(ownNumber, F_GETFL);
  wrong += wrongCuts(300.0, 4, 2);

  // The workers dropped end as their sockets close, and are reaped: none
  // of them stays a child of the host's.
  int unreaped = 0;
  for (int i = 0; i < 200; ++i) {
    unreaped = 0;
    auto const now = children();
    auto const current = kernel::booleanWorkerProcesses();
    for (pid_t const pid : dropped)
      if (now.count(pid) && !holds(current, pid)) ++unreaped;
    if (unreaped == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Every worker let go (its idle time cut to a second) and reaped through
  // the descriptors the library still holds, none through the host's.
  kernel::setBooleanWorkerIdleTime(std::chrono::seconds(1));
  std::size_t left = 0;
  for (int i = 0; i < 1500; ++i) {
    auto now = children();
    now.erase(child);
    left = now.size() + kernel::booleanWorkerProcesses().size();
    if (left == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::uint64_t count = 0;
  bool const eventUntouched = ::read(eventNumber, &count, sizeof count) == sizeof count && count == 7;
  bool const childUntouched = fdinfoPid(childNumber) == child;
  // Still the host's open file of that worker, which has ended since.
  long const ownNamed = fdinfoPid(ownNumber);
  bool const ownUntouched = ownFlags >= 0 && ::fcntl(ownNumber, F_GETFL) == ownFlags && (ownNamed == ownWorker || ownNamed == -1);
  bool const childAlive = running(child);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  bool const ok = wrong == 0 && eventUntouched && childUntouched && childAlive && ownUntouched && unreaped == 0 &&
                  left == 0 && recorder.reports().empty();
  std::printf("%s (wrong %d, eventfd untouched %d, child's descriptor untouched %d, child alive %d, own descriptor "
              "untouched %d, dropped workers unreaped %d, workers left %zu, reports %zu)\n",
              ok ? "ok" : "not ok", wrong, eventUntouched, childUntouched, childAlive, ownUntouched, unreaped, left,
              recorder.reports().size());
  return ok ? 0 : 1;
}

std::atomic<bool> otherCutDone{false};
std::atomic<bool> heldThroughTheOtherCut{false};

#if defined(__SANITIZE_THREAD__)
constexpr bool threadSanitized = true;
#elif defined(__has_feature)
constexpr bool threadSanitized = __has_feature(thread_sanitizer);
#else
constexpr bool threadSanitized = false;
#endif

/// Holds the thread it interrupts up for 1.5 s at least, and until the other
/// caller's cut is done, as a host's slow handler, a debugger or a starved
/// thread does: however long a loaded machine takes for that cut (5 minutes
/// at most, a guard against a library that holds the other caller up for
/// good, which no load reaches). Under ThreadSanitizer the handler runs
/// where no other caller can get through (heldUpCaller): the 1.5 s only.
void holdUp(int) {
  int const saved = errno;
  timespec const step{0, 10'000'000};
  for (int i = 0; i < 30'000 && (i < 150 || (!threadSanitized && !otherCutDone.load())); ++i)
    ::nanosleep(&step, nullptr);
  heldThroughTheOtherCut = otherCutDone.load();
  errno = saved;
}

/// What a sample of the host's children found: how many of the children
/// seen were children of the host's the library did not list, and whether
/// any child was seen.
struct ChildrenSample {
  int unlisted = 0;
  bool any = false;
};

/// The host's children, then the workers the library lists, then the
/// children again: a child seen first that is still a child after the list
/// was read was a child as it was read (a child once reaped never comes
/// back), and is to be in it; one reaped meanwhile is no child.
ChildrenSample sampleChildren() {
  auto const first = children();
  auto const listed = kernel::booleanWorkerProcesses();
  auto const after = children();
  ChildrenSample sample{0, !first.empty()};
  for (pid_t const pid : first)
    if (!holds(listed, pid) && after.count(pid)) ++sample.unlisted;
  return sample;
}

/// Whether every child of the host is a worker the library lists.
bool childrenAllListed() { return sampleChildren().unlisted == 0; }

int heldUpCaller() {
  kernel::setMostBooleanWorkers(2);
  kernel::setBooleanWorkerIdleTime(std::chrono::seconds(3));
  zol::assert::ScopedRecorder recorder;
  struct sigaction action{};
  action.sa_handler = holdUp;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGUSR1, &action, nullptr);
  // The held caller waits for its worker; the other caller's worker starts
  // and cuts while it is held: a caller held up never holds up the others.
  // The held caller's operation spins (under a budget no machine's load
  // reaches) until this host ends its worker, so that it is sure to be
  // within the library, its worker starting (or, where this thread is slow
  // to see it, running), whenever the signal comes; the other caller needs
  // a worker of its own, the held one being busy. Nothing here waits on a
  // clock: each wait lasts until what it waits for has happened.
  std::atomic<bool> heldGivenUp{false}, heldCut{false}, otherCut{false}, otherApart{false}, heldDone{false};
  std::thread held([&] {
    zol::assert::ScopedRecorder heldRecorder;
    bool const failed = runTestKind(kernel::BooleanKind::spinForTest, std::chrono::hours(1)).IsNull();
    auto const reports = heldRecorder.reports();
    heldGivenUp = failed && reports.size() == 1 && reports.front().message == "failed";
    // Once let go, the held caller cuts right again.
    heldCut = cutsWallAt(0.0);
    heldDone = true;
  });
  bool started = false;
  while (!started && !heldDone) {
    started = !children().empty();
    if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (started) ::pthread_kill(held.native_handle(), SIGUSR1);
  // No operation has been through a worker yet: the held one spins on.
  std::uint64_t const runsBefore = kernel::booleanRunsApart();
  std::thread other([&] {
    otherCut = cutsWallAt(100.0);
    otherApart = kernel::booleanRunsApart() > runsBefore;
    otherCutDone = true;
  });
  other.join();
  // The held caller's spin ended by this host's hand (a signal the library
  // did not send), which the library tries once more in a fresh worker,
  // ended so too: the operation is then given up, one failure reported.
  endSpinningWorkers([&] { return heldDone.load(); });
  held.join();
  // ThreadSanitizer runs a signal's handler only once the thread next enters
  // a call it intercepts (after the futex wait, as it takes the pool's lock
  // again), so there the handler holds the lock and no other caller can get
  // through: the hold itself cannot be made, and the rest is checked.
  bool const heldThroughAStart = threadSanitized || (heldThroughTheOtherCut.load() && otherApart.load());
  bool const cutsRight = started && heldGivenUp && heldCut && otherCut;
  // The workers idle now, each the library's.
  bool const listedAfter = childrenAllListed();
  // Past the idle time every worker has been let go and reaped (looked for
  // for 5 minutes at most, a guard against workers never let go, which no
  // load reaches).
  bool allEnded = false;
  bool listedThroughout = true;
  for (int i = 0; i < 15'000 && !allEnded; ++i) {
    listedThroughout = listedThroughout && childrenAllListed();
    allEnded = children().empty() && kernel::booleanWorkerProcesses().empty();
    if (!allEnded) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // As many workers as allowed run at once: two operations that spin, under
  // budgets no machine's load reaches, both in workers meanwhile, however
  // long the two take to start. Once both have been seen, each spinning
  // worker is ended by this host's hand (a signal the library did not
  // send), which the library tries once more in a fresh worker, ended so
  // too: each operation is then given up, one failure reported.
  std::atomic<bool> bothRan{false};
  std::atomic<int> spinsDone{0}, spinsFailed{0};
  std::vector<std::thread> spins;
  for (int t = 0; t < 2; ++t)
    spins.emplace_back([&] {
      zol::assert::ScopedRecorder spinRecorder;
      bool const failed = runTestKind(kernel::BooleanKind::spinForTest, std::chrono::hours(1)).IsNull();
      auto const reports = spinRecorder.reports();
      if (failed && reports.size() == 1 && reports.front().message == "failed") ++spinsFailed;
      ++spinsDone;
    });
  while (spinsDone.load() < 2 && !bothRan) {
    bothRan = kernel::booleanWorkerProcesses().size() == 2;
    if (!bothRan) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  endSpinningWorkers([&] { return spinsDone.load() >= 2; });
  for (auto& thread : spins) thread.join();
  bool const reportsRight = recorder.reports().empty() && spinsFailed.load() == 2;
  bool const ok = heldThroughAStart && cutsRight && listedAfter && listedThroughout && allEnded && bothRan &&
                  reportsRight;
  std::printf("%s (held through another's start and cut %d, cuts right %d, children listed after %d, throughout %d, all "
              "ended %d, both ran %d, reports right %d)\n",
              ok ? "ok" : "not ok", heldThroughAStart, cutsRight, listedAfter, listedThroughout, allEnded,
              bothRan.load(), reportsRight);
  return ok ? 0 : 1;
}

int smallStack(bool given) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_STACK, &limit) != 0) return 10;
  limit.rlim_cur = 64 * 1024;
  if (!given && ::setrlimit(RLIMIT_STACK, &limit) != 0) return 11;
  int apartWrong = -1, callingWrong = -1;
  std::uint64_t apart = 0;
  std::vector<std::string> reports;
  pthread_attr_t attributes;
  if (::pthread_attr_init(&attributes) != 0 || ::pthread_attr_setstacksize(&attributes, std::size_t(256) << 20) != 0)
    return 12;
  struct Work {
    int* apartWrong;
    int* callingWrong;
    std::uint64_t* apart;
    std::vector<std::string>* reports;
  } work{&apartWrong, &callingWrong, &apart, &reports};
  pthread_t cutting;
  if (::pthread_create(
          &cutting, &attributes,
          [](void* data) -> void* {
            auto& work = *static_cast<Work*>(data);
            zol::assert::ScopedRecorder recorder;
            *work.apartWrong = 0;
            for (int i = 0; i < 4; ++i) *work.apartWrong += cutsWallAt(10.0 * i) ? 0 : 1;
            *work.apart = kernel::booleanRunsApart();
            kernel::setBooleanPlace(kernel::BooleanPlace::callingThread);
            *work.callingWrong = 0;
            for (int i = 0; i < 4; ++i) *work.callingWrong += cutsWallAt(100.0 + 10.0 * i) ? 0 : 1;
            kernel::setBooleanPlace(kernel::BooleanPlace::workers);
            for (auto const& report : recorder.reports()) work.reports->push_back(report.message);
            return nullptr;
          },
          &work) != 0)
    return 13;
  ::pthread_join(cutting, nullptr);
  ::pthread_attr_destroy(&attributes);
  bool const ok = apartWrong == 0 && callingWrong == 0 && apart >= 4 && reports.empty();
  std::printf("%s (wrong in workers %d, on the calling thread %d, runs apart %llu, reports %zu%s%s)\n",
              ok ? "ok" : "not ok", apartWrong, callingWrong, static_cast<unsigned long long>(apart), reports.size(),
              reports.empty() ? "" : ": ", reports.empty() ? "" : reports.front().c_str());
  return ok ? 0 : 1;
}

int startingListed() {
  kernel::setBooleanWorkerIdleTime(std::chrono::seconds(2));
  std::atomic<bool> done{false};
  std::atomic<int> samples{0}, whileStarting{0}, unlisted{0};
  // As tight as the system's lists can be read: every moment of a start.
  std::thread sampling([&] {
    while (!done.load()) {
      bool const noneAnswered = kernel::booleanRunsApart() == 0;
      ChildrenSample const sample = sampleChildren();
      ++samples;
      unlisted += sample.unlisted;
      // A child before the first answer is the first worker, starting or
      // about to cut.
      if (sample.any && noneAnswered) ++whileStarting;
    }
  });
  zol::assert::ScopedRecorder recorder;
  // The first cut waits for its worker to start; three threads at once then
  // start more.
  bool const first = cutsWallAt(0.0);
  int const wrong = wrongCuts(100.0, 6, 3);
  // Past the idle time every worker is let go and reaped, sampled throughout.
  bool allEnded = false;
  for (int i = 0; i < 3000 && !allEnded; ++i) {
    allEnded = children().empty() && kernel::booleanWorkerProcesses().empty();
    if (!allEnded) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  done = true;
  sampling.join();
  bool const ok = first && wrong == 0 && unlisted.load() == 0 && whileStarting.load() >= 10 && allEnded &&
                  recorder.reports().empty();
  std::printf("%s (cut %d, wrong %d, samples %d, with a starting child %d, children unlisted %d, all ended %d, "
              "reports %zu)\n",
              ok ? "ok" : "not ok", first, wrong, samples.load(), whileStarting.load(), unlisted.load(), allEnded,
              recorder.reports().size());
  return ok ? 0 : 1;
}

/// Whether a process runs as user `uid` (its real one), as /proc shows.
bool anyProcessOf(uid_t uid) {
  DIR* processes = ::opendir("/proc");
  if (!processes) return true;
  bool found = false;
  while (dirent* process = ::readdir(processes)) {
    if (process->d_name[0] < '0' || process->d_name[0] > '9') continue;
    std::FILE* status = std::fopen((std::string("/proc/") + process->d_name + "/status").c_str(), "re");
    if (!status) continue;
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::strncmp(line, "Uid:", 4) == 0) found = found || std::strtoul(line + 4, nullptr, 10) == uid;
    std::fclose(status);
  }
  ::closedir(processes);
  return found;
}

/// How many tasks (threads) the host has now.
int taskCount() {
  int count = 0;
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (dirent* task = ::readdir(tasks))
      if (task->d_name[0] != '.') ++count;
    ::closedir(tasks);
  }
  return count;
}

/// The variables the sanitizers read their options from, each later one's
/// options winning over an earlier one's where a runtime reads several.
constexpr char const* sanitizerOptionVariables[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"};

/// The file a sanitizer's options send its reports to (the last log_path
/// of `options`, to which each process adds .<its id>); empty where they go
/// to a stream or to none.
std::string reportPathIn(std::string const& options) {
  std::string path;
  std::size_t at = 0;
  while (at <= options.size()) {
    std::size_t const end = std::min(options.find_first_of(" ,:\t\n\r", at), options.size());
    std::string const option = options.substr(at, end - at);
    if (option.rfind("log_path=", 0) == 0) path = option.substr(9);
    at = end + 1;
  }
  return path == "stderr" || path == "stdout" ? std::string() : path;
}

/// Gives the host that becomes user `uid` a folder of its own for its
/// sanitizer reports and its workers': the folder the options name is its
/// starter's (a test program's), which that user may not write to, and a
/// sanitizer that cannot open its file ends its process with the report
/// lost. A folder inside it, made by root before the change and owned by
/// the user alone, takes them: named in the options every process the host
/// starts inherits (of two values of an option a sanitizer takes the
/// later, and the starter still finds its folder's name there), and set for
/// the host's own runtime. Nothing outside changes hands or modes. Why it
/// could not; empty where it did, or where no report goes to a file.
std::string ownReportsFolder(uid_t uid) {
  std::string madeFor, madeAs;
  for (char const* variable : sanitizerOptionVariables) {
    char const* const given = std::getenv(variable);
    if (!given) continue;
    std::string const path = reportPathIn(given);
    if (path.empty()) continue;
    std::filesystem::path const named(path);
    std::filesystem::path const folder = named.has_parent_path() ? named.parent_path() : std::filesystem::path(".");
    std::filesystem::path const own = folder / ("host-" + std::to_string(::getpid()) + "-user-" + std::to_string(uid));
    if (madeFor != folder.string()) {
      if (!madeFor.empty()) return "the sanitizers' options name two folders: " + madeFor + ", " + folder.string();
      if (::mkdir(own.c_str(), 0700) != 0 || ::chown(own.c_str(), uid, uid) != 0)
        return "no folder of its own for its reports in " + folder.string() + ": " + std::strerror(errno);
      madeFor = folder.string();
    }
    madeAs = (own / named.filename()).string();
    ::setenv(variable, (std::string(given) + ":log_path=" + madeAs).c_str(), 1);
  }
#ifdef IFCKX_HOST_SANITIZED
  if (!madeAs.empty()) __sanitizer_set_report_path(madeAs.c_str());
#endif
  return {};
}

/// Whether the host, as the user it became, can write its reports where
/// its sanitizers' options send them (a folder on the way it may not pass
/// would lose them as surely as one it may not write to). Why not; empty
/// where it can.
std::string reportsWritable() {
  for (char const* variable : sanitizerOptionVariables) {
    char const* const given = std::getenv(variable);
    std::string const path = given ? reportPathIn(given) : std::string();
    if (path.empty()) continue;
    std::filesystem::path const named(path);
    std::filesystem::path const folder = named.has_parent_path() ? named.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
      return "its reports cannot be written to " + folder.string() + ": " + std::strerror(errno);
  }
  return {};
}

/// Makes the host the one process of its user, so that a limit of processes
/// (which counts every task of a user, and none of root's) counts its own
/// tasks alone: root becomes a user no process runs as, another user enters
/// a user namespace of its own, which counts its tasks apart (its files
/// still its own). Why it could not; empty where it is. Where root became
/// one but its sanitizer reports, or its workers', would be lost, why in
/// `lost`.
std::string madeAUserOfItsOwn(std::string& lost) {
  if (::getuid() != 0) {
    if (::unshare(CLONE_NEWUSER) != 0) return "no user namespace of its own: " + std::string(std::strerror(errno));
    return {};
  }
  uid_t uid = 0x7ff00000u + static_cast<uid_t>(::getpid() % 0x10000);
  while (anyProcessOf(uid)) ++uid;
  lost = ownReportsFolder(uid);
  // Its one thread: the system call alone drops the groups (<grp.h> would
  // hide this program's own group()).
  if (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
    return "root cannot become another user: " + std::string(std::strerror(errno));
  // Its /proc files its own again, as before the change of user.
  ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
  if (lost.empty()) lost = reportsWritable();
  return {};
}

int atTheLimitOfProcesses(int more) {
  // Before any thread: a user namespace is entered by a process of one.
  std::string lost;
  std::string const why = madeAUserOfItsOwn(lost);
  if (!why.empty()) {
    std::printf("skip: %s\n", why.c_str());
    return 0;
  }
  if (!lost.empty()) {
    std::printf("not ok (%s)\n", lost.c_str());
    return 12;
  }
  // Its workers stay until it ends, to be given their limit back below.
  kernel::setBooleanWorkerIdleTime(std::chrono::hours(1));
  // A sanitizer's runtime starts a thread of its own with the program's
  // first: started and counted before the limit is set.
  std::thread([] {}).join();
  rlimit limit{};
  if (::getrlimit(RLIMIT_NPROC, &limit) != 0) return 10;
  rlimit const started = limit;
  limit.rlim_cur = static_cast<rlim_t>(taskCount() + more);
  if (::setrlimit(RLIMIT_NPROC, &limit) != 0) return 11;
  zol::assert::ScopedRecorder recorder;
  int wrong = 0;
  for (int i = 0; i < 3; ++i) wrong += cutsWallAt(10.0 * i) ? 0 : 1;
  auto const reports = recorder.reports();
  int otherBuild = 0, scarce = 0;
  for (auto const& report : reports) {
    otherBuild += report.message == kernel::texts::booleanWorkerOtherBuild.message ? 1 : 0;
    scarce += report.message == kernel::texts::booleanWorkerScarce.message ? 1 : 0;
  }
  auto const apart = kernel::booleanRunsApart();
  // A worker inherits the limit, and its leak checker's check as it ends
  // (once this host has ended, its socket closed) needs a task of its own,
  // which the host's tasks may leave none for until the host is reaped:
  // past the cuts each worker is given back the limit the host started
  // with (a worker gone already has no check left to run).
  int limited = 0;
  for (pid_t const worker : kernel::booleanWorkerProcesses())
    if (::prlimit(worker, RLIMIT_NPROC, &started, nullptr) != 0 && errno != ESRCH) ++limited;
  // One more task is the library's start of a worker, which cannot clone
  // it; with two or three the worker starts, and runs every cut.
  bool const ok = wrong == 0 && otherBuild == 0 && limited == 0 &&
                  (more == 1 ? reports.size() == 1 && scarce == 1 && apart == 0 : reports.empty() && apart == 3);
  std::printf("%s (wrong %d, reports %zu%s%s, runs apart %llu, workers left at the limit %d)\n", ok ? "ok" : "not ok",
              wrong, reports.size(), reports.empty() ? "" : ": ",
              reports.empty() ? "" : reports.front().message.c_str(), static_cast<unsigned long long>(apart), limited);
  std::fflush(stdout);
  // The host's own check at exit would need a task the limit leaves none
  // for.
  ::_exit(ok ? 0 : 1);
}

/// Cuts on a thread of its own (its worker never says it is ready), prints
/// the worker's id once it has one and ends at once, as `how` says.
[[noreturn]] void endWhileAWorkerStarts(std::string const& how, int output) {
  std::thread([] { cutsWallAt(0.0); }).detach();
  pid_t worker = 0;
  while (worker == 0) {
    for (pid_t const pid : children()) worker = pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Given a moment to reach its hang.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::string const line = std::to_string(worker) + "\n";
  [[maybe_unused]] auto const written = ::write(output, line.data(), line.size());
  if (how == "quick_exit") std::quick_exit(0);
  ::_exit(0);
}

int exitWhileStarting(std::string const& how, bool forked) {
  if (!forked) endWhileAWorkerStarts(how, 1);
  int ends[2];
  if (::pipe(ends) != 0) return 10;
  pid_t const child = ::fork();
  if (child < 0) return 11;
  if (child == 0) {
    ::close(ends[0]);
    endWhileAWorkerStarts(how, ends[1]);
  }
  ::close(ends[1]);
  char text[32] = {};
  ssize_t const n = ::read(ends[0], text, sizeof text - 1);
  ::close(ends[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  pid_t const worker = n > 0 ? static_cast<pid_t>(std::atoi(text)) : 0;
  if (worker <= 0) return 12;
  auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (running(worker) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  bool const ended = !running(worker);
  if (!ended) ::kill(worker, SIGKILL);
  std::printf("%s (the worker of the child that ended %s)\n", ended ? "ok" : "not ok",
              ended ? "ended" : "ran on");
  return ended ? 0 : 1;
}

/// A box of 1 x 1 x 1 at `x`, given back by a worker as the result of a
/// kind only tests ask for, under no budget a slow machine reaches: the
/// lowest x of what came back, none where nothing did.
std::optional<double> givenBack(double x) {
  kernel::BooleanRun run;
  run.kind = kernel::BooleanKind::giveFirstForTest;
  run.arguments.push_back(BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), 1, 1, 1).Solid());
  run.limits.toleranceBound = 1e-3;
  kernel::BooleanOptions options;
  options.budget = std::chrono::hours(1);
  TopoDS_Shape const result = kernel::runKernelOperation(run, options, "failed", "null");
  if (result.IsNull()) return std::nullopt;
  Bnd_Box box;
  BRepBndLib::Add(result, box);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  box.Get(x0, y0, z0, x1, y1, z1);
  return x0;
}

int refusedAnswer(std::string const& how) {
  zol::assert::ScopedRecorder recorder;
  auto const at = [](std::optional<double> const& x, double expected) {
    return x && std::abs(*x - expected) < 1e-5;
  };
  // A worker's second answer sent again as its first, or its first answer
  // sent with a short header.
  bool const first = how == "replay" ? at(givenBack(0.0), 0.0) : !givenBack(0.0);
  bool const second = how == "replay" ? !givenBack(10.0) : at(givenBack(10.0), 10.0);
  // The next operations through the pool, right.
  bool const next = at(givenBack(20.0), 20.0) && at(givenBack(30.0), 30.0) && cutsWallAt(40.0);
  auto const reports = recorder.reports();
  bool const reportedOnce = reports.size() == 1 && reports.front().message == "failed";
  bool const ok = first && second && next && reportedOnce;
  std::printf("%s (first %d, second %d, next %d, reports %zu", ok ? "ok" : "not ok", first, second, next,
              reports.size());
  for (auto const& report : reports) std::printf("; %s", report.message.c_str());
  std::printf(")\n");
  return ok ? 0 : 1;
}

int leakingWorker() {
  if (!cutsWallAt(0.0) || kernel::booleanRunsApart() != 1) return 10;
  std::printf("ok\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string const what = argc > 1 ? argv[1] : "";
  // Where the worker program itself is what the host checks, the shipped one.
  if (what != "missing" && what != "missingremembered" && what != "otherbuild" && what != "samebuild" &&
      what != "shipped")
    ifckx_boolean_test_kinds_allowed = 1;
  // The cuts a host asserts are drawn get a budget no slow machine reaches;
  // a host that tests a budget sets its own.
  kernel::setBooleanBudget(std::chrono::hours(1));
  if (what == "handlers" && argc > 2) return handlers(argv[2]);
  if (what == "descriptors") return descriptors();
  if (what == "orphan") return orphan();
  if (what == "missing") return missing();
  if (what == "missingremembered") return missingRemembered();
  if (what == "otherbuild") return otherBuild();
  if (what == "samebuild") return sameBuild();
  if (what == "shipped") return shipped();
  if (what == "fork") return forked();
  if (what == "sigchld" && argc > 2) return reapedChildren(argv[2]);
  if (what == "group") return group();
  if (what == "waitall") return waitAll();
  if (what == "closed") return closedStreams();
  if (what == "stopped") return stoppedHost();
  if (what == "forkthreads") return forkWhileThreadsWork();
  if (what == "dupsocket") return dupOverTheSocket();
  if (what == "hung") return hungWorkers();
  if (what == "killedstart") return killedAsItStarts();
  if (what == "failstart") return failingStarts();
  if (what == "fewfds") return fewDescriptors();
  if (what == "crashafter") return crashingAfterAnswers();
  if (what == "leak") return leakingWorker();
  if (what == "refused" && argc > 2) return refusedAnswer(argv[2]);
  if (what == "sinkfork") return sinkThatForks();
  if (what == "sinkcall") return sinkThatCallsIn();
  if (what == "pidfdtaken") return processDescriptorsTaken(argc > 2 && std::string(argv[2]) == "oldkernel");
  if (what == "heldup") return heldUpCaller();
  if (what == "smallstack") return smallStack(argc > 2 && std::string(argv[2]) == "given");
  if (what == "startlisted") return startingListed();
  if (what == "proclimit" && argc > 2) return atTheLimitOfProcesses(std::atoi(argv[2]));
  if (what == "exitstarting" && argc > 2) return exitWhileStarting(argv[2], argc > 3 && std::string(argv[3]) == "fork");
  return 2;
}
