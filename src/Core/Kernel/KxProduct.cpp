// A product's placement (its matrix and placing it by a matrix) and the
// storey it stands on.

#include "Core/Kernel/KxProduct.h"

#include <iterator>
#include <set>
#include <utility>

#include "Core/Kernel/KxProject.h"
#include "Core/Kernel/KxRelAggregates.h"
#include "Core/Kernel/KxTypeProduct.h"
#include "Core/Product Extension/KxBuildingStorey.h"
#include "Core/Product Extension/KxElement.h"
#include "Core/Product Extension/KxFeatureElementSubtraction.h"
#include "Core/Product Extension/KxRelContainedInSpatialStructure.h"
#include "Core/Product Extension/KxRelVoidsElement.h"
#include "Core/Product Extension/KxSpatialElement.h"
#include "Data.h"
#include "KxReportTexts.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Representation/KxGeometricRepresentationSubContext.h"
#include "Resource/Representation/KxProductRepresentation.h"
#include "Resource/Representation/KxRepresentation.h"
#include "Resource/Geometric Constraint/KxObjectPlacement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"

namespace zol::kx::core::kernel {
namespace {
using productextension::KxBuildingStorey;
using productextension::KxSpatialElement;
using resource::geometricconstraint::KxLocalPlacement;

/// Whether `placement` also places a live product other than `product`.
bool productPlacementPlacesOthers(KxLocalPlacement const& placement, KxProduct const& product) {
  for (auto const& entry : placement.PlacesObject()) {
    auto const placed = entry.lock();
    if (placed && placed.get() != &product) return true;
  }
  return false;
}

/// Climbs from `start` through the wholes of aggregations while they are
/// spatial elements, up to the first storey. A chain of aggregations that
/// comes back on itself ends without a storey.
std::shared_ptr<KxBuildingStorey const> storeyUpFromSpatialElement(std::shared_ptr<KxObjectDefinition const> start) {
  std::set<KxObjectDefinition const*> passed;
  for (auto current = std::move(start); current && passed.insert(current.get()).second;) {
    if (!current->isOfClass<KxSpatialElement>()) return {};
    if (current->isOfClass<KxBuildingStorey>()) return std::static_pointer_cast<KxBuildingStorey const>(current);
    auto const aggregation = current->Decomposes().lock();
    if (!aggregation) return {};
    current = aggregation->RelatingObject();
  }
  return {};
}

}  // namespace

zol::math::_3d::Matrix KxProduct::placementGet(bool relativeOnly) const {
  if (!m_ObjectPlacement) return {};
  return m_ObjectPlacement->placementGet(relativeOnly);
}

zol::math::_3d::Point KxProduct::location() const { return placementGet(false).origin(); }

zol::math::_3d::Vector KxProduct::axis() const { return placementGet(false).zAxis(); }

zol::math::_3d::Vector KxProduct::refDirection() const { return placementGet(false).xAxis(); }

void KxProduct::setLocalPlacement(zol::math::_3d::Matrix matrix, std::shared_ptr<KxProduct> const& relativeTo) {
  namespace texts = reports::productplacement;
  auto const model = data();
  if (!model) {
    reports::report(texts::notInModel);
    return;
  }

  auto local = dynamicPointerCast<KxLocalPlacement>(m_ObjectPlacement);
  if (!local || productPlacementPlacesOthers(*local, *this)) {
    auto fresh = std::make_shared<KxLocalPlacement>();
    // Taking over a shared placement keeps its parent, so the matrix means the same.
    if (local) fresh->setPlacementRelTo(local->PlacementRelTo());
    model->entityAdd(fresh, false);
    setObjectPlacement(fresh);
    local = std::move(fresh);
  }

  auto axisPlacement = std::make_shared<resource::geometry::KxAxis2Placement3D>(matrix);
  model->entityAdd(axisPlacement, false);
  model->entityAdd(axisPlacement->Location(), false);
  model->entityAdd(axisPlacement->Axis(), false);
  model->entityAdd(axisPlacement->RefDirection(), false);
  local->setRelativePlacement(resource::geometry::KxAxis2Placement(std::move(axisPlacement)));

  if (!relativeTo) return;
  if (!relativeTo->ObjectPlacement()) {
    reports::report(texts::otherWithoutPlacement);
    return;
  }
  local->setPlacementRelTo(relativeTo->ObjectPlacement());
}

std::shared_ptr<KxBuildingStorey const> KxProduct::getStoreyContainedIn() const {
  std::set<KxProduct const*> visited;
  for (KxProduct const* product = this; product && visited.insert(product).second;) {
    if (auto const aggregation = product->Decomposes().lock())
      if (auto storey = storeyUpFromSpatialElement(aggregation->RelatingObject())) return storey;
    if (product->isOfClass<productextension::KxElement>()) {
      auto const& element = static_cast<productextension::KxElement const&>(*product);
      if (auto const containment = element.ContainedInStructure().lock())
        if (auto storey = storeyUpFromSpatialElement(containment->RelatingStructure())) return storey;
    }
    if (!product->isOfClass<productextension::KxFeatureElementSubtraction>()) return {};
    auto const voids = static_cast<productextension::KxFeatureElementSubtraction const&>(*product).VoidsElements().lock();
    product = voids ? voids->RelatingBuildingElement().get() : nullptr;
  }
  return {};
}

zol::math::_3d::Matrix KxProduct::getPlacementRelativeToStorey() const {
  auto const absolute = placementGet(false);
  auto const storey = getStoreyContainedIn();
  if (!storey) return absolute;
  return absolute * storey->placementGet(false).inverse();
}

std::shared_ptr<resource::representation::KxRepresentationContext const> KxProduct::getRepresentationContexts(
    std::function<bool(std::shared_ptr<resource::representation::KxRepresentationContext const> const&)> const&
        predicate) const {
  if (!predicate) return {};
  if (auto const& representation = Representation()) return representation->getRepresentationContexts(predicate);
  auto const type = typeBaseGet();
  if (!type || !type->isOfClass<KxTypeProduct>()) return {};
  return static_cast<KxTypeProduct const&>(*type).getRepresentationContexts(predicate);
}

std::vector<resource::geometry::KxRepresentationItem const*> KxProduct::getBodyRepresentationItems() const {
  std::vector<resource::geometry::KxRepresentationItem const*> items;
  auto const model = data();
  auto const project = model ? model->project() : nullptr;
  if (!project || !Representation()) return items;
  auto const body = project->representationContextGet(KxContext::ModelContextIdentifier::Body);
  if (!body) return items;
  for (auto const& representation : std::as_const(*Representation()).getRepresentationsFromContext(body))
    for (auto const& item : representation->Items())
      if (item) items.push_back(item.get());
  return items;
}

std::vector<zol::math::_3d::Polygon> KxProduct::getBodySurfaces(KxParams const& params) const {
  std::vector<zol::math::_3d::Polygon> surfaces;
  auto const placement = placementGet(false);
  for (auto const* item : getBodyRepresentationItems()) {
    auto itemSurfaces = item->getSurfaces(params, placement);
    surfaces.insert(surfaces.end(), std::make_move_iterator(itemSurfaces.begin()),
                    std::make_move_iterator(itemSurfaces.end()));
  }
  return surfaces;
}

}  // namespace zol::kx::core::kernel
