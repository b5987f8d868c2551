// A 2D point list made from math points.

#include "Resource/Geometric Model/KxCartesianPointList2D.h"

#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Factories.h"

namespace zol::kx::resource::geometricmodel {

KxCartesianPointList2D::KxCartesianPointList2D(std::vector<zol::math::_2d::Point> const& points)
    : m_CoordList(createCoordList(points)) {}

std::vector<zol::math::_2d::Point> KxCartesianPointList2D::createCoordList(
    std::vector<zol::math::_2d::Point> const& points) {
  return points;
}

std::vector<zol::math::_3d::Point> KxCartesianPointList2D::get3dCoordinates() const {
  return zol::math::_3d::PointFactory::fromPoints(CoordListAsPoints(), 0.0);
}

void KxCartesianPointList2D::transform(zol::math::_3d::Matrix const& matrix) {
  if (CoordList().empty()) return;
  if (zol::assert::Assert::isEnabled() && !matrix.isOnly2dTransformation())
    reports::report(reports::solids::pointList2dNot2d);
  setCoordList(createCoordList(zol::math::_2d::PointFactory::fromPoints(matrix.transform(CoordListAsPoints()))));
}

}  // namespace zol::kx::resource::geometricmodel
