// Times reports written with no sink, as a host with reports switched on and
// nothing to take them gets them:
//
//   build/bench/report_bench [threads] [reports per thread] [unsynced]
//                            (default 8, 200000; "unsynced" unties the C++
//                            streams from stdio first)
//
// Each thread reports with a message built per report, as the library's
// report sites do. Run it with the error output sent to /dev/null or a file
// (2>/dev/null), so that the terminal does not set the pace; farm-bench times
// the whole program.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "zol/Core/Assert/Assert.h"

int main(int argc, char** argv) {
  int const threads = argc > 1 ? std::atoi(argv[1]) : 8;
  int const each = argc > 2 ? std::atoi(argv[2]) : 200000;
  if (argc > 3 && std::string_view(argv[3]) == "unsynced") std::ios::sync_with_stdio(false);
  zol::assert::Assert::setEnabled(true);
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([t, each] {
      for (int i = 0; i < each; ++i) {
        std::string const message = "value " + std::to_string(i) + " out of range";
        zol::assert::report(0, "zol::bench::report", "Bench/Report", t, message);
      }
    });
  for (auto& thread : running) thread.join();
  std::printf("%d reports\n", threads * each);
  return 0;
}
