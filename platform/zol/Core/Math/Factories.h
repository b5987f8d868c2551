#pragma once
// Conversions between 2D and 3D points and vectors. The namespace-level names
// zol::math::PointFactory and VectorFactory are the 3D factories.

#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::math {

namespace _3d {
struct PointFactory {
  static Point fromPoint(_2d::Point const& p, double z) { return {p.x, p.y, z}; }
  static std::vector<Point> fromPoints(std::vector<_2d::Point> const& points, double z) {
    std::vector<Point> result;
    result.reserve(points.size());
    for (auto const& p : points) result.push_back({p.x, p.y, z});
    return result;
  }
  static Point fromVector(Vector const& v) { return {v.x, v.y, v.z}; }
};

struct VectorFactory {
  static Vector fromVector(_2d::Vector const& v, double z) { return {v.x, v.y, z}; }
  static Vector fromPoint(Point const& p) { return {p.x, p.y, p.z}; }
};
}  // namespace _3d

namespace _2d {
struct PointFactory {
  static std::vector<Point> fromPoints(std::vector<_3d::Point> const& points) {
    std::vector<Point> result;
    result.reserve(points.size());
    for (auto const& p : points) result.push_back({p.x, p.y});
    return result;
  }
};
}  // namespace _2d

using PointFactory = _3d::PointFactory;
using VectorFactory = _3d::VectorFactory;

}  // namespace zol::math
