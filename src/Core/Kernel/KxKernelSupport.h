#pragma once
// Small helpers shared by the hand-written kernel operations: reading inverse
// sets, walking the definitions held by a property-definition select, making
// relationships on the model's behalf. Internal to the library's sources.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

}  // namespace zol::kx::core::kernel::support
