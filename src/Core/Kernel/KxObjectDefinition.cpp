// Object definitions: the connect operations that join them through
// relationship objects, their external references, their predefined types
// and their ports.

#include <algorithm>
#include <type_traits>

#include "Core/Kernel/KxContext.h"
#include "Core/Kernel/KxGroup.h"
#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxObjectDefinition.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelAssignsToGroup.h"
#include "Core/Kernel/KxRelAssociatesClassification.h"
#include "Core/Kernel/KxRelAssociatesDocument.h"
#include "Core/Kernel/KxRelAssociatesLibrary.h"
#include "Core/Kernel/KxRelDeclares.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Product Extension/KxElementType.h"
#include "Core/Product Extension/KxPort.h"
#include "Core/Product Extension/KxRelConnectsPorts.h"
#include "Data.h"
#include "KxReportTexts.h"
#include "Resource/External Reference/KxClassificationReference.h"
#include "Resource/External Reference/KxClassificationSelect.h"
#include "Resource/External Reference/KxDocumentReference.h"
#include "Resource/External Reference/KxDocumentSelect.h"
#include "Resource/External Reference/KxLibraryReference.h"
#include "Resource/External Reference/KxLibrarySelect.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"

namespace zol::kx::core::kernel {

using shared::buildingserviceelements::KxDistributionPort;
using shared::buildingserviceelements::KxFlowDirectionEnum;

// --- Connect operations ------------------------------------------------------
// The relating side keeps one relationship of each kind and reuses it, so a
// whole has one aggregation, a host one nesting, a group one assignment and a
// context one declaration, however many objects are added.

std::shared_ptr<KxRelAggregates> KxObjectDefinition::aggregatesConnect(Data& data, std::shared_ptr<KxObjectDefinition> part) {
  if (!part) return {};
  auto relation = support::firstLiving(IsDecomposedBy());
  if (!relation) {
    auto self = support::selfOf<KxObjectDefinition>(*this);
    relation = support::newRelationship<KxRelAggregates>(data);
    relation->setRelatingObject(std::move(self));
  }
  relation->insertRelatedObjects(std::move(part));
  return relation;
}

std::shared_ptr<KxRelAggregates> KxObjectDefinition::decomposeConnect(Data& data, KxObjectDefinition& part,
                                                                      std::function<void(KxRelAggregates&)> onCreate) {
  auto partPointer = support::selfOf<KxObjectDefinition>(part);
  auto relation = support::firstLiving(IsDecomposedBy());
  if (!relation) {
    auto self = support::selfOf<KxObjectDefinition>(*this);
    relation = support::newRelationship<KxRelAggregates>(data);
    relation->setRelatingObject(std::move(self));
    if (onCreate) onCreate(*relation);
  }
  relation->insertRelatedObjects(std::move(partPointer));
  return relation;
}

std::shared_ptr<KxRelNests> KxObjectDefinition::nestConnect(Data& data, std::shared_ptr<KxObjectDefinition> part,
                                                            std::function<void(std::shared_ptr<KxRelNests>)> onCreate) {
  if (!part) return {};
  // Only the first nesting is considered: once it is gone, a new one is made
  // rather than attaching parts to an arbitrary later one.
  auto relation = support::firstEntry(IsNestedBy());
  if (!relation) {
    auto self = support::selfOf<KxObjectDefinition>(*this);
    relation = support::newRelationship<KxRelNests>(data);
    relation->setRelatingObject(std::move(self));
    if (onCreate) onCreate(relation);
  }
  relation->pushBackRelatedObjects(std::move(part));
  return relation;
}

std::shared_ptr<KxRelAssignsToGroup> KxGroup::isGroupedByConnect(Data& data, KxObjectDefinition& member,
                                                                 std::function<void(KxRelAssignsToGroup&)> onCreate) {
  auto memberPointer = support::selfOf<KxObjectDefinition>(member);
  auto relation = support::firstLiving(IsGroupedBy());
  if (!relation) {
    auto self = support::selfOf<KxGroup>(*this);
    relation = support::newRelationship<KxRelAssignsToGroup>(data);
    relation->setRelatingGroup(std::move(self));
    if (onCreate) onCreate(*relation);
  }
  relation->insertRelatedObjects(std::move(memberPointer));
  return relation;
}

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

// --- External references -------------------------------------------------------

template <typename T>
std::shared_ptr<T> KxObjectDefinition::createExternalReference(std::optional<std::string> location,
                                                               std::optional<std::string> identification, std::string name) {
  auto data = this->data();
  if (!data) {
    reports::report(reports::kernel::externalReferenceWithoutModel);
    return {};
  }
  KxDefinitionSelect self(support::selfOf<KxObjectDefinition>(*this));
  auto reference = data->entityAddNew<T>();
  if (location) reference->setLocation(std::move(location));
  if (identification) reference->setIdentification(std::move(identification));
  reference->setName(std::move(name));
  if constexpr (std::is_same_v<T, resource::externalreference::KxClassificationReference>) {
    auto relation = support::newRelationship<KxRelAssociatesClassification>(*data);
    relation->setRelatingClassification(resource::externalreference::KxClassificationSelect(reference));
    relation->insertRelatedObjects(std::move(self));
  } else if constexpr (std::is_same_v<T, resource::externalreference::KxDocumentReference>) {
    auto relation = support::newRelationship<KxRelAssociatesDocument>(*data);
    relation->setRelatingDocument(resource::externalreference::KxDocumentSelect(reference));
    relation->insertRelatedObjects(std::move(self));
  } else {
    static_assert(std::is_same_v<T, resource::externalreference::KxLibraryReference>);
    auto relation = support::newRelationship<KxRelAssociatesLibrary>(*data);
    relation->setRelatingLibrary(resource::externalreference::KxLibrarySelect(reference));
    relation->insertRelatedObjects(std::move(self));
  }
  return reference;
}

template std::shared_ptr<resource::externalreference::KxClassificationReference>
KxObjectDefinition::createExternalReference(std::optional<std::string>, std::optional<std::string>, std::string);
template std::shared_ptr<resource::externalreference::KxDocumentReference>
KxObjectDefinition::createExternalReference(std::optional<std::string>, std::optional<std::string>, std::string);
template std::shared_ptr<resource::externalreference::KxLibraryReference>
KxObjectDefinition::createExternalReference(std::optional<std::string>, std::optional<std::string>, std::string);

// --- Predefined types ------------------------------------------------------------

namespace {
std::string ownPredefinedType(KxObjectDefinition const& definition) {
  char const* const name = definition.predefinedTypeName();
  return name ? std::string(name) : std::string();
}
}  // namespace

void KxObjectDefinition::setPredefinedTypeFromString(std::string const&) {}

std::string KxObjectDefinition::predefinedTypeDerived() const {
  std::string own = ownPredefinedType(*this);
  // An occurrence's own value, USERDEFINED and NOTDEFINED included, wins over its type's.
  if (own.empty() && isOfClass<KxObject>())
    if (auto type = static_cast<KxObject const&>(*this).typeBaseGet()) return type->predefinedTypeDerived();
  return own;
}

std::optional<std::string> KxObjectDefinition::userDefinedTypeDerived() const {
  std::string const own = ownPredefinedType(*this);
  if (own.empty()) {
    if (isOfClass<KxObject>())
      if (auto type = static_cast<KxObject const&>(*this).typeBaseGet()) return type->userDefinedTypeDerived();
    return std::nullopt;
  }
  if (own != "USERDEFINED") return std::nullopt;
  if (isOfClass<KxObject>()) return static_cast<KxObject const&>(*this).ObjectType().value_or(std::string());
  if (isOfClass<productextension::KxElementType>())
    return static_cast<productextension::KxElementType const&>(*this).ElementType().value_or(std::string());
  return std::string();
}

// --- Ports -------------------------------------------------------------------------

std::vector<std::shared_ptr<KxDistributionPort>> KxObjectDefinition::getDistributionPortsNonConst() {
  std::vector<std::shared_ptr<KxDistributionPort>> ports;
  for (auto const& entry : IsNestedBy()) {
    auto const nesting = entry.lock();
    if (!nesting) continue;
    for (auto const& object : nesting->RelatedObjects())
      if (auto port = dynamicPointerCast<KxDistributionPort>(object)) ports.push_back(std::move(port));
  }
  return ports;
}

std::vector<std::shared_ptr<KxDistributionPort const>> KxObjectDefinition::getDistributionPorts() const {
  // Reading only: the non-const walk is the one subclasses override.
  auto const ports = const_cast<KxObjectDefinition*>(this)->getDistributionPortsNonConst();
  return {ports.begin(), ports.end()};
}

std::vector<std::reference_wrapper<PortInterface const>> KxObjectDefinition::getPorts() const {
  std::vector<std::reference_wrapper<PortInterface const>> ports;
  for (auto const& port : getDistributionPorts())
    if (auto const* view = dynamic_cast<PortInterface const*>(port.get())) ports.emplace_back(*view);
  return ports;
}

std::vector<std::reference_wrapper<PortInterface const>> KxObject::getPorts() const {
  auto ports = KxObjectDefinition::getPorts();
  if (ports.empty())
    if (auto type = typeBaseGet()) return type->getPorts();
  return ports;
}

std::vector<std::shared_ptr<KxObjectDefinition>> KxObjectDefinition::PortConnectedObjects(ConnectionEnum direction) {
  std::vector<std::shared_ptr<KxObjectDefinition>> connected;
  for (auto const& entry : IsNestedBy()) {
    auto const nesting = entry.lock();
    if (!nesting) continue;
    for (auto const& object : nesting->RelatedObjects()) {
      auto const port = dynamicPointerCast<KxDistributionPort>(object);
      if (!port || !port->FlowDirection()) continue;
      auto const flow = port->FlowDirection()->value();
      if (flow == KxFlowDirectionEnum::SINK && direction == ConnectionEnum::Source) continue;
      if (flow == KxFlowDirectionEnum::SOURCE && direction == ConnectionEnum::Sink) continue;
      std::shared_ptr<productextension::KxPort> others[2];
      if (auto const from = port->ConnectedFrom().lock()) others[0] = from->RelatingPort();
      if (auto const to = port->ConnectedTo().lock()) others[1] = to->RelatedPort();
      for (auto const& other : others) {
        if (!other) continue;
        auto const otherNesting = other->Nests().lock();
        // A nesting without host names no object: nothing to report.
        if (!otherNesting || !otherNesting->RelatingObject()) continue;
        if (otherNesting->RelatingObject().get() != this) connected.push_back(otherNesting->RelatingObject());
      }
    }
  }
  return connected;
}

std::vector<std::shared_ptr<KxObjectDefinition const>> KxObjectDefinition::PortConnectedObjects(ConnectionEnum direction) const {
  auto const connected = const_cast<KxObjectDefinition*>(this)->PortConnectedObjects(direction);
  return {connected.begin(), connected.end()};
}

}  // namespace zol::kx::core::kernel
