// KxPropertySet: the set's answers about its properties and the operations of
// PropertyInterface<KxProperty>, which keep the properties' PartOfPset in step.

#include "Core/Kernel/KxPropertySet.h"

#include <algorithm>
#include <vector>

#include "Core/Kernel/KxKernelSupport.h"
#include "Data.h"
#include "Resource/Property/KxProperty.h"

namespace zol::kx::core::kernel {

using resource::property::KxProperty;

void KxPropertySet::deleteAllProperties(Data& data) {
  auto const former = HasProperties();
  setHasProperties({});
  // A property that another set or a complex property still lists stays.
  for (auto const& property : former)
    if (property && !support::hasLiving(property->PartOfPset()) && !support::hasLiving(property->PartOfComplex()))
      data.entityDelete(property);
}

bool KxPropertySet::hasPropertyOrQuantity(std::string_view name) const { return getPropertyAsKxBase(name) != nullptr; }

std::shared_ptr<KxBase const> KxPropertySet::getPropertyAsKxBase(std::string_view name) const {
  for (auto const& property : HasProperties())
    if (property && property->Name() == name) return property;
  return {};
}

std::vector<std::shared_ptr<KxProperty>> const& KxPropertySet::getProperties() const { return HasProperties(); }

bool KxPropertySet::deleteProperty(std::string const& name) {
  auto const& properties = HasProperties();
  auto const found = std::find_if(properties.begin(), properties.end(), [&](auto const& p) { return p && p->Name() == name; });
  if (found != properties.end()) {
    auto const property = *found;  // the erase removes the entry `found` points at
    eraseHasProperties(property);
  }
  return HasProperties().empty();
}

void KxPropertySet::addProperty(std::shared_ptr<KxProperty> property) {
  if (property) insertHasProperties(std::move(property));
}

}  // namespace zol::kx::core::kernel
