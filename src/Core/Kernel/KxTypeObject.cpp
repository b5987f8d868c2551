// KxTypeObject: the property sets a type object lists in HasPropertySets.

#include "Core/Kernel/KxTypeObject.h"

#include "Core/Kernel/KernelReportTexts.h"
#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxRelDefinesByType.h"
#include "Core/Product Extension/KxElementQuantity.h"

namespace zol::kx::core::kernel {

using productextension::KxElementQuantity;

template <typename T>
void KxTypeObject::addPropertySet(std::shared_ptr<T> set) {
  if (!set) return;
  if (zol::assert::Assert::isEnabled() && set->Name() && getPropertySetDefinitionNonConst<KxPropertySet>(*set->Name()))
    reports::report(reports::kernel::propertySetAddedTwice);
  insertHasPropertySets(std::move(set));
}

template void KxTypeObject::addPropertySet<KxPropertySet>(std::shared_ptr<KxPropertySet>);
template void KxTypeObject::addPropertySet<KxElementQuantity>(std::shared_ptr<KxElementQuantity>);

std::shared_ptr<KxRelDefinesByType> KxTypeObject::IsTypedByConnect(Data& data, KxObject& object,
                                                                   std::function<void(KxRelDefinesByType&)> onCreate) {
  // Both weak partners are taken first, so an object or type that no shared
  // pointer owns throws before anything has changed.
  auto self = support::selfOf<KxTypeObject>(*this);
  auto typed = support::selfOf<KxObject>(object);
  auto relation = Types().lock();
  if (!relation) {
    relation = support::newRelationship<KxRelDefinesByType>(data);
    relation->setRelatingType(std::move(self));
    if (onCreate) onCreate(*relation);
  }
  relation->insertRelatedObjects(std::move(typed));
  return relation;
}

}  // namespace zol::kx::core::kernel
