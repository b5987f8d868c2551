// When a cut that every way refuses ends against its budget, on the calling
// thread and in a worker: the ways it tries nest (near the origin, one solid
// at a time), and each is handed what is left until the one deadline the
// call set, so a cut is stopped at that deadline, never before it, and ends
// soon after it:
//
//   build/bench/refused_cut_budget_bench [grid] [sliver] [layers] [budgets in s...]
//       (default 10, 1e-4, 2 layers, budgets 1 3 10)
//
// The wall is the box [0,4]x[0,0.3]x[0,2] whose every face is a grid of
// grid x grid squares (two triangles each), one mesh of `layers` touching
// layers (each a solid of its own, which the cut also tries one at a time),
// less a niche flush with its front whose back leaves a sliver `sliver`
// thick of the wall's back, a grid too; both turned, moved about 1e5 from
// the origin and rounded to 1e-5. First the cut runs with no budget in each
// place, with the operands moved exactly near the origin and far away (what
// every way costs: its time and the kernel operations it ran; far away, the
// ways before the near-origin one run far, then every way once near the
// origin, and no way after it), then under each budget. Each run is a
// process of its own, so that no refusal another remembered answers it.
// Each line gives the place, the budget, the time the cut took, how far past
// its budget it ended (negative: before it), whether it was drawn, the
// kernel operations and the last report. A stop before the budget is spent,
// or in a worker an end more than 1 s past it, ends the bench with status 1.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Bnd_Box.hxx>
#include <gp_Trsf.hxx>

#include "../tests/model/JoinedPolygons.h"
#include "../tests/model/MeshFixtures.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using testsupport::Placement;
using testsupport::operator+;

struct Run {
  bool apart = false;
  bool near = false;
  /// Seconds; none for no budget.
  double budget = 0.0;
};

/// One run, in the process it is called in; its status 1 where it was
/// stopped before its budget was spent, or in a worker ended more than 1 s
/// past it.
int runOnce(int grid, double sliver, int layers, Run const& run) {
  gp_Trsf const move = testsupport::turnedAndMoved(gp_Dir(-0.006595, 0.883292, -0.468777), 4.937489227,
                                                   gp_Vec(9772.055, 87128.796, -94564.831));
  Placement const at{"", move, 1e-5};
  testsupport::Polygons wallMesh;
  for (int i = 0; i < layers; ++i)
    wallMesh = wallMesh + testsupport::boxGrid({0, 0.3 * i / layers, 0}, {4, 0.3 * (i + 1) / layers, 2}, grid);
  TopoDS_Shape const farWall = testsupport::join(testsupport::placed(wallMesh, at), false).shape;
  // Moved near the origin exactly, as the cut moves it: by the wall's box
  // centre rounded to a multiple of 1,024.
  Bnd_Box box;
  BRepBndLib::Add(farWall, box);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  gp_Trsf back;
  back.SetTranslation(gp_Vec(*kernel::nearOriginMove(gp_XYZ(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1))))
                          .Reversed());
  auto const shape = [&](testsupport::Polygons const& mesh) {
    TopoDS_Shape made = testsupport::join(testsupport::placed(mesh, at), false).shape;
    if (!run.near) return made;
    return BRepBuilderAPI_Transform(made, back, true).Shape();
  };
  kernel::CutOperands arguments, tools;
  arguments.add(shape(wallMesh), std::nullopt);
  tools.add(shape(testsupport::boxGrid({1, 0, 0.5}, {2, 0.3 - sliver, 1.5}, grid)), std::nullopt);
  auto const cutUnder = [&](std::chrono::milliseconds budget) {
    kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
    options.apart = run.apart;
    options.budget = budget;
    return kernel::cut(arguments, tools, options);
  };
  if (run.apart) {
    // A worker started, so that none is waited for below: a cut of other
    // operands, its own wall whole less its niche.
    kernel::CutOperands wall, niche;
    wall.add(shape(wallMesh), std::nullopt);
    niche.add(shape(testsupport::boxGrid({1, -0.1, 0.5}, {2, 0.15, 1.5}, grid)), std::nullopt);
    kernel::BooleanOptions options = kernel::cutOptions(wall, niche);
    options.apart = true;
    zol::assert::ScopedRecorder const quiet;
    kernel::cut(wall, niche, options);
  }
  auto const budget = run.budget > 0.0 ? std::chrono::milliseconds(static_cast<long long>(run.budget * 1000.0))
                                       : std::chrono::milliseconds::max();
  zol::assert::ScopedRecorder const recorder;
  auto const operations = kernel::kernelOperations();
  auto const start = std::chrono::steady_clock::now();
  TopoDS_Shape const result = cutUnder(budget);
  double const took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto const ran = kernel::kernelOperations() - operations;
  auto const reports = recorder.reports();
  std::string const report = reports.empty() ? "" : reports.back().message.substr(0, 60);
  bool const stopped = !reports.empty() && reports.back().message == kernel::texts::booleanStopped;
  char const* const place = run.apart ? "in a worker" : "on the calling thread";
  if (run.budget > 0.0)
    std::printf("%-21s budget %5.1f s: took %7.3f s, past %+7.3f s, drawn %d, %2llu kernel operations, %s\n", place,
                run.budget, took, took - run.budget, !result.IsNull(), static_cast<unsigned long long>(ran),
                report.c_str());
  else
    std::printf("%-21s %-16s took %7.3f s, drawn %d, %2llu kernel operations, %s\n", place,
                run.near ? "near, no budget:" : "no budget:", took, !result.IsNull(),
                static_cast<unsigned long long>(ran), report.c_str());
  std::fflush(stdout);
  if (stopped && took < run.budget) {
    std::printf("  stopped before its budget was spent\n");
    return 1;
  }
  if (run.apart && run.budget > 0.0 && took > run.budget + 1.0) {
    std::printf("  ended more than 1 s past its budget\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int const grid = argc > 1 ? std::atoi(argv[1]) : 10;
  double const sliver = argc > 2 ? std::atof(argv[2]) : 1e-4;
  int const layers = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
  std::vector<double> budgets;
  for (int i = 4; i < argc; ++i) budgets.push_back(std::atof(argv[i]));
  if (budgets.empty()) budgets = {1.0, 3.0, 10.0};
  std::vector<Run> runs;
  for (bool const apart : {false, true}) {
    runs.push_back({apart, true, 0.0});
    runs.push_back({apart, false, 0.0});
    for (double const budget : budgets) runs.push_back({apart, false, budget});
  }
  int status = 0;
  for (Run const& run : runs) {
    // Each run forked from a process that has run no geometry.
    pid_t const child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      int const ended = runOnce(grid, sliver, layers, run);
      std::fflush(stdout);
      ::_exit(ended);
    }
    int wait = 0;
    if (::waitpid(child, &wait, 0) != child || !WIFEXITED(wait) || WEXITSTATUS(wait) != 0) status = 1;
  }
  return status;
}
