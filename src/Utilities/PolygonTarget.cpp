/*
 * Collects drawn polygons into one indexed face set. Polygons arrive through vPolygon, either
 * directly or from the two face set calls, which break their input up first. Each point is
 * transformed, looked up by its exact coordinates and stored once in the sink's own list;
 * flushPoints later brings the face set level with that list, so its faces may for a while name
 * points it does not hold yet.
 */
#include "Utilities/PolygonTarget.h"

#include <functional>

#include "Resource/Geometric Model/KxCartesianPointList3D.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFace.h"
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometry/KxRepresentationItem.h"

namespace zol::kx::utilities {

namespace _3d = zol::math::_3d;
using resource::geometricmodel::KxCartesianPointList3D;
using resource::geometricmodel::KxIndexedPolygonalFace;
using resource::geometricmodel::KxIndexedPolygonalFaceWithVoids;
using resource::geometricmodel::KxPolygonalFaceSet;

std::size_t PolygonTarget::PointHash::operator()(details::CoordinateTriple const& p) const {
  std::size_t seed = 0;
  for (double value : p) {
    // Equal numbers hash alike: -0.0 equals 0.0.
    if (value == 0.0) value = 0.0;
    // The running seed is mixed into each step, so the order of the coordinates matters: (1, 2, 3)
    // and (3, 2, 1) generally hash apart.
    seed ^= std::hash<double>()(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  }
  return seed;
}

PolygonTarget::PolygonTarget(zol::math::CurveDiscretization const& curveDiscretization)
    : KxForwardingDrawInterface(curveDiscretization), m_faceSet(std::make_shared<KxPolygonalFaceSet>()) {}

PolygonTarget::~PolygonTarget() = default;

std::shared_ptr<KxPolygonalFaceSet> PolygonTarget::getFaceSet() {
  // From here on the caller can read the face set without asking again, so drawn() has to keep its
  // points in step. getPolygons returns copies and needs no such flag.
  m_handedOut = true;
  flushPoints();
  return m_faceSet;
}

std::vector<std::vector<std::vector<_3d::Point>>> PolygonTarget::getPolygons() const {
  flushPoints();
  std::vector<std::vector<std::vector<_3d::Point>>> polygons;
  polygons.reserve(m_faceSet->Faces().size());
  m_faceSet->forEachPolygon([&](KxPolygonalFaceSet::PolygonLoops const& loops) { polygons.push_back(loops); });
  return polygons;
}

std::int64_t PolygonTarget::addPoint(_3d::Point const& point) {
  _3d::Point const p = transformationGet().transform(point);
  details::CoordinateTriple const key{p.x, p.y, p.z};
  // The index comes from the size before the point is appended, so the first is 1. A square gives
  // 1 to 4; a neighbour sharing one edge adds 5 and 6.
  auto const [found, added] = m_index.try_emplace(key, static_cast<std::int64_t>(m_points.size()) + 1);
  if (added) m_points.push_back(p);
  return found->second;
}

void PolygonTarget::drawn() {
  if (m_handedOut && !m_batch) flushPoints();
}

void PolygonTarget::flushPoints() const {
  if (m_points.empty()) return;
  if (!m_faceSet->Coordinates()) m_faceSet->setCoordinates(std::make_shared<KxCartesianPointList3D>());
  // Points are only ever appended to the sink's list, so an equal size means nothing new to write.
  if (m_faceSet->Coordinates()->CoordList().size() != m_points.size()) m_faceSet->Coordinates()->setCoordList(m_points);
}

void PolygonTarget::vPolygon(std::vector<std::vector<_3d::Point>> const& loops, std::optional<SurfaceDrawType>) {
  if (loops.empty()) return;
  auto const indices = [&](std::vector<_3d::Point> const& loop) {
    std::vector<std::int64_t> result;
    result.reserve(loop.size());
    for (auto const& point : loop) result.push_back(addPoint(point));
    return result;
  };
  std::shared_ptr<KxIndexedPolygonalFace> face;
  if (loops.size() == 1) {
    face = std::make_shared<KxIndexedPolygonalFace>();
  } else {
    auto withVoids = std::make_shared<KxIndexedPolygonalFaceWithVoids>();
    std::vector<std::vector<std::int64_t>> inners;
    inners.reserve(loops.size() - 1);
    for (std::size_t i = 1; i < loops.size(); ++i) inners.push_back(indices(loops[i]));
    withVoids->setInnerCoordIndices(std::move(inners));
    face = std::move(withVoids);
  }
  face->setCoordIndex(indices(loops.front()));
  m_faceSet->pushBackFaces(std::move(face));
  drawn();
}

void PolygonTarget::triangulatedFaceSet(zol::generate::draw::TriangulatedFaceSetOpenGL&& faceSet) {
  // During a batch the drawn() call in vPolygon does nothing, so a handed-out face set gets its
  // point list rewritten once per call, not once per polygon.
  m_batch = true;
  drawTriangulatedFaceSetAsPolygons(faceSet, std::nullopt);
  m_batch = false;
  drawn();
}

void PolygonTarget::polygonalFaceSet(zol::generate::draw::PolygonalFaceSetOpenGL&& faceSet) {
  m_batch = true;
  drawPolygonalFaceSetAsPolygons(faceSet, std::nullopt);
  m_batch = false;
  drawn();
}

void PolygonTarget::drawConstRepresentationItem(std::shared_ptr<resource::geometry::KxRepresentationItem const> item,
                                                KxDrawParams const& params, SurfaceDrawType) {
  if (item) item->draw(params);
}

}  // namespace zol::kx::utilities
