/*
 * Flattens 3D points into their fitted plane, setting matrix and 2D loop together or neither.
 */
#include "zol/Core/Math/3D/Polygon3D.h"

namespace zol::math::_3d {

Polygon::Polygon(std::vector<Point> const& points) {
  if (points.size() < 3) return;
  if (auto const plane = MatrixFactory::fromPoints(points)) {
    m_plane = *plane;
    m_polygon = _2d::Polygon(plane->convert(points));
  }
}

}  // namespace zol::math::_3d
