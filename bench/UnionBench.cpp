// Times a chain of boolean unions of boxes, each made by the kernel with its
// checks:
//
//   build/bench/union_bench [unions]   (default 999, the deepest chain the item walks take)
//
// The chain is that of the item walks' tests: each union takes the next as
// its first operand and, as its second, a box 0.5 x 0.5 x 0.5 inside the box
// 2 x 1 x 1 at the chain's end, so that every union gives that box again.
// It prints the time of the chain's shapes, the time a union, and the
// volume, which must be the box's.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include "../tests/model/ExtrudedItems.h"
#include "../tests/model/ItemChains.h"
#include "BenchChecks.h"
#include "KxParams.h"

int main(int argc, char** argv) {
  namespace gm = zol::kx::resource::geometricmodel;
  std::size_t const unions = argc > 1 ? static_cast<std::size_t>(std::atol(argv[1])) : 999;
  auto const chain = testsupport::chains::booleanChain(gm::KxBooleanOperator::UNION, unions);
  zol::kx::KxParams const params(zol::math::CurveDiscretization{0.01, 8, 64});
  auto const start = std::chrono::steady_clock::now();
  auto const shapes = chain->ocRepresentation(params);
  double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double volume = 0.0;
  for (auto const& shape : shapes) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    volume += props.Mass();
  }
  std::printf("%zu unions: %.3f s, %.2f ms a union (volume %.6f, expected %.6f)\n", unions, seconds,
              1000.0 * seconds / static_cast<double>(unions), volume, testsupport::chains::chainEnd.volume());
  benchchecks::Checks checks;
  checks.expect(benchchecks::near(volume, testsupport::chains::chainEnd.volume()), "the union's volume");
  return checks.exitStatus();
}
