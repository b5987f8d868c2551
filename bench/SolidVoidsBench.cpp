// Times the check that a solid's void lies wholly inside it, on a prism of
// n sides holding a void that is a like prism, for n of 250, 500, 1,000 and
// 2,000 (or those given):
//
//   build/bench/solid_voids_bench [sides...]
//
// The solid is a regular prism of radius 1 and height 1 about a void, the
// regular prism of radius 0.6 and height 0.5 midway in it, turned and moved
// off the axes. For each n it prints the median time of the solids' check
// (the void's faces paired with the outer shell's through their boxes, a
// point of the void placed) over 9 runs, the time a side, and the volume
// the check measured, which must be the two prisms' in closed form, the
// check finding nothing wrong. A first run, not timed, warms the caches.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include "BenchChecks.h"
#include "GeometryKernel/ResultLimits.h"
#include "GeometryKernel/ResultSolids.h"

namespace {

double const pi = 3.14159265358979323846;

/// The shell of a regular prism of `sides` sides about the z axis, of
/// `radius`, from `bottom` up `height`.
TopoDS_Shape prismShell(int sides, double radius, double bottom, double height) {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < sides; ++i) {
    double const angle = 2 * pi * i / sides;
    polygon.Add(gp_Pnt(radius * std::cos(angle), radius * std::sin(angle), bottom));
  }
  polygon.Close();
  TopoDS_Shape const prism =
      BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face(), gp_Vec(0, 0, height)).Shape();
  TopExp_Explorer shell(prism, TopAbs_SHELL);
  return shell.Current();
}

double prismVolume(int sides, double radius, double height) {
  return 0.5 * sides * radius * radius * std::sin(2 * pi / sides) * height;
}

}  // namespace

int main(int argc, char** argv) {
  namespace kernel = zol::kx::geometrykernel;
  std::vector<int> sides;
  for (int i = 1; i < argc; ++i) sides.push_back(std::atoi(argv[i]));
  if (sides.empty()) sides = {250, 500, 1000, 2000};
  benchchecks::Checks checks;
  gp_Trsf move;
  move.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0.3, -0.5, 0.8)), 0.7);
  gp_Trsf shift;
  shift.SetTranslation(gp_Vec(1234.5, -678.9, 910.1));
  move = shift * move;
  for (int const n : sides) {
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, prismShell(n, 1.0, 0.0, 1.0));
    builder.Add(solid, prismShell(n, 0.6, 0.25, 0.5).Reversed());
    TopoDS_Shape const placed = BRepBuilderAPI_Transform(solid, move, true).Shape();
    double const expected = prismVolume(n, 1.0, 1.0) - prismVolume(n, 0.6, 0.5);
    std::vector<double> times;
    kernel::ResultMeasure measure;
    kernel::ResultFault fault = kernel::ResultFault::none;
    for (int run = 0; run <= 9; ++run) {
      measure = {};
      measure.readSolids = true;
      auto const start = std::chrono::steady_clock::now();
      fault = kernel::solidsFault(placed, 1e-6, &measure);
      if (run > 0) times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    double const median = times[times.size() / 2];
    double const volume = measure.volume.value_or(0.0);
    std::printf("%5d sides: median %.4f s, %.2f us a side (volume %.9f, expected %.9f)\n", n, median,
                1e6 * median / n, volume, expected);
    checks.expect(fault == kernel::ResultFault::none, "the void held inside its solid");
    checks.expect(benchchecks::near(volume, expected, 1e-9), "the solid's volume");
  }
  return checks.exitStatus();
}
