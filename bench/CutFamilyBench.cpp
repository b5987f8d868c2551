// Cuts the families of walls, doors and windows that exporters give (those
// of tests/model/GeometryKernel/CutFamilies.h) and counts how each ended:
//
//   build/bench/cut_family_bench [cases] [first seed] [last seed] [list|-] [fuzzy]
//
// (default 525 cases of seed 20261218 alone, with the fuzzy value the
// library's cuts run with; `fuzzy` sets another). Each case is checked against
// its volume in closed form: drawn right, refused (null, reported), or wrong
// in silence (a wrong volume, or null with no report); a case not drawn
// right is also cut by the kernel alone (its plain cut, no fuzzy value) to
// tell whether the kernel's own cut is right and valid. Counts by family,
// form and placement, then the totals, the time of the library's cuts (all,
// and those right at once: the median of one cut), how many operations the
// kernel ran for them (a cut tried again runs more than one) and, with
// `list`, every case not drawn right.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/CutFamilies.h"
#include "zol/Core/Assert/Assert.h"

namespace kernel = zol::kx::geometrykernel;
using Clock = std::chrono::steady_clock;

namespace {

struct Counts {
  int right = 0, refused = 0, silent = 0, plainRight = 0;
  void print(char const* label) const {
    int const all = right + refused + silent;
    std::printf("%-40s %6d %7d %7d %16d %8.2f%%\n", label, right, refused, silent, plainRight,
                all ? 100.0 * right / all : 0.0);
  }
};

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

char const* const familyNames[] = {"door foot", "door as deep as the wall, foot", "window head", "opening at the end",
                                   "door through touching parts"};
char const* const placementNames[] = {"along the axes",       "turned about z, 1e-6", "turned about z, 1e-9",
                                      "turned about (1,2,3), 1e-6", "turned anyhow, moved, 1e-6",
                                      "turned about (1,2,3), moved, 1e-9", "moved, 1e-6"};

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t const cases = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : testsupport::cutFamilyCases;
  std::uint64_t const firstSeed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261218;
  std::uint64_t const lastSeed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : firstSeed;
  bool const list = argc > 4 && std::strcmp(argv[4], "list") == 0;
  double const fuzzy = argc > 5 ? std::atof(argv[5]) : kernel::cutFuzzyValue;
  Counts total;
  std::map<std::string, Counts> byFamily, byForm, byPlacement;
  std::vector<double> all, firstRight;
  double seconds = 0.0;
  std::uint64_t operations = 0;
  for (std::uint64_t seed = firstSeed; seed <= lastSeed; ++seed)
    for (std::uint64_t index = 0; index < cases; ++index) {
      testsupport::FamilyCut const cut = testsupport::familyCut(seed, index);
      zol::assert::ScopedRecorder recorder;
      auto const start = Clock::now();
      std::uint64_t const operationsBefore = kernel::kernelOperations();
      TopoDS_Shape const result =
          kernel::cut(cut.arguments, cut.tools, kernel::cutOptions(cut.arguments, cut.tools, fuzzy));
      double const ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      operations += kernel::kernelOperations() - operationsBefore;
      seconds += ms / 1000.0;
      all.push_back(ms);
      bool const right = testsupport::cutRight(result, cut.left);
      bool const reported = !recorder.reports().empty();
      if (right && !reported) firstRight.push_back(ms);
      int const outcome = right ? 0 : result.IsNull() && reported ? 1 : 2;
      bool const plainRight = !right && testsupport::plainCutRight(cut);
      std::string const family = familyNames[index % testsupport::cutFamilyCount];
      std::size_t const formIndex = (index / testsupport::cutFamilyCount) % testsupport::cutFormCount;
      std::string const form = formIndex == 0 ? "kernel boxes" : formIndex == 1 ? "kernel solids" : "meshes";
      std::string const placement =
          placementNames[(index / (testsupport::cutFamilyCount * testsupport::cutFormCount)) %
                         testsupport::cutPlacementCount];
      for (Counts* counts : {&total, &byFamily[family], &byForm[form], &byPlacement[placement]}) {
        (outcome == 0 ? counts->right : outcome == 1 ? counts->refused : counts->silent)++;
        if (plainRight) ++counts->plainRight;
      }
      if (list && !right)
        std::printf("%s: %s, %.9g for %.9g%s%s%s\n", cut.name.c_str(),
                    outcome == 1 ? "refused" : "WRONG IN SILENCE", result.IsNull() ? 0.0 : testsupport::volumeOf(result),
                    cut.left, reported ? " (" : "", reported ? recorder.reports().front().message.c_str() : "",
                    std::string(reported ? ")" : "").append(plainRight ? "; the kernel's plain cut is right" : "").c_str());
    }
  std::printf("%-40s %6s %7s %7s %16s %9s\n", "", "right", "refused", "silent", "not, kernel's ok", "drawn");
  for (auto const& [name, counts] : byFamily) counts.print(name.c_str());
  for (auto const& [name, counts] : byForm) counts.print(name.c_str());
  for (auto const& [name, counts] : byPlacement) counts.print(name.c_str());
  total.print("all");
  std::printf("cuts: %.3f s in all; one cut right at once: median %.3f ms; any cut: median %.3f ms; %llu operations "
              "of the kernel for %zu cuts\n",
              seconds, median(firstRight), median(all), static_cast<unsigned long long>(operations), all.size());
  return total.silent == 0 ? 0 : 1;
}
