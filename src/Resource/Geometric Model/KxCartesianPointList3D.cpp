#include "Resource/Geometric Model/KxCartesianPointList3D.h"

#include <cmath>

#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

KxCartesianPointList3D::KxCartesianPointList3D(std::vector<zol::math::_3d::Point> const& points)
    : m_CoordList(createCoordList(points)) {}

std::vector<zol::math::_3d::Point> KxCartesianPointList3D::createCoordList(
    std::vector<zol::math::_3d::Point> const& points) {
  return points;
}

std::vector<zol::math::_3d::Point> KxCartesianPointList3D::get3dCoordinates() const { return CoordList(); }

bool KxCartesianPointList3D::is2d() const {
  if (CoordList().empty()) return false;
  double const tolerance = zol::math::Epsilon::current().point();
  for (auto const& p : CoordList())
    if (std::abs(p.z) > tolerance) return false;
  return true;
}

void KxCartesianPointList3D::transform(zol::math::_3d::Matrix const& matrix) {
  if (CoordList().empty()) return;
  matrix.transformInPlace(CoordListAsPointsNonConst());
}

}  // namespace zol::kx::resource::geometricmodel
