/*
 * Draws the relating element's surface in two steps: getRepresentationItem reduces the three
 * possible kinds to one item, and generate passes that item to the draw interface of the run.
 */
#include "Resource/Geometric Constraint/KxConnectionSurfaceGeometry.h"

#include "KxDrawInterface.h"
#include "KxGenerateParam.h"

#include "Resource/Geometric Model/KxFaceBasedSurfaceModel.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Geometry/KxSurface.h"
#include "Resource/Topology/KxFaceSurface.h"

namespace zol::kx::resource::geometricconstraint {

std::shared_ptr<geometry::KxRepresentationItem const> KxConnectionSurfaceGeometry::getRepresentationItem() const {
  using Types = KxSurfaceOrFaceSurface::Types;
  KxSurfaceOrFaceSurface const& surface = SurfaceOnRelatingElement();
  switch (surface.type()) {
    case Types::FaceBasedSurfaceModel: return surface.FaceBasedSurfaceModel();
    case Types::FaceSurface: return surface.FaceSurface();
    case Types::Surface: return surface.Surface();
    case Types::NotSet: break;
  }
  // Reached when no kind is chosen. A chosen kind with an empty pointer returns empty from its own
  // case, so callers need a single null test for both.
  return nullptr;
}

void KxConnectionSurfaceGeometry::generate(KxGenerateParams& params) const {
  KxDrawInterface* const sink = params.drawInterface;
  if (!sink) return;
  auto const item = getRepresentationItem();
  if (!item) return;
  KxDrawParams const drawParams(*sink);
  sink->drawConstRepresentationItem(item, drawParams, KxDrawInterface::SurfaceDrawType::Surface);
}

}  // namespace zol::kx::resource::geometricconstraint
