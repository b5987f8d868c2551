// KxElementQuantity: the property-set answers over its quantities and their
// presentations.

#include "Core/Product Extension/KxElementQuantity.h"

#include "Data.h"
#include "Resource/Quantity/KxPhysicalQuantity.h"
#include "Resource/Quantity/KxPhysicalSimpleQuantity.h"
#include "Resource/Measure/UnitPresentations.h"

namespace zol::kx::core::productextension {

// Answers name lookups by scanning the quantities in list order, with the presence test built on
// the same lookup, and also handles bulk deletion and the choice of a presentation for one
// quantity.
std::shared_ptr<KxBase const> KxElementQuantity::getPropertyAsKxBase(std::string_view name) const {
  for (auto const& quantity : Quantities())
    if (quantity && quantity->Name() == name) return quantity;
  return {};
}

bool KxElementQuantity::hasPropertyOrQuantity(std::string_view name) const { return getPropertyAsKxBase(name) != nullptr; }

void KxElementQuantity::deleteAllProperties(Data& data) {
  // This copy keeps the pointers once the list is emptied, so the loop does not walk a changing
  // list and each quantity has left this set before it is deleted.
  auto const former = Quantities();
  setQuantities({});
  for (auto const& quantity : former)
    if (quantity) data.entityDelete(quantity);
}

std::unique_ptr<zol::unit::QuantityPresentationBase> KxElementQuantity::createQuantityPresentationFor(
    resource::quantity::KxPhysicalSimpleQuantity const& quantity) const {
  // Built first because it is both the fallback and the source of the value.
  auto own = quantity.createQuantityPresentation();
  if (!own || !Name()) return own;
  auto configured = zol::kx::createQuantityPresentation(own.get(), *Name(), quantity.Name());
  if (!configured) return own;
  configured->setValue(own->value());  // stores a negative zero as +0
  return configured;
}

}  // namespace zol::kx::core::productextension
