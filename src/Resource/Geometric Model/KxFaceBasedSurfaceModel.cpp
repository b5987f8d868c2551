// KxFaceBasedSurfaceModel: a surface made of connected face sets.

#include "Resource/Geometric Model/KxFaceBasedSurfaceModel.h"

#include <unordered_set>

#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Topology/KxConnectedFaceSet.h"

namespace zol::kx::resource::geometricmodel {

namespace texts = reports::booleans;

// Works through the connected face sets of a surface model one at a time, in list order, and
// leaves the geometry itself to each face set. Drawing and moving report an empty member and carry
// on with the next, while the box and the kernel shapes pass over it silently. Nothing is cached,
// so each call reads the members as they are then.
void KxFaceBasedSurfaceModel::draw(KxDrawParams const& params) const {
  for (auto const& faceSet : FbsmFaces()) {
    if (!faceSet) {
      reports::report(texts::faceBasedDraw, texts::faceSetMissing);
      continue;
    }
    // Handed over as const: a sink may not move the model's own members.
    params->drawConstRepresentationItem(faceSet, params, zol::generate::draw::DrawInterfaceBase::SurfaceDrawType::Surface);
  }
}

void KxFaceBasedSurfaceModel::transform(zol::math::_3d::Matrix const& matrix) {
  // Keyed by object address, so two equal but separate face sets are both moved, while a shared
  // one does not get the matrix twice.
  std::unordered_set<topology::KxConnectedFaceSet const*> moved;
  for (auto const& faceSet : FbsmFaces()) {
    if (!faceSet) {
      reports::report(texts::faceBasedTransform, texts::faceSetMissing);
      continue;
    }
    // A member listed twice is moved once.
    if (moved.insert(faceSet.get()).second) faceSet->transform(matrix);
  }
}

std::optional<zol::math::_3d::Extent> KxFaceBasedSurfaceModel::boundingBox(KxParams const& params) const {
  // An empty member yields no box, which is different from a box of zero size at the origin that
  // would stretch the union.
  return solidsupport::unitedBoxes(FbsmFaces(), [&params](auto const& faceSet) {
    return faceSet ? faceSet->boundingBox(params) : std::nullopt;
  });
}

std::vector<TopoDS_Shape> KxFaceBasedSurfaceModel::ocRepresentation(KxParams const& params) const {
  // An empty member contributes an empty list, so the result can be shorter than the member list
  // and its positions do not match member positions.
  return solidsupport::joinedShapes(FbsmFaces(), [&params](auto const& faceSet) {
    return faceSet ? faceSet->ocRepresentation(params) : std::vector<TopoDS_Shape>{};
  });
}

}  // namespace zol::kx::resource::geometricmodel
