// KxElement: its connections through ports, its place in the spatial
// structure, the factories of its openings and coverings, and its thermal
// transmittance.

#include "Core/Product Extension/KxElement.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "Core/Kernel/KxKernelSupport.h"
#include "Core/Kernel/KxPropertySet.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxRelNests.h"
#include "Core/Kernel/KxTypeObject.h"
#include "Core/Product Extension/KxFeatureElementSubtraction.h"
#include "Core/Product Extension/KxPort.h"
#include "Core/Product Extension/KxProductExtensionSupport.h"
#include "Core/Product Extension/KxRelConnectsWithRealizingElements.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSpatialElement.h"
#include "Core/Product Extension/ProductExtensionReportTexts.h"
#include "Data.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "Resource/Geometric Constraint/KxConnectionGeometry.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Property/KxPropertySingleValue.h"
#include "Resource/Representation/KxProductRepresentation.h"
#include "Resource/Representation/KxRepresentation.h"
#include "Shared/Building Elements/KxCovering.h"
#include "Shared/Building Elements/KxRelCoversBldgElements.h"
#include "Shared/Building Service Elements/KxDistributionPort.h"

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

namespace {

/// Draws the connection geometry of each realizing-element connection that
/// element relates, under the host object for connection lines.
void generateConnectionLines(KxElement const& element, KxGenerateParams& params, KxDrawInterface& sink) {
  for (auto const& entry : element.ConnectedTo()) {
    auto const connection = entry.lock();
    if (!connection || !connection->isOfClass<KxRelConnectsWithRealizingElements>()) continue;
    auto const realizing = std::static_pointer_cast<KxRelConnectsWithRealizingElements>(connection);
    if (realizing->RealizingElements().empty()) continue;
    auto const& cable = realizing->RealizingElements().front();
    if (!cable || !params.isEnabled(*cable) || !realizing->ConnectionGeometry()) continue;
    ObjectInterface* const object = params.objectConnectionLine(cable);
    params.vCableToConnectionLineMapEntry(realizing, cable);
    // The line lies in the relating element's coordinates and belongs to its
    // own host object; the sink's transformation is set back after it.
    std::optional<StartedObject> started;
    if (object) started.emplace(params.generateInterface, object);
    SavedTransformation const saved(sink);
    sink.vTransformationMultiply(element.placementGet(false), zol::math::Pre);
    realizing->ConnectionGeometry()->generate(params);
  }
}

/// The matrix that places an opening's items in the frame the sink draws in:
/// the sink's current transformation with the opening's placement applied, as
/// the sink itself composes them, so the cut lines up with what is drawn.
zol::math::_3d::Matrix clipMatrix(KxDrawInterface& sink, kernel::KxProduct const& opening) {
  SavedTransformation const saved(sink);
  sink.vTransformationMultiply(opening.placementGet(false), zol::math::Pre);
  return sink.transformationGet();
}

/// The element's openings in an order the model fixes: by the opening's
/// GlobalId, then by the relationship's, then by the opening's name and tag
/// (a missing GlobalId, the null one, comes first). Each opening is cut from
/// what the openings before it left, so where two overlap the drawing
/// depends on their order; the set of relationships is ordered by address,
/// which changes from run to run.
std::vector<std::shared_ptr<KxRelVoidsElement>> openingsInModelOrder(KxElement const& element) {
  std::vector<std::shared_ptr<KxRelVoidsElement>> openings;
  for (auto const& entry : element.HasOpenings())
    if (auto voids = entry.lock(); voids && voids->RelatedOpeningElement()) openings.push_back(std::move(voids));
  auto const key = [](KxRelVoidsElement const& voids) {
    auto const& opening = *voids.RelatedOpeningElement();
    return std::tie(opening.GlobalId(), voids.GlobalId(), opening.Name(), opening.Tag());
  };
  std::stable_sort(openings.begin(), openings.end(),
                   [&](auto const& a, auto const& b) { return key(*a) < key(*b); });
  return openings;
}

/// Generates each opening of the element and adds the items of its body
/// representations, placed where the opening stands, as clip objects.
void addOpeningClipObjects(KxElement const& element, KxGenerateParams& params, KxDrawInterface& sink,
                           KxClip::ClippingItemsWorker& openings) {
  for (auto const& voids : openingsInModelOrder(element)) {
    auto const& opening = *voids->RelatedOpeningElement();
    opening.generate(params);
    if (!opening.Representation()) continue;
    std::optional<zol::math::_3d::Matrix> placement;
    for (auto const& representation : opening.Representation()->Representations()) {
      if (!representation || !representation->shouldBeUsedInClipping()) continue;
      for (auto const& item : representation->Items()) {
        if (!item) continue;
        if (!placement) placement = clipMatrix(sink, opening);
        openings.addClipObject({item, *placement});
      }
    }
  }
}

}  // namespace

void KxElement::doGenerate(KxGenerateParams& params) const {
  KxDrawInterface* const sink = params.drawInterface;
  if (sink && params.connectionLineInterface) generateConnectionLines(*this, params, *sink);
  {
    // The openings' clip objects stay in force while the element and its
    // parts are drawn, and no longer.
    std::optional<KxClip::ClippingItemsWorker> openings;
    if (sink && !HasOpenings().empty()) {
      openings.emplace(*sink);
      addOpeningClipObjects(*this, params, *sink, *openings);
    }
    KxProduct::doGenerate(params);
  }
  // Ports are nested, not aggregated, so the decomposition walk does not reach
  // them: each is generated after the element, uncut, in its own object.
  for (auto const& port : getDistributionPorts())
    if (port) port->generate(params);
}

}  // namespace zol::kx::core::productextension
