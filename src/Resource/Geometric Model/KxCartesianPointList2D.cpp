// A 2D point list made from math points.

#include "Resource/Geometric Model/KxCartesianPointList2D.h"

namespace zol::kx::resource::geometricmodel {

KxCartesianPointList2D::KxCartesianPointList2D(std::vector<zol::math::_2d::Point> const& points)
    : m_CoordList(createCoordList(points)) {}

std::vector<details::CoordinatePair> KxCartesianPointList2D::createCoordList(
    std::vector<zol::math::_2d::Point> const& points) {
  std::vector<details::CoordinatePair> pairs;
  pairs.reserve(points.size());
  for (auto const& point : points) pairs.push_back({point.x, point.y});
  return pairs;
}

}  // namespace zol::kx::resource::geometricmodel
