// KxContext: the declarations and the property sets of a project or a
// project library.

#include "Core/Kernel/KxContext.h"

#include <functional>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinition.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Data.h"
#include "Resource/Measure/KxDerivedUnit.h"
#include "Resource/Measure/KxNamedUnit.h"
#include "Resource/Measure/KxUnitAssignment.h"

namespace zol::kx::core::kernel {

using productextension::KxElementQuantity;

std::shared_ptr<KxRelDeclares> KxContext::hasContextConnect(Data& data, KxObjectDefinition& definition,
                                                            std::function<void(KxRelDeclares&)> onCreate) {
  KxDefinitionSelect declared(support::selfOf<KxObjectDefinition>(definition));
  auto relation = support::firstEntry(Declares());
  if (!relation) {
    auto self = support::selfOf<KxContext>(*this);
    relation = support::newRelationship<KxRelDeclares>(data);
    relation->setRelatingContext(std::move(self));
    if (onCreate) onCreate(*relation);
  }
  relation->insertRelatedDefinitions(std::move(declared));
  return relation;
}

void KxContext::propertySetAdd(Data& data, std::shared_ptr<KxPropertySetDefinition> set,
                               std::function<void(KxRelDefinesByProperties&)> onCreate) {
  if (!set) return;
  auto self = support::selfOf<KxContext>(*this);
  auto relation = support::newRelationship<KxRelDefinesByProperties>(data);
  if (onCreate) onCreate(*relation);
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(std::move(set)));
  relation->insertRelatedObjects(std::move(self));
}

bool KxContext::deletePropertySetDefinition(std::string const& name) {
  return support::detachPropertySetByName(*this, IsDefinedBy(), name);
}

template <typename T>
std::shared_ptr<T> KxContext::getOrCreatePropertySetDefinition(Data& data, std::string const& name,
                                                               std::function<void(T&)> onSetCreate,
                                                               std::function<void(KxRelDefinesByProperties&)> onRelationCreate) {
  return support::getOrCreateOnReceiver<T>(*this, data, name, onSetCreate, onRelationCreate);
}

template std::shared_ptr<KxPropertySet> KxContext::getOrCreatePropertySetDefinition<KxPropertySet>(
    Data&, std::string const&, std::function<void(KxPropertySet&)>, std::function<void(KxRelDefinesByProperties&)>);
template std::shared_ptr<KxElementQuantity> KxContext::getOrCreatePropertySetDefinition<KxElementQuantity>(
    Data&, std::string const&, std::function<void(KxElementQuantity&)>, std::function<void(KxRelDefinesByProperties&)>);

std::shared_ptr<resource::measure::KxNamedUnit const> KxContext::namedUnitGet(
    resource::measure::KxUnitEnum type) const {
  if (!UnitsInContext()) return {};
  for (auto const& unit : UnitsInContext()->Units()) {
    if (unit.type() != resource::measure::KxUnit::Types::NamedUnit) continue;
    auto const& named = unit.NamedUnit();
    if (named && named->UnitType() == type) return named;
  }
  return {};
}

std::shared_ptr<resource::measure::KxDerivedUnit const> KxContext::derivedUnitGet(
    resource::measure::KxDerivedUnitEnum type) const {
  if (!UnitsInContext()) return {};
  for (auto const& unit : UnitsInContext()->Units()) {
    if (unit.type() != resource::measure::KxUnit::Types::DerivedUnit) continue;
    auto const& derived = unit.DerivedUnit();
    if (derived && derived->UnitType() == type) return derived;
  }
  return {};
}

}  // namespace zol::kx::core::kernel
