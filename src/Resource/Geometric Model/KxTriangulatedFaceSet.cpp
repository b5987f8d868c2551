#include "Resource/Geometric Model/KxTriangulatedFaceSet.h"

#include <algorithm>
#include <unordered_map>

#include <TopoDS_Shape.hxx>

#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxFaceSetDrawing.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Presentation Appearance/KxColourRgbList.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"
#include "Resource/Presentation Appearance/KxIndexedTextureMap.h"
#include "Resource/Presentation Appearance/KxIndexedTriangleTextureMap.h"
#include "Resource/Presentation Appearance/KxTextureVertexList.h"
#include "zol/Core/Math/Matrix4x4.h"
#include "zol/Generate/Draw/DrawInterface.h"
#include "zol/Generate/Draw/DrawHelperFunctions.h"

namespace zol::kx::resource::geometricmodel {

namespace {

namespace draw = zol::generate::draw;
namespace _3d = zol::math::_3d;


/// The PnIndex through which the drawing meshes read CoordIndex, or null when
/// they read the points directly: besides an empty one, a PnIndex that starts
/// with 0 counts as absent there.
std::vector<std::int64_t> const* triangulatedPnIndexInUse(std::optional<std::vector<std::int64_t>> const& pnIndex) {
  auto const* const used = KxTessellatedFaceSet::pnIndexInUse(pnIndex);
  if (!used || used->front() == 0) return nullptr;
  return used;
}

}  // namespace

KxTriangulatedFaceSet::KxTriangulatedFaceSet(draw::TriangulatedFaceSetOpenGL const& faceSet) {
  m_CoordIndex.reserve(faceSet.triangles.size());
  for (auto const& [i, j, k] : faceSet.triangles)
    m_CoordIndex.push_back({std::int64_t{i} + 1, std::int64_t{j} + 1, std::int64_t{k} + 1});
  setCoordinates(std::make_shared<KxCartesianPointList3D>(faceSet.points));
  if (faceSet.normals) {
    std::vector<details::CoordinateTriple> normals;
    normals.reserve(faceSet.normals->size());
    for (auto const& n : *faceSet.normals) normals.push_back({n.x, n.y, n.z});
    m_Normals = std::move(normals);
  }
}

std::pair<std::shared_ptr<KxTriangulatedFaceSet>, std::shared_ptr<presentationappearance::KxIndexedTextureMap>>
KxTriangulatedFaceSet::fromZolPolygonalFaceSet(draw::TriangulatedFaceSetOpenGL const& faceSet) {
  auto mesh = std::make_shared<KxTriangulatedFaceSet>(faceSet);
  if (!faceSet.textureCoordinates) return {std::move(mesh), nullptr};
  auto map = std::make_shared<presentationappearance::KxIndexedTriangleTextureMap>();
  map->setMappedTo(mesh);
  auto vertices = std::make_shared<presentationappearance::KxTextureVertexList>();
  std::vector<details::CoordinatePair> pairs;
  pairs.reserve(faceSet.textureCoordinates->size());
  for (auto const& [u, v] : *faceSet.textureCoordinates) pairs.push_back({double{u}, double{v}});
  vertices->setTexCoordsList(std::move(pairs));
  map->setTexCoords(std::move(vertices));
  return {std::move(mesh), std::move(map)};
}

std::optional<draw::TriangulatedFaceSetOpenGL> KxTriangulatedFaceSet::createZolTriangulatedFaceSet() const {
  if (!Coordinates() || Coordinates()->CoordList().empty()) {
    reports::report(reports::facesets::drawingMeshWithoutCoordinates);
    return std::nullopt;
  }
  auto points = Coordinates()->CoordList();
  std::size_t const count = points.size();
  // Normals and texture coordinates go with the points one by one; a list of
  // another length would have the drawing side read beyond one of them.
  auto normals = getNormals();
  if (normals && normals->size() != count) normals.reset();
  auto textureCoordinates = getTextureCoordinates();
  if (textureCoordinates && textureCoordinates->size() != count) textureCoordinates.reset();
  draw::TriangulatedFaceSetOpenGL faceSet;
  faceSet.setVertexData(std::move(points), std::move(normals), std::move(textureCoordinates));

  auto const* const pnIndex = triangulatedPnIndexInUse(PnIndex());
  faceSet.triangles.reserve(CoordIndex().size());
  for (auto const& triple : CoordIndex()) {
    std::array<std::uint32_t, 3> triangle{};
    bool complete = true;
    for (std::size_t corner = 0; corner < 3; ++corner) {
      std::int64_t index = triple[corner];
      if (pnIndex) {
        if (!geometry::support::indexInRange(index, pnIndex->size())) {
          reports::report(reports::facesets::drawingMeshPnIndexMismatch);
          complete = false;
          break;
        }
        index = (*pnIndex)[static_cast<std::size_t>(index - 1)];
      }
      if (!geometry::support::indexInRange(index, count)) {
        reports::report(reports::facesets::drawingMeshIllegalIndex);
        complete = false;
        break;
      }
      triangle[corner] = static_cast<std::uint32_t>(index - 1);
    }
    if (complete) faceSet.triangles.push_back(triangle);
  }
  return faceSet;
}

std::vector<KxTriangulatedFaceSet::FaceSetWithMaterial> KxTriangulatedFaceSet::createFaceSetsWithMaterials() const {
  auto const singleFaceSetWithoutMaterial = [this] {
    std::vector<FaceSetWithMaterial> single;
    if (auto faceSet = createZolTriangulatedFaceSet()) single.emplace_back(*faceSet, nullptr);
    return single;
  };
  auto const map = HasColours().lock();
  if (!map || !map->Colours() || map->Colours()->ColourList().empty() || !Coordinates())
    return singleFaceSetWithoutMaterial();
  auto const& colours = map->Colours()->ColourList();
  auto const& colourIndex = map->ColourIndex();
  if (colourIndex.size() != CoordIndex().size()) {
    reports::report(reports::facesets::colourCountMismatch);
    return singleFaceSetWithoutMaterial();
  }

  std::vector<FaceSetWithMaterial> faceSets;
  faceSets.reserve(colours.size());
  for (auto const& [r, g, b] : colours) {
    auto material = std::make_shared<draw::Material>();
    material->setSurfaceColor({static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)});
    faceSets.emplace_back(draw::TriangulatedFaceSetOpenGL{}, std::move(material));
  }

  auto const& coordinates = Coordinates()->CoordList();
  auto const* const pnIndex = triangulatedPnIndexInUse(PnIndex());
  // A point that several triangles of one colour share appears once in that
  // colour's face set: its local number there, keyed by point and colour. Only
  // the pairs that occur are kept, since a map may give every face its own
  // colour.
  std::unordered_map<std::uint64_t, std::uint32_t> localNumbers;
  for (std::size_t t = 0; t < CoordIndex().size(); ++t) {
    if (!geometry::support::indexInRange(colourIndex[t], colours.size())) {
      reports::report(reports::facesets::invalidColourIndex);
      return singleFaceSetWithoutMaterial();
    }
    auto const colour = static_cast<std::size_t>(colourIndex[t] - 1);
    auto& target = faceSets[colour].faceSet;
    std::array<std::uint32_t, 3> triangle{};
    bool complete = true;
    for (std::size_t corner = 0; corner < 3; ++corner) {
      std::int64_t index = CoordIndex()[t][corner];
      if (pnIndex) {
        if (!geometry::support::indexInRange(index, pnIndex->size())) {
          reports::report(reports::facesets::colourSplitPnIndexMismatch);
          complete = false;
          break;
        }
        index = (*pnIndex)[static_cast<std::size_t>(index - 1)];
      }
      if (!geometry::support::indexInRange(index, coordinates.size())) {
        reports::report(reports::facesets::colourSplitInvalidIndex);
        complete = false;
        break;
      }
      auto const point = static_cast<std::size_t>(index - 1);
      auto const [entry, added] = localNumbers.try_emplace(point * colours.size() + colour,
                                                           static_cast<std::uint32_t>(target.points.size()));
      if (added) {
        target.points.push_back(coordinates[point]);
      }
      triangle[corner] = entry->second;
    }
    // Points added for the earlier corners of a refused triangle stay.
    if (complete) target.triangles.push_back(triangle);
  }
  std::erase_if(faceSets, [](FaceSetWithMaterial const& entry) { return entry.faceSet.triangles.empty(); });
  return faceSets;
}

void KxTriangulatedFaceSet::draw(KxDrawParams const& params) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::triangulatedDraw)) return;
  support::drawFaceSetsWithMaterials(
      params, [this] { return createFaceSetsWithMaterials(); }, [this] { return createZolTriangulatedFaceSet(); },
      [](KxDrawInterface& sink, draw::TriangulatedFaceSetOpenGL&& faceSet) { sink.triangulatedFaceSet(std::move(faceSet)); });
}

void KxTriangulatedFaceSet::transform(_3d::Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  if (!Coordinates()) {
    reports::report(reports::facesets::transformWithoutCoordinates);
    return;
  }
  if (m_Normals) {
    auto const normalMatrix = zol::math::Matrix4x4(matrix).asInversedMatrix().asTransposedMatrix();
    for (auto& n : *m_Normals) {
      auto moved = normalMatrix.transform(_3d::Vector{n[0], n[1], n[2]});
      if (auto const unit = moved.tryNormalized()) moved = *unit;
      n = {moved.x, moved.y, moved.z};
    }
  }
  // The point list may be shared with other face sets: the moved points go
  // into a new list, so that they stay where they are.
  auto moved = std::make_shared<KxCartesianPointList3D>(Coordinates()->CoordList());
  matrix.transformInPlace(moved->CoordListAsPointsNonConst());
  moved->setTagList(Coordinates()->TagList());
  setCoordinates(std::move(moved));
  if (matrix.isMirror())
    for (auto& triple : m_CoordIndex) std::swap(triple[0], triple[2]);
}

std::optional<std::vector<_3d::Vector>> KxTriangulatedFaceSet::getNormals() const {
  if (!Normals()) return std::nullopt;
  std::vector<_3d::Vector> normals;
  normals.reserve(Normals()->size());
  for (auto const& n : *Normals()) normals.push_back({n[0], n[1], n[2]});
  return normals;
}

bool KxTriangulatedFaceSet::containsTriangularFace(std::array<_3d::Point, 3> const& face) const {
  if (!Coordinates()) {
    reports::report(reports::facesets::containsWithoutCoordinates);
    return false;
  }
  for (auto const& triple : CoordIndex()) {
    auto const corners = pointsAtIndices(triple, PnIndex());
    if (!corners) continue;
    if (std::is_permutation(corners->begin(), corners->end(), face.begin())) return true;
  }
  return false;
}

std::vector<TopoDS_Shape> KxTriangulatedFaceSet::ocRepresentation(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::triangulatedShapes)) return {};
  if (!Coordinates()) {
    reports::report(reports::tessellation::triangleWithoutCoordinates);
    return {};
  }
  std::vector<PolygonLoops> triangles;
  triangles.reserve(CoordIndex().size());
  for (std::size_t t = 0; t < CoordIndex().size(); ++t)
    if (auto const corners = trianglePoints(t))
      triangles.push_back({std::vector<_3d::Point>(corners->begin(), corners->end())});
  return shapeJoinedFrom(triangles, Closed().value_or(false), reports::geometrychecks::triangulatedShapes);
}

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
  auto const normals = zol::generate::draw::select_at_offset1_indices(*Normals(), CoordIndex()[triangle]);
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
  auto const vertices = zol::generate::draw::select_at_offset1_indices(map.TexCoords()->TexCoordsList(), corners);
  if (!vertices) return std::nullopt;
  return std::array<details::CoordinatePair, 3>{(*vertices)[0], (*vertices)[1], (*vertices)[2]};
}

}  // namespace zol::kx::resource::geometricmodel
