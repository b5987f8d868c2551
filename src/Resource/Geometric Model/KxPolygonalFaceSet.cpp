#include "Resource/Geometric Model/KxPolygonalFaceSet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <gp_Pln.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxCartesianPointList3D.h"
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

namespace {

namespace rs = reports::solids;
namespace draw = zol::generate::draw;
namespace _3d = zol::math::_3d;
using geometry::support::indexInRange;

/// The 0-based point positions of 1-based indices taken through PnIndex when
/// that is set; an index that names no PnIndex entry is reported and left out.
std::vector<std::int64_t> polygonalMappedIndices(std::vector<std::int64_t> const& indices,
                                                 std::optional<std::vector<std::int64_t>> const& pnIndex) {
  std::vector<std::int64_t> mapped;
  mapped.reserve(indices.size());
  for (std::int64_t index : indices) {
    if (pnIndex) {
      if (!indexInRange(index, pnIndex->size())) {
        reports::report(rs::createZol, rs::pnIndexMismatch);
        continue;
      }
      index = (*pnIndex)[static_cast<std::size_t>(index - 1)];
    }
    mapped.push_back(index - 1);
  }
  return mapped;
}

bool polygonalAllBelow(std::vector<std::int64_t> const& loop, std::size_t count) {
  return std::all_of(loop.begin(), loop.end(),
                     [count](std::int64_t i) { return i >= 0 && static_cast<std::uint64_t>(i) < count; });
}

std::vector<std::uint32_t> polygonalNarrowed(std::vector<std::int64_t> const& loop) {
  std::vector<std::uint32_t> narrowed;
  narrowed.reserve(loop.size());
  for (std::int64_t i : loop) narrowed.push_back(static_cast<std::uint32_t>(i));
  return narrowed;
}

/// Newell's normal of a closed loop (not normalised).
_3d::Vector polygonalNewellNormal(std::vector<_3d::Point> const& loop) {
  _3d::Vector n;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    auto const& a = loop[i];
    auto const& b = loop[(i + 1) % loop.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

/// The index of the first point within the point tolerance of `point` in
/// every coordinate, appending it when there is none.
std::uint32_t polygonalMergedIndex(std::vector<_3d::Point>& points, _3d::Point const& point) {
  double const tolerance = zol::math::Epsilon::current().point();
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto const& known = points[i];
    if (std::abs(known.x - point.x) <= tolerance && std::abs(known.y - point.y) <= tolerance &&
        std::abs(known.z - point.z) <= tolerance)
      return static_cast<std::uint32_t>(i);
  }
  points.push_back(point);
  return static_cast<std::uint32_t>(points.size() - 1);
}

bool polygonalSamePoint(_3d::Point const& a, _3d::Point const& b) {
  double const tolerance = zol::math::Epsilon::current().point();
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

/// One planar face as a polygon with holes, traced along the polygons its
/// edges have on the face's triangulation. False when the face gives no
/// outer loop (the caller then takes its triangles).
bool addPlanarPolygonFromTriangulation(TopoDS_Face const& face, opencascade::handle<Poly_Triangulation> const& mesh,
                                       std::vector<_3d::Point> const& nodes, TopLoc_Location const& location,
                                       std::vector<_3d::Point>& points, std::vector<draw::PolygonalFaceSetOpenGL::Face>& faces) {
  TopoDS_Wire const outerWire = BRepTools::OuterWire(face);
  if (outerWire.IsNull()) {
    reports::report(rs::faceWithoutOuterWire);
    return false;
  }
  std::vector<std::vector<_3d::Point>> loops;
  for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next()) {
    TopoDS_Wire const& wire = TopoDS::Wire(wires.Current());
    if (!TopoDS_Iterator(wire).More()) continue;
    std::vector<_3d::Point> loop;
    for (BRepTools_WireExplorer edges(wire, face); edges.More(); edges.Next()) {
      TopoDS_Edge const& edge = edges.Current();
      opencascade::handle<Poly_PolygonOnTriangulation> const polygon =
          BRep_Tool::PolygonOnTriangulation(edge, mesh, location);
      if (polygon.IsNull()) continue;
      TColStd_Array1OfInteger const& indices = polygon->Nodes();
      std::vector<Standard_Integer> ordered(indices.begin(), indices.end());
      if (edge.Orientation() == TopAbs_REVERSED) std::reverse(ordered.begin(), ordered.end());
      bool const skipFirst = !loop.empty();
      for (std::size_t k = skipFirst ? 1 : 0; k < ordered.size(); ++k) {
        Standard_Integer const node = ordered[k];
        if (node < 1 || static_cast<std::size_t>(node) > nodes.size()) continue;
        loop.push_back(nodes[static_cast<std::size_t>(node - 1)]);
      }
    }
    if (loop.size() > 1 && polygonalSamePoint(loop.front(), loop.back())) loop.pop_back();
    if (wire.IsEqual(outerWire))
      loops.insert(loops.begin(), std::move(loop));
    else
      loops.push_back(std::move(loop));
  }
  if (loops.empty() || loops.front().empty()) return false;
  // The loops must run counter-clockwise about the side the face shows
  // outwards: the plane's normal, turned round when the face is used reversed.
  if (opencascade::handle<Geom_Plane> const plane = opencascade::handle<Geom_Plane>::DownCast(BRep_Tool::Surface(face));
      !plane.IsNull()) {
    gp_Dir outward = plane->Pln().Axis().Direction();
    if (face.Orientation() == TopAbs_REVERSED) outward.Reverse();
    _3d::Vector const normal = polygonalNewellNormal(loops.front());
    if (normal.x * outward.X() + normal.y * outward.Y() + normal.z * outward.Z() < 0.0)
      for (auto& loop : loops) std::reverse(loop.begin(), loop.end());
  }
  draw::PolygonalFaceSetOpenGL::Face indexed;
  for (auto const& p : loops.front()) indexed.outer.push_back(polygonalMergedIndex(points, p));
  for (std::size_t l = 1; l < loops.size(); ++l) {
    if (loops[l].empty()) continue;
    auto& inner = indexed.inners.emplace_back();
    for (auto const& p : loops[l]) inner.push_back(polygonalMergedIndex(points, p));
  }
  if (indexed.outer.empty()) return false;
  faces.push_back(std::move(indexed));
  return true;
}

}  // namespace

// --- As drawing-library face sets ----------------------------------------------------

std::optional<draw::PolygonalFaceSetOpenGL> KxPolygonalFaceSet::createZolPolygonalFaceSet() const {
  if (!Coordinates() || Coordinates()->CoordList().empty()) {
    reports::report(rs::createZol, rs::coordinatesMissing);
    return std::nullopt;
  }
  draw::PolygonalFaceSetOpenGL faceSet;
  faceSet.textureCoordinates = getTextureCoordinates();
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

std::vector<KxPolygonalFaceSet::FaceSetWithMaterial> KxPolygonalFaceSet::createFaceSetsWithMaterials() const {
  auto uncoloured = [this]() {
    std::vector<FaceSetWithMaterial> single;
    if (auto faceSet = createZolPolygonalFaceSet()) single.push_back({std::move(*faceSet), nullptr});
    return single;
  };
  auto const map = HasColours().lock();
  if (!map || !map->Colours() || map->Colours()->ColourList().empty() || !Coordinates()) return uncoloured();
  std::vector<FaceSetWithMaterial> entries;
  for (auto const& [r, g, b] : map->Colours()->ColourList()) {
    auto material = std::make_shared<draw::Material>();
    material->setSurfaceColor({static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)});
    entries.push_back({{}, std::move(material)});
  }
  if (Faces().size() != map->ColourIndex().size()) {
    reports::report(rs::withMaterials, rs::colourCountMismatch);
    return uncoloured();
  }
  auto const points = Coordinates()->get3dCoordinates();
  // Per point, its position in each entry's point list once an entry uses it.
  std::vector<std::vector<std::optional<std::uint32_t>>> slots(points.size(),
                                                               std::vector<std::optional<std::uint32_t>>(entries.size()));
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
    if (face->CoordIndex().size() < 3) {
      reports::report(rs::withMaterials, rs::faceTooSmall);
      continue;
    }
    std::int64_t const colour = map->ColourIndex()[i];
    if (!indexInRange(colour, entries.size())) {
      reports::report(rs::withMaterials, rs::invalidColourIndex);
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
        if (fill(inner, entry, loop)) added.inners.push_back(std::move(loop));
      }
    }
    entries[entry].faceSet.faces.push_back(std::move(added));
  }
  std::erase_if(entries, [](FaceSetWithMaterial const& e) { return e.faceSet.faces.empty(); });
  return entries;
}

void KxPolygonalFaceSet::draw(KxDrawParams const& params) const {
  KxDrawInterface& sink = params;
  if (auto* const withMaterials = dynamic_cast<draw::DrawInterface*>(&sink)) {
    for (auto& entry : createFaceSetsWithMaterials()) {
      if (entry.material) withMaterials->setMaterial(entry.material);
      sink.polygonalFaceSet(std::move(entry.faceSet));
    }
    return;
  }
  if (auto faceSet = createZolPolygonalFaceSet()) sink.polygonalFaceSet(std::move(*faceSet));
}

std::pair<std::shared_ptr<KxPolygonalFaceSet>, std::shared_ptr<presentationappearance::KxIndexedPolygonalTextureMap>>
KxPolygonalFaceSet::fromZolPolygonalFaceSet(draw::PolygonalFaceSetOpenGL const& faceSet) {
  auto result = std::make_shared<KxPolygonalFaceSet>();
  result->setCoordinates(std::make_shared<KxCartesianPointList3D>(faceSet.points));
  auto oneBased = [](std::vector<std::uint32_t> const& loop) {
    std::vector<std::int64_t> indices;
    indices.reserve(loop.size());
    for (std::uint32_t i : loop) indices.push_back(static_cast<std::int64_t>(i) + 1);
    return indices;
  };
  std::vector<std::shared_ptr<KxIndexedPolygonalFace>> faces;
  faces.reserve(faceSet.faces.size());
  for (auto const& face : faceSet.faces) {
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
      indices->setTexCoordIndex(face->CoordIndex());
      indices->setTexCoordsOf(face);
      map->insertTexCoordIndices(std::move(indices));
    }
  }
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
  points = std::move(*picked);
  return true;
}

std::int64_t KxPolygonalFaceSet::addPoint(_3d::Point const& point) {
  if (!Coordinates()) setCoordinates(std::make_shared<KxCartesianPointList3D>());
  auto list = Coordinates()->CoordList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i][0] == point.x && list[i][1] == point.y && list[i][2] == point.z)
      return static_cast<std::int64_t>(i) + 1;
  list.push_back({point.x, point.y, point.z});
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
    if (auto* withVoids = dynamic_cast<KxIndexedPolygonalFaceWithVoids*>(face.get()))
      withVoids->reversePointIndexesOfVoids();
  }
}

std::vector<TopoDS_Shape> KxPolygonalFaceSet::ocRepresentation(KxParams const&) const {
  std::vector<PolygonLoops> polygons;
  forEachPolygon([&polygons](PolygonLoops const& loops) { polygons.push_back(loops); });
  std::function<TopoDS_Shape()> construction = [&polygons]() { return ocShapeFromPolygons(polygons); };
  return {tryOpenCascadeConstruction<TopoDS_Shape>(construction, std::string(rs::faceSetFailed),
                                                   std::string(rs::faceSetNull))};
}

TopoDS_Shape KxPolygonalFaceSet::ocShapeFromPolygons(std::vector<PolygonLoops> const& polygons) {
  BRepBuilderAPI_Sewing sewing(zol::math::Epsilon::current().distance(), true, true, true, false);
  auto addTriangleFan = [&sewing](std::vector<_3d::Point> const& loop) {
    for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
      TopoDS_Wire const wire = getClosedWireFromPoints({loop[0], loop[i], loop[i + 1]});
      if (wire.IsNull()) continue;
      BRepBuilderAPI_MakeFace triangle(wire, true);
      if (triangle.IsDone()) sewing.Add(triangle.Face());
    }
  };
  for (auto const& loops : polygons) {
    if (loops.empty()) continue;
    TopoDS_Wire const outer = getClosedWireFromPoints(loops.front());
    if (outer.IsNull()) {
      reports::report(rs::ocFace, rs::invalidPolygon);
      continue;
    }
    BRepBuilderAPI_MakeFace face(outer, true);
    if (!face.IsDone()) {
      // A loop off its plane (the side of a twisted loft) still closes the
      // shell as triangles; with holes there is no such way out.
      if (loops.size() == 1 && loops.front().size() > 3)
        addTriangleFan(loops.front());
      else
        reports::report(rs::ocFace, rs::notPlanar);
      continue;
    }
    _3d::Vector const outerNormal = polygonalNewellNormal(loops.front());
    for (std::size_t l = 1; l < loops.size(); ++l) {
      TopoDS_Wire hole = getClosedWireFromPoints(loops[l]);
      if (hole.IsNull()) {
        reports::report(rs::ocFace, rs::invalidPolygonHole);
        continue;
      }
      // A hole must run against its face's boundary.
      if (polygonalNewellNormal(loops[l]).dot(outerNormal) > 0.0) hole.Reverse();
      face.Add(hole);
    }
    if (face.IsDone())
      sewing.Add(face.Face());
    else
      reports::report(rs::ocFace, rs::notPlanar);
  }
  sewing.Perform();
  TopoDS_Shape sewn = sewing.SewedShape();
  if (!sewn.IsNull() && sewn.ShapeType() == TopAbs_SHELL) {
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(sewn));
    TopoDS_Solid made = solid.Solid();
    BRepLib::OrientClosedSolid(made);
    return made;
  }
  return sewn;
}

// --- Tessellation of kernel shapes --------------------------------------------------------

std::vector<draw::PolygonalFaceSetOpenGL> KxPolygonalFaceSet::getFaceSetsFromShapes(
    std::vector<TopoDS_Shape> const& shapes, zol::math::CurveDiscretization const& discretization) {
  std::vector<draw::PolygonalFaceSetOpenGL> result;
  for (auto const& shape : shapes) {
    if (shape.IsNull()) continue;
    if (shape.ShapeType() == TopAbs_COMPOUND && !TopoDS_Iterator(shape).More()) continue;
    BRepMesh_IncrementalMesh mesh(shape, discretization.lengthTolerance(), false, 0.5, false);
    mesh.Perform();
    std::vector<_3d::Point> points;
    std::vector<draw::PolygonalFaceSetOpenGL::Face> faces;
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next()) {
      TopoDS_Face const& face = TopoDS::Face(explorer.Current());
      TopLoc_Location location;
      opencascade::handle<Poly_Triangulation> const triangulation = BRep_Tool::Triangulation(face, location);
      if (triangulation.IsNull()) {
        reports::report(rs::faceWithoutTriangulation);
        continue;
      }
      gp_Trsf const placement = location.Transformation();
      std::vector<_3d::Point> nodes;
      nodes.reserve(static_cast<std::size_t>(triangulation->NbNodes()));
      for (Standard_Integer n = 1; n <= triangulation->NbNodes(); ++n) {
        gp_Pnt const p = triangulation->Node(n).Transformed(placement);
        nodes.push_back({p.X(), p.Y(), p.Z()});
      }
      bool const planar = !opencascade::handle<Geom_Plane>::DownCast(BRep_Tool::Surface(face)).IsNull();
      if (planar && addPlanarPolygonFromTriangulation(face, triangulation, nodes, location, points, faces)) continue;
      // A face used reversed shows the other side of its triangles.
      bool const reversed = face.Orientation() == TopAbs_REVERSED;
      for (Standard_Integer t = 1; t <= triangulation->NbTriangles(); ++t) {
        Standard_Integer corners[3];
        triangulation->Triangle(t).Get(corners[0], corners[1], corners[2]);
        if (reversed) std::swap(corners[1], corners[2]);
        draw::PolygonalFaceSetOpenGL::Face triangle;
        bool inRange = true;
        for (Standard_Integer node : corners) {
          if (node < 1 || static_cast<std::size_t>(node) > nodes.size()) {
            inRange = false;
            break;
          }
          triangle.outer.push_back(polygonalMergedIndex(points, nodes[static_cast<std::size_t>(node - 1)]));
        }
        if (inRange) faces.push_back(std::move(triangle));
      }
    }
    if (points.empty() || faces.empty()) continue;
    auto& faceSet = result.emplace_back();
    faceSet.points = std::move(points);
    faceSet.faces = std::move(faces);
  }
  return result;
}

// --- Face sets from profiles ------------------------------------------------------------

std::vector<_3d::Point> KxPolygonalFaceSet::getPointsInProfileForGeneratingFaceSet(draw::Profile2D const& profile,
                                                                                    std::size_t rings, bool reverse) {
  std::size_t count = 0;
  for (auto const& loop : profile.loops) count += loop.size();
  std::vector<_3d::Point> points;
  points.reserve(count * (rings + 1));
  for (auto const& loop : profile.loops) {
    if (loop.empty()) {
      reports::report(rs::profileLoopEmpty);
      continue;
    }
    if (reverse)
      for (auto it = loop.rbegin(); it != loop.rend(); ++it) points.push_back({it->x, it->y, 0.0});
    else
      for (auto const& p : loop) points.push_back({p.x, p.y, 0.0});
  }
  return points;
}

KxPolygonalFaceSet::Face KxPolygonalFaceSet::generateBottomFace(draw::Profile2D const& profile) {
  Face face;
  if (profile.loops.empty()) {
    reports::report(rs::profileWithoutLoops);
    return face;
  }
  auto reversedRange = [](std::size_t start, std::size_t size) {
    std::vector<std::uint32_t> loop;
    loop.reserve(size);
    for (std::size_t k = size; k > 0; --k) loop.push_back(static_cast<std::uint32_t>(start + k - 1));
    return loop;
  };
  face.outer = reversedRange(0, profile.loops.front().size());
  if (profile.loops.size() > 1) {
    std::size_t start = profile.loops.front().size();
    for (std::size_t l = 1; l < profile.loops.size(); ++l) {
      face.inners.push_back(reversedRange(start, profile.loops[l].size()));
      start += profile.loops[l].size();
    }
  }
  return face;
}

KxPolygonalFaceSet::Face KxPolygonalFaceSet::generateTopFace(Face const& bottom, std::size_t ringSize, bool hasHoles) {
  auto shiftedReverse = [ringSize](std::vector<std::uint32_t> const& loop) {
    std::vector<std::uint32_t> top;
    top.reserve(loop.size());
    for (auto it = loop.rbegin(); it != loop.rend(); ++it) top.push_back(static_cast<std::uint32_t>(*it + ringSize));
    return top;
  };
  Face top;
  top.outer = shiftedReverse(bottom.outer);
  if (hasHoles) {
    if (bottom.inners.empty()) reports::report(rs::bottomWithoutVoids);
    for (auto const& inner : bottom.inners) top.inners.push_back(shiftedReverse(inner));
  }
  return top;
}

void KxPolygonalFaceSet::addIndexedFacesForSides(draw::Profile2D const& profile, std::size_t ringSize,
                                                 std::size_t& index, std::vector<Face>& faces,
                                                 std::vector<Face>* softFaces) {
  auto const n32 = [](std::size_t i) { return static_cast<std::uint32_t>(i); };
  std::size_t const N = ringSize;
  for (std::size_t i = 0; i < profile.loops.size(); ++i) {
    std::size_t const n = profile.loops[i].size();
    index += 1;
    auto place = [&](Face&& face, std::size_t a, std::size_t b) {
      bool const soft = softFaces && !std::holds_alternative<std::monostate>(profile.edgeInformation) &&
                        (profile.edgeIsSoft(i, a) || profile.edgeIsSoft(i, b));
      (soft ? *softFaces : faces).push_back(std::move(face));
    };
    for (std::size_t j = 1; j < n; ++j) {
      index += 1;
      place(Face{{n32(index - N - 1), n32(index - N), n32(index), n32(index - 1)}, {}}, j, j - 1);
      if (j == n - 1)
        place(Face{{n32(index - N), n32(index - n - N + 1), n32(index - n + 1), n32(index)}, {}}, 0, n - 1);
    }
  }
}

bool KxPolygonalFaceSet::profileHasSoftEdges(draw::Profile2D const& profile) {
  if (std::holds_alternative<std::vector<std::vector<bool>>>(profile.edgeInformation)) return true;
  auto const* single = std::get_if<bool>(&profile.edgeInformation);
  return single && *single;
}

void KxPolygonalFaceSet::addExtrudedRing(draw::Profile2D const& profile, _3d::Vector const& offset,
                                         std::vector<_3d::Point>& points, std::vector<Face>& faces,
                                         std::vector<_3d::Point>& softPoints, std::vector<Face>& softFaces) {
  std::size_t const N = points.size();
  bool const soft = profileHasSoftEdges(profile);
  for (std::size_t k = 0; k < N; ++k) {
    _3d::Point const moved = points[k] + offset;
    points.push_back(moved);
    if (soft) softPoints.push_back(moved);
  }
  std::size_t index = N - 1;
  addIndexedFacesForSides(profile, N, index, faces, &softFaces);
}

}  // namespace zol::kx::resource::geometricmodel
