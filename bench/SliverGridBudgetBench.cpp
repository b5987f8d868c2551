// When a cut of a fine mesh wall whose every way is refused ends against its
// budget, on the calling thread and in a worker. The kernel's steps that
// never ask whether to go on (splitting the shells of a solid into blocks)
// run for a minute and more on these operands, so on the calling thread the
// cut ends past its budget by as much as the last operation it started runs
// on; a worker is killed at the deadline.
//
//   build/bench/sliver_grid_budget_bench [places] [budget in s] [grid] [tool]
//       (default here,apart 60 40 mesh)
//
// The wall is two touching mesh layers, [0,4]x[0,0.15]x[0,2] and
// [0,4]x[0.15,0.3]x[0,2], one mesh, each face of each a grid of grid x grid
// squares (two triangles each), less the box [1e-4,3.9999]x[-0.1,0.15]x
// [1e-4,1.9999]: the front layer taken but for a frame 0.1 mm wide round it,
// the box's back flush with where the layers touch. The tool is a mesh of
// the same grid (`mesh`) or a kernel box (`box`). All turned 3.2317 rad about
// (-0.2902, 0.8697, 0.3993), moved (-69.797, 5189.802, -5451.064) and each
// coordinate rounded to 1e-5.
//
// `places` is a comma-separated list of where the cut runs: `here` (the
// host has set the place of booleans to the calling thread), `chosen` (the
// library's own choice, workers allowed) and `apart` (in a worker). Each run
// is a process of its own, so that no refusal another remembered answers
// it. A line for each gives the time the cut took, how far past its budget it
// ended (negative: before it), whether it was drawn, the kernel operations
// and when each started (read every 10 ms), and the reports. A run that
// ends more than 5 s past its budget ends the bench with status 1, and so
// does a stop before the budget is spent in a worker; on the calling thread
// such a stop is the library declining to begin an operation the budget
// left cannot cover (the kernel was seen silent longer in the same call),
// and is printed.

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Trsf.hxx>

#include "../tests/model/JoinedPolygons.h"
#include "../tests/model/MeshFixtures.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using Clock = std::chrono::steady_clock;
using testsupport::operator+;

/// How far past its budget a run may end before the bench fails it.
constexpr double mostPast = 5.0;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// The tool: a mesh of twelve triangles, a mesh of the wall's grid, or a
/// kernel box.
enum class Tool { triangles, grid, box };

struct Run {
  std::string place;
  double budget = 60.0;
  int grid = 40;
  Tool tool = Tool::triangles;
};

/// One run, in the process it is called in: its status 1 where it was
/// stopped before its budget was spent or ended more than mostPast past it.
int runOnce(Run const& run) {
  gp_Trsf const move = testsupport::turnedAndMoved(gp_Dir(-0.2902, 0.8697, 0.3993), 3.2317,
                                                   gp_Vec(-69.797, 5189.802, -5451.064));
  testsupport::Placement const at{"", move, 1e-5};
  kernel::CutOperands arguments, tools;
  for (double const front : {0.0, 0.15}) {
    testsupport::Joined const layer =
        testsupport::join(testsupport::placed(testsupport::boxGrid({0, front, 0}, {4, front + 0.15, 2}, run.grid), at),
                          false);
    std::printf("layer from y = %.2f: %d solid(s), %d shell(s) outside them, %d faces, volume %.6f\n", front,
                layer.solids, layer.shells, layer.faces, layer.volume);
    arguments.add(layer.shape, std::nullopt);
  }
  zol::math::_3d::Point const low{1e-4, -0.1, 1e-4}, high{3.9999, 0.15, 1.9999};
  if (run.tool == Tool::box) {
    // A kernel box has no corners to round: it is turned and moved alone.
    TopoDS_Shape const box = BRepPrimAPI_MakeBox(gp_Pnt(low.x, low.y, low.z), gp_Pnt(high.x, high.y, high.z)).Solid();
    tools.add(BRepBuilderAPI_Transform(box, move, true).Shape(), std::nullopt);
  } else {
    auto const mesh =
        run.tool == Tool::grid ? testsupport::boxGrid(low, high, run.grid) : testsupport::boxTriangles(low, high);
    tools.add(testsupport::join(testsupport::placed(mesh, at), false).shape, std::nullopt);
  }

  if (run.place == "here") kernel::setBooleanPlace(kernel::BooleanPlace::callingThread);
  kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
  bool const chosenApart = options.apart;
  if (run.place == "apart") {
    options.apart = true;
    // A worker started, so that none is waited for below: a cut of two
    // boxes sent to one.
    kernel::CutOperands box, other;
    box.add(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 1, 1).Solid(), std::nullopt);
    other.add(BRepPrimAPI_MakeBox(gp_Pnt(0.5, 0.5, 0.5), 1, 1, 1).Solid(), std::nullopt);
    kernel::BooleanOptions warm = kernel::cutOptions(box, other);
    warm.apart = true;
    zol::assert::ScopedRecorder const quiet;
    kernel::cut(box, other, warm);
  }
  options.budget = run.budget > 0.0 ? std::chrono::milliseconds(static_cast<long long>(run.budget * 1000.0))
                                    : std::chrono::milliseconds::max();

  zol::assert::ScopedRecorder const recorder;
  std::uint64_t const operationsBefore = kernel::kernelOperations();
  auto const start = Clock::now();
  std::vector<double> starts;
  std::atomic<bool> done{false};
  std::thread watch([&] {
    std::uint64_t seen = operationsBefore;
    while (!done.load()) {
      std::uint64_t const now = kernel::kernelOperations();
      for (; seen < now; ++seen) starts.push_back(secondsSince(start));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  double const took = secondsSince(start);
  done = true;
  watch.join();
  auto const reports = recorder.reports();
  bool const stopped = !reports.empty() && reports.back().message == kernel::texts::booleanStopped;
  std::ostringstream startsText;
  for (double const s : starts) startsText << ' ' << static_cast<double>(static_cast<long long>(s * 10.0)) / 10.0;
  std::printf("%-6s (library's choice %s) budget %5.1f s: took %7.2f s, past %+7.2f s, drawn %d, "
              "%zu kernel operations, started at%s s\n",
              run.place.c_str(), chosenApart ? "apart" : "here", run.budget, took, took - run.budget,
              !result.IsNull(), starts.size(), startsText.str().c_str());
  for (auto const& report : reports) std::printf("  reported: %s\n", report.message.c_str());
  std::fflush(stdout);
  if (run.budget <= 0.0) return 0;
  if (stopped && took < run.budget) {
    std::printf("  stopped before its budget was spent\n");
    if (run.place != "here") return 1;
  }
  if (took > run.budget + mostPast) {
    std::printf("  ended more than %.0f s past its budget\n", mostPast);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string const places = argc > 1 ? argv[1] : "here,apart";
  Run run;
  if (argc > 2) run.budget = std::atof(argv[2]);
  if (argc > 3) run.grid = std::max(1, std::atoi(argv[3]));
  if (argc > 4) {
    std::string const tool = argv[4];
    if (tool == "triangles") run.tool = Tool::triangles;
    else if (tool == "grid") run.tool = Tool::grid;
    else if (tool == "box") run.tool = Tool::box;
    else {
      std::printf("unknown tool %s (triangles, grid or box)\n", tool.c_str());
      return 2;
    }
  }
  std::vector<std::string> list;
  std::stringstream in(places);
  for (std::string place; std::getline(in, place, ',');) {
    if (place != "here" && place != "chosen" && place != "apart") {
      std::printf("unknown place %s (here, chosen or apart)\n", place.c_str());
      return 2;
    }
    list.push_back(place);
  }
  std::printf("grid %d, tool %s, budget %.1f s\n", run.grid, run.tool == Tool::triangles ? "a mesh of 12 triangles" : run.tool == Tool::grid ? "a mesh of the grid" : "a kernel box", run.budget);
  std::fflush(stdout);
  int status = 0;
  for (std::string const& place : list) {
    run.place = place;
    // Each run forked from a process that has run no geometry.
    pid_t const child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      int const ended = runOnce(run);
      std::fflush(stdout);
      ::_exit(ended);
    }
    int wait = 0;
    if (::waitpid(child, &wait, 0) != child || !WIFEXITED(wait) || WEXITSTATUS(wait) != 0) status = 1;
  }
  return status;
}
