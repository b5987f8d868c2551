/*
 * Converts faces stored as loops of 1-based indices, optionally routed through PnIndex, into
 * drawing face sets, point loops and kernel shapes, and builds such faces from a drawing face set.
 * Drawing offers a split by colour and a plain set; the split falls back on the plain set when the
 * colour map cannot be used. Kernel shapes are made by collecting each polygon's points and
 * joining the results. Moving the set replaces its point list and, for a mirror, reverses the
 * loops so that their facing survives. The static functions at the end forward to the geometry
 * kernel.
 */
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"

#include <algorithm>
#include <string>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/ProfileFaceSets.h"
#include "GeometryKernel/Sewing.h"
#include "GeometryKernel/Tessellation.h"
#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxFaceSetDrawing.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometry/KxGeometrySupport.h"
#include "Resource/Presentation Appearance/KxColourRgbList.h"
#include "Resource/Presentation Appearance/KxIndexedColourMap.h"
#include "Resource/Presentation Appearance/KxIndexedPolygonalTextureMap.h"
#include "Resource/Presentation Appearance/KxTextureCoordinateIndices.h"
#include "Resource/Presentation Appearance/KxTextureCoordinateIndicesWithVoids.h"
#include "Resource/Presentation Appearance/KxTextureVertexList.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Generate/Draw/DrawInterface.h"

namespace zol::kx::resource::geometricmodel {

std::optional<KxPolygonalFaceSet::FaceLoops> KxPolygonalFaceSet::facePoints(std::size_t face) const {
  // A position past the end and an empty entry give no value without a report, unlike missing
  // Coordinates below.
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
      // One bad void refuses the whole face here, whereas forEachPolygon drops just that void and
      // keeps the face.
      if (!points) return std::nullopt;
      loops.inners.push_back(std::move(*points));
    }
  }
  return loops;
}

namespace {

namespace rs = reports::solids;
namespace draw = zol::generate::draw;
namespace _3d = zol::math::_3d;
using geometry::support::indexInRange;

/// The 0-based point positions of 1-based indices taken through PnIndex when
/// that is in use; an index that names no PnIndex entry is reported and left out.
std::vector<std::int64_t> polygonalMappedIndices(std::vector<std::int64_t> const& indices,
                                                 std::optional<std::vector<std::int64_t>> const& given) {
  std::vector<std::int64_t> mapped;
  mapped.reserve(indices.size());
  auto const* const pnIndex = KxTessellatedFaceSet::pnIndexInUse(given);
  for (std::int64_t index : indices) {
    if (pnIndex) {
      if (!indexInRange(index, pnIndex->size())) {
        reports::report(rs::createZol, rs::pnIndexMismatch);
        continue;
      }
      // PnIndex adds one more lookup, itself 1-based: with PnIndex {5, 7, 9}, index 2 reads 7,
      // which is stored as position 6.
      index = (*pnIndex)[static_cast<std::size_t>(index - 1)];
    }
    // An index below 1 names no point; it stays negative, which no range
    // check accepts, without computing index - 1 for the most negative one.
    mapped.push_back(index >= 1 ? index - 1 : -1);
  }
  return mapped;
}

bool polygonalAllBelow(std::vector<std::int64_t> const& loop, std::size_t count) {
  // The sign is tested first, so the unsigned cast does not see a negative number, and the -1 that
  // marks an index naming no point is refused. With a count of 8, positions 0 to 7 pass.
  return std::all_of(loop.begin(), loop.end(),
                     [count](std::int64_t i) { return i >= 0 && static_cast<std::uint64_t>(i) < count; });
}

// Call this after polygonalAllBelow has accepted the loop: the cast checks nothing, and -1 would
// turn into 4294967295.
std::vector<std::uint32_t> polygonalNarrowed(std::vector<std::int64_t> const& loop) {
  std::vector<std::uint32_t> narrowed;
  narrowed.reserve(loop.size());
  for (std::int64_t i : loop) narrowed.push_back(static_cast<std::uint32_t>(i));
  return narrowed;
}

/// Newell's normal of a closed loop (not normalised).
}  // namespace

// --- As drawing-library face sets ----------------------------------------------------

std::optional<draw::PolygonalFaceSetOpenGL> KxPolygonalFaceSet::createZolPolygonalFaceSet() const {
  if (!Coordinates() || Coordinates()->CoordList().empty()) {
    reports::report(rs::createZol, rs::coordinatesMissing);
    return std::nullopt;
  }
  draw::PolygonalFaceSetOpenGL faceSet;
  faceSet.textureCoordinates = getTextureCoordinates();
  // The full point list is taken over in its order, so face indices need just the shift to
  // 0-based. The colour split below has to renumber them instead.
  faceSet.points = Coordinates()->get3dCoordinates();
  std::size_t const count = faceSet.points.size();
  faceSet.faces.reserve(Faces().size());
  for (auto const& face : Faces()) {
    if (!face) {
      reports::report(rs::createZol, rs::faceNotSet);
      continue;
    }
    if (face->CoordIndex().empty()) {
      reports::report(rs::createZol, rs::faceEmpty);
      continue;
    }
    auto const outer = polygonalMappedIndices(face->CoordIndex(), PnIndex());
    std::vector<std::vector<std::int64_t>> inners;
    if (auto const* withVoids = dynamic_cast<KxIndexedPolygonalFaceWithVoids const*>(face.get())) {
      for (auto const& inner : withVoids->InnerCoordIndices()) {
        if (inner.empty()) {
          reports::report(rs::createZol, rs::voidEmpty);
          continue;
        }
        inners.push_back(polygonalMappedIndices(inner, PnIndex()));
      }
    }
    bool good = polygonalAllBelow(outer, count);
    // Outer and inner loops are all checked before the face is added, so a face with one bad void
    // is left out as a whole and no half-filled entry reaches the set.
    for (auto const& inner : inners) good = good && polygonalAllBelow(inner, count);
    if (!good) {
      reports::report(rs::createZol, rs::illegalIndexInFace);
      continue;
    }
    auto& added = faceSet.faces.emplace_back();
    added.outer = polygonalNarrowed(outer);
    for (auto const& inner : inners) added.inners.push_back(polygonalNarrowed(inner));
  }
  return faceSet;
}

// Sorts the faces into one bucket per colour, face i going to the bucket that ColourIndex names at
// the same position. Each bucket gets its own compact point list, and buckets without faces are
// removed at the end. Problems with the map itself lead back to the uncoloured set; problems with
// a single face cost just that face.
std::vector<KxPolygonalFaceSet::FaceSetWithMaterial> KxPolygonalFaceSet::createFaceSetsWithMaterials() const {
  // The fallback list holds one set with a null material, or nothing when
  // createZolPolygonalFaceSet gives no value.
  auto uncoloured = [this]() {
    std::vector<FaceSetWithMaterial> single;
    if (auto faceSet = createZolPolygonalFaceSet()) single.push_back({std::move(*faceSet), nullptr});
    return single;
  };
  // HasColours is a weak reference; locking it keeps the map alive until the method returns.
  auto const map = HasColours().lock();
  if (!map || !map->Colours() || map->Colours()->ColourList().empty() || !Coordinates()) return uncoloured();
  std::vector<FaceSetWithMaterial> entries;
  for (auto const& [r, g, b] : map->Colours()->ColourList()) {
    auto material = std::make_shared<draw::Material>();
    material->setSurfaceColor({static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)});
    entries.push_back({{}, std::move(material)});
  }
  // Faces and colours are paired by position, so this test is what allows ColourIndex to be read
  // below without a bounds check.
  if (Faces().size() != map->ColourIndex().size()) {
    reports::report(rs::withMaterials, rs::colourCountMismatch);
    return uncoloured();
  }
  auto const points = Coordinates()->get3dCoordinates();
  // Per point, its position in each entry's point list once an entry uses it.
  std::vector<std::vector<std::optional<std::uint32_t>>> slots(points.size(),
                                                               std::vector<std::optional<std::uint32_t>>(entries.size()));
  // Translates one loop into the numbering of the given entry, adding points to that entry when
  // first met. It returns false at the first index that names nothing, and the caller then
  // discards the partly filled loop.
  auto fill = [&](std::vector<std::int64_t> const& indices, std::size_t entry, std::vector<std::uint32_t>& loop) {
    for (std::int64_t index : indices) {
      if (PnIndex()) {
        if (!indexInRange(index, PnIndex()->size())) {
          reports::report(rs::withMaterialsFace, rs::pnIndexMismatchColour);
          return false;
        }
        index = (*PnIndex())[static_cast<std::size_t>(index - 1)];
      }
      if (!indexInRange(index, points.size())) {
        reports::report(rs::withMaterialsFace, rs::invalidCoordinateIndex);
        return false;
      }
      auto& slot = slots[static_cast<std::size_t>(index - 1)][entry];
      auto& target = entries[entry].faceSet.points;
      // Numbers are given in order of first use. For the loop 7, 3, 9 in a fresh entry, the points
      // get 0, 1 and 2; a later loop 9, 3, 4 of the same colour becomes 2, 1, 3. An entry of
      // another colour stores its own copies.
      if (!slot) {
        slot = static_cast<std::uint32_t>(target.size());
        target.push_back(points[static_cast<std::size_t>(index - 1)]);
      }
      loop.push_back(*slot);
    }
    return true;
  };
  for (std::size_t i = 0; i < Faces().size(); ++i) {
    auto const& face = Faces()[i];
    if (!face) {
      reports::report(rs::withMaterials, rs::faceWasNull);
      continue;
    }
    // Empty and too small faces are skipped before their colour is read, so a bad colour index on
    // such a face has no effect.
    if (face->CoordIndex().size() < 3) {
      reports::report(rs::withMaterials, rs::faceTooSmall);
      continue;
    }
    std::int64_t const colour = map->ColourIndex()[i];
    if (!indexInRange(colour, entries.size())) {
      reports::report(rs::withMaterials, rs::invalidColourIndex);
      // A colour that names no entry gives up the whole split: the entries filled so far are
      // dropped and all faces are offered to the uncoloured set.
      return uncoloured();
    }
    auto const entry = static_cast<std::size_t>(colour - 1);
    draw::PolygonalFaceSetOpenGL::Face added;
    if (!fill(face->CoordIndex(), entry, added.outer)) continue;
    if (auto const* withVoids = dynamic_cast<KxIndexedPolygonalFaceWithVoids const*>(face.get())) {
      for (auto const& inner : withVoids->InnerCoordIndices()) {
        if (inner.size() < 3) {
          reports::report(rs::withMaterials, rs::voidTooSmall);
          continue;
        }
        std::vector<std::uint32_t> loop;
        // A void that cannot be translated is left out while its face stays, in contrast to the
        // plain set, which drops the face.
        if (fill(inner, entry, loop)) added.inners.push_back(std::move(loop));
      }
    }
    entries[entry].faceSet.faces.push_back(std::move(added));
  }
  // This runs last because colour indices count positions in entries, and erasing earlier would
  // shift them. The list can end up empty when no face was usable.
  std::erase_if(entries, [](FaceSetWithMaterial const& e) { return e.faceSet.faces.empty(); });
  return entries;
}

void KxPolygonalFaceSet::draw(KxDrawParams const& params) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::polygonalDraw)) return;
  // Both forms are passed as callables, so neither face set is built until the helper asks for it.
  support::drawFaceSetsWithMaterials(
      params, [this] { return createFaceSetsWithMaterials(); }, [this] { return createZolPolygonalFaceSet(); },
      [](KxDrawInterface& sink, draw::PolygonalFaceSetOpenGL&& faceSet) { sink.polygonalFaceSet(std::move(faceSet)); });
}

std::pair<std::shared_ptr<KxPolygonalFaceSet>, std::shared_ptr<presentationappearance::KxIndexedPolygonalTextureMap>>
KxPolygonalFaceSet::fromZolPolygonalFaceSet(draw::PolygonalFaceSetOpenGL const& faceSet) {
  auto result = std::make_shared<KxPolygonalFaceSet>();
  result->setCoordinates(std::make_shared<KxCartesianPointList3D>(faceSet.points));
  auto oneBased = [](std::vector<std::uint32_t> const& loop) {
    std::vector<std::int64_t> indices;
    indices.reserve(loop.size());
    // The value is widened before 1 is added, so even 4294967295 becomes 4294967296 instead of
    // wrapping to 0.
    for (std::uint32_t i : loop) indices.push_back(static_cast<std::int64_t>(i) + 1);
    return indices;
  };
  std::vector<std::shared_ptr<KxIndexedPolygonalFace>> faces;
  faces.reserve(faceSet.faces.size());
  for (auto const& face : faceSet.faces) {
    // The presence of inner loops decides the class of the face; the outer loop is then set
    // through the base pointer for both kinds.
    if (face.inners.empty()) {
      faces.push_back(std::make_shared<KxIndexedPolygonalFace>());
    } else {
      auto withVoids = std::make_shared<KxIndexedPolygonalFaceWithVoids>();
      std::vector<std::vector<std::int64_t>> inners;
      for (auto const& inner : face.inners) inners.push_back(oneBased(inner));
      withVoids->setInnerCoordIndices(std::move(inners));
      faces.push_back(std::move(withVoids));
    }
    faces.back()->setCoordIndex(oneBased(face.outer));
  }
  result->setFaces(std::move(faces));
  std::shared_ptr<presentationappearance::KxIndexedPolygonalTextureMap> map;
  if (faceSet.textureCoordinates) {
    map = std::make_shared<presentationappearance::KxIndexedPolygonalTextureMap>();
    // The map refers to the new face set, so result must stay valid through this block and is
    // moved out in the return statement at the very end.
    map->setMappedTo(result);
    auto vertices = std::make_shared<presentationappearance::KxTextureVertexList>();
    std::vector<details::CoordinatePair> pairs;
    pairs.reserve(faceSet.textureCoordinates->size());
    for (auto const& [u, v] : *faceSet.textureCoordinates) pairs.push_back({u, v});
    vertices->setTexCoordsList(std::move(pairs));
    map->setTexCoords(std::move(vertices));
    for (auto const& face : result->Faces()) {
      std::shared_ptr<presentationappearance::KxTextureCoordinateIndices> indices;
      if (auto const* withVoids = dynamic_cast<KxIndexedPolygonalFaceWithVoids const*>(face.get())) {
        auto indicesWithVoids = std::make_shared<presentationappearance::KxTextureCoordinateIndicesWithVoids>();
        indicesWithVoids->setInnerTexCoordIndices(withVoids->InnerCoordIndices());
        indices = std::move(indicesWithVoids);
      } else {
        indices = std::make_shared<presentationappearance::KxTextureCoordinateIndices>();
      }
      // The drawing set uses one index for both a point and its texture coordinate, so the face's
      // indices serve unchanged: a corner at point 4 takes coordinate 4. Voids are carried over in
      // the same way above.
      indices->setTexCoordIndex(face->CoordIndex());
      indices->setTexCoordsOf(face);
      map->insertTexCoordIndices(std::move(indices));
    }
  }
  // The second element is null when the drawing set has no texture coordinates.
  return {std::move(result), std::move(map)};
}

void KxPolygonalFaceSet::forEachPolygon(std::function<void(PolygonLoops const&)> const& fn) const {
  for (auto const& face : Faces()) {
    if (!face) {
      reports::report(rs::forEachPolygon, rs::faceNotSet);
      continue;
    }
    if (face->CoordIndex().empty()) {
      reports::report(rs::forEachPolygon, rs::faceEmpty);
      continue;
    }
    PolygonLoops loops(1);
    // A bad outer loop skips the face without looking at its voids, so the first loop handed to
    // the callback is the outer one.
    if (!getPointsInPolygon(face->CoordIndex(), loops.front())) continue;
    if (auto const* withVoids = dynamic_cast<KxIndexedPolygonalFaceWithVoids const*>(face.get())) {
      if (withVoids->InnerCoordIndices().empty()) reports::report(rs::forEachPolygon, rs::voidsMissing);
      for (auto const& inner : withVoids->InnerCoordIndices()) {
        if (inner.empty()) {
          reports::report(rs::forEachPolygon, rs::voidEmpty);
          continue;
        }
        std::vector<_3d::Point> points;
        if (getPointsInPolygon(inner, points)) loops.push_back(std::move(points));
      }
    }
    // The loops live for one pass of the iteration; a callback that wants to keep them must copy
    // them.
    fn(loops);
  }
}

bool KxPolygonalFaceSet::getPointsInPolygon(std::vector<std::int64_t> const& indices,
                                            std::vector<_3d::Point>& points) const {
  if (!Coordinates()) {
    reports::report(rs::polygonWithoutCoordinates);
    return false;
  }
  auto picked = pointsAtIndices(indices, PnIndex());
  if (!picked) return false;
  // The output is written on success alone, so a failed call leaves the caller's vector as it was.
  points = std::move(*picked);
  return true;
}

// The result is a position in the point list itself, not in PnIndex. Each call copies the list and
// searches it from the start, so adding many points one by one takes quadratic time. Equality is
// exact: points that differ by a rounding error stay separate.
std::int64_t KxPolygonalFaceSet::addPoint(_3d::Point const& point) {
  if (!Coordinates()) setCoordinates(std::make_shared<KxCartesianPointList3D>());
  auto list = Coordinates()->CoordList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].x == point.x && list[i].y == point.y && list[i].z == point.z)
      return static_cast<std::int64_t>(i) + 1;
  list.push_back(point);
  // The held list object is changed, so others that share it see the new point too; transform puts
  // a new list in place instead.
  Coordinates()->setCoordList(std::move(list));
  return static_cast<std::int64_t>(Coordinates()->CoordList().size());
}

void KxPolygonalFaceSet::transform(_3d::Matrix const& matrix) {
  if (!Coordinates()) {
    reports::report(rs::faceSetTransform, rs::coordinatesMissing);
    return;
  }
  auto points = Coordinates()->get3dCoordinates();
  matrix.transformInPlace(points);
  setCoordinates(std::make_shared<KxCartesianPointList3D>(points));
  // A mirror turns a counterclockwise loop into a clockwise one. Reversing 1, 2, 3 to 3, 2, 1
  // restores the facing. Other matrices leave the loops alone.
  if (matrix.isMirror()) reversePointIndexesOfFacesAndVoids();
}

void KxPolygonalFaceSet::reversePointIndexesOfFacesAndVoids() {
  if (Faces().empty()) reports::report(rs::reverseFaces, rs::noFaces);
  for (auto const& face : Faces()) {
    if (!face) {
      reports::report(rs::reverseFaces, rs::faceNotSet);
      continue;
    }
    if (face->CoordIndex().empty()) {
      reports::report(rs::reverseFaces, rs::faceEmpty);
    } else {
      auto indices = face->CoordIndex();
      std::reverse(indices.begin(), indices.end());
      face->setCoordIndex(std::move(indices));
    }
    // This stands outside the branch above, so the voids are reversed even when the outer loop is
    // empty. Outer and inner loops must turn together to keep their opposite or equal sense to
    // each other.
    if (auto* withVoids = dynamic_cast<KxIndexedPolygonalFaceWithVoids*>(face.get()))
      withVoids->reversePointIndexesOfVoids();
  }
}

std::vector<TopoDS_Shape> KxPolygonalFaceSet::ocRepresentation(KxParams const&) const {
  if (!geometryInputIsSane(*this, reports::geometrychecks::polygonalShapes)) return {};
  std::vector<PolygonLoops> polygons;
  // The loops are copied because the reference passed in ends with each callback.
  forEachPolygon([&polygons](PolygonLoops const& loops) { polygons.push_back(loops); });
  // An unset Closed counts as not closed.
  return shapeJoinedFrom(polygons, Closed().value_or(false), geometrykernel::texts::ocFace);
}

// --- Tessellation of kernel shapes --------------------------------------------------------

std::vector<draw::PolygonalFaceSetOpenGL> KxPolygonalFaceSet::getFaceSetsFromShapes(
    std::vector<TopoDS_Shape> const& shapes, zol::math::CurveDiscretization const& discretization) {
  return geometrykernel::faceSetsFromShapes(shapes, discretization);
}

// --- Face sets from profiles ------------------------------------------------------------

std::vector<_3d::Point> KxPolygonalFaceSet::getPointsInProfileForGeneratingFaceSet(draw::Profile2D const& profile,
                                                                                    std::size_t rings, bool reverse) {
  return geometrykernel::profileRingPoints(profile, rings, reverse);
}

KxPolygonalFaceSet::Face KxPolygonalFaceSet::generateBottomFace(draw::Profile2D const& profile) {
  return geometrykernel::bottomFace(profile);
}

// The new cap is derived from the bottom one, so generateBottomFace has to run first.
KxPolygonalFaceSet::Face KxPolygonalFaceSet::generateTopFace(Face const& bottom, std::size_t ringSize, bool hasHoles) {
  return geometrykernel::topFace(bottom, ringSize, hasHoles);
}

// The running index goes through by reference, so the kernel function works on the caller's own
// variable. A null softFaces means that soft sides are not collected separately.
void KxPolygonalFaceSet::addIndexedFacesForSides(draw::Profile2D const& profile, std::size_t ringSize,
                                                 std::size_t& index, std::vector<Face>& faces,
                                                 std::vector<Face>* softFaces) {
  geometrykernel::addSideFaces(profile, ringSize, index, faces, softFaces);
}

bool KxPolygonalFaceSet::profileHasSoftEdges(draw::Profile2D const& profile) {
  return geometrykernel::profileHasSoftEdges(profile);
}

// All four containers belong to the caller and are extended in place; points and faces must be
// passed as matching pairs, since the faces refer to points by position.
void KxPolygonalFaceSet::addExtrudedRing(draw::Profile2D const& profile, _3d::Vector const& offset,
                                         std::vector<_3d::Point>& points, std::vector<Face>& faces,
                                         std::vector<_3d::Point>& softPoints, std::vector<Face>& softFaces) {
  geometrykernel::addExtrudedRing(profile, offset, points, faces, softPoints, softFaces);
}

}  // namespace zol::kx::resource::geometricmodel
