// KxSpatialElement: putting products into the spatial structure.

#include "Core/Product Extension/KxSpatialElement.h"

#include "Core/Product Extension/KxProductExtensionSupport.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"

namespace zol::kx::core::productextension {

// --- Containment -----------------------------------------------------------------

std::shared_ptr<KxRelContainedInSpatialStructure> KxSpatialElement::containedInSpatialStructureConnect(
    Data& data, core::kernel::KxProduct& product, std::function<void(KxRelContainedInSpatialStructure&)> onCreate) {
  auto contained = core::kernel::support::selfOf<core::kernel::KxProduct>(product);
  auto const relation = support::firstOrNewRelationship<KxSpatialElement>(
      ContainsElements(), data, *this,
      [&](std::shared_ptr<KxRelContainedInSpatialStructure> const& made, std::shared_ptr<KxSpatialElement> self) {
        made->setRelatingStructure(std::move(self));
        if (onCreate) onCreate(*made);
      });
  relation->insertRelatedElements(std::move(contained));
  return relation;
}

}  // namespace zol::kx::core::productextension
