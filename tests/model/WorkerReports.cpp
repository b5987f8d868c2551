// Reads what the sanitizers say of the processes this program starts
// (WorkerReports.h): each writes its reports to a file of a folder of the
// program's, named in the sanitizers' options of the environment it
// inherits; the program fails on every file it finds there once every
// process holding that environment has ended (its own workers, the host
// programs its tests ran and their workers), and on every one of them
// still running past the wait, which it kills.

#include "WorkerReports.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define IFCKX_STARTED_PROCESSES_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define IFCKX_STARTED_PROCESSES_SANITIZED 1
#endif
#endif

#ifndef IFCKX_TEST_SLOWDOWN
#define IFCKX_TEST_SLOWDOWN 1
#endif

namespace testsupport {

namespace {

namespace kernel = zol::kx::geometrykernel;

/// The variables each sanitizer reads its options from: the address
/// checker's runtime reads the first three, each later one's options
/// winning over an earlier one's.
constexpr char const* optionVariables[] = {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"};

/// `variable`'s value in this program's environment with `more` after it
/// (of two values of one option, a sanitizer takes the later).
std::string withOptions(char const* variable, std::string const& more) {
  char const* const given = std::getenv(variable);
  std::string value = given ? given : "";
  if (!value.empty()) value += ':';
  return value + more;
}

std::string fileText(std::filesystem::path const& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The processes other than this one running now with `mark` in the
/// environment they started with: every process this program started after
/// naming its folder, and every one those started in turn, wherever it has
/// been handed since (a host's worker outlives its host for its own leak
/// check). A process that has ended but is not yet reaped holds no
/// environment any more, and one whose environment cannot be read is not
/// this program's (another user's).
std::vector<pid_t> processesMarked(std::string const& mark) {
  std::vector<pid_t> found;
  std::error_code error;
  pid_t const self = ::getpid();
  for (auto const& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::string const name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t const pid = static_cast<pid_t>(std::atol(name.c_str()));
    if (pid == self) continue;
    std::ifstream in(entry.path() / "environ", std::ios::binary);
    if (!in) continue;
    std::string const environment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (environment.find(mark) != std::string::npos) found.push_back(pid);
  }
  return found;
}

/// The command line of process `pid`, its arguments apart by spaces.
std::string commandOf(pid_t pid) {
  std::string text = fileText(std::filesystem::path("/proc") / std::to_string(pid) / "cmdline");
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

class StartedProcessesReports : public ::testing::Environment {
public:
  void SetUp() override {
    std::error_code error;
    m_folder = std::filesystem::temp_directory_path(error) / ("ifckx-started-reports-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_folder, error);
    if (!std::filesystem::create_directories(m_folder, error)) {
      ADD_FAILURE() << "no folder for the reports of the processes this program starts: " << m_folder;
      m_folder.clear();
      return;
    }
    // Each process writes its reports to report.<its id> there. A check
    // whose every leak is a known kernel leak writes nothing.
    std::string const options = "log_path=" + (m_folder / "report").string() + ":print_suppressions=0";
    for (char const* variable : optionVariables) ::setenv(variable, withOptions(variable, options).c_str(), 1);
  }

  void TearDown() override {
    if (m_folder.empty()) return;
    // The workers end: those beyond one at once as they are let go, the
    // last once idle for its idle time, each checking itself for leaks
    // first, and are reaped. The host programs' workers end after their
    // hosts, each checking itself too: every process that inherited the
    // folder's name is waited for, however it was handed on, since a
    // report written once the folder is gone is lost.
    kernel::setMostBooleanWorkers(1);
    auto const until = std::chrono::steady_clock::now() + kernel::booleanWorkerIdleTime() +
                       std::chrono::seconds(60) * IFCKX_TEST_SLOWDOWN;
    std::string const mark = (m_folder / "report").string() + ":";
    // None seen at five looks in a row: a process caught between a fork and
    // its exec (whose environment cannot be read yet), or a worker started
    // as another is let go, is seen at the next look, where one look alone
    // ended the wait early and the worker was then killed as a stray.
    constexpr int quietLooks = 5;
    for (int quiet = 0; quiet < quietLooks && std::chrono::steady_clock::now() < until;) {
      bool const running = !kernel::booleanWorkerProcesses().empty() || !processesMarked(mark).empty();
      quiet = running ? 0 : quiet + 1;
      if (quiet < quietLooks) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One still running past the wait is a fault of its own (a worker that
    // outlives its host or its idle time): it is killed, and any report it
    // wrote read with the rest. This program's own workers are the
    // library's to reap, a host it started is reaped here, any other
    // process has another parent.
    std::vector<pid_t> const own = kernel::booleanWorkerProcesses();
    for (pid_t const pid : processesMarked(mark)) {
      ADD_FAILURE() << "a process this program started (" << pid << ": " << commandOf(pid)
                    << ") is still running past its workers' idle time and a minute more; killed";
      ::kill(pid, SIGKILL);
      if (std::find(own.begin(), own.end(), pid) != own.end()) continue;
      while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    // A host that becomes another user sends its reports and its workers'
    // to a folder of that user's in this one (BooleanTestHost.cpp): every
    // file at any depth is a report.
    std::error_code error, kind;
    for (std::filesystem::recursive_directory_iterator entry(m_folder, error), end; !error && entry != end;
         entry.increment(error)) {
      if (entry->is_directory(kind)) continue;
      ADD_FAILURE() << "a process this program started reported as it ran or ended ("
                    << entry->path().lexically_relative(m_folder).string() << "):\n"
                    << fileText(entry->path());
    }
    if (error) ADD_FAILURE() << "the reports of the processes this program started not all read: " << error.message();
    std::filesystem::remove_all(m_folder, error);
  }

private:
  std::filesystem::path m_folder;
};

#ifdef IFCKX_STARTED_PROCESSES_SANITIZED
/// An instrumented build runs the kernel many times slower, and beside other
/// builds slower still: a cut that takes a plain build seconds ran past the
/// default minute and was stopped, failing a test that holds no budget of
/// its own. The process's budget is scaled as the tests' own budgets are.
class InstrumentedBudget : public ::testing::Environment {
public:
  void SetUp() override { kernel::setBooleanBudget(programBooleanBudget()); }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new StartedProcessesReports);
[[maybe_unused]] ::testing::Environment* const budgeted =
    ::testing::AddGlobalTestEnvironment(new InstrumentedBudget);
#endif

}  // namespace

std::chrono::milliseconds programBooleanBudget() {
#ifdef IFCKX_STARTED_PROCESSES_SANITIZED
  return kernel::defaultBooleanBudget * IFCKX_TEST_SLOWDOWN;
#else
  return kernel::defaultBooleanBudget;
#endif
}

bool startedProcessesReportsRead() {
#ifdef IFCKX_STARTED_PROCESSES_SANITIZED
  return true;
#else
  return false;
#endif
}

bool workersCheckedForLeaks() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
  return __has_feature(address_sanitizer);
#else
  return false;
#endif
}

std::vector<std::string> sanitizerReportsToErrorOutput() {
  std::vector<std::string> environment;
  if (!startedProcessesReportsRead()) return environment;
  for (char const* variable : optionVariables)
    environment.push_back(std::string(variable) + "=" + withOptions(variable, "log_path=stderr"));
  return environment;
}

}  // namespace testsupport
