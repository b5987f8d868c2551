// A host program for the tests of the boolean workers (BooleanWorkersTest.cpp)
// that loads two copies of the library, as two plugins that each bring their
// own do: the arguments name the two copies' files, in folders of their own
// that each hold the worker program too. It cuts through both, unloads the
// second right after a boolean (its keeper thread and idle worker alive),
// then forks, and parent and child cut through the first while the second's
// idle worker is let go. Exit status 0 and "ok" on stdout mean every cut was
// right and nothing crashed.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "ShapeMeasures.h"

namespace kernel = zol::kx::geometrykernel;

namespace {

using Cut = TopoDS_Shape (*)(kernel::CutOperands const&, kernel::CutOperands const&, kernel::BooleanOptions const&);
using Processes = std::vector<pid_t> (*)();
using IdleTime = void (*)(std::chrono::seconds);

/// A function of a loaded copy, found by the name the linked copy's own
/// function has.
template <typename Function>
Function fromCopy(void* copy, Function linked) {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(linked), &info) == 0 || !info.dli_sname) return nullptr;
  return reinterpret_cast<Function>(::dlsym(copy, info.dli_sname));
}

/// A wall of 4 x 0.2 x 3 at `x` less a cylinder through it, cut by `cut`;
/// whether it came back with its volume.
bool cutsWallAt(Cut cut, double x) {
  kernel::CutOperands arguments, tools;
  arguments.add(BRepPrimAPI_MakeBox(gp_Pnt(x, 0, 0), 4, 0.2, 3).Solid(), std::nullopt);
  tools.add(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x + 2, -0.1, 1.5), gp_Dir(0, 1, 0)), 0.5, 0.4).Solid(),
            std::nullopt);
  TopoDS_Shape const result = cut(arguments, tools, kernel::cutOptions(arguments, tools, 1e-6));
  return !result.IsNull() &&
         std::abs(testsupport::volumeOf(result) - (2.4 - std::numbers::pi * 0.25 * 0.2)) < 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  void* const first = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  void* const second = ::dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  if (!first || !second || first == second) return 3;
  Cut const cutFirst = fromCopy<Cut>(first, &kernel::cut);
  Cut const cutSecond = fromCopy<Cut>(second, &kernel::cut);
  Processes const workersFirst = fromCopy<Processes>(first, &kernel::booleanWorkerProcesses);
  Processes const workersSecond = fromCopy<Processes>(second, &kernel::booleanWorkerProcesses);
  IdleTime const idleSecond = fromCopy<IdleTime>(second, &kernel::setBooleanWorkerIdleTime);
  if (!cutFirst || !cutSecond || cutFirst == cutSecond || !workersFirst || !workersSecond || !idleSecond) return 4;
  // The second copy's idle worker is let go, by its keeper thread, soon
  // after the copy is unloaded.
  idleSecond(std::chrono::seconds(1));
  int wrong = 0;
  wrong += cutsWallAt(cutFirst, 0.0) ? 0 : 1;
  wrong += cutsWallAt(cutSecond, 10.0) ? 0 : 1;
  // Each copy keeps a pool of its own.
  auto const ofFirst = workersFirst(), ofSecond = workersSecond();
  std::set<pid_t> both(ofFirst.begin(), ofFirst.end());
  both.insert(ofSecond.begin(), ofSecond.end());
  bool const pools = !ofFirst.empty() && !ofSecond.empty() && both.size() == ofFirst.size() + ofSecond.size();
  wrong += cutsWallAt(cutSecond, 20.0) ? 0 : 1;
  ::dlclose(second);
  std::fflush(stdout);
  pid_t const child = ::fork();
  if (child < 0) return 5;
  if (child == 0) {
    int wrongInChild = 0;
    for (int i = 0; i < 4; ++i) wrongInChild += cutsWallAt(cutFirst, 1000.0 + 10.0 * i) ? 0 : 1;
    ::_exit(wrongInChild == 0 ? 0 : 1);
  }
  for (int i = 0; i < 4; ++i) wrong += cutsWallAt(cutFirst, 100.0 + 10.0 * i) ? 0 : 1;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  // Past the second copy's idle time: its keeper has let its worker go.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  wrong += cutsWallAt(cutFirst, 200.0) ? 0 : 1;
  bool const childRight = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  bool const ok = wrong == 0 && childRight && pools;
  std::printf("%s (wrong %d, child %d, pools of their own %d)\n", ok ? "ok" : "not ok", wrong,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), pools);
  return ok ? 0 : 1;
}
