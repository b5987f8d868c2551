// KxShellBasedSurfaceModel: a surface made of open and closed shells.

#include "Resource/Geometric Model/KxShellBasedSurfaceModel.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "KxDrawInterface.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Topology/KxConnectedFaceSet.h"
#include "Resource/Topology/KxFace.h"

namespace zol::kx::resource::geometricmodel {

// The point list, the next index and the record of indices run through all shells, so a point
// object used by faces of two shells gets one index: two squares that share two corner objects
// give 6 points, not 8. With no shells the result is an empty face set, not none.
std::optional<zol::generate::draw::PolygonalFaceSetOpenGL> KxShellBasedSurfaceModel::generatePolygonalFaceSet() const {
  zol::generate::draw::PolygonalFaceSetOpenGL faceSet;
  std::vector<zol::math::_3d::Point> points;
  std::uint32_t nextIndex = 0;
  topology::KxFace::PointIndices indices;
  for (auto const& shell : SbsmBoundary()) {
    auto const faces = shell.getAsConnectedFaceSet();
    if (!faces) continue;
    for (auto const& face : faces->CfsFaces()) {
      // One missing face gives up the whole set, since draw would take a partial one as complete
      // and never reach its fallback.
      if (!face) return std::nullopt;
      auto indexed = face->generateIndexedFace(points, nextIndex, indices);
      if (!indexed) return std::nullopt;
      faceSet.faces.push_back(std::move(*indexed));
    }
  }
  faceSet.points = std::move(points);
  return faceSet;
}

void KxShellBasedSurfaceModel::draw(KxDrawParams const& params) const {
  if (auto faceSet = generatePolygonalFaceSet()) {
    params->polygonalFaceSet(std::move(*faceSet));
    return;
  }
  // Nothing has reached the sink at this point, so drawing shell by shell repeats no face.
  for (auto const& shell : SbsmBoundary()) shell.draw(params);
}

// With shells A, B, A the third insert finds A's face set already there and skips it, as a second
// move would apply the matrix twice. A shell without a face set is not recorded and is moved at
// each listing.
void KxShellBasedSurfaceModel::transform(zol::math::_3d::Matrix const& matrix) {
  std::unordered_set<topology::KxConnectedFaceSet const*> moved;
  for (auto const& shell : SbsmBoundary()) {
    auto const faces = shell.getAsConnectedFaceSet();
    // A shell listed twice is moved once.
    if (faces && !moved.insert(faces.get()).second) continue;
    topology::KxShell held = shell;
    held.transform(matrix);
  }
}

std::optional<zol::math::_3d::Extent> KxShellBasedSurfaceModel::boundingBox(KxParams const& params) const {
  return solidsupport::unitedBoxes(SbsmBoundary(), [&params](auto const& shell) { return shell.boundingBox(params); });
}

// Unlike in transform, repeated shells are not filtered here: each listing adds its shapes, in the
// order of the list.
std::vector<TopoDS_Shape> KxShellBasedSurfaceModel::ocRepresentation(KxParams const& params) const {
  return solidsupport::joinedShapes(SbsmBoundary(), [&params](auto const& shell) { return shell.ocRepresentation(params); });
}

zol::generate::draw::Representation KxShellBasedSurfaceModel::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::SurfaceModel};
}

}  // namespace zol::kx::resource::geometricmodel
