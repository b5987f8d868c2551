#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"

#include "KxReportTexts.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Presentation Appearance/KxIndexedTextureMap.h"
#include "Resource/Presentation Appearance/KxIndexedTriangleTextureMap.h"
#include "Resource/Presentation Appearance/KxTextureVertexList.h"

namespace zol::kx::resource::geometricmodel {

void KxTriangulatedFaceSet::copyCompanions(KxBase const& copy, KxCopySettings& settings) const {
  KxTessellatedFaceSet::copyCompanions(copy, settings);
  if (!copy.isOfClass<KxTriangulatedFaceSet>()) return;
  for (auto const& entry : HasTextures())
    if (auto textureMap = entry.lock()) textureMap->deepCopy(settings);
}

std::optional<std::array<zol::math::_3d::Point, 3>> KxTriangulatedFaceSet::trianglePoints(std::size_t triangle) const {
  if (triangle >= CoordIndex().size()) return std::nullopt;
  if (!Coordinates()) {
    reports::report(reports::tessellation::triangleWithoutCoordinates);
    return std::nullopt;
  }
  auto const points = pointsAtIndices(CoordIndex()[triangle], PnIndex());
  if (!points) return std::nullopt;
  return std::array<zol::math::_3d::Point, 3>{(*points)[0], (*points)[1], (*points)[2]};
}

std::optional<std::array<zol::math::_3d::Vector, 3>> KxTriangulatedFaceSet::triangleNormals(std::size_t triangle) const {
  if (!Normals() || triangle >= CoordIndex().size()) return std::nullopt;
  auto const normals = geometry::support::pickAtOneBasedIndices(*Normals(), CoordIndex()[triangle]);
  if (!normals) return std::nullopt;
  std::array<zol::math::_3d::Vector, 3> corners;
  for (std::size_t i = 0; i < 3; ++i) corners[i] = {(*normals)[i][0], (*normals)[i][1], (*normals)[i][2]};
  return corners;
}

std::optional<std::array<details::CoordinatePair, 3>> KxTriangulatedFaceSet::triangleTextureCoordinates(
    presentationappearance::KxIndexedTriangleTextureMap const& map, std::size_t triangle) const {
  if (!map.TexCoords()) return std::nullopt;
  auto const& own = map.TexCoordIndex();
  if (own ? triangle >= own->size() : triangle >= CoordIndex().size()) return std::nullopt;
  auto const& corners = own ? (*own)[triangle] : CoordIndex()[triangle];
  auto const vertices = geometry::support::pickAtOneBasedIndices(map.TexCoords()->TexCoordsList(), corners);
  if (!vertices) return std::nullopt;
  return std::array<details::CoordinatePair, 3>{(*vertices)[0], (*vertices)[1], (*vertices)[2]};
}

}  // namespace zol::kx::resource::geometricmodel
