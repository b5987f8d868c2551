// KxSpace: attaching coverings.

#include "Core/Product Extension/KxSpace.h"

#include "Core/Product Extension/KxProductExtensionSupport.h"
#include "Core/Product Extension/ProductExtensionReportTexts.h"
#include "Data.h"
#include "KxGenerateParam.h"
#include "Shared/Building Elements/KxCovering.h"
#include "Shared/Building Elements/KxRelCoversSpaces.h"

namespace zol::kx::core::productextension {

using shared::buildingelements::KxCovering;
using shared::buildingelements::KxRelCoversSpaces;

// --- Coverings -------------------------------------------------------------------

std::shared_ptr<KxRelCoversSpaces> KxSpace::coversSpacesConnect(std::shared_ptr<KxCovering> covering) {
  auto const data = this->data();
  // Leaving here means that no relationship has been made and the covering has not been touched.
  if (!data) {
    reports::report(reports::productextension::coversSpacesWithoutModel);
    return {};
  }
  // The lambda runs for a new relationship alone; one that is found keeps the relating end it has.
  auto const relation = support::firstOrNewRelationship<KxSpace>(
      HasCoverings(), *data, *this,
      [](std::shared_ptr<KxRelCoversSpaces> const& made, std::shared_ptr<KxSpace> self) { made->setRelatingSpace(std::move(self)); });
  // Both paths meet here, so a new relationship has its space set before it receives the covering.
  relation->insertRelatedCoverings(std::move(covering));
  return relation;
}

void KxSpace::doGenerate(KxGenerateParams& params) const {
  // The boundaries come before everything the base generates: referenced products, contained
  // products and then the space itself.
  support::generateBoundaries(BoundedBy(), params);
  KxSpatialElement::doGenerate(params);
}

}  // namespace zol::kx::core::productextension
