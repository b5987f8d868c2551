// KxGroup: assigning object definitions to a group.

#include "Core/Kernel/KxGroup.h"

#include <functional>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxRelAssignsToGroup.h"
#include "Data.h"

namespace zol::kx::core::kernel {

std::shared_ptr<KxRelAssignsToGroup> KxGroup::isGroupedByConnect(Data& data, KxObjectDefinition& member,
                                                                 std::function<void(KxRelAssignsToGroup&)> onCreate) {
  // Both self pointers are taken before newRelationship, so an object that no shared_ptr owns
  // throws without leaving an empty assignment in the model.
  auto memberPointer = support::selfOf<KxObjectDefinition>(member);
  // Expired entries are skipped here, whereas KxContext::hasContextConnect looks at the first
  // entry only.
  auto relation = support::firstLiving(IsGroupedBy());
  if (!relation) {
    auto self = support::selfOf<KxGroup>(*this);
    relation = support::newRelationship<KxRelAssignsToGroup>(data);
    relation->setRelatingGroup(std::move(self));
    // Skipped when an assignment is reused; the member is not yet inserted.
    if (onCreate) onCreate(*relation);
  }
  relation->insertRelatedObjects(std::move(memberPointer));
  return relation;
}

}  // namespace zol::kx::core::kernel
