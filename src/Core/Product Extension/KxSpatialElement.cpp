// KxSpatialElement: putting products into the spatial structure.

#include "Core/Product Extension/KxSpatialElement.h"

#include "Core/Product Extension/KxProductExtensionSupport.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelReferencedInSpatialStructure.h"
#include "KxGenerateParam.h"

namespace zol::kx::core::productextension {

// --- Containment -----------------------------------------------------------------

std::shared_ptr<KxRelContainedInSpatialStructure> KxSpatialElement::containedInSpatialStructureConnect(
    Data& data, core::kernel::KxProduct& product, std::function<void(KxRelContainedInSpatialStructure&)> onCreate) {
  auto contained = core::kernel::support::selfOf<core::kernel::KxProduct>(product);
  // The lambda may capture by reference because it is called, if at all, before this call returns.
  // If the first of two entries has expired, a third relationship is made although the second
  // still exists.
  auto const relation = support::firstOrNewRelationship<KxSpatialElement>(
      ContainsElements(), data, *this,
      [&](std::shared_ptr<KxRelContainedInSpatialStructure> const& made, std::shared_ptr<KxSpatialElement> self) {
        made->setRelatingStructure(std::move(self));
        if (onCreate) onCreate(*made);
      });
  // A relationship that was found gets the product too, but `onCreate` is not called for it.
  relation->insertRelatedElements(std::move(contained));
  return relation;
}

void KxSpatialElement::doGenerate(KxGenerateParams& params) const {
  // Referenced products are generated whatever generateContainedElements says; that flag governs
  // the second loop. A product that is both referenced and contained has generate called from each
  // loop.
  for (auto const& entry : ReferencesElements()) {
    auto const reference = entry.lock();
    if (!reference) continue;
    for (auto const& element : reference->RelatedElements())
      if (element.type() == KxSpatialReferenceSelect::Types::Product && element.Product())
        element.Product()->generate(params);
  }
  if (params.generateContainedElements)
    for (auto const& entry : ContainsElements()) {
      // The locked pointer keeps the relationship alive while its products are generated.
      auto const containment = entry.lock();
      if (!containment) continue;
      for (auto const& product : containment->RelatedElements())
        if (product) product->generate(params);
    }
  KxProduct::doGenerate(params);
}

}  // namespace zol::kx::core::productextension
