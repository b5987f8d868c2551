// Times entity deletion on models of growing size:
//
//   build/bench/delete_bench [objects...]   (default 100000 1000000)
//
// Each model is a project with one storey holding walls (each wall brings its
// placement, shape, body representation, extrusion, profile and points, about
// fifteen objects); every tenth wall is deleted, so about a tenth of the
// objects leave. It prints the number of objects and the time of the
// deletion; a linear cost shows as a constant time per object.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../tests/model/BuildingFixtures.h"
#include "Utilities/DeleteEntities.h"

namespace {

using namespace buildingfixtures;
using Clock = std::chrono::steady_clock;

void run(std::size_t objects) {
  Building building;
  std::vector<std::shared_ptr<core::kernel::KxProduct>> walls;
  while (building.made.size() < objects) {
    double const y = 0.3 * static_cast<double>(walls.size());
    walls.push_back(building.product<KxWall>({0, y, 0}, {building.body({building.box({0, 0, 0}, 5, 0.2, 3)})}));
  }
  building.contain(walls);
  std::set<KxBase*> doomed;
  for (std::size_t i = 0; i < walls.size(); i += 10) doomed.insert(walls[i].get());
  std::size_t const before = building.made.size();
  auto const start = Clock::now();
  utilities::deleteEntities(*building.model, doomed);
  double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%9zu objects, %7zu walls deleted: %7.3f s (%.2f us per object)\n", before, doomed.size(), seconds,
              1e6 * seconds / static_cast<double>(before));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {100000, 1000000};
  for (std::size_t size : sizes) run(size);
  return 0;
}
