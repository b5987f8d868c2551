// When a cut that every way refuses ends against its budget, on the calling
// thread and in a worker: the ways it tries nest (near the origin, one solid
// at a time), and each is handed what is left until the one deadline the
// call set, so a cut is stopped at that deadline, never before it, and ends
// soon after it:
//
//   build/bench/refused_cut_budget_bench [grid] [sliver] [budgets in s...]
//       (default 10, 1e-4, budgets 1 3 10)
//
// The wall is the box [0,4]x[0,0.3]x[0,2] whose every face is a grid of
// grid x grid squares (two triangles each), less a niche whose back leaves a
// sliver `sliver` thick of the wall's back, a grid too; both turned, moved
// about 1e5 from the origin and rounded to 1e-5. First the cut runs with no
// budget in each place (what every way costs: its time and the kernel
// operations it ran), then under each budget. Each line gives the place, the
// budget, the time the cut took, how far past its budget it ended (negative:
// before it), whether it was drawn, the kernel operations and the last
// report. A stop before the budget is spent ends the bench with status 1.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/model/JoinedPolygons.h"
#include "../tests/model/MeshFixtures.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "zol/Core/Assert/Assert.h"

namespace kernel = zol::kx::geometrykernel;
using testsupport::Placement;

int main(int argc, char** argv) {
  int const grid = argc > 1 ? std::atoi(argv[1]) : 10;
  double const sliver = argc > 2 ? std::atof(argv[2]) : 1e-4;
  std::vector<double> budgets;
  for (int i = 3; i < argc; ++i) budgets.push_back(std::atof(argv[i]));
  if (budgets.empty()) budgets = {1.0, 3.0, 10.0};
  gp_Trsf const move = testsupport::turnedAndMoved(gp_Dir(-0.006595, 0.883292, -0.468777), 4.937489227,
                                                   gp_Vec(9772.055, 87128.796, -94564.831));
  Placement const at{"", move, 1e-5};
  TopoDS_Shape const wall =
      testsupport::join(testsupport::placed(testsupport::boxGrid({0, 0, 0}, {4, 0.3, 2}, grid), at), false).shape;
  TopoDS_Shape const niche =
      testsupport::join(testsupport::placed(testsupport::boxGrid({1, -0.1, 0.5}, {2, 0.3 - sliver, 1.5}, grid), at),
                        false)
          .shape;
  kernel::CutOperands arguments, tools;
  arguments.add(wall, std::nullopt);
  tools.add(niche, std::nullopt);
  struct Ending {
    double took = 0.0;
    bool drawn = false, stopped = false;
    unsigned long long operations = 0;
    std::string report;
  };
  auto const run = [&](bool apart, std::chrono::milliseconds budget) {
    kernel::forgetBooleanStops();
    kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
    options.apart = apart;
    options.budget = budget;
    zol::assert::ScopedRecorder const recorder;
    auto const operations = kernel::kernelOperations();
    auto const start = std::chrono::steady_clock::now();
    TopoDS_Shape const result = kernel::cut(arguments, tools, options);
    Ending ending;
    ending.took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ending.operations = kernel::kernelOperations() - operations;
    ending.drawn = !result.IsNull();
    auto const reports = recorder.reports();
    if (!reports.empty()) {
      ending.report = reports.back().message.substr(0, 60);
      ending.stopped = reports.back().message == kernel::texts::booleanStopped;
    }
    return ending;
  };
  int status = 0;
  for (bool const apart : {false, true}) {
    char const* const place = apart ? "in a worker" : "on the calling thread";
    if (apart) run(true, std::chrono::milliseconds(3'600'000));  // a worker started, so none is waited for below
    Ending const whole = run(apart, std::chrono::milliseconds::max());
    std::printf("%s, no budget: took %7.3f s, drawn %d, %llu kernel operations, %s\n", place, whole.took, whole.drawn,
                whole.operations, whole.report.c_str());
    for (double const seconds : budgets) {
      auto const budget = std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
      Ending const ending = run(apart, budget);
      double const past = ending.took - seconds;
      std::printf("%s, budget %5.1f s: took %7.3f s, past %+7.3f s, drawn %d, %llu kernel operations, %s\n", place,
                  seconds, ending.took, past, ending.drawn, ending.operations, ending.report.c_str());
      if (ending.stopped && past < 0.0) {
        std::printf("  stopped before its budget was spent\n");
        status = 1;
      }
    }
  }
  return status;
}
