#include "Resource/Geometric Model/KxCartesianPointList3D.h"

#include <cmath>

#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

KxCartesianPointList3D::KxCartesianPointList3D(std::vector<zol::math::_3d::Point> const& points)
    : m_CoordList(createCoordList(points)) {}

std::vector<details::CoordinateTriple> KxCartesianPointList3D::createCoordList(
    std::vector<zol::math::_3d::Point> const& points) {
  std::vector<details::CoordinateTriple> triples;
  triples.reserve(points.size());
  for (auto const& p : points) triples.push_back({p.x, p.y, p.z});
  return triples;
}

std::vector<zol::math::_3d::Point> KxCartesianPointList3D::get3dCoordinates() const {
  std::vector<zol::math::_3d::Point> points;
  points.reserve(CoordList().size());
  for (auto const& c : CoordList()) points.push_back({c[0], c[1], c[2]});
  return points;
}

bool KxCartesianPointList3D::is2d() const {
  if (CoordList().empty()) return false;
  double const tolerance = zol::math::Epsilon::current().point();
  for (auto const& c : CoordList())
    if (std::abs(c[2]) > tolerance) return false;
  return true;
}

void KxCartesianPointList3D::transform(zol::math::_3d::Matrix const& matrix) {
  if (CoordList().empty()) return;
  auto points = get3dCoordinates();
  matrix.transformInPlace(points);
  setCoordList(createCoordList(points));
}

}  // namespace zol::kx::resource::geometricmodel
