// KxPolyLoop: a loop made from plain points.

#include "Resource/Topology/KxPolyLoop.h"

#include "Resource/Geometry/KxCartesianPoint.h"

namespace zol::kx::resource::topology {

namespace {

template <typename Point>
std::vector<std::shared_ptr<geometry::KxCartesianPoint>> polyLoopPointsFrom(std::vector<Point> const& points) {
  std::vector<std::shared_ptr<geometry::KxCartesianPoint>> polygon;
  polygon.reserve(points.size());
  for (auto const& point : points) polygon.push_back(std::make_shared<geometry::KxCartesianPoint>(point));
  return polygon;
}

}  // namespace

KxPolyLoop::KxPolyLoop(std::vector<zol::math::_2d::Point> const& points) { vPolygonSet(points); }

KxPolyLoop::KxPolyLoop(std::vector<zol::math::_3d::Point> const& points) { vPolygonSet(points); }

void KxPolyLoop::vPolygonSet(std::vector<zol::math::_2d::Point> const& points) { setPolygon(polyLoopPointsFrom(points)); }

void KxPolyLoop::vPolygonSet(std::vector<zol::math::_3d::Point> const& points) { setPolygon(polyLoopPointsFrom(points)); }

}  // namespace zol::kx::resource::topology
