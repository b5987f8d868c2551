// Times a real gable wall with its round window (tests/model/GableWall.h: a
// clipped extrusion voided by two prisms over 128-sided polygons whose caps
// lie on each other inside the wall) drawn by the geometry processor's
// clipping task, as the processor is given it:
//
//   build/bench/gable_bench [walls] [full|one|32|none]   (default 20, all four)
//
// full: the wall as in the model; one: with one prism of the window alone (a
// blind hole); 32: both prisms cut down to every fourth corner; none: without
// its window. Each wall is made anew (its items and the task) and drawn; it
// prints the median and the least time of one wall, the booleans each ran
// and how many of them in a worker, the polygons drawn, and the volume,
// checked against the closed form (GableWall.h). A wrong volume or any
// report exits with status 1. With one variant named it times that one
// alone, for farm-bench --vs.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/model/FaceSetMeasures.h"
#include "../tests/model/GableWall.h"
#include "BenchChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::gable::Window;

struct Variant {
  char const* name;
  Window window;
};

constexpr Variant variants[] = {
    {"full", Window::full}, {"one", Window::onePrism}, {"32", Window::thirtyTwoSides}, {"none", Window::none}};

bool run(Variant const& variant, int walls, zol::kx::KxParams const& params) {
  std::vector<double> milliseconds;
  double volume = 0.0;
  std::size_t polygons = 0, reports = 0;
  std::uint64_t const operationsBefore = zol::kx::geometrykernel::kernelOperations();
  std::uint64_t const apartBefore = zol::kx::geometrykernel::booleanRunsApart();
  for (int i = 0; i < walls; ++i) {
    zol::assert::ScopedRecorder const recorder;
    auto const wall = testsupport::gable::wall(variant.window);
    auto const start = Clock::now();
    zol::kx::KxImplicitClippingTask const task(params, wall.body, wall.placement, wall.openings);
    auto const result = task.process();
    milliseconds.push_back(1e3 * std::chrono::duration<double>(Clock::now() - start).count());
    auto const* faceSets = dynamic_cast<zol::kx::KxPolygonalFaceSetResult const*>(result.get());
    volume = faceSets ? testsupport::enclosedVolume(faceSets->faceSets) : 0.0;
    polygons = 0;
    if (faceSets)
      for (auto const& faceSet : faceSets->faceSets) polygons += faceSet.faces.size();
    reports += recorder.reports().size();
    for (auto const& report : recorder.reports())
      if (i == 0) std::printf("  reported: %s\n", report.message.c_str());
  }
  std::vector<double> sorted = milliseconds;
  std::sort(sorted.begin(), sorted.end());
  double const expected = testsupport::gable::volume(variant.window);
  std::uint64_t const operations = zol::kx::geometrykernel::kernelOperations() - operationsBefore;
  std::uint64_t const apart = zol::kx::geometrykernel::booleanRunsApart() - apartBefore;
  std::printf("%-5s %d walls: median %.2f ms, least %.2f ms a wall; %.1f booleans a wall, %.1f in workers; "
              "%zu polygons, volume %.8f (expected %.8f)\n",
              variant.name, walls, sorted[sorted.size() / 2], sorted.front(), double(operations) / walls,
              double(apart) / walls, polygons, volume, expected);
  benchchecks::Checks checks;
  checks.expect(benchchecks::near(volume, expected, 1e-8), "the gable wall's volume");
  checks.expect(reports == 0, "no report");
  return checks.exitStatus() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int const walls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::string const only = argc > 2 ? argv[2] : "";
  zol::kx::KxParams const params(zol::math::CurveDiscretization{0.001, 8, 256});
  bool passed = true, any = false;
  for (auto const& variant : variants) {
    if (!only.empty() && only != variant.name) continue;
    any = true;
    passed = run(variant, walls, params) && passed;
  }
  if (!any) {
    std::printf("unknown variant %s (full, one, 32 or none)\n", only.c_str());
    return 2;
  }
  return passed ? 0 : 1;
}
