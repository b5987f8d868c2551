// Occurrences and their type objects: reading the type, typing by GlobalId,
// setting the predefined type from text.

#include <functional>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Data.h"
#include "KxFactory.h"
#include "KxReportTexts.h"

namespace zol::kx::core::kernel {

std::shared_ptr<KxTypeObject const> KxObject::typeBaseGet() const {
  auto const relation = IsTypedBy().lock();
  return relation ? relation->RelatingType() : nullptr;
}

std::shared_ptr<KxTypeObject> KxObject::typeBaseGet() {
  auto const relation = IsTypedBy().lock();
  return relation ? relation->RelatingType() : nullptr;
}

std::shared_ptr<KxTypeObject const> KxObject::getTypeObject() const { return typeBaseGet(); }

std::shared_ptr<KxBase> KxObject::getSharedPtrFromTypeObject(KxTypeObject& type) { return type.shared_from_this(); }

std::shared_ptr<KxTypeObject> KxObject::typeSet(Data& data, zol::Guid const& guid,
                                                std::function<std::shared_ptr<KxTypeObject>()> creator) {
  auto self = support::selfOf<KxObject>(*this);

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
    if (!type || type->GlobalId() != guid) {
      reports::report(reports::kernel::typeSetNotCreated);
      return {};
    }
    data.entityAdd(type, true);
  }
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
  return typeSet(data, guid, [&]() -> std::shared_ptr<KxTypeObject> {
    // Checked before the type is made, so an empty initialiser leaves no
    // half-made type in the model.
    if (!initialise) throw std::bad_function_call();
    auto type = dynamicPointerCast<KxTypeObject>(Factory::objectFromIfcName(typeIfcName));
    if (!type) return {};
    type->setGlobalId(guid);
    data.entityAdd(type, false);
    initialise(*type);
    return type;
  });
}

void KxObject::setPredefinedTypeFromString(std::string const& text) {
  if (setAttributeFromString("PredefinedType", text)) return;
  // Not an enumerator (names are exact, so "notdefined" is not one either):
  // the text is the user-defined type.
  setAttributeFromString("PredefinedType", "USERDEFINED");
  setObjectType(text);
}

}  // namespace zol::kx::core::kernel
