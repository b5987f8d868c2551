// A 3D placement as a matrix and back, clearing its directions, and its x axis
// made orthonormal to a given z axis.

#include "Resource/Geometry/KxAxis2Placement3D.h"

#include <cmath>
#include <memory>

#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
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

/// Every component within the point tolerance of the other's.
bool placement3dVectorsEqual(zol::math::_3d::Vector const& a, zol::math::_3d::Vector const& b) {
  return placement3dIsNullVector(a - b);
}

zol::math::_3d::Vector placement3dNormalizedOrAsIs(zol::math::_3d::Vector const& v) {
  return v.tryNormalized().value_or(v);
}
}  // namespace

KxAxis2Placement3D::KxAxis2Placement3D(zol::math::_3d::Matrix const& matrix) {
  if (matrix.isMirror()) reports::report(reports::placementmatrix::constructMirror);
  setPlacement(matrix);
}

void KxAxis2Placement3D::clearAxis() { m_Axis.reset(); }

void KxAxis2Placement3D::clearRefDirection() { m_RefDirection.reset(); }

zol::math::_3d::Matrix KxAxis2Placement3D::placementGet() const {
  namespace texts = reports::placementmatrix;
  using zol::math::_3d::Vector;
  if (static_cast<bool>(m_Axis) != static_cast<bool>(m_RefDirection)) reports::report(texts::bothOrNeither);

  zol::math::_3d::Point const origin = Location() ? Location()->getPoint() : zol::math::_3d::Point{};
  Vector z = Vector::zAxis();
  if (m_Axis) {
    if (m_Axis->dimensionGet() != 3) reports::report(texts::axisNot3d);
    z = placement3dNormalizedOrAsIs(m_Axis->vectorGet());
  }

  zol::math::_3d::Matrix atLocation;
  atLocation.setOrigin(origin);
  // A null Axis gives no frame; the Location still holds.
  if (placement3dIsNullVector(z)) return atLocation;

  Vector x;
  if (m_RefDirection) {
    if (m_RefDirection->dimensionGet() != 3) reports::report(texts::refDirectionNot3d);
    x = refDirectionAdjustedToBeOrthonormalTo(z);
  } else {
    bool const alongX = placement3dVectorsEqual(z, Vector::xAxis()) || placement3dVectorsEqual(z, -Vector::xAxis());
    Vector const w = z.cross(alongX ? Vector::yAxis() : Vector::xAxis());
    if (placement3dIsNullVector(w)) reports::report(texts::defaultXAxisParallel);
    x = placement3dNormalizedOrAsIs(w.cross(z));
  }

  double const tolerance = zol::math::Epsilon::current().point();
  double const lengths = x.length() * z.length();
  if (lengths > tolerance && std::abs(x.dot(z)) / lengths <= tolerance) {
    zol::math::_3d::Matrix const result(origin, x, z);
    if (zol::assert::Assert::isEnabled() && result.isMirror()) reports::report(texts::mirrored);
    return result;
  }
  reports::report(texts::notPerpendicular);
  return atLocation;
}

void KxAxis2Placement3D::setPlacement(zol::math::_3d::Matrix const& matrix) {
  namespace texts = reports::placementmatrix;
  using zol::math::_3d::Vector;
  Vector const x = matrix.xAxis();
  Vector const z = matrix.zAxis();
  if (matrix.isMirror()) reports::report(texts::setMirror);
  if (zol::assert::Assert::isEnabled() &&
      placement3dIsNullVector(placement3dNormalizedOrAsIs(x).cross(placement3dNormalizedOrAsIs(z))))
    reports::report(texts::setAxesParallel);

  setLocation(std::make_shared<KxCartesianPoint>(matrix.origin()));
  if (placement3dVectorsEqual(x, Vector::xAxis()) && placement3dVectorsEqual(z, Vector::zAxis())) {
    m_Axis.reset();
    m_RefDirection.reset();
    return;
  }
  m_RefDirection = std::make_shared<KxDirection>(x);
  m_Axis = std::make_shared<KxDirection>(z);
}

zol::math::_3d::Matrix KxAxis2Placement3D::transformationGet() const { return placementGet(); }

void KxAxis2Placement3D::transform(zol::math::_3d::Matrix const& matrix) {
  if (matrix.isMirror()) reports::report(reports::placeditems::placementTransformMirror);
  if (matrix.isIdentity()) return;
  setPlacement(placementGet() * matrix);
}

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
