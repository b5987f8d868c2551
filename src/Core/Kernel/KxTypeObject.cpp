// KxTypeObject: the property sets a type object lists in HasPropertySets.

#include "Core/Kernel/KxTypeObject.h"

#include "Core/Kernel/KxPropertySet.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "KxReportTexts.h"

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

}  // namespace zol::kx::core::kernel
