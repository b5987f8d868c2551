#include "Resource/Geometric Model/KxPolygonalFaceSet.h"

#include "KxReportTexts.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"

namespace zol::kx::resource::geometricmodel {

std::optional<KxPolygonalFaceSet::FaceLoops> KxPolygonalFaceSet::facePoints(std::size_t face) const {
  if (face >= Faces().size() || !Faces()[face]) return std::nullopt;
  if (!Coordinates()) {
    reports::report(reports::tessellation::polygonWithoutCoordinates);
    return std::nullopt;
  }
  KxIndexedPolygonalFace const& indexed = *Faces()[face];
  auto outer = pointsAtIndices(indexed.CoordIndex(), PnIndex());
  if (!outer) return std::nullopt;
  FaceLoops loops{std::move(*outer), {}};
  if (auto const* withVoids = dynamic_cast<KxIndexedPolygonalFaceWithVoids const*>(&indexed)) {
    for (auto const& inner : withVoids->InnerCoordIndices()) {
      auto points = pointsAtIndices(inner, PnIndex());
      if (!points) return std::nullopt;
      loops.inners.push_back(std::move(*points));
    }
  }
  return loops;
}

}  // namespace zol::kx::resource::geometricmodel
