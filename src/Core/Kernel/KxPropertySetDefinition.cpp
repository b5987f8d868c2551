// KxPropertySetDefinition: taking a set out of the model's relationships,
// and what a plain definition answers about properties.

#include "Core/Kernel/KxPropertySetDefinition.h"

#include <vector>

#include "Core/Kernel/KernelReportTexts.h"
#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxPropertySetDefinitionSelect.h"
#include "Core/Kernel/KxPropertySetDefinitionSet.h"
#include "Core/Kernel/KxRelDefinesByProperties.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Data.h"

namespace zol::kx::core::kernel {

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
    support::DefinitionList rest = select.PropertySetDefinitionSet().value();
    if (std::erase(rest, self) == 0) continue;
    // Through the setter, so this set's DefinesOccurrence lets go as well; a
    // relationship left carrying nothing is emptied and deleted.
    if (support::holdsAnyDefinition(rest))
      relation->setRelatingPropertyDefinition(KxPropertySetDefinitionSelect(KxPropertySetDefinitionSet(std::move(rest))));
    else
      support::releaseAndDelete(data, relation);
  }
  deleteAllProperties(data);
}

void KxPropertySetDefinition::deleteAllProperties(Data&) {}

bool KxPropertySetDefinition::hasPropertyOrQuantity(std::string_view) const {
  reports::report(reports::kernel::hasPropertyOrQuantityNotImplemented);
  return false;
}

std::shared_ptr<KxBase const> KxPropertySetDefinition::getPropertyAsKxBase(std::string_view) const { return {}; }

}  // namespace zol::kx::core::kernel
