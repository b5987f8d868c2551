// A product's placement: its matrix and placing it by a matrix.

#include "Core/Kernel/KxProduct.h"

#include "Data.h"
#include "KxReportTexts.h"
#include "Resource/Geometric Constraint/KxLocalPlacement.h"
#include "Resource/Geometric Constraint/KxObjectPlacement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"

namespace zol::kx::core::kernel {
namespace {
using resource::geometricconstraint::KxLocalPlacement;

/// Whether `placement` also places a live product other than `product`.
bool productPlacementPlacesOthers(KxLocalPlacement const& placement, KxProduct const& product) {
  for (auto const& entry : placement.PlacesObject()) {
    auto const placed = entry.lock();
    if (placed && placed.get() != &product) return true;
  }
  return false;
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

}  // namespace zol::kx::core::kernel
