// KxElement: its connections through ports, its place in the spatial
// structure, the factories of its openings and coverings, and its thermal
// transmittance.

#include "Core/Product Extension/KxElement.h"

#include <set>
#include <string_view>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Product Extension/KxFeatureElementSubtraction.h"
#include "Core/Product Extension/KxPort.h"
#include "Core/Product Extension/KxProductExtensionSupport.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSpatialElement.h"
#include "Core/Product Extension/ProductExtensionReportTexts.h"
#include "Data.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Shared/Building Elements/KxCovering.h"
#include "Shared/Building Elements/KxRelCoversBldgElements.h"

namespace zol::kx::core::productextension {

namespace kernelSupport = core::kernel::support;
using core::kernel::KxPropertySet;
using core::kernel::KxPropertySetDefinition;
using shared::buildingelements::KxCovering;
using shared::buildingelements::KxRelCoversBldgElements;

namespace {

/// The spatial element that a containment or aggregation chain reaches next
/// from `object`: its own aggregation whole, and on up through wholes that
/// are no spatial element. Every object passed is recorded in `passed`, so a
/// cycle ends the walk (null).
std::shared_ptr<KxSpatialElement const> elementSpatialParent(core::kernel::KxObjectDefinition const& object,
                                                             std::set<void const*>& passed) {
  auto const* current = &object;
  while (true) {
    auto const aggregation = current->Decomposes().lock();
    if (!aggregation) return {};
    auto const& whole = aggregation->RelatingObject();
    if (!whole || !passed.insert(whole.get()).second) return {};
    if (whole->isOfClass<KxSpatialElement>()) return std::static_pointer_cast<KxSpatialElement const>(whole);
    current = whole.get();
  }
}

/// The nominal value of the first single-value "ThermalTransmittance" of the
/// set, or whether none is there: the outer optional is empty when the set
/// has no such property, the inner one when its value is unset or not a number.
std::optional<std::optional<double>> elementTransmittanceIn(KxPropertySetDefinition const& definition) {
  if (!definition.isOfClass<KxPropertySet>()) return std::nullopt;
  for (auto const& property : static_cast<KxPropertySet const&>(definition).HasProperties()) {
    if (!property || property->Name() != "ThermalTransmittance") continue;
    if (!property->isOfClass<resource::property::KxPropertySingleValue>()) continue;
    return static_cast<resource::property::KxPropertySingleValue const&>(*property).NominalValue().valueAsDoubleGet();
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::shared_ptr<KxElement const>> KxElement::getConnections() const {
  std::vector<std::shared_ptr<KxElement const>> connected;
  for (auto const& entry : IsNestedBy()) {
    auto const nesting = entry.lock();
    if (!nesting) continue;
    for (auto const& object : nesting->RelatedObjects()) {
      if (!object || !object->isOfClass<KxPort>()) continue;
      for (auto& element : static_cast<KxPort const&>(*object).getConnections(true))
        if (element.get() != this) connected.push_back(std::move(element));
    }
  }
  return connected;
}

bool KxElement::isContainedInStructure(KxSpatialElement const& structure) const {
  std::set<void const*> passed{this};
  KxElement const* element = this;
  // A part without a containment of its own lies where its whole lies.
  while (!element->ContainedInStructure().lock()) {
    auto const aggregation = element->Decomposes().lock();
    if (!aggregation) return false;
    auto const& whole = aggregation->RelatingObject();
    if (!whole || !whole->isOfClass<KxElement>() || !passed.insert(whole.get()).second) return false;
    element = static_cast<KxElement const*>(whole.get());
  }
  std::shared_ptr<KxSpatialElement const> candidate = element->ContainedInStructure().lock()->RelatingStructure();
  passed = {candidate.get()};
  while (candidate) {
    if (candidate.get() == &structure) return true;
    candidate = elementSpatialParent(*candidate, passed);
  }
  return false;
}

std::shared_ptr<KxRelVoidsElement> KxElement::hasOpeningsConnect(Data& data, KxFeatureElementSubtraction& opening,
                                                                 std::function<void(KxRelVoidsElement&)> onCreate) {
  return support::relationshipBetween(data, *this, opening, &KxRelVoidsElement::setRelatingBuildingElement,
                                      &KxRelVoidsElement::setRelatedOpeningElement, onCreate);
}

std::shared_ptr<KxRelCoversBldgElements> KxElement::coversBldgElementsConnect(
    std::shared_ptr<KxCovering> covering, std::function<void(std::shared_ptr<KxRelCoversBldgElements> const&)> onCreate) {
  auto const data = this->data();
  if (!data) {
    reports::report(reports::productextension::coversBldgElementsWithoutModel);
    return {};
  }
  auto const relation = support::firstOrNewRelationship<KxElement>(
      HasCoverings(), *data, *this, [&](std::shared_ptr<KxRelCoversBldgElements> const& made, std::shared_ptr<KxElement> self) {
        made->setRelatingBuildingElement(std::move(self));
        if (onCreate) onCreate(made);
      });
  relation->insertRelatedCoverings(std::move(covering));
  return relation;
}

std::optional<resource::measure::KxThermalTransmittanceMeasure> KxElement::getThermalTransmittance() const {
  std::optional<double> found;
  bool decided = false;
  auto const search = [&](std::shared_ptr<KxPropertySetDefinition> const& definition) {
    if (auto const value = elementTransmittanceIn(*definition)) {
      found = *value;
      decided = true;
    }
    return decided;
  };
  for (auto const& entry : IsDefinedBy()) {
    auto const relation = entry.lock();
    if (relation && kernelSupport::anyDefinition(relation->RelatingPropertyDefinition(), search)) break;
  }
  if (!found) {
    decided = false;
    if (auto const type = getTypeObject(); type && type->HasPropertySets())
      for (auto const& definition : *type->HasPropertySets())
        if (definition && search(definition)) break;
  }
  if (!found) return std::nullopt;
  return resource::measure::KxThermalTransmittanceMeasure(*found);
}

}  // namespace zol::kx::core::productextension
