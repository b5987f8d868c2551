#include "Resource/Geometric Model/KxTessellatedFaceSet.h"

#include <array>
#include <string>

#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/Sewing.h"
#include "HelperFunctionsOC.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Presentation Appearance/KxColourRgbList.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"
#include "Resource/Presentation Appearance/KxIndexedTextureMap.h"
#include "Resource/Presentation Appearance/KxTextureVertexList.h"
#include "zol/Generate/Draw/DrawHelperFunctions.h"

namespace zol::kx::resource::geometricmodel {

std::optional<std::vector<zol::math::_3d::Point>> KxTessellatedFaceSet::pointsAtIndices(
    std::span<std::int64_t const> indices, std::optional<std::vector<std::int64_t>> const& pnIndex) const {
  if (!Coordinates()) return std::nullopt;
  std::vector<std::int64_t> mapped;
  if (auto const* const used = pnIndexInUse(pnIndex)) {
    if (!zol::generate::draw::select_at_offset1_indices(mapped, *used, indices)) return std::nullopt;
    indices = mapped;
  }
  std::vector<zol::math::_3d::Point> points;
  if (!zol::generate::draw::select_at_offset1_indices(points, Coordinates()->CoordList(), indices))
    return std::nullopt;
  return points;
}

std::optional<details::CoordinateTriple> KxTessellatedFaceSet::faceColour(std::size_t face) const {
  auto const map = HasColours().lock();
  if (!map || !map->Colours() || face >= map->ColourIndex().size()) return std::nullopt;
  std::array<std::int64_t, 1> const index{map->ColourIndex()[face]};
  std::vector<details::CoordinateTriple> colour;
  if (!zol::generate::draw::select_at_offset1_indices(colour, map->Colours()->ColourList(),
                                                      std::span<std::int64_t const>(index)))
    return std::nullopt;
  return colour.front();
}

std::vector<std::int64_t> const* KxTessellatedFaceSet::pnIndexInUse(
    std::optional<std::vector<std::int64_t>> const& pnIndex) {
  if (!pnIndex || pnIndex->empty()) return nullptr;
  return &*pnIndex;
}

std::vector<TopoDS_Shape> KxTessellatedFaceSet::shapeJoinedFrom(std::vector<PolygonLoops> const& polygons, bool closed,
                                                                 reports::ReportSite const& site) {
  TopoDS_Shape shape = tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape { return geometrykernel::shapeFromPolygons(polygons, site); },
      std::string(reports::solids::faceSetFailed), std::string(reports::solids::faceSetNull));
  if (closed && !shape.IsNull() && TopExp_Explorer(shape, TopAbs_SHELL, TopAbs_SOLID).More())
    reports::report(site, reports::facesets::closedFaceSetOpen);
  return {std::move(shape)};
}

bool KxTessellatedFaceSet::isFaceSetOrBrep() const { return true; }

std::optional<zol::math::_3d::Extent> KxTessellatedFaceSet::boundingBox(KxParams const&) const {
  if (!Coordinates()) {
    reports::report(reports::facesets::boxWithoutCoordinates);
    return std::nullopt;
  }
  if (!geometryInputIsSane(*this, reports::geometrychecks::tessellatedBox)) return std::nullopt;
  auto box = zol::math::_3d::ExtentFactory::fromPoints(Coordinates()->CoordList());
  if (!box) reports::report(reports::facesets::boxWithoutPoints);
  return box;
}

std::optional<std::vector<std::array<float, 2>>> KxTessellatedFaceSet::getTextureCoordinates() const {
  // Entries of maps that died stay in the set until erased; the first living
  // map is the one that maps onto this face set.
  for (auto const& entry : HasTextures()) {
    auto const map = entry.lock();
    if (!map) continue;
    if (!map->TexCoords()) return std::nullopt;
    std::vector<std::array<float, 2>> coordinates;
    coordinates.reserve(map->TexCoords()->TexCoordsList().size());
    for (auto const& [s, t] : map->TexCoords()->TexCoordsList())
      coordinates.push_back({static_cast<float>(s), static_cast<float>(t)});
    return coordinates;
  }
  return std::nullopt;
}

}  // namespace zol::kx::resource::geometricmodel
