// A 2D placement as a matrix and back.

#include "Resource/Geometry/KxAxis2Placement2D.h"

#include <cmath>
#include <memory>

#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {
namespace {
bool placement2dIsDefaultXAxis(zol::math::_3d::Vector const& v) {
  double const tolerance = zol::math::Epsilon::current().point();
  return std::abs(v.x - 1.0) <= tolerance && std::abs(v.y) <= tolerance && std::abs(v.z) <= tolerance;
}
}  // namespace

KxAxis2Placement2D::KxAxis2Placement2D(zol::math::_2d::Point const& location) {
  setLocation(std::make_shared<KxCartesianPoint>(location));
}

KxAxis2Placement2D::KxAxis2Placement2D(zol::math::_2d::Point const& location, zol::math::_2d::Vector const& refDirection)
    : KxAxis2Placement2D(location) {
  double const tolerance = zol::math::Epsilon::current().point();
  if (std::abs(refDirection.x) > tolerance || std::abs(refDirection.y) > tolerance)
    m_RefDirection = std::make_shared<KxDirection>(refDirection);
}

zol::math::_3d::Matrix KxAxis2Placement2D::placementGet() const {
  using zol::math::_3d::Vector;
  zol::math::_3d::Point const origin = Location() ? Location()->getPoint() : zol::math::_3d::Point{};
  Vector const z = Vector::zAxis();
  Vector x = Vector::xAxis();
  if (m_RefDirection) {
    Vector const stored = m_RefDirection->vectorGet();
    Vector const reference = stored.tryNormalized().value_or(stored);
    x = z.cross(reference).cross(z);
  }
  return {origin, x, z};
}

void KxAxis2Placement2D::placementSet(zol::math::_3d::Matrix const& matrix) {
  setLocation(std::make_shared<KxCartesianPoint>(matrix.origin()));
  if (placement2dIsDefaultXAxis(matrix.xAxis()))
    m_RefDirection.reset();
  else
    m_RefDirection = std::make_shared<KxDirection>(matrix.xAxis());
}

zol::math::_2d::Matrix KxAxis2Placement2D::transformation2dGet() const {
  zol::math::_2d::Matrix const located = KxPlacement::transformation2dGet();
  if (!m_RefDirection) return located;
  zol::math::_2d::Vector const d = m_RefDirection->vector2dGet().normalized();
  zol::math::_2d::Point const origin = located.origin();
  return zol::math::_2d::MatrixFactory::fromDoubles(d.x, d.y, -d.y, d.x, origin.x, origin.y);
}

zol::math::_3d::Matrix KxAxis2Placement2D::transformationGet() const { return placementGet(); }

void KxAxis2Placement2D::transform2d(zol::math::_2d::Matrix const& matrix) {
  if (matrix == zol::math::_2d::Matrix()) return;
  zol::math::_2d::Vector const before =
      m_RefDirection ? m_RefDirection->vector2dGet().normalized() : zol::math::_2d::Vector::xAxis();
  KxPlacement::transform2d(matrix);
  zol::math::_2d::Vector const after = matrix.transform(before).normalized();
  double const tolerance = zol::math::Epsilon::current().point();
  if (std::abs(after.x - 1.0) <= tolerance && std::abs(after.y) <= tolerance) {
    m_RefDirection.reset();
    return;
  }
  // A new direction: the one held may be shared with other placements.
  m_RefDirection = std::make_shared<KxDirection>(after);
}

void KxAxis2Placement2D::transform(zol::math::_3d::Matrix const& matrix) { placementSet(placementGet() * matrix); }

void KxAxis2Placement2D::transformPoints(std::vector<zol::math::_2d::Point>& points) const {
  zol::math::_2d::Matrix const matrix = transformation2dGet();
  for (auto& point : points) point = matrix.transform(point);
}

}  // namespace zol::kx::resource::geometry
