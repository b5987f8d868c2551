// Property-set definitions on objects, contexts and type objects, and the
// property sets' own operations.
//
// An object or a context reaches its sets through IsDefinedBy relationships
// (IfcRelDefinesByProperties); a type object lists them in HasPropertySets.
// Every change goes through the relationship setters, so the sets'
// DefinesOccurrence and DefinesType, the objects' IsDefinedBy and the
// properties' PartOfPset always agree with the forward attributes.

#include <algorithm>
#include <iterator>
#include <vector>

#include "Core/Kernel/KxContext.h"
#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxObjectDefinition.h"
#include "Core/Kernel/KxPreDefinedPropertySet.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinition.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Data.h"
#include "KxReportTexts.h"
#include "Resource/Property/KxProperty.h"

namespace zol::kx::core::kernel {

using productextension::KxElementQuantity;
using resource::property::KxProperty;

namespace {

using DefinitionList = std::vector<std::shared_ptr<KxPropertySetDefinition>>;

bool holdsAnyDefinition(DefinitionList const& list) {
  return std::any_of(list.begin(), list.end(), [](auto const& definition) { return definition != nullptr; });
}

/// Attaches a new relationship carrying `sets` to the object, in the object's
/// model when it has one.
void attachToNewRelationship(KxObjectDefinition& object, std::shared_ptr<KxObjectDefinition> self, DefinitionList sets) {
  auto relation = std::make_shared<KxRelDefinesByProperties>();
  relation->setGlobalId(zol::Guid::generate());
  if (auto const data = object.data()) data->entityAdd(relation, false);
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet(std::move(sets))));
  relation->insertRelatedObjects(std::move(self));
}

/// Detaches the first property set called `name` from the object (an object
/// or a context, with its IsDefinedBy).
bool detachPropertySetByName(KxObjectDefinition& object, InverseSet<KxRelDefinesByProperties> const& definedBy,
                             std::string const& name) {
  auto self = support::selfOf<KxObjectDefinition>(object);
  auto const relations = definedBy;  // detaching changes the set being walked
  for (auto const& entry : relations) {
    auto const relation = entry.lock();
    if (!relation) continue;
    auto const& select = relation->RelatingPropertyDefinition();
    if (select.type() == KxPropertySetDefinitionSelect::Types::PropertySetDefinition) {
      auto const& definition = select.PropertySetDefinition();
      if (!definition || !support::nameIs(definition->Name(), name)) continue;
      relation->eraseRelatedObjects(self);
      return true;
    }
    if (select.type() != KxPropertySetDefinitionSelect::Types::PropertySetDefinitionSet) continue;
    DefinitionList rest = select.PropertySetDefinitionSet().value();
    auto const match = std::find_if(rest.begin(), rest.end(), [&](auto const& d) { return d && support::nameIs(d->Name(), name); });
    if (match == rest.end()) continue;
    rest.erase(match);
    if (!holdsAnyDefinition(rest)) {
      relation->eraseRelatedObjects(self);
      return true;
    }
    bool const shared = std::any_of(relation->RelatedObjects().begin(), relation->RelatedObjects().end(),
                                    [&](auto const& related) { return related && related != self; });
    if (shared) {
      // The relationship also defines other objects, which keep the set: this
      // object leaves it and gets the remaining sets through one of its own.
      relation->eraseRelatedObjects(self);
      attachToNewRelationship(object, std::move(self), std::move(rest));
    } else {
      relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet(std::move(rest))));
    }
    return true;
  }
  return false;
}

}  // namespace

// --- Lookups and find-or-create ----------------------------------------------

template <typename T>
std::shared_ptr<T> KxObjectDefinition::getPropertySetDefinitionNonConst(std::string const& name) {
  if (auto const* relations = support::definedBy(*this)) {
    // Sets of another class under that name are passed over.
    std::shared_ptr<T> found;
    for (auto const& entry : *relations) {
      auto const relation = entry.lock();
      if (!relation) continue;
      bool const hit = support::anyDefinition(relation->RelatingPropertyDefinition(), [&](auto const& definition) {
        if (!support::nameIs(definition->Name(), name)) return false;
        found = std::dynamic_pointer_cast<T>(definition);
        return found != nullptr;
      });
      if (hit) return found;
    }
    return {};
  }
  if (isOfClass<KxTypeObject>()) {
    auto const& sets = static_cast<KxTypeObject const&>(*this).HasPropertySets();
    if (!sets) return {};
    // The first set of that name decides, whatever its class. Sets without a
    // name (invalid for a type's sets) are passed over.
    for (auto const& set : *sets)
      if (set && support::nameIs(set->Name(), name)) return std::dynamic_pointer_cast<T>(set);
  }
  return {};
}

template <typename T>
std::vector<std::shared_ptr<T const>> KxObjectDefinition::getPropertySetDefinitions() const {
  std::vector<std::shared_ptr<T const>> result;
  if (auto const* relations = support::definedBy(*this)) {
    for (auto const& entry : *relations) {
      auto const relation = entry.lock();
      if (!relation) continue;
      support::anyDefinition(relation->RelatingPropertyDefinition(), [&](auto const& definition) {
        if (auto typed = std::dynamic_pointer_cast<T const>(definition)) result.push_back(std::move(typed));
        return false;
      });
    }
  } else if (isOfClass<KxTypeObject>()) {
    auto const& sets = static_cast<KxTypeObject const&>(*this).HasPropertySets();
    if (sets)
      for (auto const& set : *sets)
        if (set && set->template isOfClass<T>()) result.push_back(std::static_pointer_cast<T const>(set));
  }
  return result;
}

template <typename T>
std::shared_ptr<T> KxObjectDefinition::getOrCreatePropertySetDefinition(Data& data, std::string const& name) {
  if (isOfClass<KxObject>()) return static_cast<KxObject&>(*this).getOrCreatePropertySetDefinition<T>(data, name);
  if (isOfClass<KxContext>()) return static_cast<KxContext&>(*this).getOrCreatePropertySetDefinition<T>(data, name);
  if (!isOfClass<KxTypeObject>()) return {};
  if (auto found = getPropertySetDefinitionNonConst<T>(name)) return found;
  auto& type = static_cast<KxTypeObject&>(*this);
  auto self = support::selfOf<KxTypeObject>(type);  // before the set is made
  auto set = std::make_shared<T>();
  set->setGlobalId(zol::Guid::generate());
  set->setName(name);
  // The type's own model, if any, receives the set: a type outside every
  // model gets a set outside every model too.
  if (auto const model = this->data()) model->entityAdd(set, false);
  type.addPropertySet<T>(set);
  return set;
}

namespace {
template <typename T, typename Receiver>
std::shared_ptr<T> getOrCreateOnReceiver(Receiver& receiver, Data& data, std::string const& name,
                                         std::function<void(T&)>& onSetCreate,
                                         std::function<void(KxRelDefinesByProperties&)>& onRelationCreate) {
  if (auto found = receiver.template getPropertySetDefinitionNonConst<T>(name)) return found;
  receiver.shared_from_this();  // fails before anything is made when the receiver is not shared
  auto set = data.entityAddNew<T>();
  set->setGlobalId(zol::Guid::generate());
  set->setName(name);
  if (onSetCreate) onSetCreate(*set);
  receiver.propertySetAdd(data, set, std::move(onRelationCreate));
  return set;
}
}  // namespace

template <typename T>
std::shared_ptr<T> KxObject::getOrCreatePropertySetDefinition(Data& data, std::string const& name,
                                                              std::function<void(T&)> onSetCreate,
                                                              std::function<void(KxRelDefinesByProperties&)> onRelationCreate) {
  return getOrCreateOnReceiver<T>(*this, data, name, onSetCreate, onRelationCreate);
}

template <typename T>
std::shared_ptr<T> KxContext::getOrCreatePropertySetDefinition(Data& data, std::string const& name,
                                                               std::function<void(T&)> onSetCreate,
                                                               std::function<void(KxRelDefinesByProperties&)> onRelationCreate) {
  return getOrCreateOnReceiver<T>(*this, data, name, onSetCreate, onRelationCreate);
}

template <typename T>
void KxTypeObject::addPropertySet(std::shared_ptr<T> set) {
  if (!set) return;
  if (zol::assert::Assert::isEnabled() && set->Name() && getPropertySetDefinitionNonConst<KxPropertySet>(*set->Name()))
    reports::report(reports::kernel::propertySetAddedTwice);
  insertHasPropertySets(std::move(set));
}

// The classes the library finds, lists and makes by name.
template std::shared_ptr<KxPropertySet> KxObjectDefinition::getPropertySetDefinitionNonConst<KxPropertySet>(std::string const&);
template std::shared_ptr<KxElementQuantity> KxObjectDefinition::getPropertySetDefinitionNonConst<KxElementQuantity>(
    std::string const&);
template std::shared_ptr<KxPropertySetDefinition>
KxObjectDefinition::getPropertySetDefinitionNonConst<KxPropertySetDefinition>(std::string const&);
template std::vector<std::shared_ptr<KxPropertySet const>> KxObjectDefinition::getPropertySetDefinitions<KxPropertySet>() const;
template std::vector<std::shared_ptr<KxElementQuantity const>> KxObjectDefinition::getPropertySetDefinitions<KxElementQuantity>()
    const;
template std::vector<std::shared_ptr<KxPropertySetDefinition const>>
KxObjectDefinition::getPropertySetDefinitions<KxPropertySetDefinition>() const;
template std::shared_ptr<KxPropertySet> KxObjectDefinition::getOrCreatePropertySetDefinition<KxPropertySet>(Data&,
                                                                                                           std::string const&);
template std::shared_ptr<KxElementQuantity> KxObjectDefinition::getOrCreatePropertySetDefinition<KxElementQuantity>(
    Data&, std::string const&);
template std::shared_ptr<KxPropertySet> KxObject::getOrCreatePropertySetDefinition<KxPropertySet>(
    Data&, std::string const&, std::function<void(KxPropertySet&)>, std::function<void(KxRelDefinesByProperties&)>);
template std::shared_ptr<KxElementQuantity> KxObject::getOrCreatePropertySetDefinition<KxElementQuantity>(
    Data&, std::string const&, std::function<void(KxElementQuantity&)>, std::function<void(KxRelDefinesByProperties&)>);
template std::shared_ptr<KxPropertySet> KxContext::getOrCreatePropertySetDefinition<KxPropertySet>(
    Data&, std::string const&, std::function<void(KxPropertySet&)>, std::function<void(KxRelDefinesByProperties&)>);
template std::shared_ptr<KxElementQuantity> KxContext::getOrCreatePropertySetDefinition<KxElementQuantity>(
    Data&, std::string const&, std::function<void(KxElementQuantity&)>, std::function<void(KxRelDefinesByProperties&)>);
template void KxTypeObject::addPropertySet<KxPropertySet>(std::shared_ptr<KxPropertySet>);
template void KxTypeObject::addPropertySet<KxElementQuantity>(std::shared_ptr<KxElementQuantity>);

// --- Attaching and detaching -------------------------------------------------

void KxObject::propertySetAdd(Data& data, std::shared_ptr<KxPropertySetDefinition> set,
                              std::function<void(KxRelDefinesByProperties&)> onCreate) {
  if (!set) return;
  auto self = support::selfOf<KxObject>(*this);
  std::shared_ptr<KxRelDefinesByProperties> relation;
  for (auto const& entry : set->DefinesOccurrence()) {
    auto candidate = entry.lock();
    if (candidate && support::carriesOnly(candidate->RelatingPropertyDefinition(), *set)) {
      relation = std::move(candidate);
      break;
    }
  }
  if (!relation) {
    relation = support::newRelationship<KxRelDefinesByProperties>(data);
    relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(set));
    if (onCreate) onCreate(*relation);
  }
  relation->insertRelatedObjects(std::move(self));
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

bool KxObject::deletePropertySetDefinition(std::string const& name) {
  return detachPropertySetByName(*this, IsDefinedBy(), name);
}

bool KxContext::deletePropertySetDefinition(std::string const& name) {
  return detachPropertySetByName(*this, IsDefinedBy(), name);
}

bool KxObjectDefinition::deletePropertySetDefinition(std::string const& name) {
  if (isOfClass<KxObject>()) return static_cast<KxObject&>(*this).deletePropertySetDefinition(name);
  if (isOfClass<KxContext>()) return static_cast<KxContext&>(*this).deletePropertySetDefinition(name);
  if (!isOfClass<KxTypeObject>()) return false;
  auto& type = static_cast<KxTypeObject&>(*this);
  if (!type.HasPropertySets()) return false;
  for (auto const& set : *type.HasPropertySets()) {
    if (set && support::nameIs(set->Name(), name)) {
      auto const detached = set;  // the erase removes the list entry that `set` refers to
      type.eraseHasPropertySets(detached);
      return true;
    }
  }
  return false;
}

void KxPropertySetDefinition::deletePset(Data& data) {
  auto const self = support::selfOf<KxPropertySetDefinition>(*this);
  auto const types = DefinesType();
  for (auto const& entry : types)
    if (auto const type = entry.lock(); type && type->HasPropertySets()) type->eraseHasPropertySets(self);

  auto const relations = DefinesOccurrence();
  for (auto const& entry : relations) {
    auto const relation = entry.lock();
    if (!relation) continue;
    auto const& select = relation->RelatingPropertyDefinition();
    if (select.type() == KxPropertySetDefinitionSelect::Types::PropertySetDefinition) {
      if (select.PropertySetDefinition() == self) support::releaseAndDelete(data, relation);
      continue;
    }
    if (select.type() != KxPropertySetDefinitionSelect::Types::PropertySetDefinitionSet) continue;
    DefinitionList rest = select.PropertySetDefinitionSet().value();
    if (std::erase(rest, self) == 0) continue;
    // Through the setter, so this set's DefinesOccurrence lets go as well; a
    // relationship left carrying nothing is emptied and deleted.
    if (holdsAnyDefinition(rest))
      relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet(std::move(rest))));
    else
      support::releaseAndDelete(data, relation);
  }
  deleteAllProperties(data);
}

// --- What the kinds of set answer --------------------------------------------

void KxPropertySetDefinition::deleteAllProperties(Data&) {}

bool KxPropertySetDefinition::hasPropertyOrQuantity(std::string_view) const {
  reports::report(reports::kernel::hasPropertyOrQuantityNotImplemented);
  return false;
}

std::shared_ptr<KxBase const> KxPropertySetDefinition::getPropertyAsKxBase(std::string_view) const { return {}; }

std::shared_ptr<KxBase const> KxPreDefinedPropertySet::getPropertyAsKxBase(std::string_view) const {
  reports::report(reports::kernel::propertyOfPreDefinedPropertySet);
  return {};
}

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
