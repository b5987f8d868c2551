// KxBuilding: its storeys in height order.

#include "Core/Product Extension/KxBuilding.h"

#include <algorithm>
#include <cmath>

#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Product Extension/KxBuildingStorey.h"

namespace zol::kx::core::productextension {

std::vector<std::shared_ptr<KxBuildingStorey>> KxBuilding::storiesGet() {
  std::vector<std::shared_ptr<KxBuildingStorey>> storeys;
  for (auto const& entry : IsDecomposedBy()) {
    auto const aggregation = entry.lock();
    if (!aggregation) continue;
    for (auto const& part : aggregation->RelatedObjects())
      if (part && part->isOfClass<KxBuildingStorey>()) storeys.push_back(std::static_pointer_cast<KxBuildingStorey>(part));
  }
  // Unset first, then ascending; a NaN elevation after every number, so the
  // order stays strict and weak.
  auto const rank = [](KxBuildingStorey const& storey) {
    if (!storey.Elevation()) return 0;
    return std::isnan(*storey.Elevation()) ? 2 : 1;
  };
  std::stable_sort(storeys.begin(), storeys.end(), [&](auto const& a, auto const& b) {
    int const ra = rank(*a);
    int const rb = rank(*b);
    if (ra != rb || ra != 1) return ra < rb;
    return *a->Elevation() < *b->Elevation();
  });
  return storeys;
}

}  // namespace zol::kx::core::productextension
