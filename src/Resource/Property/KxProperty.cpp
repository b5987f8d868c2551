// KxProperty: the property set a property belongs to, presentations of its
// values through the units library, and deleting a property.

#include "Resource/Property/KxProperty.h"

#include <vector>

#include "Core/Kernel/KxPropertySet.h"
#include "Data.h"
#include "Resource/Measure/KxValue.h"
#include "Resource/Property/KxComplexProperty.h"
#include "Resource/Measure/UnitPresentations.h"

namespace zol::kx::resource::property {

std::optional<std::string> KxProperty::getPropertySetName() const {
  for (auto const& entry : PartOfPset()) {
    auto const set = entry.lock();
    if (set && set->Name() && !set->Name()->empty()) return *set->Name();
  }
  return std::nullopt;
}

std::unique_ptr<zol::unit::QuantityPresentationBase> KxProperty::createQuantityPresentationFor(
    resource::measure::KxValue const& value, std::optional<std::string> setName) const {
  auto own = value.createQuantityPresentation();
  if (!setName) setName = getPropertySetName();
  if (!setName || Name().empty()) return own;
  // A value without a number (a text, NotSet) keeps its own presentation:
  // a configured one would show a number the value does not have.
  auto const number = value.valueAsDoubleGet();
  if (!number) return own;
  auto configured = zol::kx::createQuantityPresentation(own.get(), *setName, Name());
  if (!configured) return own;
  configured->setValue(*number);  // stores a negative zero as +0
  return configured;
}

bool KxProperty::deleteProperty(Data& data, bool deleteEmptySets) {
  auto const self = std::static_pointer_cast<KxProperty>(shared_from_this());
  // Every holder that still exists lets go, not only the first: a property
  // that left the model must not stay listed anywhere.
  std::vector<std::shared_ptr<core::kernel::KxPropertySet>> sets;
  for (auto const& entry : PartOfPset())
    if (auto set = entry.lock()) sets.push_back(std::move(set));
  std::vector<std::shared_ptr<KxComplexProperty>> complexes;
  for (auto const& entry : PartOfComplex())
    if (auto complex = entry.lock()) complexes.push_back(std::move(complex));
  for (auto const& set : sets) {
    set->eraseHasProperties(self);
    if (deleteEmptySets && set->HasProperties().empty()) {
      // deletePset only detaches the set from its relationships; the set
      // itself leaves the model here.
      set->deletePset(data);
      data.entityDelete(set);
    }
  }
  for (auto const& complex : complexes) complex->eraseHasProperties(self);
  return data.entityDelete(self);
}

}  // namespace zol::kx::resource::property
