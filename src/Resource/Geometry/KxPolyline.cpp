// KxPolyline: point lists from drawing calls, the parameter range, and the
// z direction of a box along a given x direction.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "zol/Core/Math/Epsilon.h"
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

std::vector<KxCurve::ParametricSegment> KxPolyline::parametricSegments() const {
  double length = 0.0;
  auto const& points = Points();
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (!points[i - 1] || !points[i]) continue;
    auto const& a = points[i - 1]->Coordinates().values;
    auto const& b = points[i]->Coordinates().values;
    length += std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
  }
  return {{length, Scalar}};
}

math::_3d::Vector KxPolyline::getNormalizedBoxZDirectionFor(math::_3d::Vector const& xDirection) const {
  auto const& epsilon = math::Epsilon::current();
  double const tolerance = epsilon.point();
  bool const xNull = std::abs(xDirection.x) <= tolerance;
  bool const zNull = std::abs(xDirection.z) <= tolerance;
  if (xNull && zNull && std::abs(xDirection.y) <= tolerance)
    reports::report(reports::geometry::polylineNullBoxXDirection);
  if (xNull && zNull) return {0.0, 0.0, 1.0};
  math::_3d::Vector const across{-xDirection.z, 0.0, xDirection.x};
  double const length = std::sqrt(xDirection.z * xDirection.z + xDirection.x * xDirection.x);
  if (std::isfinite(length) && length > epsilon.distance()) return across / length;
  return across;
}

}  // namespace zol::kx::resource::geometry
