#include "Resource/Geometric Model/KxTessellatedFaceSet.h"

#include <array>

#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Presentation Appearance/KxColourRgbList.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"

namespace zol::kx::resource::geometricmodel {

std::optional<std::vector<zol::math::_3d::Point>> KxTessellatedFaceSet::pointsAtIndices(
    std::span<std::int64_t const> indices, std::optional<std::vector<std::int64_t>> const& pnIndex) const {
  if (!Coordinates()) return std::nullopt;
  std::optional<std::vector<std::int64_t>> mapped;
  if (pnIndex) {
    mapped = geometry::support::pickAtOneBasedIndices(*pnIndex, indices);
    if (!mapped) return std::nullopt;
    indices = *mapped;
  }
  auto const triples = geometry::support::pickAtOneBasedIndices(Coordinates()->CoordList(), indices);
  if (!triples) return std::nullopt;
  std::vector<zol::math::_3d::Point> points;
  points.reserve(triples->size());
  for (auto const& t : *triples) points.push_back({t[0], t[1], t[2]});
  return points;
}

std::optional<details::CoordinateTriple> KxTessellatedFaceSet::faceColour(std::size_t face) const {
  auto const map = HasColours().lock();
  if (!map || !map->Colours() || face >= map->ColourIndex().size()) return std::nullopt;
  std::array<std::int64_t, 1> const index{map->ColourIndex()[face]};
  auto const colour = geometry::support::pickAtOneBasedIndices(map->Colours()->ColourList(), index);
  if (!colour) return std::nullopt;
  return colour->front();
}

}  // namespace zol::kx::resource::geometricmodel
