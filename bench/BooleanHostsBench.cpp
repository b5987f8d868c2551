// Times what a host pays for the booleans that run apart, around the cuts
// themselves:
//
//   build/bench/boolean_hosts_bench [threads] [cuts per thread] [budget ms] [idle s]
//                                    (default 32, 20, 300, 10)
//
// First the first boolean of the process (its worker's start included). Then
// [threads] threads cut [cuts per thread] curved walls each at once under a
// budget of [budget ms], apart and on the calling thread: the cuts that come
// back right each way (the rest were stopped), and the memory the workers
// hold (the sum of their resident sets) right after the burst apart and
// after [idle s] seconds idle, and how many are left. Every result's volume is
// checked; a wrong one (not merely stopped) is counted and fails the run.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <gp_Ax2.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"

namespace kernel = zol::kx::geometrykernel;
using Clock = std::chrono::steady_clock;

namespace {

std::atomic<int> wrong{0};

/// Cuts a wall 4 x 0.2 x 3 at (x, y) less three cylinders through it:
/// whether it came back right (a null result is a stop).
bool cutsWall(double x, double y, bool apart) {
  kernel::CutOperands arguments, tools;
  arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(x, y, 0), 4, 0.2, 3).Solid(), std::nullopt);
  for (int i = 0; i < 3; ++i)
    tools.add(
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x + 0.8 + 1.2 * i, y - 0.1, 1.5), gp_Dir(0, 1, 0)), 0.3, 0.4).Solid(),
        std::nullopt);
  auto options = kernel::cutOptions(arguments, tools, 1e-6);
  options.apart = options.apart && apart;
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  if (result.IsNull()) return false;
  GProp_GProps properties;
  BRepGProp::VolumeProperties(result, properties);
  bool const right = std::abs(properties.Mass() - (2.4 - 3 * std::numbers::pi * 0.09 * 0.2)) < 1e-6;
  if (!right) ++wrong;
  return right;
}

int rightCuts(int threads, int cuts, bool apart, double offset) {
  std::atomic<int> right{0};
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t)
    running.emplace_back([&, t] {
      for (int i = 0; i < cuts; ++i)
        if (cutsWall(10.0 * i + offset, 10.0 * t, apart)) ++right;
    });
  for (auto& thread : running) thread.join();
  return right.load();
}

/// The resident memory of the processes still alive, in MiB, and how many.
std::pair<double, int> residentMiB(std::vector<pid_t> const& pids) {
  double kib = 0.0;
  int alive = 0;
  for (pid_t const pid : pids) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) {
        kib += std::atof(line.c_str() + 6);
        ++alive;
      }
  }
  return {kib / 1024.0, alive};
}

}  // namespace

int main(int argc, char** argv) {
  int const threads = argc > 1 ? std::atoi(argv[1]) : 32;
  int const cuts = argc > 2 ? std::atoi(argv[2]) : 20;
  int const budget = argc > 3 ? std::atoi(argv[3]) : 300;
  int const idle = argc > 4 ? std::atoi(argv[4]) : 10;
  auto const start = Clock::now();
  bool const first = cutsWall(0.0, -100.0, true);
  std::printf("first boolean of the process: %.1f ms (%s)\n",
              std::chrono::duration<double, std::milli>(Clock::now() - start).count(), first ? "right" : "not right");
  kernel::setBooleanBudget(std::chrono::milliseconds(budget));
  int const apart = rightCuts(threads, cuts, true, 0.125);
  auto const workers = kernel::booleanWorkerProcesses();
  auto const after = residentMiB(workers);
  std::this_thread::sleep_for(std::chrono::seconds(idle));
  auto const idled = residentMiB(workers);
  kernel::forgetBooleanStops();
  int const here = rightCuts(threads, cuts, false, 0.25);
  std::printf("%d threads x %d cuts at a budget of %d ms: %d right apart, %d right on the calling thread\n", threads,
              cuts, budget, apart, here);
  std::printf("workers after the burst: %d holding %.0f MiB\n", after.second, after.first);
  std::printf("after %d s idle: %d holding %.0f MiB\n", idle, idled.second, idled.first);
  std::printf("wrong results: %d\n", wrong.load());
  return wrong.load() == 0 && first ? 0 : 1;
}
