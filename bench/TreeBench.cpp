// Builds the instance tree over models of growing size and walks all its
// nodes, printing the processor time per element of each phase: the numbers
// stay about the same from size to size when both phases are linear.
//
//   build/bench/tree_bench [elements] [spaces]   (default 100000 1000)
//
// The model: a project, a site, a building, one storey aggregating the
// spaces, and the elements (walls, every tenth one typed by one wall type)
// contained evenly in the spaces. The sizes run from a tenth of the given
// numbers up to them.

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Core/Kernel/KxProject.h"
#include "BenchChecks.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Product Extension/KxBuilding.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxSite.h"
#include "Core/Product Extension/KxSpace.h"
#include "Data.h"
#include "KxDrawStatus.h"
#include "Shared/Building Elements/KxWall.h"
#include "Shared/Building Elements/KxWallType.h"
#include "Tree/KxTreeFactory.h"

namespace {

using namespace zol::kx;
using namespace zol::kx::core::kernel;
using namespace zol::kx::core::productextension;
using Clock = std::clock_t;

/// Processor seconds of this process since `start`: other work on the machine does not count.
double secondsSince(Clock start) { return double(std::clock() - start) / CLOCKS_PER_SEC; }

std::shared_ptr<Data> buildModel(std::size_t elements, std::size_t spaces) {
  auto model = std::make_shared<Data>();
  auto project = model->entityAddNew<KxProject>();
  auto site = model->entityAddNew<KxSite>();
  auto building = model->entityAddNew<KxBuilding>();
  auto storey = model->entityAddNew<KxBuildingStorey>();
  auto const aggregate = [&](std::shared_ptr<KxObjectDefinition> whole,
                             std::vector<std::shared_ptr<KxObjectDefinition>> parts) {
    auto relation = model->entityAddNew<KxRelAggregates>();
    relation->setRelatingObject(std::move(whole));
    relation->setRelatedObjects(std::move(parts));
  };
  aggregate(project, {site});
  aggregate(site, {building});
  aggregate(building, {storey});
  auto type = model->entityAddNew<shared::buildingelements::KxWallType>();
  std::vector<std::shared_ptr<KxObjectDefinition>> spaceList;
  std::vector<std::shared_ptr<KxObject>> typed;
  for (std::size_t s = 0; s < spaces; ++s) {
    auto space = model->entityAddNew<KxSpace>();
    spaceList.push_back(space);
    std::vector<std::shared_ptr<KxProduct>> contained;
    for (std::size_t e = s * elements / spaces; e < (s + 1) * elements / spaces; ++e) {
      auto wall = model->entityAddNew<shared::buildingelements::KxWall>();
      contained.push_back(wall);
      if (e % 10 == 0) typed.push_back(wall);
    }
    auto relation = model->entityAddNew<KxRelContainedInSpatialStructure>();
    relation->setRelatingStructure(space);
    relation->setRelatedElements(std::move(contained));
  }
  aggregate(storey, std::move(spaceList));
  auto typing = model->entityAddNew<KxRelDefinesByType>();
  typing->setRelatingType(type);
  typing->setRelatedObjects(std::move(typed));
  return model;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t const elements = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
  std::size_t const spaces = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000;
  benchchecks::Checks checks;
  std::printf("%10s %8s %10s %14s %14s %14s\n", "elements", "spaces", "nodes", "build ns/elem", "walk ns/node",
              "switch ns/elem");
  for (std::size_t step = 1; step <= 10; step *= 10) {
    for (std::size_t factor : {step, step * 3}) {
      if (factor > 10) break;
      std::size_t const n = elements * factor / 10, s = std::max<std::size_t>(1, spaces * factor / 10);
      auto model = buildModel(n, s);
      auto status = std::make_shared<DrawStatus>();

      auto start = std::clock();
      auto root = tree::createInstanceTree({{"bench", model, status, nullptr}});
      double const build = secondsSince(start);

      start = std::clock();
      std::size_t nodes = 0;
      tree::findNodeInChildren(
          static_cast<zol::node::NodeInterface const&>(*root),
          [&](zol::node::NodeInterface const& node) {
            if (auto const* library = dynamic_cast<tree::NodeBase const*>(&node))
              nodes += library->sName().empty() ? 0 : 1;
            return false;
          },
          false);
      double const walk = secondsSince(start);

      // Switching the whole project off and on again: one key set each way.
      auto& project = dynamic_cast<tree::NodeBase&>(
          *dynamic_cast<tree::NodeBase&>(*root->pChildNodeFromInd(0)).pChildNodeFromInd(0));
      start = std::clock();
      project.setEnabled(false);
      project.setEnabled(true);
      double const toggle = secondsSince(start);

      std::printf("%10zu %8zu %10zu %14.1f %14.1f %14.1f\n", n, s, nodes, build * 1e9 / double(n),
                  walk * 1e9 / double(nodes), toggle * 1e9 / double(n));
      checks.expect(nodes >= n + s, "a named node for every element and space");
    }
  }
  return checks.exitStatus();
}
