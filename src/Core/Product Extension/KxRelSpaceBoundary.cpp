/*
 * Draws a boundary's connection geometry in a host object of its own, under the placement of the
 * space it bounds. Without a draw interface or a host object the drawing is left out, and the
 * root's generation runs in either case.
 */
#include "Core/Product Extension/KxRelSpaceBoundary.h"

#include "Core/Kernel/KxProduct.h"
#include "KxDrawInterface.h"
#include "KxGenerateParam.h"
#include "Resource/Geometric Constraint/KxConnectionGeometry.h"
#include "Resource/Geometric Constraint/KxObjectPlacement.h"

namespace zol::kx::core::productextension {

void KxRelSpaceBoundary::doGenerate(KxGenerateParams& params) const {
  if (KxDrawInterface* const sink = params.drawInterface) {
    auto self = std::static_pointer_cast<KxRoot>(std::const_pointer_cast<KxBase>(shared_from_this()));
    if (ObjectInterface* const object = params.object(std::move(self))) {
      StartedObject const started(params.generateInterface, object);
      SavedTransformation const saved(*sink);
      // A select that holds no product gives null here, and the geometry is then drawn without a
      // space placement.
      auto const* const space = dynamic_cast<kernel::KxProduct const*>(RelatingSpace().getEntity());
      if (space && space->ObjectPlacement()) sink->vTransformationMultiply(space->placementGet(false), zol::math::Pre);
      if (ConnectionGeometry() && params.isEnabled(*this)) ConnectionGeometry()->generate(params);
    }
  }
  KxRoot::doGenerate(params);
}

}  // namespace zol::kx::core::productextension
