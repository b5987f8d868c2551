// How far past its budget a cut of a mesh of thousands of triangles ends,
// where the library's place rule puts it and on the calling thread:
//
//   build/bench/mesh_budget_bench [budget in ms]   (default 1000)
//
// The wall is the box [0,4]x[0,0.3]x[0,2] whose every face is a grid of
// 40x40 squares, each two triangles (19,200 triangles), turned, moved about
// 1e5 and rounded to 0, 5e-6 or 1e-5 (exact, its triangles join into six
// plane faces; rounded finer than the joining's reach, into six faces of a
// few hundred edges; coarser, they stay thousands of faces). It is cut by an
// opening through it (a box of six quadrilaterals, or one whose faces are grids of
// 40x40 too) and by a niche flush with its front (a grid). Each line gives
// where the rule placed the cut, the kernel operations run and run in
// workers, the time the cut took, and how far past the budget it ended.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <TopExp_Explorer.hxx>

#include "../tests/model/JoinedPolygons.h"
#include "../tests/model/MeshFixtures.h"
#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "zol/Core/Assert/Assert.h"

namespace {

using testsupport::Placement;
using testsupport::Polygons;
namespace _3d = zol::math::_3d;
namespace kernel = zol::kx::geometrykernel;

int facesOf(TopoDS_Shape const& shape) {
  int faces = 0;
  for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) ++faces;
  return faces;
}

}  // namespace

int main(int argc, char** argv) {
  long const budget = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000;
  gp_Trsf const move = testsupport::turnedAndMoved(gp_Dir(-0.006595, 0.883292, -0.468777), 4.937489227,
                                                   gp_Vec(9772.055, 87128.796, -94564.831));
  struct Tool {
    char const* name;
    Polygons mesh;
  };
  std::vector<Tool> const tools{
      {"box through", testsupport::polygonsOf(testsupport::boxQuads({1, -0.1, 0.5}, {2, 0.4, 1.5}))},
      {"grid through", testsupport::boxGrid({1, -0.1, 0.5}, {2, 0.4, 1.5}, 40)},
      {"grid niche flush", testsupport::boxGrid({1, 0.0, 0.5}, {2, 0.15, 1.5}, 40)},
  };
  std::printf("budget %ld ms\n%8s %-17s %6s %6s %-6s %4s %6s %9s %10s\n", budget, "rounded", "tool", "faces", "tool",
              "place", "ops", "apart", "cut s", "past s");
  double worst = 0.0;
  for (double grid : {0.0, 5e-6, 1e-5}) {
    Placement const at{"", move, grid};
    TopoDS_Shape const wall = testsupport::join(testsupport::placed(testsupport::boxGrid({0, 0, 0}, {4, 0.3, 2}, 40), at), false).shape;
    for (auto const& tool : tools) {
      TopoDS_Shape const opening = testsupport::join(testsupport::placed(tool.mesh, at), false).shape;
      kernel::CutOperands arguments, cutters;
      arguments.add(wall, std::nullopt);
      cutters.add(opening, std::nullopt);
      for (bool const forcedHere : {false, true}) {
        kernel::BooleanOptions options = kernel::cutOptions(arguments, cutters);
        bool const ruled = options.apart;
        if (forcedHere) options.apart = false;
        options.budget = std::chrono::milliseconds(budget);
        zol::assert::ScopedRecorder const quiet;
        auto const ops = kernel::kernelOperations();
        auto const apart = kernel::booleanRunsApart();
        auto const start = std::chrono::steady_clock::now();
        TopoDS_Shape const result = kernel::cut(arguments, cutters, options);
        double const took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double const past = took - budget / 1000.0;
        worst = std::max(worst, past);
        std::printf("%8g %-17s %6d %6d %-6s %4llu %6llu %9.3f %10.3f%s\n", grid, tool.name, facesOf(wall),
                    facesOf(opening), forcedHere ? "here!" : ruled ? "worker" : "here",
                    static_cast<unsigned long long>(kernel::kernelOperations() - ops),
                    static_cast<unsigned long long>(kernel::booleanRunsApart() - apart), took, past,
                    result.IsNull() ? "  (none drawn)" : "");
      }
    }
  }
  std::printf("longest past the budget: %.3f s\n", worst);
  return 0;
}
