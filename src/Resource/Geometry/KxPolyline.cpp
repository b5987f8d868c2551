// KxPolyline::setPoints for point lists from drawing calls.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "zol/Core/Math/Factories.h"
#include "zol/Core/Math/Vector.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "KxReportTexts.h"
#include "Resource/Geometry/KxPolyline.h"

namespace zol::kx::resource::geometry {
namespace {

using PolylinePointPlaces = std::vector<std::shared_ptr<KxCartesianPoint>>;

details::FixedPoint polylineFixedPoint(math::_3d::Point const& p, std::uint32_t dimension) {
  details::FixedPoint fixed;
  fixed.values = {p.x, p.y, p.z};
  fixed.dimension = dimension;
  return fixed;
}

template <class Points, class ToPoint3d>
void assignPolylinePoints(PolylinePointPlaces& places, Points const& points, bool closed, std::uint32_t dimension,
                          ToPoint3d toPoint3d) {
  if (points.size() < 2) {
    reports::report(reports::geometry::polylineTooFewPoints);
    places.clear();
    return;
  }
  while (places.size() > points.size()) places.pop_back();
  places.resize(points.size());

  // A closed polyline refers to its first point twice. Reused for a longer list,
  // that second reference must not be written again, or the first point would
  // take the coordinates of a later one: such a place gets a new point.
  std::unordered_set<KxCartesianPoint const*> written;
  written.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto& place = places[i];
    if (!place || !written.insert(place.get()).second) {
      place = std::make_shared<KxCartesianPoint>();
      written.insert(place.get());
    }
    place->setCoordinates(polylineFixedPoint(toPoint3d(points[i]), dimension));
  }
  if (closed) places.push_back(places.front());
}

}  // namespace

void KxPolyline::setPoints(std::vector<math::_2d::Point> const& points, bool closed) {
  assignPolylinePoints(m_Points, points, closed, 2,
                       [](math::_2d::Point const& p) { return math::_3d::PointFactory::fromPoint(p, 0.0); });
}

void KxPolyline::setPoints(std::vector<math::_3d::Point> const& points, bool closed) {
  assignPolylinePoints(m_Points, points, closed, 3, [](math::_3d::Point const& p) { return p; });
}

}  // namespace zol::kx::resource::geometry
