// Clearing a 3D placement's directions, and its x axis made orthonormal to a
// given z axis.

#include "Resource/Geometry/KxAxis2Placement3D.h"

#include <cmath>

#include "KxReportTexts.h"
#include "Resource/Geometry/KxDirection.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {
namespace {
/// Every component within the point tolerance of 0.
bool placement3dIsNullVector(zol::math::_3d::Vector const& v) {
  double const tolerance = zol::math::Epsilon::current().point();
  return std::abs(v.x) <= tolerance && std::abs(v.y) <= tolerance && std::abs(v.z) <= tolerance;
}
}  // namespace

void KxAxis2Placement3D::clearAxis() { m_Axis.reset(); }

void KxAxis2Placement3D::clearRefDirection() { m_RefDirection.reset(); }

zol::math::_3d::Vector KxAxis2Placement3D::refDirectionAdjustedToBeOrthonormalTo(
    zol::math::_3d::Vector const& zAxis) const {
  namespace texts = reports::placements;
  bool const checked = zol::assert::Assert::isEnabled();
  if (checked && !m_RefDirection) reports::report(texts::refDirectionMissing);
  if (checked && placement3dIsNullVector(zAxis)) reports::report(texts::zAxisNull);

  zol::math::_3d::Vector const stored = m_RefDirection ? m_RefDirection->vectorGet() : zol::math::_3d::Vector::xAxis();
  zol::math::_3d::Vector const reference = stored.tryNormalized().value_or(stored);
  if (checked && placement3dIsNullVector(reference)) reports::report(texts::refDirectionNull);
  if (checked && reference.isParallel(zAxis)) reports::report(texts::refDirectionParallel);

  zol::math::_3d::Vector const y = zAxis.cross(reference);
  if (checked && placement3dIsNullVector(y)) reports::report(texts::orthogonalNull);
  zol::math::_3d::Vector const x = y.cross(zAxis);
  return x.tryNormalized().value_or(x);
}

}  // namespace zol::kx::resource::geometry
