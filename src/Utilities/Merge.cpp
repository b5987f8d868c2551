/*
 * Combines property data in two ways. Folding works in place: it walks the source's sets, finds or
 * creates the target's set of the same name, enters deep copies of what has no counterpart by
 * name, then fills unset attributes and finally adds ports. The merged-set lookup leaves both
 * inputs alone and builds its result in a fresh model when occurrence and type both have the set.
 * Either way the first side wins a name clash: a=1 on the target with a=2 and b=3 on the source
 * gives a=1 and b=3.
 */
#include "Utilities/Merge.h"

#include <set>
#include <string_view>

#include "Core/Kernel/KxObjectDefinition.h"
#include "Core/Kernel/KxProduct.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxPropertySetDefinition.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxTypeProduct.h"
#include "Core/Product Extension/KxElementQuantity.h"
#include "Data.h"
#include "KxCopySettings.h"
#include "Resource/Property/KxProperty.h"
#include "Resource/Quantity/KxPhysicalQuantity.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"
#include "zol/Core/Id/Guid.h"

namespace zol::kx::utilities {

using core::kernel::KxObjectDefinition;
using core::kernel::KxPropertySet;
using core::kernel::KxPropertySetDefinition;
using core::kernel::KxRelNests;
using core::productextension::KxElementQuantity;
using resource::property::KxProperty;
using resource::quantity::KxPhysicalQuantity;
using shared::buildingserviceelements::KxDistributionPort;

namespace {

/// Copy settings that enter every copy into `model` under a GlobalId of its
/// own, so the target model never holds two objects of one identity.
struct CopyIntoModel {
  explicit CopyIntoModel(std::shared_ptr<Data> model) {
    settings.m_targetData = std::move(model);
    settings.m_generateGuids = true;
  }
  template <typename T>
  std::shared_ptr<T> copy(T const& source) {
    return std::static_pointer_cast<T>(source.deepCopy(settings));
  }
  KxCopySettings settings;
};

template <typename List>
bool hasNamed(List const& list, std::string const& name) {
  for (auto const& element : list)
    if (element && element->Name() == name) return true;
  return false;
}

}  // namespace

void merge(KxObjectDefinition& target, KxObjectDefinition const& source) {
  // Copies need a model to live in, so sets and ports depend on the target having one; attributes
  // are passed as text and do not.
  if (target.data()) {
    for (auto const& set : source.getPropertySetDefinitions<KxPropertySet>()) detail::mergePropertySet(target, *set);
    for (auto const& set : source.getPropertySetDefinitions<KxElementQuantity>())
      detail::mergeElementQuantity(target, *set);
  }
  detail::addAttributes(target, source);
  if (target.data()) detail::mergePorts(target, source);
}

namespace detail {

void mergePropertySet(KxObjectDefinition& target, KxPropertySet const& set) {
  // value() throws before anything is created, so a nameless set leaves no half-made set on the
  // target.
  std::string const& name = set.Name().value();
  auto const model = target.data();
  if (!model) return;
  auto const targetSet = target.getOrCreatePropertySetDefinition<KxPropertySet>(*model, name);
  if (!targetSet) return;
  CopyIntoModel copier(model);
  for (auto const& property : set.HasProperties()) {
    // The target's properties are read anew on each pass, so a copy just added counts too: of two
    // source properties with the same name, the first one enters.
    if (!property || hasNamed(targetSet->getProperties(), property->Name())) continue;
    targetSet->addProperty(copier.copy<KxProperty>(*property));
  }
}

void mergeElementQuantity(KxObjectDefinition& target, KxElementQuantity const& set) {
  std::string const& name = set.Name().value();
  auto const model = target.data();
  if (!model) return;
  auto const targetSet = target.getOrCreatePropertySetDefinition<KxElementQuantity>(*model, name);
  if (!targetSet) return;
  CopyIntoModel copier(model);
  // Unlike properties, quantities are gathered in a local list and written back once. The name
  // check runs against that list, so it also sees those added in this loop.
  auto quantities = targetSet->Quantities();
  bool added = false;
  for (auto const& quantity : set.Quantities()) {
    if (!quantity || hasNamed(quantities, quantity->Name())) continue;
    quantities.push_back(copier.copy<KxPhysicalQuantity>(*quantity));
    added = true;
  }
  if (added) targetSet->setQuantities(std::move(quantities));
}

void addAttributes(KxObjectDefinition& target, KxObjectDefinition const& source) {
  for (char const* attribute : {"Name", "Description", "ObjectType", "Tag", "PredefinedType"}) {
    if (target.getAttributeAsString(attribute)) continue;
    if (auto const text = source.getAttributeAsString(attribute)) target.setAttributeFromString(attribute, *text);
  }
}

void mergePorts(KxObjectDefinition& target, KxObjectDefinition const& source) {
  // Checked once, before the first copy: inside the loop, the first copied port would keep out the
  // rest.
  if (!target.getPorts().empty()) return;
  for (auto const& port : source.getDistributionPorts())
    if (port) addPortCopy(target, *port);
}

void addPortCopy(KxObjectDefinition& target, KxDistributionPort const& port) {
  auto const model = target.data();
  if (!model) return;
  // An expired entry of the inverse set names no nesting any more.
  std::shared_ptr<KxRelNests> nesting;
  // The loop ends at the first nesting that is still alive. If all have expired, the last lock
  // leaves the pointer null and a new nesting is made.
  for (auto const& entry : target.IsNestedBy())
    if ((nesting = entry.lock())) break;
  if (!nesting) {
    // This throws std::bad_weak_ptr when no shared pointer owns the target, and does so before a
    // new nesting enters the model.
    auto self = std::static_pointer_cast<KxObjectDefinition>(target.shared_from_this());
    nesting = std::make_shared<KxRelNests>();
    model->entityAdd(nesting, false);
    nesting->setGlobalId(zol::Guid::generate());
    nesting->setRelatingObject(std::move(self));
  }
  CopyIntoModel copier(model);
  nesting->pushBackRelatedObjects(copier.copy<KxDistributionPort>(port));
}

std::pair<std::shared_ptr<KxPropertySetDefinition const>, std::shared_ptr<Data const>> getMergedPset(
    std::string const& name, core::kernel::KxProduct const* occurrence, core::kernel::KxTypeProduct const* type) {
  auto const named = [&](KxObjectDefinition const* object) -> std::shared_ptr<KxPropertySetDefinition const> {
    if (!object) return {};
    // An unset Name never equals the requested one; the first match in the order of the sets is
    // used.
    for (auto const& set : object->getPropertySetDefinitions<KxPropertySetDefinition>())
      if (set && set->Name() == name) return set;
    return {};
  };
  auto const own = named(occurrence);
  auto const typed = named(type);
  if (own && typed) return createMergedPset(*own, *typed);
  if (own) return {own, own->data()};
  if (typed) return {typed, typed->data()};
  return {};
}

std::pair<std::shared_ptr<KxPropertySetDefinition const>, std::shared_ptr<Data const>> createMergedPset(
    KxPropertySetDefinition const& occurrenceSet, KxPropertySetDefinition const& typeSet) {
  // The copies get a model of their own, which is returned with the set. Unlike in CopyIntoModel,
  // new GlobalIds are not requested here.
  auto const model = std::make_shared<Data>();
  KxCopySettings settings;
  settings.m_targetData = model;
  auto const merged = std::static_pointer_cast<KxPropertySetDefinition>(occurrenceSet.deepCopy(settings));
  // The static casts are valid for the matching class alone, hence the check on both sides. With a
  // property set on one side and an element quantity on the other, neither branch runs and the
  // result is the occurrence's copy by itself.
  if (merged->isOfClass<KxPropertySet>() && typeSet.isOfClass<KxPropertySet>()) {
    auto& into = static_cast<KxPropertySet&>(*merged);
    std::set<std::string, std::less<>> names;
    for (auto const& property : into.HasProperties())
      if (property) names.insert(property->Name());
    for (auto const& property : static_cast<KxPropertySet const&>(typeSet).HasProperties())
      if (property && !names.count(property->Name()))
        into.insertHasProperties(std::static_pointer_cast<KxProperty>(property->deepCopy(settings)));
  } else if (merged->isOfClass<KxElementQuantity>() && typeSet.isOfClass<KxElementQuantity>()) {
    auto& into = static_cast<KxElementQuantity&>(*merged);
    std::set<std::string, std::less<>> names;
    auto quantities = into.Quantities();
    for (auto const& quantity : quantities)
      if (quantity) names.insert(quantity->Name());
    for (auto const& quantity : static_cast<KxElementQuantity const&>(typeSet).Quantities()) {
      if (!quantity || names.count(quantity->Name())) continue;
      auto copy = std::static_pointer_cast<KxPhysicalQuantity>(quantity->deepCopy(settings));
      // Compared by pointer: should deepCopy hand back an object already in the list, it is not
      // listed twice.
      if (std::find(quantities.begin(), quantities.end(), copy) == quantities.end()) quantities.push_back(copy);
    }
    into.setQuantities(std::move(quantities));
  }
  return {merged, model};
}

}  // namespace detail

}  // namespace zol::kx::utilities
