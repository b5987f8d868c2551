// KxOpeningElement: the factory of its fillings.

#include "Core/Product Extension/KxOpeningElement.h"

#include "Core/Product Extension/KxElement.h"
#include "Core/Product Extension/KxProductExtensionSupport.h"
#include "Core/Product Extension/KxRelFillsElement.h"

namespace zol::kx::core::productextension {

std::shared_ptr<KxRelFillsElement> KxOpeningElement::hasFillingsConnect(Data& data, KxElement& filling,
                                                                        std::function<void(KxRelFillsElement&)> onCreate) {
  // The order of the two setters gives the direction: the opening is the relating end, the filling
  // the related one. Each call makes another relationship, even for a filling that this opening is
  // already connected to.
  return support::relationshipBetween(data, *this, filling, &KxRelFillsElement::setRelatingOpeningElement,
                                      &KxRelFillsElement::setRelatedBuildingElement, onCreate);
}

}  // namespace zol::kx::core::productextension
