// How far past its budget a cut in a worker ends, over budgets swept about
// the cut's whole time, so that some results come back just before the
// budget and are read and checked on the calling thread at its end:
//
//   build/bench/worker_budget_bench [grid] [steps] [tool] [from ms] [to ms]
//
// The wall is a mesh of grid x grid squares a face (default 40), turned,
// moved about 1e5 and rounded to 1e-5; tool 0 is a grid opening through it,
// tool 1 a grid niche flush with its front (default both). Without `from`
// and `to` the budgets run from a third of the whole time to past it in
// `steps` (16); with them, from `from` to `to`. Prints each budget, the time
// the cut took, how far past the budget it ended and whether it was drawn,
// then the longest overrun.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include "../tests/model/JoinedPolygons.h"
#include "../tests/model/MeshFixtures.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "zol/Core/Assert/Assert.h"

namespace kernel = zol::kx::geometrykernel;
using testsupport::Placement;

int main(int argc, char** argv) {
  int const grid = argc > 1 ? std::atoi(argv[1]) : 40;
  int const steps = argc > 2 ? std::atoi(argv[2]) : 16;
  int const only = argc > 3 ? std::atoi(argv[3]) : -1;
  long const from = argc > 4 ? std::atol(argv[4]) : 0, to = argc > 5 ? std::atol(argv[5]) : 0;
  gp_Trsf const move = testsupport::turnedAndMoved(gp_Dir(-0.006595, 0.883292, -0.468777), 4.937489227,
                                                   gp_Vec(9772.055, 87128.796, -94564.831));
  Placement const at{"", move, 1e-5};
  TopoDS_Shape const wall = testsupport::join(testsupport::placed(testsupport::boxGrid({0, 0, 0}, {4, 0.3, 2}, grid), at), false).shape;
  struct Tool { char const* name; testsupport::Polygons mesh; };
  std::vector<Tool> const tools{
      {"grid through", testsupport::boxGrid({1, -0.1, 0.5}, {2, 0.4, 1.5}, grid)},
      {"grid niche flush", testsupport::boxGrid({1, 0.0, 0.5}, {2, 0.15, 1.5}, grid)},
  };
  double worst = 0;
  for (std::size_t t = 0; t < tools.size(); ++t) {
    auto const& tool = tools[t];
    if (only >= 0 && static_cast<std::size_t>(only) != t) continue;
    TopoDS_Shape const opening = testsupport::join(testsupport::placed(tool.mesh, at), false).shape;
    kernel::CutOperands arguments, cutters;
    arguments.add(wall, std::nullopt);
    cutters.add(opening, std::nullopt);
    auto run = [&](long budget, bool& drawn, std::string& report) {
      kernel::BooleanOptions options = kernel::cutOptions(arguments, cutters);
      options.budget = std::chrono::milliseconds(budget);
      zol::assert::ScopedRecorder const quiet;
      auto const start = std::chrono::steady_clock::now();
      TopoDS_Shape const result = kernel::cut(arguments, cutters, options);
      double const took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      drawn = !result.IsNull();
      auto const reports = quiet.reports();
      report = reports.empty() ? "" : reports.back().message.substr(0, 50);
      return took;
    };
    bool drawn = false; std::string report;
    run(3600'000, drawn, report);  // warm the worker
    double const whole = from > 0 ? 0.0 : run(3600'000, drawn, report);
    std::printf("%s: whole %.3f s drawn %d %s\n", tool.name, whole, drawn, report.c_str());
    for (int i = 1; i <= steps; ++i) {
      long const budget = from > 0 ? from + (to - from) * i / steps : static_cast<long>(whole * 1000.0 * (0.3 + 0.9 * i / steps));
      double const took = run(budget, drawn, report);
      double const past = took - budget / 1000.0;
      worst = std::max(worst, past);
      std::printf("  budget %6ld ms took %7.3f past %7.3f drawn %d %s\n", budget, took, past, drawn, report.c_str());
    }
  }
  std::printf("longest past: %.3f s\n", worst);
}
