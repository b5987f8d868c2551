// KxFace: a face bounded by loops, drawn as a polygon with holes.

#include "Resource/Topology/KxFace.h"

#include <cstddef>
#include <utility>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Topology/TopologyReportTexts.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Topology/KxFaceBound.h"
#include "Resource/Topology/KxFaceOuterBound.h"
#include "Resource/Topology/KxPolyLoop.h"

namespace zol::kx::resource::topology {

namespace {

namespace texts = reports::topologyitems;

// Builds a face from polygons, then boxes, draws, moves and indexes it by walking its bounds. A
// bound hands over its loop's points already in its own direction, so the face only orders the
// loops and picks the 2D or 3D form. Drawing and indexing rely on the outer loop standing first.
// Moving passes one MoveOnce record down to bounds and loops, which keeps shared objects from
// being moved twice.
bool faceBoundIsOuter(KxFaceBound const& bound) { return support::isExactly<KxFaceOuterBound>(bound); }

/// Puts an outer bound's loop first, any other last.
template <typename Loop>
void faceAddLoop(std::vector<Loop>& loops, Loop loop, bool outer) {
  if (outer)
    loops.insert(loops.begin(), std::move(loop));
  else
    loops.push_back(std::move(loop));
}

}  // namespace

KxFace::KxFace(std::vector<std::vector<zol::math::_2d::Point>> const& polygons) {
  std::vector<std::shared_ptr<KxFaceBound>> bounds;
  double outerArea = 0.0;
  for (auto const& polygon : polygons) {
    if (bounds.empty()) {
      // Only the sign of this area matters later. The first polygon keeps its given direction, and
      // the holes are set against it.
      outerArea = zol::math::_2d::Polygon::signedArea(polygon);
      bounds.push_back(std::make_shared<KxFaceOuterBound>(polygon, true));
      continue;
    }
    // A hole runs against the outer boundary: one given the same way round
    // is used reversed.
    bool const sameWay = zol::math::_2d::Polygon::signedArea(polygon) * outerArea > 0.0;
    // With an outer area of 4, a hole of area 1 gives 4 > 0 and is read backwards, while one of
    // area -1 is used as given. A zero area on either side also counts as running the other way.
    bounds.push_back(std::make_shared<KxFaceBound>(polygon, !sameWay));
  }
  setBounds(std::move(bounds));
}

std::optional<zol::math::_3d::Extent> KxFace::boundingBox(KxParams const& params) const {
  // The first outer bound settles the result, even when it has no box itself; the remaining bounds
  // are then not asked.
  for (auto const& bound : Bounds())
    if (bound && faceBoundIsOuter(*bound)) return bound->boundingBox(params);
  // Always a box: the empty extent when no bound has one.
  zol::math::_3d::Extent box;
  for (auto const& bound : Bounds()) {
    if (!bound) {
      reports::report(texts::faceBox, texts::boundMissingMessage);
      continue;
    }
    if (auto const boundBox = bound->boundingBox(params)) box.uniteWith(*boundBox);
  }
  return box;
}

void KxFace::draw(KxDrawParams const& drawParams) const {
  KxParams const params(drawParams);
  // After any bound at most one of the two lists holds loops, which is what lets the final choice
  // test them in turn.
  std::vector<std::vector<zol::math::_2d::Point>> planar;
  std::vector<std::vector<zol::math::_3d::Point>> spatial;
  bool outerMet = false;
  // Counts real bounds only, so that a missing entry does not make a face with a single bound look
  // like one that needs an outer bound.
  std::size_t present = 0;
  for (auto const& bound : Bounds()) {
    if (!bound) {
      reports::report(texts::faceDraw, texts::boundMissingMessage);
      continue;
    }
    ++present;
    bool const outer = faceBoundIsOuter(*bound);
    if (outer && outerMet) {
      reports::report(texts::faceTwoOuterBounds);
      return;
    }
    outerMet = outerMet || outer;
    // Once a 3D loop exists, the 2D form is no longer asked for.
    if (spatial.empty()) {
      std::vector<zol::math::_2d::Point> points;
      if (bound->getPoints2d(points, params)) {
        faceAddLoop(planar, std::move(points), outer);
        continue;
      }
    }
    // From the first bound without a 2D form on, everything is drawn in 3D.
    for (auto const& loop : planar) {
      auto& lifted = spatial.emplace_back();
      for (auto const& p : loop) lifted.push_back({p.x, p.y, 0.0});
    }
    // Emptying the list keeps loops from being lifted again at the next bound and makes the final
    // choice fall on the 3D list. The lifted loops keep their order, so an outer loop met earlier
    // still stands first.
    planar.clear();
    faceAddLoop(spatial, bound->getPoints3d(params), outer);
  }
  // A single bound is accepted as the boundary whatever its class; among several, nothing else
  // tells which one is the outside.
  if (present > 1 && !outerMet) {
    reports::report(texts::faceNoOuterBound);
    return;
  }
  if (!planar.empty())
    drawParams->vPolygon(planar, std::nullopt);
  else if (!spatial.empty())
    drawParams->vPolygon(spatial, std::nullopt);
}

void KxFace::transform(zol::math::_3d::Matrix const& matrix) {
  support::MoveOnce once;
  transform(matrix, once);
}

void KxFace::transform(zol::math::_3d::Matrix const& matrix, support::MoveOnce& once) {
  // A face reached again within the same transform call stops here, before its bounds.
  if (!once.first(*this)) return;
  for (auto const& bound : Bounds()) {
    if (bound)
      bound->transform(matrix, once);
    else
      reports::report(texts::faceTransform, texts::boundMissingMessage);
  }
}

std::optional<zol::generate::draw::PolygonalFaceSetOpenGL::Face> KxFace::generateIndexedFace(
    std::vector<zol::math::_3d::Point>& points, std::uint32_t& nextIndex, PointIndices& indices) const {
  std::vector<std::vector<std::uint32_t>> loops;
  for (auto const& bound : Bounds()) {
    if (!bound) {
      reports::report(texts::faceIndexed, texts::boundMissingMessage);
      continue;
    }
    // This gives up the whole face, yet points that earlier bounds added to the list and the map
    // stay there, with nextIndex in step.
    if (!bound->Bound() || !support::isExactly<KxPolyLoop>(*bound->Bound())) return std::nullopt;
    auto const& polygon = static_cast<KxPolyLoop const&>(*bound->Bound()).Polygon();
    std::vector<std::uint32_t> loop;
    loop.reserve(polygon.size());
    auto addPoint = [&](std::shared_ptr<geometry::KxCartesianPoint> const& point) {
      if (!point) {
        reports::report(texts::faceIndexed, texts::pointMissingMessage);
        return;
      }
      // The key is the object's address, so two point objects with equal coordinates get two
      // indices. If nextIndex is 4, a new point takes 4 and the counter becomes 5; meeting that
      // object again yields 4 and leaves the list alone.
      auto const [entry, added] = indices.try_emplace(point.get(), nextIndex);
      if (added) {
        points.push_back(point->getPoint());
        ++nextIndex;
      }
      loop.push_back(entry->second);
    };
    // Indices are given in the order of the walk: points A, B, C read backwards into empty lists
    // are stored as C, B, A with indices 0, 1, 2.
    if (bound->Orientation())
      for (auto it = polygon.begin(); it != polygon.end(); ++it) addPoint(*it);
    else
      for (auto it = polygon.rbegin(); it != polygon.rend(); ++it) addPoint(*it);
    faceAddLoop(loops, std::move(loop), faceBoundIsOuter(*bound));
  }
  // The check guards the front() and begin() + 1 below, which need at least one loop.
  if (loops.empty()) return std::nullopt;
  zol::generate::draw::PolygonalFaceSetOpenGL::Face face;
  face.outer = std::move(loops.front());
  face.inners.assign(std::make_move_iterator(loops.begin() + 1), std::make_move_iterator(loops.end()));
  return face;
}

}  // namespace zol::kx::resource::topology
