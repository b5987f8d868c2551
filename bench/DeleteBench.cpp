// Times entity deletion on models of growing size:
//
//   build/bench/delete_bench [objects...]   (default 100000 1000000)
//
// Each model is a project with one storey holding walls (each wall brings its
// placement, shape, body representation, extrusion, profile and points, about
// fifteen objects); every tenth wall is deleted, so about a tenth of the
// objects leave. It prints the number of objects and the time of the
// deletion; a linear cost shows as a constant time per object. After the
// timed part it checks the outcome, untimed: the deleted walls are gone and
// hold nothing any more, and no object the model still holds names, forward
// or inverse, an object that left it. A failed check is printed and makes the
// program exit with status 1.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "../tests/model/BuildingFixtures.h"
#include "Utilities/DeleteEntities.h"

namespace {

using namespace buildingfixtures;
using Clock = std::chrono::steady_clock;

/// The outcome of the deletion, or an empty text when it is right.
std::string check(Building const& building, std::set<KxBase*> const& doomed) {
  Data const& model = *building.model;
  std::unordered_set<KxBase const*> left;
  for (auto const& object : building.made)
    if (!model.hasEntity(*object)) left.insert(object.get());
  std::string failure;
  auto const fail = [&](std::string text) {
    if (failure.empty()) failure = std::move(text);
  };
  for (KxBase* const wall : doomed) {
    if (!left.count(wall)) fail("a deleted wall is still in the model");
    wall->forEachEntity([&](std::shared_ptr<KxBase> const&, zol::object::PropertyId const& attribute) {
      fail("a deleted wall still holds its " + attribute.name);
    }, false);
  }
  for (auto const& object : building.made) {
    if (left.count(object.get())) continue;
    object->forEachEntity(
        [&](std::shared_ptr<KxBase> const& referenced, zol::object::PropertyId const& attribute) {
          if (referenced && left.count(referenced.get()))
            fail(std::string(object->className()) + "." + attribute.name + " names a " + referenced->className() +
                 " that left the model");
        },
        true);
  }
  return failure;
}

bool run(std::size_t objects) {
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
  std::string const failure = check(building, doomed);
  if (failure.empty())
    std::printf("%9s check: the deleted walls are gone, nothing names what left the model\n", "");
  else
    std::printf("%9s check FAILED: %s\n", "", failure.c_str());
  return failure.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoull(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {100000, 1000000};
  bool passed = true;
  for (std::size_t size : sizes) passed = run(size) && passed;
  return passed ? 0 : 1;
}
