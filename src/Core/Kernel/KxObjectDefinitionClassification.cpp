// Classification of object definitions through the host's description of a
// classification system.
//
// A system is a KxClassification identified by its Name; each code is a
// KxClassificationReference identified by its Identification *within its
// system*: the chain of ReferencedSource from the reference must end at the
// system's classification. Two systems may use the same code text, and
// classifying in one must never re-point or rewrite the other's reference.

#include <algorithm>
#include <vector>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxObjectDefinition.h"
#include "Core/Kernel/KxRelAssociatesClassification.h"
#include "Data.h"
#include "KxReportTexts.h"
#include "Resource/External Reference/KxClassification.h"
#include "Resource/External Reference/KxClassificationReference.h"
#include "Resource/External Reference/KxClassificationReferenceSelect.h"
#include "Resource/External Reference/KxClassificationSelect.h"
#include "zol/Classification/ClassificationInterface.h"

namespace zol::kx::core::kernel {

using resource::externalreference::KxClassification;
using resource::externalreference::KxClassificationReference;
using resource::externalreference::KxClassificationReferenceSelect;
using resource::externalreference::KxClassificationSelect;

namespace {

/// The classification at the top of a reference's ReferencedSource chain.
/// Empty when the chain ends without one, or runs in a circle, which a model
/// read from a file may contain: the walk stops at the first repeated reference.
std::shared_ptr<KxClassification> systemOfReference(KxClassificationReference const& reference) {
  std::vector<KxClassificationReference const*> visited;
  for (KxClassificationReference const* current = &reference; current;) {
    if (std::find(visited.begin(), visited.end(), current) != visited.end()) return {};
    visited.push_back(current);
    auto const& source = current->ReferencedSource();
    switch (source.type()) {
      case KxClassificationReferenceSelect::Types::Classification:
        return source.Classification();
      case KxClassificationReferenceSelect::Types::ClassificationReference:
        current = source.ClassificationReference().get();
        break;
      default:
        return {};
    }
  }
  return {};
}

void setWhenGiven(KxClassificationReference& reference, void (KxClassificationReference::*setter)(std::optional<std::string>),
                  std::string text) {
  // The host answers "" for "no value": the attribute keeps what it has.
  if (!text.empty()) (reference.*setter)(std::move(text));
}

}  // namespace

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
    setWhenGiven(*reference, &KxClassificationReference::setLocation, system->getCodeLocation(code));
    setWhenGiven(*reference, &KxClassificationReference::setName, system->getCodeName(code));
    setWhenGiven(*reference, &KxClassificationReference::setDescription, system->getCodeDescription(code));
    setWhenGiven(*reference, &KxClassificationReference::setSort, system->getCodeSort(code));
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

}  // namespace zol::kx::core::kernel
