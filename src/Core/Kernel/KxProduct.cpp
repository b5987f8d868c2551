// KxProduct: the storey a product stands on.

#include "Core/Kernel/KxProduct.h"

#include <set>

#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxElement.h"
#include "Core/Product Extension/KxFeatureElementSubtraction.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSpatialElement.h"

namespace zol::kx::core::kernel {

using productextension::KxBuildingStorey;
using productextension::KxSpatialElement;

namespace {

/// Climbs from `start` through the wholes of aggregations while they are
/// spatial elements, up to the first storey. A chain of aggregations that
/// comes back on itself ends without a storey.
std::shared_ptr<KxBuildingStorey const> storeyUpFromSpatialElement(std::shared_ptr<KxObjectDefinition const> start) {
  std::set<KxObjectDefinition const*> passed;
  for (auto current = std::move(start); current && passed.insert(current.get()).second;) {
    if (!current->isOfClass<KxSpatialElement>()) return {};
    if (current->isOfClass<KxBuildingStorey>()) return std::static_pointer_cast<KxBuildingStorey const>(current);
    auto const aggregation = current->Decomposes().lock();
    if (!aggregation) return {};
    current = aggregation->RelatingObject();
  }
  return {};
}

}  // namespace

std::shared_ptr<KxBuildingStorey const> KxProduct::getStoreyContainedIn() const {
  std::set<KxProduct const*> visited;
  for (KxProduct const* product = this; product && visited.insert(product).second;) {
    if (auto const aggregation = product->Decomposes().lock())
      if (auto storey = storeyUpFromSpatialElement(aggregation->RelatingObject())) return storey;
    if (product->isOfClass<productextension::KxElement>()) {
      auto const& element = static_cast<productextension::KxElement const&>(*product);
      if (auto const containment = element.ContainedInStructure().lock())
        if (auto storey = storeyUpFromSpatialElement(containment->RelatingStructure())) return storey;
    }
    if (!product->isOfClass<productextension::KxFeatureElementSubtraction>()) return {};
    auto const voids = static_cast<productextension::KxFeatureElementSubtraction const&>(*product).VoidsElements().lock();
    product = voids ? voids->RelatingBuildingElement().get() : nullptr;
  }
  return {};
}

}  // namespace zol::kx::core::kernel
