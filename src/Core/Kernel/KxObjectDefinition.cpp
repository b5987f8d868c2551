// KxObjectDefinition: the connect operations that join object definitions
// through relationship objects, their external references, their
// classification, their property-set definitions, their predefined types and
// their ports.
//
// Classification: a system is a KxClassification identified by its Name; each
// code is a KxClassificationReference identified by its Identification
// *within its system*: the chain of ReferencedSource from the reference must
// end at the system's classification. Two systems may use the same code text,
// and classifying in one must never re-point or rewrite the other's reference.
//
// Property sets: an object or a context reaches its sets through IsDefinedBy
// relationships (IfcRelDefinesByProperties); a type object lists them in
// HasPropertySets. Every change goes through the relationship setters, so the
// sets' DefinesOccurrence and DefinesType, the objects' IsDefinedBy and the
// properties' PartOfPset always agree with the forward attributes.

#include "Core/Kernel/KxObjectDefinition.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "Core/Kernel/KernelReportTexts.h"
#include "Core/Kernel/KxContext.h"
#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxObject.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinition.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelAssociatesClassification.h"
#include "Core/Kernel/KxRelAssociatesDocument.h"
#include "Core/Kernel/KxRelAssociatesLibrary.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Core/Product Extension/KxElementType.h"
#include "Core/Product Extension/KxPort.h"
#include "Core/Product Extension/KxRelConnectsPorts.h"
#include "Core/Product Extension/Pset_BuildingCommon.h"
#include "Data.h"
#include "Domain/Electrical/Pset_ElectricalDeviceCommon.h"
#include "Resource/External Reference/KxClassification.h"
#include "Resource/External Reference/KxClassificationReference.h"
#include "Resource/External Reference/KxClassificationReferenceSelect.h"
#include "Resource/External Reference/KxClassificationSelect.h"
#include "Resource/External Reference/KxDocumentReference.h"
#include "Resource/External Reference/KxExternalReferenceSupport.h"
#include "Resource/External Reference/KxDocumentSelect.h"
#include "Resource/External Reference/KxLibraryReference.h"
#include "Resource/External Reference/KxLibrarySelect.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"
#include "zol/Classification/ClassificationInterface.h"
#include "KxGenerateParam.h"

namespace zol::kx::core::kernel {

using productextension::KxElementQuantity;
using resource::externalreference::KxClassification;
using resource::externalreference::KxClassificationReference;
using resource::externalreference::KxClassificationReferenceSelect;
using resource::externalreference::KxClassificationSelect;
using shared::buildingserviceelements::KxDistributionPort;
using shared::buildingserviceelements::KxFlowDirectionEnum;

namespace {

/// The classification at the top of a reference's ReferencedSource chain.
/// Empty when the chain ends without one, or runs in a circle, which a model
/// read from a file may contain.
std::shared_ptr<KxClassification> systemOfReference(KxClassificationReference const& reference) {
  return resource::externalreference::support::followClassificationChain(reference).classification;
}

void setReferenceTextWhenGiven(KxClassificationReference& reference,
                               void (KxClassificationReference::*setter)(std::optional<std::string>), std::string text) {
  // The host answers "" for "no value": the attribute keeps what it has.
  if (!text.empty()) (reference.*setter)(std::move(text));
}

std::string ownPredefinedType(KxObjectDefinition const& definition) {
  char const* const name = definition.predefinedTypeName();
  return name ? std::string(name) : std::string();
}

}  // namespace

// --- Connect operations ------------------------------------------------------
// The relating side keeps one relationship of each kind and reuses it, so a
// whole has one aggregation, a host one nesting, a group one assignment and a
// context one declaration, however many objects are added. The group's and the
// context's own connect operations are in KxGroup.cpp and KxContext.cpp.

std::shared_ptr<KxRelAggregates> KxObjectDefinition::aggregatesConnect(Data& data, std::shared_ptr<KxObjectDefinition> part) {
  if (!part) return {};
  return decomposeConnect(data, *part, nullptr);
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

// --- Classification --------------------------------------------------------------

std::shared_ptr<KxClassification> KxObjectDefinition::classify(
    std::shared_ptr<zol::classification::ClassificationInterface> system, std::vector<std::string> const& codes) {
  if (!system) {
    reports::report(reports::kernel::classifyWithoutSystem);
    return {};
  }
  auto const data = this->data();
  if (!data) {
    reports::report(reports::kernel::classifyWithoutModel);
    return {};
  }
  // A path that names a code twice would chain that code's reference below
  // itself; refused before anything changes.
  for (auto code = codes.begin(); code != codes.end(); ++code) {
    if (std::find(std::next(code), codes.end(), *code) != codes.end()) {
      reports::report(reports::kernel::classifyCodeTwice);
      return {};
    }
  }
  auto const self = support::selfOf<KxObjectDefinition>(*this);

  std::string const systemName = system->getName();
  std::shared_ptr<KxClassification> classification;
  for (auto const& candidate : data->entitiesGet<KxClassification>(false)) {
    if (candidate->Name() == systemName) {
      classification = candidate;
      break;
    }
  }
  if (!classification) {
    classification = data->entityAddNew<KxClassification>();
    classification->setName(systemName);
    if (auto description = system->getDescription(); !description.empty()) classification->setDescription(std::move(description));
    if (auto specification = system->getSpecification(); !specification.empty())
      classification->setSpecification(std::move(specification));
  }

  KxClassificationReferenceSelect parent(classification);
  std::shared_ptr<KxClassificationReference> reference;
  for (auto const& code : codes) {
    reference.reset();
    for (auto const& candidate : data->entitiesGet<KxClassificationReference>(false)) {
      if (support::nameIs(candidate->Identification(), code) && systemOfReference(*candidate) == classification) {
        reference = candidate;
        break;
      }
    }
    if (!reference) reference = data->entityAddNew<KxClassificationReference>();
    reference->setIdentification(code);
    setReferenceTextWhenGiven(*reference, &KxClassificationReference::setLocation, system->getCodeLocation(code));
    setReferenceTextWhenGiven(*reference, &KxClassificationReference::setName, system->getCodeName(code));
    setReferenceTextWhenGiven(*reference, &KxClassificationReference::setDescription, system->getCodeDescription(code));
    setReferenceTextWhenGiven(*reference, &KxClassificationReference::setSort, system->getCodeSort(code));
    // Codes of one path are distinct, so this never closes a circle.
    reference->setReferencedSource(parent);
    parent = KxClassificationReferenceSelect(reference);
  }

  if (reference) {
    // All objects of one code share its association; a relationship that is
    // gone is passed over rather than leaving this object unassociated.
    std::shared_ptr<KxRelAssociatesClassification> relation = support::firstLiving(reference->ClassificationRefForObjects());
    if (!relation) {
      relation = support::newRelationship<KxRelAssociatesClassification>(*data);
      relation->setRelatingClassification(KxClassificationSelect(reference));
    }
    relation->insertRelatedObjects(KxDefinitionSelect(self));
  }
  return classification;
}

std::shared_ptr<KxClassificationReference const> KxObjectDefinition::getClassification(
    zol::classification::ClassificationInterface const& system) const {
  std::string const systemName = system.getName();
  for (auto const& entry : HasAssociations()) {
    auto const relation = dynamicPointerCast<KxRelAssociatesClassification>(entry.lock());
    if (!relation) continue;
    auto const& select = relation->RelatingClassification();
    if (select.type() != KxClassificationSelect::Types::ClassificationReference) continue;
    auto const& reference = select.ClassificationReference();
    if (!reference || !reference->Identification()) continue;
    auto const classification = systemOfReference(*reference);
    if (classification && classification->Name() == systemName) return reference;
  }
  return {};
}

void KxObjectDefinition::removeClassification(zol::classification::ClassificationInterface const& system) {
  auto const reference = getClassification(system);
  if (!reference) return;
  KxDefinitionSelect const self(support::selfOf<KxObjectDefinition>(*this));
  auto const relations = reference->ClassificationRefForObjects();
  for (auto const& entry : relations)
    if (auto const relation = entry.lock()) relation->eraseRelatedObjects(self);
}

// --- Property-set definitions ------------------------------------------------------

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

// The classes the library finds, lists and makes by name.
template std::shared_ptr<KxPropertySet> KxObjectDefinition::getPropertySetDefinitionNonConst<KxPropertySet>(std::string const&);
template std::shared_ptr<KxElementQuantity> KxObjectDefinition::getPropertySetDefinitionNonConst<KxElementQuantity>(
    std::string const&);
template std::shared_ptr<KxPropertySetDefinition>
KxObjectDefinition::getPropertySetDefinitionNonConst<KxPropertySetDefinition>(std::string const&);
template std::shared_ptr<productextension::Pset_BuildingCommon>
KxObjectDefinition::getPropertySetDefinitionNonConst<productextension::Pset_BuildingCommon>(std::string const&);
template std::shared_ptr<domain::electrical::Pset_ElectricalDeviceCommon>
KxObjectDefinition::getPropertySetDefinitionNonConst<domain::electrical::Pset_ElectricalDeviceCommon>(std::string const&);
template std::vector<std::shared_ptr<KxPropertySet const>> KxObjectDefinition::getPropertySetDefinitions<KxPropertySet>() const;
template std::vector<std::shared_ptr<KxElementQuantity const>> KxObjectDefinition::getPropertySetDefinitions<KxElementQuantity>()
    const;
template std::vector<std::shared_ptr<KxPropertySetDefinition const>>
KxObjectDefinition::getPropertySetDefinitions<KxPropertySetDefinition>() const;
template std::shared_ptr<KxPropertySet> KxObjectDefinition::getOrCreatePropertySetDefinition<KxPropertySet>(Data&,
                                                                                                           std::string const&);
template std::shared_ptr<KxElementQuantity> KxObjectDefinition::getOrCreatePropertySetDefinition<KxElementQuantity>(
    Data&, std::string const&);

// --- Predefined types ------------------------------------------------------------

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


void KxObjectDefinition::doGenerate(KxGenerateParams& params) const {
  for (auto const& entry : IsDecomposedBy()) {
    auto const aggregation = entry.lock();
    if (!aggregation) continue;
    for (auto const& part : aggregation->RelatedObjects())
      if (part) part->generate(params);
  }
  KxRoot::doGenerate(params);
}

}  // namespace zol::kx::core::kernel
