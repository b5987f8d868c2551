// Times the checks of where a cut's result lies (witnessFault) on a comb
// wall 4 x 0.3 x 2 of `teeth` teeth (teeth and gaps 4 / (2 teeth - 1) wide,
// 0.5 deep, a kernel prism) less a window [0.2, 3.8] x [0.2, 1.2] through
// it: the kernel's right cut as it gives it, the same copied (as a result
// read back from a worker is, no face kept as the wall's), and the wrong
// result with the gaps filled on planes of its own. The check should grow
// with the teeth, not with their square.
//
//   build/bench/cut_look_bench [teeth...]   (default 125 250 500 1000 2000)
//
// For each it prints the median of 5 checks of each result, in
// milliseconds, with the fault found (0 none, 3 beyond the arguments, 5
// unfinished) and the right cut's volume against its closed form.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <BRepBuilderAPI_Copy.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>

#include "CutCases.h"
#include "ElevationPrisms.h"
#include "GeometryKernel/BooleanChecks.h"
#include "PlainCut.h"
#include "ShapeMeasures.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using Clock = std::chrono::steady_clock;

testsupport::Loop combOutline(int teeth) {
  double const width = 4.0 / (2.0 * teeth - 1.0);
  testsupport::Loop comb{{0, 0}, {4, 0}};
  for (int k = teeth - 1; k >= 0; --k) {
    double const right = k == teeth - 1 ? 4.0 : (2.0 * k + 1.0) * width, left = 2.0 * k * width;
    comb.push_back({right, 2});
    comb.push_back({left, 2});
    if (k > 0) {
      comb.push_back({left, 1.5});
      comb.push_back({left - width, 1.5});
    }
  }
  return comb;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {125, 250, 500, 1000, 2000};
  std::printf("%8s %10s %12s %12s %12s\n", "teeth", "volume", "right ms", "copied ms", "filled ms");
  for (int const teeth : counts) {
    double const width = 4.0 / (2.0 * teeth - 1.0);
    double const right = (8.0 - (teeth - 1) * width * 0.5) * 0.3 - 3.6 * 0.3;
    TopoDS_Shape const wall = testsupport::kernelPrism({combOutline(teeth)}, gp_Trsf());
    TopoDS_Shape const opening = testsupport::kernelBox({0.2, -0.1, 0.2}, {3.8, 0.4, 1.2}, gp_Trsf());
    TopoDS_Shape const cut = testsupport::kernelCut({wall}, {opening});
    TopoDS_Shape const copied = BRepBuilderAPI_Copy(cut, true).Shape();
    TopoDS_Shape const filled = BRepBuilderAPI_Copy(
                                    testsupport::kernelCut({testsupport::kernelBox({0, 0, 0}, {4, 0.3, 2}, gp_Trsf())},
                                                           {opening}),
                                    true)
                                    .Shape();
    double const volume = testsupport::volumeOf(cut);
    if (std::abs(volume - right) > 1e-9) {
      std::printf("%8d the kernel's cut measures %.9f for %.9f\n", teeth, volume, right);
      return 1;
    }
    double const depth = kernel::resultToleranceBound({wall, opening}, 1e-6);
    auto const witnesses =
        kernel::cutWitnesses(testsupport::operandsRead({wall}), testsupport::operandsRead({opening}), depth);
    std::printf("%8d %10.6f", teeth, volume);
    for (TopoDS_Shape const* result : {&cut, &copied, &filled}) {
      std::vector<double> times;
      kernel::WitnessFault fault = kernel::WitnessFault::none;
      for (int run = 0; run < 5; ++run) {
        auto const start = Clock::now();
        fault = kernel::witnessFault(*result, witnesses, depth);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
      std::sort(times.begin(), times.end());
      std::printf(" %9.2f (%d)", times[2], static_cast<int>(fault));
    }
    std::printf("\n");
  }
  return 0;
}
