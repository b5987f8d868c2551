#pragma once
// Runs a test's host program in a process of its own: what a host does to
// its process (its signals, forks, limits and streams) then reaches nothing
// of the test's, and the test reads what the host says on its standard
// output and how it ended.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

/// A started host program whose standard output the test reads.
struct Host {
  pid_t pid = -1;
  int output = -1;
};

/// Starts `program` with `arguments`, the test's environment after
/// `extraEnvironment` (so that those win), its standard output a pipe to
/// the test and its error output `errorFile` where one is given (else the
/// test's). A pid of -1 where it could not be started.
inline Host startHostProgram(std::string const& program, std::vector<std::string> const& arguments,
                             std::vector<std::string> const& extraEnvironment = {},
                             std::string const& errorFile = {}) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  if (!errorFile.empty())
    ::posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment(extraEnvironment);
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  Host host;
  int const spawned = ::posix_spawn(&host.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  if (spawned != 0) {
    ::close(ends[0]);
    return {};
  }
  host.output = ends[0];
  return host;
}

/// Reads a host's output until it closes or `until` passes (or, given
/// `lineOnly`, until it has said one line).
inline std::string readHostOutput(int fd, std::chrono::steady_clock::time_point until, bool lineOnly = false) {
  std::string out;
  char buffer[4096];
  while (std::chrono::steady_clock::now() < until && !(lineOnly && out.find('\n') != std::string::npos)) {
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 100) <= 0) continue;
    ssize_t const n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

/// How a host program ended: its exit status (128 and the signal where a
/// signal ended it; -1 where it never started) and all it said.
struct Finished {
  int status = -1;
  std::string output;
};

/// Runs `program` to its end, at most `limit` (two minutes unless told; one
/// still running then is killed), as startHostProgram starts it.
inline Finished runHostProgram(std::string const& program, std::vector<std::string> const& arguments,
                               std::vector<std::string> const& extraEnvironment = {},
                               std::string const& errorFile = {},
                               std::chrono::steady_clock::duration limit = std::chrono::minutes(2)) {
  Host const host = startHostProgram(program, arguments, extraEnvironment, errorFile);
  if (host.pid < 0) return {};
  Finished finished;
  auto const until = std::chrono::steady_clock::now() + limit;
  finished.output = readHostOutput(host.output, until);
  ::close(host.output);
  // A host may close its output before it ends.
  int status = 0;
  while (::waitpid(host.pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (::waitpid(host.pid, &status, WNOHANG) == 0) ::kill(host.pid, SIGKILL);
  ::waitpid(host.pid, &status, 0);
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return finished;
}

}  // namespace testsupport
