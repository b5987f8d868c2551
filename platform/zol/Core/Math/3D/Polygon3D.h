#pragma once
// Planar 3D loop: 2D points in the plane of a matrix. Built from 3D points, the
// plane comes from _3d::MatrixFactory::fromPoints; fewer than three points or no
// plane give an empty loop on the identity.

#include <vector>

#include "zol/Core/Math/2D/Polygon2D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::math::_3d {

class Polygon {
public:
  Polygon(std::vector<_2d::Point> points, Matrix const& plane) : m_polygon(std::move(points)), m_plane(plane) {}
  explicit Polygon(std::vector<Point> const& points);

  std::vector<_2d::Point> const& points2d() const { return m_polygon.points(); }
  Matrix const& plane() const { return m_plane; }
  std::vector<Point> points3d() const { return m_plane.transform(points2d()); }

private:
  _2d::Polygon m_polygon;
  Matrix m_plane;
};

}  // namespace zol::math::_3d
