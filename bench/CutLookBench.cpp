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
//
//   build/bench/cut_look_bench --cuts [--runs N] [--sides S] [--teeth T] [--checks]
//
// Times the cuts whose looks are the largest: a mesh prism of S sides
// (default 20,000) of radius 1 and height 1, every other corner 1 mm in,
// less a kernel slot [-2, 2] x [-0.1, 0.1] x [0.3, 0.7] across it, and the
// comb wall of T teeth (default 2,000) less its window. For each it prints
// the median of N (default 3) runs, in milliseconds, of the checks on the
// kernel's plain cut as it gives it and copied (as a worker's result is read
// back), with the fault found, and of the library's cut on the calling
// thread and in a worker, each with its volume checked against the closed
// form (a cut refused or off it ends the bench with status 1); with
// --checks, the checks alone.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <BRepBuilderAPI_Copy.hxx>

#include "CutCases.h"
#include "ElevationPrisms.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/OperandSurvey.h"
#include "LookShapes.h"
#include "PlainCut.h"
#include "ShapeMeasures.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
using Clock = std::chrono::steady_clock;

/// The median of `runs` times of `work`, in milliseconds.
double medianOf(int runs, std::function<void()> const& work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    auto const start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

/// One cut of the largest looks: its operands and its volume in closed form.
struct LargeCut {
  std::string name;
  TopoDS_Shape argument, tool;
  double volume;
};

/// Times the checks and the library's cuts of `cut`; false where a cut is
/// refused or drawn off its closed form.
bool timeCut(LargeCut const& cut, int runs, bool cuts) {
  TopoDS_Shape const plain = testsupport::kernelCut({cut.argument}, {cut.tool});
  double const plainVolume = testsupport::volumeOf(plain);
  std::printf("%-34s closed form %.8f, the kernel's cut %.8f\n", cut.name.c_str(), cut.volume, plainVolume);
  if (std::abs(plainVolume - cut.volume) > 1e-6) return false;
  TopoDS_Shape const copied = BRepBuilderAPI_Copy(plain, true).Shape();
  double const depth = kernel::resultToleranceBound({cut.argument, cut.tool}, 1e-6);
  auto const witnesses = kernel::cutWitnesses(testsupport::operandsRead({cut.argument}),
                                              testsupport::operandsRead({cut.tool}), depth);
  for (auto const& read : {std::pair{"as given", &plain}, std::pair{"copied", &copied}}) {
    TopoDS_Shape const& result = *read.second;
    kernel::WitnessFault fault = kernel::WitnessFault::none;
    double const ms = medianOf(runs, [&] { fault = kernel::witnessFault(result, witnesses, depth); });
    std::printf("  checks on the kernel's cut %-8s %12.1f ms  fault %d\n", read.first, ms, static_cast<int>(fault));
  }
  bool right = true;
  if (!cuts) return right;
  for (bool const apart : {false, true}) {
    kernel::CutOperands arguments, tools;
    arguments.add(cut.argument, std::nullopt);
    tools.add(cut.tool, std::nullopt);
    kernel::BooleanOptions options = kernel::cutOptions(arguments, tools);
    options.apart = apart;
    std::optional<double> volume;
    std::string report;
    double const ms = medianOf(runs, [&] {
      zol::assert::ScopedRecorder const recorder;
      TopoDS_Shape const result = kernel::cut(arguments, tools, options);
      volume = result.IsNull() ? std::nullopt : std::optional<double>(testsupport::volumeOf(result));
      report = recorder.reports().empty() ? "" : recorder.reports().front().message;
      if (!volume || std::abs(*volume - cut.volume) > 1e-6) right = false;
    });
    std::printf("  the library's cut %-17s %12.1f ms  volume %.8f %s\n", apart ? "in a worker" : "here", ms,
                volume.value_or(0.0), report.c_str());
  }
  return right;
}

/// The cuts of the largest looks, timed as the header says.
int timeLargeCuts(int argc, char** argv) {
  int runs = 3, sides = 20'000, teeth = 2'000;
  bool withCuts = true;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--checks") == 0) withCuts = false;
    else if (i + 1 < argc && std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[++i]);
    else if (i + 1 < argc && std::strcmp(argv[i], "--sides") == 0) sides = std::atoi(argv[++i]);
    else if (i + 1 < argc && std::strcmp(argv[i], "--teeth") == 0) teeth = std::atoi(argv[++i]);
  }
  runs = std::max(runs, 1);
  double const inset = 1e-3;
  TopoDS_Shape const slot = testsupport::kernelBox({-2, -0.1, 0.3}, {2, 0.1, 0.7}, gp_Trsf());
  double const slotArea = testsupport::areaWithinStrip(testsupport::jaggedOutline(sides, inset), -0.1, 0.1);
  TopoDS_Shape const window = testsupport::kernelBox({0.2, -0.1, 0.2}, {3.8, 0.4, 1.2}, gp_Trsf());
  LargeCut const cuts[] = {
      {"jagged prism of " + std::to_string(sides) + " sides",
       testsupport::joinedShape(testsupport::jaggedPrism(sides, inset, 1.0)), slot,
       testsupport::jaggedArea(sides, inset) - 0.4 * slotArea},
      {"comb of " + std::to_string(teeth) + " teeth", testsupport::kernelPrism({testsupport::combOutline(teeth)}, gp_Trsf()),
       window, testsupport::combVolume(teeth) - 3.6 * 0.3},
  };
  bool right = true;
  for (LargeCut const& cut : cuts) right = timeCut(cut, runs, withCuts) && right;
  return right ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--cuts") == 0) return timeLargeCuts(argc, argv);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {125, 250, 500, 1000, 2000};
  std::printf("%8s %10s %12s %12s %12s\n", "teeth", "volume", "right ms", "copied ms", "filled ms");
  for (int const teeth : counts) {
    double const width = 4.0 / (2.0 * teeth - 1.0);
    double const right = (8.0 - (teeth - 1) * width * 0.5) * 0.3 - 3.6 * 0.3;
    TopoDS_Shape const wall = testsupport::kernelPrism({testsupport::combOutline(teeth)}, gp_Trsf());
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
