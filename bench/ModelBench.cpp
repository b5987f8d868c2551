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

#include "../tests/model/ExtrudedItems.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Data.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometric Model/KxExtrudedAreaSolid.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Representation/KxGeometricRepresentationContext.h"
#include "Resource/Representation/KxProductDefinitionShape.h"
#include "Resource/Representation/KxShapeRepresentation.h"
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

namespace geometry = zol::kx::resource::geometry;
using zol::kx::core::productextension::KxRelContainedInSpatialStructure;
using zol::kx::resource::geometricconstraint::KxLocalPlacement;

std::shared_ptr<geometry::KxCartesianPoint> point3d(double x, double y, double z) {
  auto point = std::make_shared<geometry::KxCartesianPoint>();
  point->setCoordinates({{x, y, z}, 3});
  return point;
}

std::shared_ptr<geometry::KxDirection> direction(double x, double y, double z) {
  auto result = std::make_shared<geometry::KxDirection>();
  result->setDirectionRatios({{x, y, z}, 3});
  return result;
}

std::shared_ptr<geometry::KxAxis2Placement3D> axes(double x, double y, double z) {
  auto placement = std::make_shared<geometry::KxAxis2Placement3D>();
  placement->setLocation(point3d(x, y, z));
  placement->setAxis(direction(0, 0, 1));
  placement->setRefDirection(direction(1, 0, 0));
  return placement;
}

long peakResidentKiB();

zol::Guid numberedGuid(std::size_t number) {
  char text[40];
  std::snprintf(text, sizeof text, "%08zx-0000-0000-0000-000000000000", number + 1);
  zol::Guid id;
  id.boSet(text);
  return id;
}

/// A storey of walls, each placed along the x axis with a 4 x 0.2 x 3 body,
/// and the relationship that contains them all in the storey.
std::shared_ptr<KxRelContainedInSpatialStructure> containedWalls(std::size_t wallCount,
                                                                 std::vector<std::shared_ptr<KxWall>>& walls) {
  auto storey = std::make_shared<KxBuildingStorey>();
  storey->setGlobalId(numberedGuid(0));
  auto storeyPlacement = std::make_shared<KxLocalPlacement>();
  storeyPlacement->setRelativePlacement(geometry::KxAxis2Placement(axes(0, 0, 3)));
  storey->setObjectPlacement(storeyPlacement);
  auto context = std::make_shared<zol::kx::resource::representation::KxGeometricRepresentationContext>();
  context->setContextType("Model");
  context->setCoordinateSpaceDimension(3);
  context->setWorldCoordinateSystem(geometry::KxAxis2Placement(axes(0, 0, 0)));
  auto relation = std::make_shared<KxRelContainedInSpatialStructure>();
  relation->setGlobalId(numberedGuid(1));
  relation->setRelatingStructure(storey);
  std::vector<std::shared_ptr<zol::kx::core::kernel::KxProduct>> products;
  for (std::size_t i = 0; i < wallCount; ++i) {
    auto wall = std::make_shared<KxWall>();
    wall->setGlobalId(numberedGuid(i + 2));
    wall->setName("Wall");
    auto placement = std::make_shared<KxLocalPlacement>();
    placement->setPlacementRelTo(storeyPlacement);
    placement->setRelativePlacement(geometry::KxAxis2Placement(axes(4.0 * static_cast<double>(i), 0, 0)));
    wall->setObjectPlacement(placement);
    auto body = testsupport::boxSolid({0, 0, 0, 4.0, 0.2, 3.0});
    auto representation = std::make_shared<zol::kx::resource::representation::KxShapeRepresentation>();
    representation->setContextOfItems(context);
    representation->setRepresentationIdentifier("Body");
    representation->setRepresentationType("SweptSolid");
    representation->setItems({body});
    auto shape = std::make_shared<zol::kx::resource::representation::KxProductDefinitionShape>();
    shape->setRepresentations({representation});
    wall->setRepresentation(shape);
    products.push_back(wall);
    walls.push_back(std::move(wall));
  }
  relation->setRelatedElements(std::move(products));
  return relation;
}

int compareBench(std::size_t wallCount) {
  std::vector<std::shared_ptr<KxWall>> firstWalls, secondWalls;
  auto const first = containedWalls(wallCount, firstWalls);
  auto const second = containedWalls(wallCount, secondWalls);
  {
    Phase phase("containment isLessThan both ways");
    bool const less = first->isLessThan(*second) || second->isLessThan(*first);
    std::printf("relationships ordered apart: %s\n", less ? "yes" : "no");
  }
  {
    Phase phase("walls areEqual one by one");
    std::size_t equal = 0;
    for (std::size_t i = 0; i < wallCount; ++i) equal += firstWalls[i]->areEqual(*secondWalls[i]) ? 1 : 0;
    std::printf("equal walls: %zu of %zu\n", equal, wallCount);
  }
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(peakResidentKiB()) / 1024.0);
  return 0;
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
    {
      Phase phase("first class query");
      std::printf("walls in model: %zu\n", model->entitiesGet<KxWall>(false).size());
    }
    storey.reset();
    aggregation.reset();
    std::printf("peak resident memory: %.1f MB\n", static_cast<double>(peakResidentKiB()) / 1024.0);
    Phase phase("drop model");
    model.reset();
  }
  return 0;
}
