#pragma once
// Small helpers shared by the hand-written members of several kernel classes:
// reading inverse sets, walking the definitions held by a property-definition
// select, making relationships on the model's behalf, and the property-set
// steps that objects and contexts take alike. Helpers, not members: each
// class's members live in its own Kx<Name>.cpp. Internal to the library's sources.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Core/Kernel/KxContext.h"
#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxPropertySetDefinition.h"
#include "Core/Kernel/KxPropertySetDefinitionSelect.h"
#include "Core/Kernel/KxPropertySetDefinitionSet.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Data.h"
#include "zol/Core/Id/Guid.h"

namespace zol::kx::core::kernel::support {

/// Names compare exactly (same length, same bytes); an absent name never matches.
inline bool nameIs(std::optional<std::string> const& name, std::string_view wanted) { return name && *name == wanted; }

/// The first relationship of an inverse set that still exists.
template <typename R>
std::shared_ptr<R> firstLiving(InverseSet<R> const& relations) {
  for (auto const& entry : relations)
    if (auto relation = entry.lock()) return relation;
  return {};
}

/// The set's first entry when it still exists; never a later one.
template <typename R>
std::shared_ptr<R> firstEntry(InverseSet<R> const& relations) {
  return relations.empty() ? nullptr : relations.begin()->lock();
}

/// Whether any entry of an inverse set still exists.
template <typename R>
bool hasLiving(InverseSet<R> const& relations) {
  return std::any_of(relations.begin(), relations.end(), [](auto const& entry) { return !entry.expired(); });
}

/// The object's own shared pointer as its class T (std::bad_weak_ptr when the
/// object is not owned by one).
template <typename T>
std::shared_ptr<T> selfOf(KxBase& object) {
  return std::static_pointer_cast<T>(object.shared_from_this());
}

/// A relationship made on the caller's behalf: it belongs to the model (added
/// without the duplicate check) and has an identity of its own.
template <typename R>
std::shared_ptr<R> newRelationship(Data& data) {
  auto relation = data.entityAddNew<R>();
  relation->setGlobalId(zol::Guid::generate());
  return relation;
}

/// The IsDefinedBy relationships of an object or a context; null for the
/// object definitions that hold their sets otherwise (type objects).
inline InverseSet<KxRelDefinesByProperties> const* definedBy(KxObjectDefinition const& definition) {
  if (definition.isOfClass<KxObject>()) return &static_cast<KxObject const&>(definition).IsDefinedBy();
  if (definition.isOfClass<KxContext>()) return &static_cast<KxContext const&>(definition).IsDefinedBy();
  return nullptr;
}

/// Calls fn with each definition the select holds (one, or the members of a
/// set in order, empty members passed over) until fn answers true.
template <typename Fn>
bool anyDefinition(KxPropertySetDefinitionSelect const& select, Fn&& fn) {
  switch (select.type()) {
    case KxPropertySetDefinitionSelect::Types::PropertySetDefinition:
      return select.PropertySetDefinition() && fn(select.PropertySetDefinition());
    case KxPropertySetDefinitionSelect::Types::PropertySetDefinitionSet:
      for (auto const& definition : select.PropertySetDefinitionSet().value())
        if (definition && fn(definition)) return true;
      return false;
    default:
      return false;
  }
}

/// Whether the select carries exactly this one set and nothing else.
inline bool carriesOnly(KxPropertySetDefinitionSelect const& select, KxPropertySetDefinition const& set) {
  return select.type() == KxPropertySetDefinitionSelect::Types::PropertySetDefinition &&
         select.PropertySetDefinition().get() == &set;
}

/// Empties a relationship that defines objects by property sets at both ends,
/// so no object or set keeps an inverse entry for it, and deletes it from the model.
inline void releaseAndDelete(Data& data, std::shared_ptr<KxRelDefinesByProperties> const& relation) {
  relation->setRelatedObjects({});
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect{});
  data.entityDelete(relation);
}

// --- Property sets of objects and contexts ---------------------------------------
// Both reach their sets through IsDefinedBy relationships, so they find, make
// and detach them the same way; type objects hold theirs in HasPropertySets.

using DefinitionList = std::vector<std::shared_ptr<KxPropertySetDefinition>>;

/// Whether the list still holds a definition (empty members do not count).
inline bool holdsAnyDefinition(DefinitionList const& list) {
  return std::any_of(list.begin(), list.end(), [](auto const& definition) { return definition != nullptr; });
}

/// Attaches a new relationship carrying `sets` to the object, in the object's
/// model when it has one.
inline void attachToNewRelationship(KxObjectDefinition& object, std::shared_ptr<KxObjectDefinition> self, DefinitionList sets) {
  auto relation = std::make_shared<KxRelDefinesByProperties>();
  relation->setGlobalId(zol::Guid::generate());
  if (auto const data = object.data()) data->entityAdd(relation, false);
  relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet(std::move(sets))));
  relation->insertRelatedObjects(std::move(self));
}

/// Detaches the first property set called `name` from the object (an object
/// or a context, with its IsDefinedBy).
inline bool detachPropertySetByName(KxObjectDefinition& object, InverseSet<KxRelDefinesByProperties> const& definedBy,
                                    std::string const& name) {
  auto self = selfOf<KxObjectDefinition>(object);
  auto const relations = definedBy;  // detaching changes the set being walked
  for (auto const& entry : relations) {
    auto const relation = entry.lock();
    if (!relation) continue;
    auto const& select = relation->RelatingPropertyDefinition();
    if (select.type() == KxPropertySetDefinitionSelect::Types::PropertySetDefinition) {
      auto const& definition = select.PropertySetDefinition();
      if (!definition || !nameIs(definition->Name(), name)) continue;
      relation->eraseRelatedObjects(self);
      return true;
    }
    if (select.type() != KxPropertySetDefinitionSelect::Types::PropertySetDefinitionSet) continue;
    DefinitionList rest = select.PropertySetDefinitionSet().value();
    auto const match = std::find_if(rest.begin(), rest.end(), [&](auto const& d) { return d && nameIs(d->Name(), name); });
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

/// The receiver's set of class T called `name`, or a new one made in `data`,
/// named, handed to onSetCreate and attached with the receiver's propertySetAdd.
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

}  // namespace zol::kx::core::kernel::support
