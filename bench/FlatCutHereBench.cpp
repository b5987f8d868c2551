// Times cuts of operands of plane faces and straight edges alone on the
// calling thread, where nothing can stop the kernel's steps that never ask
// whether to go on, against the same cuts in a worker: the evidence for how
// many faces such a cut may hold to run on the calling thread
// (largestFlatFaceCountHere). The operands are the worst arrangement known
// for those steps: a wall's box mesh cut by an opening of two prism meshes of
// `sides` sides meeting in a cap each triangulates its own way, as given,
// with every other corner of the cap lifted off it by 1e-5, and turned 17
// degrees about (1, 1, 1) and rounded to 1e-5 and to 3e-6.
//
//   build/bench/flat_cut_here_bench [sides...]   (default 16 32 48 64 72 96 128)
//
// For each it prints the faces and edges of the operands joined, and the
// median and the longest of 5 cuts on the calling thread and in a worker
// (under a budget of 60 s), with what each gave: a volume or the report.
//
//   build/bench/flat_cut_here_bench budget [milliseconds [sides]]   (default 1000)
//
// Runs every cut where cutOptions sends it, under the budget given, and
// prints the longest run on the calling thread against that budget: the
// arrangements above (their sides, settings and placements), and a wall mesh
// 4 x 0.3 x 2 cut by two prism meshes of 30 to 38 sides meeting cap to cap
// at its mid-plane, the meeting caps fanned from opposite corners, every even
// corner of them lifted 5e-6, 1e-5 or 2e-5 (CapsMeeting), each prism a tool
// of its own, as given, turned
// about three axes, moved far and rounded to 1e-6 or 1e-5. Each cut is timed
// once, on a fresh arrangement of the same shape (the first corner's angle
// stepped by a thousandth of a radian at each repetition, 3 of them), so
// that no refusal is remembered from the one before. Given `sides`, it runs
// the fanned caps of that many sides alone.
//
//   build/bench/flat_cut_here_bench caps [sides [milliseconds...]]
//
// The sweep the calling thread's bound is stated over (capsSweep): prism
// meshes of 30 to 64 sides (default 30 34 40 47 56 64) meeting cap to cap in
// a wall, the caps fanned apart or fanned on one polygon, lifted 1e-6 to
// 1e-4, turned, moved far and rounded, under each budget (default 100, 300
// and 1000 ms), every cut where cutOptions sends it; it prints the longest
// run on the calling thread past its budget. `caps 40 200 250 300` runs the
// 40-sided caps alone under those budgets.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "../tests/model/JoinedPolygons.h"
#include "../tests/model/MeshFixtures.h"
#include "../tests/model/ShapeMeasures.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/PolygonLoops.h"
#include "zol/Core/Assert/Assert.h"

namespace {

namespace kernel = zol::kx::geometrykernel;
namespace _3d = zol::math::_3d;
using Clock = std::chrono::steady_clock;

TopoDS_Shape joined(std::vector<kernel::PolygonLoops> const& polygons) {
  return kernel::shapeFromPolygons(polygons, zol::kx::reports::geometrychecks::tessellation);
}

struct Outcome {
  double median = 0.0, longest = 0.0;
  std::string what;
};

/// The polygons moved along x by `shift`.
std::vector<kernel::PolygonLoops> shifted(std::vector<kernel::PolygonLoops> polygons, double shift) {
  for (auto& polygon : polygons)
    for (auto& loop : polygon)
      for (auto& p : loop) p.x += shift;
  return polygons;
}

/// Five cuts of the wall and the opening, each moved along x by a multiple
/// of a quarter (exact in binary, so that each is the same arrangement): a
/// refusal is remembered for the operands, and each cut must meet the kernel.
Outcome timed(std::vector<kernel::PolygonLoops> const& wall, std::vector<kernel::PolygonLoops> const& opening,
              testsupport::Placement const& placement, bool apart) {
  std::vector<double> seconds;
  std::string what;
  for (int i = 0; i < 5; ++i) {
    double const shift = 0.25 * (i + (apart ? 5 : 0));
    kernel::CutOperands arguments, tools;
    arguments.add(joined(testsupport::placed(shifted(wall, shift), placement)), std::nullopt);
    tools.add(joined(testsupport::placed(shifted(opening, shift), placement)), std::nullopt);
    kernel::forgetBooleanStops();
    auto options = kernel::cutOptions(arguments, tools, 1e-6);
    options.apart = apart;
    options.budget = std::chrono::seconds(60);
    zol::assert::ScopedRecorder const recorder;
    auto const start = Clock::now();
    TopoDS_Shape const result = kernel::cut(arguments, tools, options);
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", result.IsNull() ? 0.0 : testsupport::volumeOf(result));
    what = result.IsNull() && !recorder.reports().empty() ? recorder.reports().front().message : text;
  }
  std::sort(seconds.begin(), seconds.end());
  return {seconds[seconds.size() / 2], seconds.back(), what};
}

/// One cut where cutOptions sends it, under `budget`: its seconds, whether it
/// ran in a worker, and what it gave.
struct Placed {
  double seconds = 0.0;
  bool apart = false;
  std::string what;
};

Placed placedCut(std::vector<kernel::PolygonLoops> const& wall,
                 std::vector<std::vector<kernel::PolygonLoops>> const& openings, std::chrono::milliseconds budget) {
  kernel::CutOperands arguments, tools;
  arguments.add(joined(wall), std::nullopt);
  for (auto const& opening : openings) tools.add(joined(opening), std::nullopt);
  kernel::forgetBooleanStops();
  auto options = kernel::cutOptions(arguments, tools, 1e-6);
  options.budget = budget;
  zol::assert::ScopedRecorder const recorder;
  auto const runs = kernel::booleanRunsApart();
  auto const start = Clock::now();
  TopoDS_Shape const result = kernel::cut(arguments, tools, options);
  Placed placed;
  placed.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  placed.apart = kernel::booleanRunsApart() != runs;
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", result.IsNull() ? 0.0 : testsupport::volumeOf(result));
  placed.what = result.IsNull() && !recorder.reports().empty() ? recorder.reports().front().message : text;
  return placed;
}

/// The longest runs, here and apart, over the cuts of one table.
struct Longest {
  double here = 0.0, apart = 0.0;
  std::string hereName, apartName;
  std::size_t hereCount = 0, apartCount = 0;

  void add(Placed const& placed, std::string const& name) {
    double& longest = placed.apart ? apart : here;
    ++(placed.apart ? apartCount : hereCount);
    if (placed.seconds > longest) {
      longest = placed.seconds;
      (placed.apart ? apartName : hereName) = name;
    }
  }
  void print(char const* table, std::chrono::milliseconds budget) const {
    double const seconds = std::chrono::duration<double>(budget).count();
    std::printf("%s: %zu cuts on the calling thread, the longest %.3f s (%+.3f s past the budget of %.3f s) %s; "
                "%zu in a worker, the longest %.3f s %s\n",
                table, hereCount, here, here - seconds, seconds, hereName.c_str(), apartCount, apart,
                apartName.c_str());
    std::fflush(stdout);
  }
};

int budgetRuns(std::chrono::milliseconds budget, std::size_t onlySides) {
  double const pi = std::numbers::pi;
  std::vector<testsupport::Placement> const placements{
      {"as given", gp_Trsf(), 0.0},
      {"turned about (1, 1, 1), rounded to 1e-6", testsupport::turnedAndMoved(gp_Dir(1, 1, 1), 17 * pi / 180), 1e-6},
      {"turned about (1, 2, 3), moved far, rounded to 1e-6",
       testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 0.3, gp_Vec(1e5, -0.7e5, 0.3e5)), 1e-6},
      {"turned about z, rounded to 1e-5", testsupport::turnedAndMoved(gp_Dir(0, 0, 1), 30 * pi / 180), 1e-5},
  };
  // The arrangements of the first table under the budget, each where
  // cutOptions sends it.
  Longest first;
  for (std::size_t const n : onlySides ? std::vector<std::size_t>{} : std::vector<std::size_t>{16, 32, 48, 64, 72, 96, 128})
    for (double const lift : {0.0, 1e-5})
      for (auto const& placement : placements) {
        std::vector<kernel::PolygonLoops> wall;
        for (auto const& polygon : testsupport::boxTriangles({0, 0, 0}, {4, 1, 3})) wall.push_back(polygon);
        Placed const placed = placedCut(testsupport::placed(wall, placement),
                                        {testsupport::placed(testsupport::twoPrismsMeetingInCaps(n, lift), placement)},
                                        budget);
        char name[160];
        std::snprintf(name, sizeof name, "(%zu sides, lifted %g, %s)", n, lift, placement.name.c_str());
        std::printf("%3zu sides, lifted %-5g %-52s %s %7.3f s: %s\n", n, lift, placement.name.c_str(),
                    placed.apart ? "worker" : "here  ", placed.seconds, placed.what.c_str());
        std::fflush(stdout);
        first.add(placed, name);
      }
  if (!onlySides) first.print("caps triangulated apart", budget);
  Longest fanned;
  for (std::size_t n = onlySides ? onlySides : 30; n <= (onlySides ? onlySides : 38); ++n)
    for (double const lift : {5e-6, 1e-5, 2e-5})
      for (auto const& placement : placements)
        for (int repetition = 0; repetition < 3; ++repetition) {
          testsupport::CapsMeeting caps;
          caps.sides = n;
          caps.lift = lift;
          caps.phase = 0.05 + 1e-3 * repetition;
          caps.secondApex = n / 2;
          std::vector<kernel::PolygonLoops> wall;
          for (auto const& polygon : testsupport::boxTriangles({0, 0, 0}, {4, 0.3, 2})) wall.push_back(polygon);
          // Each prism a tool of its own, as a face set item each among a
          // wall's openings: joined together, the two would be one solid.
          auto const both = testsupport::placed(testsupport::prismsMeetingInFannedCaps(caps), placement);
          auto const half = static_cast<std::ptrdiff_t>(both.size() / 2);
          Placed const placed = placedCut(testsupport::placed(wall, placement),
                                          {std::vector<kernel::PolygonLoops>(both.begin(), both.begin() + half),
                                           std::vector<kernel::PolygonLoops>(both.begin() + half, both.end())},
                                          budget);
          char name[160];
          std::snprintf(name, sizeof name, "(%zu sides, lifted %g, %s, phase %.3f)", n, lift, placement.name.c_str(),
                        caps.phase);
          std::printf("%3zu sides, lifted %-5g %-52s phase %.3f %s %7.3f s: %s\n", n, lift, placement.name.c_str(),
                      caps.phase, placed.apart ? "worker" : "here  ", placed.seconds, placed.what.c_str());
          std::fflush(stdout);
          fanned.add(placed, name);
        }
  if (!onlySides) first.print("caps triangulated apart", budget);
  fanned.print("caps fanned from opposite corners", budget);
  return 0;
}

/// The faces and edges of the shapes, each once.
std::pair<int, int> partsOf(std::vector<TopoDS_Shape> const& shapes) {
  TopTools_IndexedMapOfShape faces, edges;
  for (auto const& shape : shapes) {
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  }
  return {faces.Extent(), edges.Extent()};
}

/// The sweep the calling thread's bound is stated over: a wall mesh
/// 4 x 0.3 x 2 cut by two prism meshes of `sides` sides meeting cap to cap at
/// its mid-plane, each a tool of its own, the meeting caps fanned from
/// opposite corners or one fanned and the other one polygon, every even
/// corner of them lifted 1e-6 to 1e-4, turned and rounded (the issue's own
/// arrangement: 40 sides, lifted 1e-6 or 5e-6, turned 17 degrees about
/// (1, 2, 3) and rounded to 1e-5), under each budget, every cut where
/// cutOptions sends it. Prints each cut and, for each budget and over all,
/// the longest run on the calling thread past its budget.
int capsSweep(std::vector<std::size_t> const& sides, std::vector<std::chrono::milliseconds> const& budgets) {
  double const pi = std::numbers::pi;
  std::vector<testsupport::Placement> const placements{
      {"turned 17 degrees about (1, 2, 3), rounded to 1e-5",
       testsupport::turnedAndMoved(gp_Dir(1, 2, 3), 17 * pi / 180), 1e-5},
      {"turned 17 degrees about (1, 1, 1), rounded to 1e-6",
       testsupport::turnedAndMoved(gp_Dir(1, 1, 1), 17 * pi / 180), 1e-6},
      {"turned 0.3 rad about (3, -1, 2), moved far, rounded to 1e-6",
       testsupport::turnedAndMoved(gp_Dir(3, -1, 2), 0.3, gp_Vec(1e5, -0.7e5, 0.3e5)), 1e-6},
  };
  double worst = -HUGE_VAL;
  std::string worstName;
  std::size_t here = 0, apart = 0;
  for (std::size_t b = 0; b < budgets.size(); ++b) {
    Longest longest;
    double overrun = -HUGE_VAL;
    for (std::size_t const n : sides)
      for (bool const polygon : {false, true})
        for (double const lift : {1e-6, 2e-6, 5e-6, 1e-5, 3e-5, 1e-4})
          for (auto const& placement : placements) {
            testsupport::CapsMeeting caps;
            caps.sides = n;
            caps.lift = lift;
            // A fresh arrangement for each budget: a refusal is remembered
            // under any budget.
            caps.phase = 0.05 + 1e-3 * static_cast<double>(b);
            caps.secondApex = polygon ? std::nullopt : std::optional<std::size_t>(n / 2);
            std::vector<kernel::PolygonLoops> wall;
            for (auto const& p : testsupport::boxTriangles({0, 0, 0}, {4, 0.3, 2})) wall.push_back(p);
            auto const both = testsupport::placed(testsupport::prismsMeetingInFannedCaps(caps), placement);
            auto const half = static_cast<std::ptrdiff_t>(n + 1 + (n - 2));
            std::vector<std::vector<kernel::PolygonLoops>> const openings{
                std::vector<kernel::PolygonLoops>(both.begin(), both.begin() + half),
                std::vector<kernel::PolygonLoops>(both.begin() + half, both.end())};
            auto const [faces, edges] =
                partsOf({joined(testsupport::placed(wall, placement)), joined(openings[0]), joined(openings[1])});
            Placed const placed = placedCut(testsupport::placed(wall, placement), openings, budgets[b]);
            char name[200];
            std::snprintf(name, sizeof name, "(%zu sides, %s, lifted %g, %s, budget %lld ms)", n,
                          polygon ? "fan on polygon" : "fans apart", lift, placement.name.c_str(),
                          static_cast<long long>(budgets[b].count()));
            std::printf("%3zu sides, %-14s lifted %-5g %-58s %3d faces %3d edges, budget %4lld ms: %s %7.3f s: %s\n", n,
                        polygon ? "fan on polygon" : "fans apart", lift, placement.name.c_str(), faces, edges,
                        static_cast<long long>(budgets[b].count()), placed.apart ? "worker" : "here  ",
                        placed.seconds, placed.what.c_str());
            std::fflush(stdout);
            longest.add(placed, name);
            ++(placed.apart ? apart : here);
            if (!placed.apart) {
              double const past = placed.seconds - std::chrono::duration<double>(budgets[b]).count();
              overrun = std::max(overrun, past);
              if (past > worst) worst = past, worstName = name;
            }
          }
    char table[64];
    std::snprintf(table, sizeof table, "caps meeting, budget %lld ms", static_cast<long long>(budgets[b].count()));
    longest.print(table, budgets[b]);
    if (longest.hereCount) std::printf("  the longest run past the budget on the calling thread: %+.3f s\n", overrun);
  }
  if (here)
    std::printf("over the sweep: %zu cuts on the calling thread, %zu in a worker; the longest calling-thread overrun "
                "%+.3f s %s\n",
                here, apart, worst, worstName.c_str());
  else
    std::printf("over the sweep: every one of %zu cuts in a worker\n", apart);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "caps") {
    std::vector<std::size_t> sides{30, 34, 40, 47, 56, 64};
    std::vector<std::chrono::milliseconds> budgets{std::chrono::milliseconds(100), std::chrono::milliseconds(300),
                                                   std::chrono::milliseconds(1000)};
    if (argc > 2) sides = {static_cast<std::size_t>(std::atoi(argv[2]))};
    if (argc > 3) {
      budgets.clear();
      for (int i = 3; i < argc; ++i) budgets.push_back(std::chrono::milliseconds(std::atoi(argv[i])));
    }
    return capsSweep(sides, budgets);
  }
  if (argc > 1 && std::string(argv[1]) == "budget")
    return budgetRuns(std::chrono::milliseconds(argc > 2 ? std::atoi(argv[2]) : 1000),
                      argc > 3 ? static_cast<std::size_t>(std::atoi(argv[3])) : 0);
  std::vector<std::size_t> sides;
  for (int i = 1; i < argc; ++i) sides.push_back(static_cast<std::size_t>(std::atoi(argv[i])));
  if (sides.empty()) sides = {16, 32, 48, 64, 72, 96, 128};
  double const pi = std::numbers::pi;
  struct Setting {
    char const* name;
    testsupport::Placement placement;
    double lift;
  };
  Setting const settings[] = {
      {"as given", {"", gp_Trsf(), 0.0}, 0.0},
      {"lifted 1e-5", {"", gp_Trsf(), 0.0}, 1e-5},
      {"turned, 1e-5", {"", testsupport::turnedAndMoved(gp_Dir(1, 1, 1), 17 * pi / 180), 1e-5}, 0.0},
      {"turned, 3e-6", {"", testsupport::turnedAndMoved(gp_Dir(1, 1, 1), 17 * pi / 180), 3e-6}, 0.0},
  };
  for (std::size_t const n : sides)
    for (auto const& setting : settings) {
      std::vector<kernel::PolygonLoops> wall;
      for (auto const& polygon : testsupport::boxTriangles({0, 0, 0}, {4, 1, 3})) wall.push_back(polygon);
      auto const opening = testsupport::twoPrismsMeetingInCaps(n, setting.lift);
      TopTools_IndexedMapOfShape faces, edges;
      for (auto const& shape : {joined(testsupport::placed(wall, setting.placement)),
                                joined(testsupport::placed(opening, setting.placement))}) {
        TopExp::MapShapes(shape, TopAbs_FACE, faces);
        TopExp::MapShapes(shape, TopAbs_EDGE, edges);
      }
      Outcome const here = timed(wall, opening, setting.placement, false);
      Outcome const apart = timed(wall, opening, setting.placement, true);
      std::printf("%3zu sides, %-13s %4d faces %4d edges | here median %7.3f s, longest %7.3f s: %s | worker median "
                  "%7.3f s, longest %7.3f s: %s\n",
                  n, setting.name, faces.Extent(), edges.Extent(), here.median, here.longest, here.what.c_str(),
                  apart.median, apart.longest, apart.what.c_str());
      std::fflush(stdout);
    }
  return 0;
}
