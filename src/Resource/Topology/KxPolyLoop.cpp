// KxPolyLoop: a closed polygon of point objects.

#include "Resource/Topology/KxPolyLoop.h"

#include <optional>

#include "KxDrawInterface.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Topology/TopologyReportTexts.h"

namespace zol::kx::resource::topology {

namespace {

namespace texts = reports::topologyitems;

// Keeps a polygon as shared point objects and gives its points, box and drawing from them. The
// first point's dimension decides whether the loop counts as 2D or 3D. Reading goes through one
// helper that passes over missing entries, so results can be shorter than the polygon. Moving
// replaces the point objects instead of changing them, and the MoveOnce record lets loops that
// shared a point before share its replacement afterwards.
template <typename Point>
std::vector<std::shared_ptr<geometry::KxCartesianPoint>> polyLoopPointsFrom(std::vector<Point> const& points) {
  std::vector<std::shared_ptr<geometry::KxCartesianPoint>> polygon;
  polygon.reserve(points.size());
  for (auto const& point : points) polygon.push_back(std::make_shared<geometry::KxCartesianPoint>(point));
  return polygon;
}

/// The dimension the loop is set from: its first point's; none without one.
std::optional<int> polyLoopDimension(std::vector<std::shared_ptr<geometry::KxCartesianPoint>> const& polygon) {
  // A missing first entry leaves the loop without a dimension, even if later entries are present.
  if (polygon.empty() || !polygon.front()) return std::nullopt;
  return polygon.front()->getDimension();
}

/// Calls `use` with every present point in order; an entry without one is
/// reported from `site` and passed over.
template <typename Use>
void forEachPolyLoopPoint(std::vector<std::shared_ptr<geometry::KxCartesianPoint>> const& polygon,
                          reports::ReportSite const& site, Use use) {
  // Callers get points without gaps, so positions in their results need not match positions in the
  // polygon.
  for (auto const& point : polygon) {
    if (point)
      use(*point);
    else
      reports::report(site, texts::pointMissingMessage);
  }
}

}  // namespace

KxPolyLoop::KxPolyLoop(std::vector<zol::math::_2d::Point> const& points) { vPolygonSet(points); }

KxPolyLoop::KxPolyLoop(std::vector<zol::math::_3d::Point> const& points) { vPolygonSet(points); }

// The loop gets new point objects of its own, even where the list repeats a coordinate.
void KxPolyLoop::vPolygonSet(std::vector<zol::math::_2d::Point> const& points) { setPolygon(polyLoopPointsFrom(points)); }

void KxPolyLoop::vPolygonSet(std::vector<zol::math::_3d::Point> const& points) { setPolygon(polyLoopPointsFrom(points)); }

// An empty polygon matches no dimension and is not reported, while a missing first point is.
bool KxPolyLoop::wasPolygonSetFromPointsOfDimension(int dimension) const {
  if (Polygon().empty()) return false;
  if (!Polygon().front()) {
    reports::report(texts::polyLoopDimension, texts::pointMissingMessage);
    return false;
  }
  return Polygon().front()->getDimension() == dimension;
}

bool KxPolyLoop::boPoints2dGet(std::vector<zol::math::_2d::Point>& points, KxParams const&) const {
  // An empty optional also differs from 2, so a loop without a first point returns here, before
  // the caller's list is cleared.
  if (polyLoopDimension(Polygon()) != 2) return false;
  points.clear();
  forEachPolyLoopPoint(Polygon(), texts::polyLoopPoints2d,
                       [&](geometry::KxCartesianPoint const& point) { points.push_back(point.getPoint2d()); });
  return true;
}

// No dimension is checked here: a 2D loop answers as well, through getPoint.
std::vector<zol::math::_3d::Point> KxPolyLoop::points3dGet(KxParams const&) const {
  std::vector<zol::math::_3d::Point> points;
  points.reserve(Polygon().size());
  forEachPolyLoopPoint(Polygon(), texts::polyLoopPoints3d,
                       [&](geometry::KxCartesianPoint const& point) { points.push_back(point.getPoint()); });
  return points;
}

void KxPolyLoop::draw(KxDrawParams const& params) const {
  // Without a first point, or with a dimension other than 2 or 3, nothing is drawn.
  auto const dimension = polyLoopDimension(Polygon());
  if (dimension == 3) {
    std::vector<std::vector<zol::math::_3d::Point>> polygon(1);
    forEachPolyLoopPoint(Polygon(), texts::polyLoopDraw,
                         [&](geometry::KxCartesianPoint const& point) { polygon.front().push_back(point.getPoint()); });
    params->vPolygon(polygon, std::nullopt);
  } else if (dimension == 2) {
    std::vector<std::vector<zol::math::_2d::Point>> polygon(1);
    forEachPolyLoopPoint(Polygon(), texts::polyLoopDraw,
                         [&](geometry::KxCartesianPoint const& point) { polygon.front().push_back(point.getPoint2d()); });
    params->vPolygon(polygon, std::nullopt);
  }
}

void KxPolyLoop::transform(zol::math::_3d::Matrix const& matrix) {
  support::MoveOnce once;
  transform(matrix, once);
}

void KxPolyLoop::transform(zol::math::_3d::Matrix const& matrix, support::MoveOnce& once) {
  // An empty loop leaves before it is recorded; a loop met again must not have its moved points
  // moved once more.
  if (Polygon().empty() || !once.first(*this)) return;
  // Points stay 2D only when the loop is 2D and the matrix keeps to the plane; otherwise the
  // replacements are 3D.
  bool const planar = matrix.isOnly2dTransformation() && polyLoopDimension(Polygon()) == 2;
  std::vector<std::shared_ptr<geometry::KxCartesianPoint>> moved;
  moved.reserve(Polygon().size());
  forEachPolyLoopPoint(Polygon(), texts::polyLoopTransform, [&](geometry::KxCartesianPoint const& point) {
    // The dimension is part of the key because a 2D and a 3D loop may hold the same point object
    // and need different replacements. The entry is a reference: the first loop to meet the point
    // fills it, and a second loop of the same kind finds it filled and takes the same object.
    auto& made = once.points[{&point, planar}];
    if (!made) {
      auto const at = matrix.transform(point.getPoint());
      made = planar ? std::make_shared<geometry::KxCartesianPoint>(zol::math::_2d::Point{at.x, at.y})
                    : std::make_shared<geometry::KxCartesianPoint>(at);
    }
    moved.push_back(made);
  });
  // The old points are kept alive in the record because its map knows them by address. Were one
  // freed now, a later point object could get the same address and be taken for one already moved.
  once.replaced.insert(once.replaced.end(), Polygon().begin(), Polygon().end());
  // Missing entries are dropped for good here: a polygon of four entries with one missing has
  // three after the move.
  setPolygon(std::move(moved));
}

std::optional<zol::math::_3d::Extent> KxPolyLoop::boundingBox(KxParams const&) const {
  std::optional<zol::math::_3d::Extent> box;
  forEachPolyLoopPoint(Polygon(), texts::polyLoopBox, [&](geometry::KxCartesianPoint const& point) {
    // The box starts only with a real point, so a loop without points gives none instead of an
    // empty extent, and KxFace::boundingBox can pass over it.
    if (!box) box.emplace();
    box->uniteWith(point.getPoint());
  });
  return box;
}

}  // namespace zol::kx::resource::topology
