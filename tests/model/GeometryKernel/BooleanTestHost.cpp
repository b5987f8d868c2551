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
// Exit status 0 and "ok" on stdout mean the host saw what it should.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <set>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace kernel = zol::kx::geometrykernel;

namespace {

std::FILE* hostFile = nullptr;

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
  for (pid_t const worker : workers) {
    auto const held = descriptorsOf(worker);
    std::set<int> numbers;
    for (auto const& [number, target] : held) {
      numbers.insert(number);
      if (number <= 2 && target != "/dev/null") std::printf("descriptor %d is %s\n", number, target.c_str());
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

}  // namespace

int main(int argc, char** argv) {
  std::string const what = argc > 1 ? argv[1] : "";
  if (what == "handlers" && argc > 2) return handlers(argv[2]);
  if (what == "descriptors") return descriptors();
  if (what == "orphan") return orphan();
  if (what == "missing") return missing();
  return 2;
}
