// Times curved cuts, which go apart from the calling thread, against the same
// cuts run on the calling thread, on 1, 2, 4 and 8 threads at once, and a cut
// apart with a large host heap:
//
//   build/bench/curved_cut_bench [cuts per thread] [GiB]   (default 40, 4)
//
// Each cut is a wall 4 x 0.2 x 3 less three cylinders of radius 0.3 through
// it, each wall placed apart so that no cut is one the library remembers.
// "apart" is the library's own choice for such a cut (cutOptions); "here"
// the same options with the operation on the calling thread. Per thread
// count: the time of the whole run, the cuts per second and the speed-up
// over one thread, and the median time of one cut. Then one thread cuts
// apart with no heap of its own and after touching [GiB] of heap: a copy of
// the host would pay for its size, a worker of the library's own does not.
// Every result's volume is checked; a wrong or missing one is counted.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <gp_Ax2.hxx>

#include "GeometryKernel/BooleanCut.h"

namespace kernel = zol::kx::geometrykernel;
using Clock = std::chrono::steady_clock;

namespace {

struct Cut {
  kernel::CutOperands arguments, tools;
};

Cut curvedWall(double x, double y) {
  Cut cut;
  cut.arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(x, y, 0), 4, 0.2, 3).Solid(), std::nullopt);
  for (int i = 0; i < 3; ++i)
    cut.tools.add(
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x + 0.8 + 1.2 * i, y - 0.1, 1.5), gp_Dir(0, 1, 0)), 0.3, 0.4).Solid(),
        std::nullopt);
  return cut;
}

double const wallVolume = 2.4 - 3 * std::numbers::pi * 0.09 * 0.2;

std::atomic<int> failures{0};

/// Cuts one wall; the milliseconds it took.
double cutOnce(Cut const& cut, bool apart) {
  auto options = kernel::cutOptions(cut.arguments, cut.tools, 1e-6);
  options.apart = options.apart && apart;
  auto const start = Clock::now();
  TopoDS_Shape const result = kernel::cut(cut.arguments, cut.tools, options);
  double const ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  GProp_GProps properties;
  if (!result.IsNull()) BRepGProp::VolumeProperties(result, properties);
  if (result.IsNull() || std::abs(properties.Mass() - wallVolume) > 1e-6) ++failures;
  return ms;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int run = 0;

/// `threads` threads cut `cuts` walls each at once: the seconds of the whole
/// run and the median milliseconds of one cut.
std::pair<double, double> cutOnThreads(int threads, int cuts, bool apart) {
  ++run;
  std::vector<std::vector<double>> times(static_cast<std::size_t>(threads));
  std::vector<Cut> walls;
  for (int t = 0; t < threads; ++t)
    for (int i = 0; i < cuts; ++i) walls.push_back(curvedWall(10.0 * i + 0.001 * run, 10.0 * t));
  auto const start = Clock::now();
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      for (int i = 0; i < cuts; ++i)
        times[static_cast<std::size_t>(t)].push_back(cutOnce(walls[static_cast<std::size_t>(t * cuts + i)], apart));
    });
  for (auto& thread : running) thread.join();
  double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (auto const& list : times) all.insert(all.end(), list.begin(), list.end());
  return {seconds, median(all)};
}

}  // namespace

int main(int argc, char** argv) {
  int const cuts = argc > 1 ? std::atoi(argv[1]) : 40;
  double const gib = argc > 2 ? std::atof(argv[2]) : 4.0;
  // The first cut apart starts the worker (or, before workers, makes the
  // first child): not timed.
  cutOnce(curvedWall(-100, -100), true);
  cutOnce(curvedWall(-200, -100), false);
  std::printf("%-8s %-6s %10s %10s %9s %12s\n", "threads", "where", "run (s)", "cuts/s", "speed-up", "cut (ms)");
  for (bool const apart : {true, false}) {
    double one = 0.0;
    for (int const threads : {1, 2, 4, 8}) {
      auto const [seconds, cutMs] = cutOnThreads(threads, cuts, apart);
      double const rate = threads * cuts / seconds;
      if (threads == 1) one = rate;
      std::printf("%-8d %-6s %10.3f %10.1f %9.2f %12.2f\n", threads, apart ? "apart" : "here", seconds, rate,
                  rate / one, cutMs);
    }
  }
  auto const [emptySeconds, emptyMs] = cutOnThreads(1, cuts, true);
  std::size_t const bytes = static_cast<std::size_t>(gib * 1024 * 1024 * 1024);
  char* heap = static_cast<char*>(std::malloc(bytes));
  if (heap) std::memset(heap, 1, bytes);
  auto const [fullSeconds, fullMs] = cutOnThreads(1, cuts, true);
  std::printf("one thread apart: %.2f ms a cut with no heap, %.2f ms with %.1f GiB touched (%.2fx)\n", emptyMs, fullMs,
              heap ? gib : 0.0, fullMs / emptyMs);
  std::free(heap);
  (void)emptySeconds;
  (void)fullSeconds;
  std::printf("wrong or missing results: %d\n", failures.load());
  return failures.load() == 0 ? 0 : 1;
}
