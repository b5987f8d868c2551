// Builds a large model and prints how long each phase takes and how much
// memory the process needed at its peak:
//
//   build/bench/model_bench [points] [walls] [skip]   (default 1000000 200000)
//   build/bench/model_bench compare [walls]           (default 10000)
//
// With a third argument "skip", objects are added with "skip if present".
//
// "compare" builds the same storey twice, with the same GlobalIds: walls with a
// placement relative to the storey's and an extruded rectangle as body, all
// contained in the storey by one relationship. It times the order of the two
// containment relationships, both ways (each call reaches every wall and what
// it references), and the walls compared one by one.
//
// Phases: 200,000 random GlobalIds; points with three coordinates; walls with
// a GlobalId and a Name; one storey that aggregates all walls; adding
// everything to a model; the first sort (a class query); dropping the model. It also prints the heap
// bytes one wall with GlobalId and Name takes, its control block included.

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "../tests/model/ContainedWalls.h"
#include "BenchChecks.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Data.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Shared/Building Elements/KxWall.h"

namespace {

std::atomic<std::size_t> allocatedBytes{0};

}  // namespace

// Counts the bytes asked of the heap, so that the size of one object with
// everything it allocates can be read off.
void* operator new(std::size_t size) {
  allocatedBytes.fetch_add(size, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using zol::kx::Data;
using zol::kx::core::kernel::KxObjectDefinition;
using zol::kx::core::kernel::KxRelAggregates;
using zol::kx::core::productextension::KxBuildingStorey;
using zol::kx::resource::geometry::KxCartesianPoint;
using zol::kx::shared::buildingelements::KxWall;

using Clock = std::chrono::steady_clock;

class Phase {
public:
  explicit Phase(char const* name) : m_name(name), m_start(Clock::now()) {}
  ~Phase() {
    double const ms = std::chrono::duration<double, std::milli>(Clock::now() - m_start).count();
    std::printf("%-28s %10.1f ms\n", m_name, ms);
  }

private:
  char const* m_name;
  Clock::time_point m_start;
};

std::shared_ptr<KxWall> makeWall(std::size_t i) {
  auto wall = std::make_shared<KxWall>();
  wall->setGlobalId(zol::Guid::generate());
  wall->setName("Wall " + std::to_string(i));
  return wall;
}


long peakResidentKiB();

int compareBench(std::size_t wallCount) {
  benchchecks::Checks checks;
  std::vector<std::shared_ptr<KxWall>> firstWalls, secondWalls;
  auto const first = testsupport::containedWalls(wallCount, firstWalls);
  auto const second = testsupport::containedWalls(wallCount, secondWalls);
  {
    Phase phase("containment isLessThan both ways");
    bool const less = first->isLessThan(*second) || second->isLessThan(*first);
    std::printf("relationships ordered apart: %s\n", less ? "yes" : "no");
    checks.expect(!less, "storeys built alike are not ordered apart");
  }
  {
    Phase phase("walls areEqual one by one");
    std::size_t equal = 0;
    for (std::size_t i = 0; i < wallCount; ++i) equal += firstWalls[i]->areEqual(*secondWalls[i]) ? 1 : 0;
    std::printf("equal walls: %zu of %zu\n", equal, wallCount);
    checks.expect(equal == wallCount, "walls built alike are equal");
  }
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(peakResidentKiB()) / 1024.0);
  return checks.exitStatus();
}

long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "compare")
    return compareBench(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000);
  std::size_t const pointCount = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  std::size_t const wallCount = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 200000;
  bool const skipIfPresent = argc > 3 && std::string(argv[3]) == "skip";
  benchchecks::Checks checks;

  {
    std::size_t const before = allocatedBytes.load();
    auto const wall = makeWall(1);
    std::printf("one wall with GlobalId and Name: %zu bytes (sizeof KxWall %zu)\n", allocatedBytes.load() - before,
                sizeof(KxWall));
  }

  {
    constexpr std::size_t kGlobalIds = 200000;
    std::vector<zol::Guid> ids(kGlobalIds);
    {
      Phase phase("200000 random GlobalIds");
      for (auto& id : ids) id = zol::Guid::generate();
    }
    std::printf("last GlobalId: %s\n", ids.back().toString(true).c_str());
  }

  {
    auto model = std::make_shared<Data>();
    std::vector<std::shared_ptr<KxCartesianPoint>> points;
    std::vector<std::shared_ptr<KxObjectDefinition>> walls;
    {
      Phase phase("create points");
      points.reserve(pointCount);
      for (std::size_t i = 0; i < pointCount; ++i) {
        auto point = std::make_shared<KxCartesianPoint>();
        double const x = static_cast<double>(i);
        point->setCoordinates({{x, x + 1.0, x + 2.0}, 3});
        points.push_back(std::move(point));
      }
    }
    {
      Phase phase("create walls");
      walls.reserve(wallCount);
      for (std::size_t i = 0; i < wallCount; ++i) walls.push_back(makeWall(i));
    }
    auto storey = std::make_shared<KxBuildingStorey>();
    auto aggregation = std::make_shared<KxRelAggregates>();
    {
      Phase phase("aggregate walls in storey");
      aggregation->setRelatingObject(storey);
      aggregation->setRelatedObjects(walls);
    }
    {
      Phase phase("add to model");
      for (auto& point : points) model->entityAdd(std::move(point), skipIfPresent);
      for (auto& wall : walls) model->entityAdd(std::move(wall), skipIfPresent);
      model->entityAdd(storey, skipIfPresent);
      model->entityAdd(aggregation, skipIfPresent);
      points = {};
      walls = {};
    }
    std::size_t held = 0;
    {
      Phase phase("first class query");
      held = model->entitiesGet<KxWall>(false).size();
    }
    std::printf("walls in model: %zu\n", held);
    checks.expect(held == wallCount, "every wall is in the model");
    storey.reset();
    aggregation.reset();
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(peakResidentKiB()) / 1024.0);
    Phase phase("drop model");
    model.reset();
  }
  return checks.exitStatus();
}
