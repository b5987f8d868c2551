// Times a chain of unions whose result grows: each union takes the last
// one's result and a unit box moved half a box along x and a quarter along y
// from the last box, so that after n unions the result is a staircase of
// n + 1 boxes holding about 4 n faces. Where the operands hold more plane
// faces than a boolean on the calling thread may, each union ships the whole
// result to a worker and back:
//
//   build/bench/growing_union_bench [unions] [workers|here]   (default 300 workers)
//
// here: every boolean on the calling thread (setBooleanPlace). It prints the
// time of the chain, the booleans run in a worker, and the volume, checked
// against the closed form (n + 1 boxes less n overlaps of 0.5 x 0.75).

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <GProp_GProps.hxx>

#include "BenchChecks.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"

int main(int argc, char** argv) {
  namespace kernel = zol::kx::geometrykernel;
  int const unions = argc > 1 ? std::atoi(argv[1]) : 300;
  bool const here = argc > 2 && std::strcmp(argv[2], "here") == 0;
  if (here) kernel::setBooleanPlace(kernel::BooleanPlace::callingThread);
  auto const start = std::chrono::steady_clock::now();
  TopoDS_Shape chain = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 1, 1, 1).Solid();
  for (int i = 1; i <= unions && !chain.IsNull(); ++i) {
    TopoDS_Shape const next = BRepPrimAPI_MakeBox(gp_Pnt(0.5 * i, 0.25 * i, 0), 1, 1, 1).Solid();
    chain = kernel::fuse(chain, next, kernel::pairOptions(chain, next), "failed", "null");
  }
  double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double volume = 0.0;
  if (!chain.IsNull()) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(chain, props);
    volume = props.Mass();
  }
  double const expected = (unions + 1) - unions * 0.5 * 0.75;
  std::printf("%d unions (%s): %.3f s, %.2f ms a union, %llu in workers (volume %.6f, expected %.6f)\n", unions,
              here ? "calling thread" : "workers", seconds, 1000.0 * seconds / unions,
              static_cast<unsigned long long>(kernel::booleanRunsApart()), volume, expected);
  benchchecks::Checks checks;
  checks.expect(benchchecks::near(volume, expected), "the staircase's volume");
  return checks.exitStatus();
}
