#include "Core/Product Extension/KxSpatialElement.h"

#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelReferencedInSpatialStructure.h"
#include "KxGenerateParam.h"

namespace zol::kx::core::productextension {

void KxSpatialElement::doGenerate(KxGenerateParams& params) const {
  for (auto const& entry : ReferencesElements()) {
    auto const reference = entry.lock();
    if (!reference) continue;
    for (auto const& element : reference->RelatedElements())
      if (element.type() == KxSpatialReferenceSelect::Types::Product && element.Product())
        element.Product()->generate(params);
  }
  if (params.generateContainedElements)
    for (auto const& entry : ContainsElements()) {
      auto const containment = entry.lock();
      if (!containment) continue;
      for (auto const& product : containment->RelatedElements())
        if (product) product->generate(params);
    }
  KxProduct::doGenerate(params);
}

}  // namespace zol::kx::core::productextension
