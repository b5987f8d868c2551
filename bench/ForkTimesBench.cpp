// Times a host's forks while its threads report without pause into an error
// output that takes its lines slowly (a pipe a thread of its own reads a
// little at a time, as a terminal does), with no sink and with one, in turn:
//
//   build/bench/fork_times_bench [forks] (default 2000, half with a sink)
//
// It says the median and the 99th percentile of each, in microseconds. A
// fork that waited for the lines being written would take many times as
// long with no sink as with one; whether a fork waits at all, however the
// output stalls, is the tests' to say (a pipe never read), not a time's.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "zol/Core/Assert/Assert.h"

namespace {

double microsecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double at(std::vector<double> times, double share) {
  std::sort(times.begin(), times.end());
  return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  using zol::assert::Assert;
  int const forks = std::max(2, argc > 1 ? std::atoi(argv[1]) : 2000);
  Assert::setEnabled(true);
  int const said = ::dup(1);
  int errors[2];
  if (said < 0 || ::pipe(errors) != 0) return 1;
  ::dup2(errors[1], 2);
  ::close(errors[1]);
  std::thread reader([from = errors[0]] {
    char buffer[256];
    while (::read(from, buffer, sizeof buffer) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  std::atomic<bool> done{false};
  std::vector<std::thread> reporting;
  for (int t = 0; t < 8; ++t)
    reporting.emplace_back([&done, t] {
      for (int i = 0; !done.load(); ++i)
        zol::assert::report(0, "forktimes", "bench", t, i % 2 ? "a host's report" : "another");
    });
  std::vector<double> alone, sunk;
  for (int i = 0; i < forks; ++i) {
    bool const withSink = i % 2 == 1;
    if (withSink) Assert::setSink([](zol::assert::AssertInfo const&) {});
    auto const start = std::chrono::steady_clock::now();
    pid_t const child = ::fork();
    if (child == 0) ::_exit(0);
    double const took = microsecondsSince(start);
    if (withSink) Assert::setSink(nullptr);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return 1;
    (withSink ? sunk : alone).push_back(took);
  }
  done.store(true);
  for (auto& thread : reporting) thread.join();
  // The reader ends as the pipe's last write end closes.
  ::close(2);
  reader.join();
  ::dprintf(said, "no sink: median %.1f p99 %.1f; a sink: median %.1f p99 %.1f (microseconds a fork)\n",
            at(alone, 0.5), at(alone, 0.99), at(sunk, 0.5), at(sunk, 0.99));
  return 0;
}
