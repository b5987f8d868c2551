// Reads what the sanitizers say of the processes this program starts
// (WorkerReports.h): each writes its reports to a file of a folder of the
// program's, named in the sanitizers' options of the environment it
// inherits; the program fails on every file it finds there once its own
// workers have ended.

#include "WorkerReports.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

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

class StartedProcessesReports : public ::testing::Environment {
public:
  void SetUp() override {
    std::error_code error;
    m_folder = std::filesystem::temp_directory_path(error) / ("ifckx-started-reports-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_folder, error);
    if (!std::filesystem::create_directories(m_folder, error)) {
      ADD_FAILURE() << "no folder for the reports of the processes this program starts: " << m_folder;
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
    // first, and are reaped.
    kernel::setMostBooleanWorkers(1);
    auto const until = std::chrono::steady_clock::now() + kernel::booleanWorkerIdleTime() +
                       std::chrono::seconds(60) * IFCKX_TEST_SLOWDOWN;
    while (!kernel::booleanWorkerProcesses().empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!kernel::booleanWorkerProcesses().empty())
      std::fprintf(stderr, "workers still running past their idle time: their reports, if any, go unread\n");
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(m_folder, error))
      ADD_FAILURE() << "a process this program started reported as it ran or ended (" << entry.path().filename().string()
                    << "):\n"
                    << fileText(entry.path());
    std::filesystem::remove_all(m_folder, error);
  }

private:
  std::filesystem::path m_folder;
};

#ifdef IFCKX_STARTED_PROCESSES_SANITIZED
[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new StartedProcessesReports);
#endif

}  // namespace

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
