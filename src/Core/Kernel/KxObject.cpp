// KxObject: an occurrence's type object (reading it, typing by GlobalId), its
// predefined type from text, its ports and its property sets.

#include "Core/Kernel/KxObject.h"

#include <functional>

#include "Core/Kernel/KernelReportTexts.h"
#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinition.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Data.h"
#include "KxFactory.h"

namespace zol::kx::core::kernel {

using productextension::KxElementQuantity;

// --- Type object -------------------------------------------------------------

std::shared_ptr<KxTypeObject const> KxObject::typeBaseGet() const {
  // IsTypedBy() gives a weak link, so an untyped occurrence and one whose relationship no longer
  // exists both yield null here.
  auto const relation = IsTypedBy().lock();
  return relation ? relation->RelatingType() : nullptr;
}

// The type returned is shared by its occurrences, so a change made through this pointer shows in
// all of them.
std::shared_ptr<KxTypeObject> KxObject::typeBaseGet() {
  auto const relation = IsTypedBy().lock();
  return relation ? relation->RelatingType() : nullptr;
}

std::shared_ptr<KxTypeObject const> KxObject::getTypeObject() const { return typeBaseGet(); }

std::shared_ptr<KxBase> KxObject::getSharedPtrFromTypeObject(KxTypeObject& type) { return type.shared_from_this(); }

std::shared_ptr<KxTypeObject> KxObject::typeSet(Data& data, zol::Guid const& guid,
                                                std::function<std::shared_ptr<KxTypeObject>()> creator) {
  auto self = support::selfOf<KxObject>(*this);

  // The untyped holder is kept beside the cast result, because a null cast alone could not tell a
  // free GlobalId from one held by an object of another class.
  auto const holder = data.entityFromGuid(guid);
  auto type = dynamicPointerCast<KxTypeObject>(holder);
  if (holder && !type) {
    // Making a type under this GlobalId would give the model two roots with
    // one identity, which its GlobalId index cannot tell apart.
    reports::report(reports::kernel::typeSetGlobalIdTaken);
    return {};
  }
  if (!type) {
    type = creator();
    // A type with a different GlobalId would not be found by the next call with this guid, which
    // would then make yet another type.
    if (!type || type->GlobalId() != guid) {
      reports::report(reports::kernel::typeSetNotCreated);
      return {};
    }
    // A type made by the overload below reaches this call already added once by its creator.
    data.entityAdd(type, true);
  }
  // Typing three walls by one guid makes the relationship on the first call; the other two calls
  // only insert into it.
  auto relation = type->Types().lock();
  if (!relation) {
    relation = support::newRelationship<KxRelDefinesByType>(data);
    relation->setRelatingType(type);
  }
  relation->insertRelatedObjects(std::move(self));
  return type;
}

std::shared_ptr<KxTypeObject> KxObject::typeSet(Data& data, zol::StringHash const& typeIfcName, zol::Guid const& guid,
                                                std::function<void(KxTypeObject&)> initialise) {
  // The inner typeSet runs this only when the model holds nothing under guid, so an existing type
  // is returned without being initialised again. It also runs it before returning, so the captured
  // references are still alive.
  return typeSet(data, guid, [&]() -> std::shared_ptr<KxTypeObject> {
    // Checked before the type is made, so an empty initialiser leaves no
    // half-made type in the model.
    if (!initialise) throw std::bad_function_call();
    auto type = dynamicPointerCast<KxTypeObject>(Factory::objectFromIfcName(typeIfcName));
    // An empty result here becomes the typeSetNotCreated report in the overload above.
    if (!type) return {};
    type->setGlobalId(guid);
    // Added before initialise, so that the initialiser works on a type already in the model and
    // carrying its GlobalId.
    data.entityAdd(type, false);
    initialise(*type);
    return type;
  });
}

// --- Predefined type and ports ---------------------------------------------------

void KxObject::setPredefinedTypeFromString(std::string const& text) {
  // An enumerator ends here and leaves ObjectType as it was.
  if (setAttributeFromString("PredefinedType", text)) return;
  // Not an enumerator (names are exact, so "notdefined" is not one either):
  // the text is the user-defined type.
  setAttributeFromString("PredefinedType", "USERDEFINED");
  // A text such as "Sandwich" that is no enumerator leaves PredefinedType at USERDEFINED and
  // ObjectType at "Sandwich", which is where userDefinedTypeDerived reads it back.
  setObjectType(text);
}

std::vector<std::reference_wrapper<PortInterface const>> KxObject::getPorts() const {
  auto ports = KxObjectDefinition::getPorts();
  // The two lists are never merged: an occurrence with one port of its own, whose type has four,
  // reports one. The references own nothing, so the ports must outlive the result.
  if (ports.empty())
    if (auto type = typeBaseGet()) return type->getPorts();
  return ports;
}

// --- Property sets ---------------------------------------------------------------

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
    // Runs before this object is inserted, so the callback does not find it among the related
    // objects. It is not called when a relationship is reused.
    if (onCreate) onCreate(*relation);
  }
  relation->insertRelatedObjects(std::move(self));
}

bool KxObject::deletePropertySetDefinition(std::string const& name) {
  return support::detachPropertySetByName(*this, IsDefinedBy(), name);
}

template <typename T>
std::shared_ptr<T> KxObject::getOrCreatePropertySetDefinition(Data& data, std::string const& name,
                                                              std::function<void(T&)> onSetCreate,
                                                              std::function<void(KxRelDefinesByProperties&)> onRelationCreate) {
  return support::getOrCreateOnReceiver<T>(*this, data, name, onSetCreate, onRelationCreate);
}

// The template body is visible only in this source file, so another set class needs its own
// instantiation here or its callers will not link.
template std::shared_ptr<KxPropertySet> KxObject::getOrCreatePropertySetDefinition<KxPropertySet>(
    Data&, std::string const&, std::function<void(KxPropertySet&)>, std::function<void(KxRelDefinesByProperties&)>);
template std::shared_ptr<KxElementQuantity> KxObject::getOrCreatePropertySetDefinition<KxElementQuantity>(
    Data&, std::string const&, std::function<void(KxElementQuantity&)>, std::function<void(KxRelDefinesByProperties&)>);

}  // namespace zol::kx::core::kernel
