// The axes of a transformation operator, shared by its 2D and 3D kinds.

#include "Resource/Geometry/KxCartesianTransformationOperator.h"

#include <array>
#include <cmath>

#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {
namespace {
// Builds the axes of a transformation operator from whichever directions are given. baseAxisMatrix
// takes the z axis from its caller, derives x from it, then y from both, so the order is fixed. A
// vector that cannot be normalised is passed on as it is, so a degenerate direction yields a
// degenerate axis and not a failure.
zol::math::_3d::Vector operatorAxisNormalizedOrAsIs(zol::math::_3d::Vector const& v) {
  return v.tryNormalized().value_or(v);
}
}  // namespace

zol::math::_3d::Vector firstProjAxis(zol::math::_3d::Vector const& zAxis, KxDirection const* axis) {
  using zol::math::_3d::Vector;
  Vector v = Vector::xAxis();
  if (axis) {
    v = operatorAxisNormalizedOrAsIs(axis->vectorGet());
  } else {
    // The cross product vanishes when zAxis runs along (1, 0, 0), which then could not give an x
    // axis; (0, 1, 0) replaces it.
    Vector const across = zAxis.cross(v);
    double const tolerance = zol::math::Epsilon::current().point();
    if (std::abs(across.x) <= tolerance && std::abs(across.y) <= tolerance && std::abs(across.z) <= tolerance)
      v = Vector::yAxis();
  }
  // The double cross product removes the part of v along zAxis. With zAxis (0, 0, 1) and v (0.6,
  // 0, 0.8) it gives (0.6, 0, 0), normalised to (1, 0, 0).
  return operatorAxisNormalizedOrAsIs(zAxis.cross(v).cross(zAxis));
}

zol::math::_3d::Vector secondProjAxis(zol::math::_3d::Vector const& zAxis, zol::math::_3d::Vector const& xAxis,
                                      KxDirection const* axis) {
  if (!axis) return operatorAxisNormalizedOrAsIs(zAxis.cross(xAxis));
  zol::math::_3d::Vector const b = operatorAxisNormalizedOrAsIs(axis->vectorGet());
  // Subtracting the projections is exact only for unit zAxis and xAxis that are perpendicular. The
  // side b points to is kept, so (0, -1, 0) stays as it is and a mirrored operator remains
  // mirrored.
  return operatorAxisNormalizedOrAsIs(b - b.dot(zAxis) * zAxis - b.dot(xAxis) * xAxis);
}

zol::math::_3d::Matrix baseAxisMatrix(KxCartesianTransformationOperator const& transformationOperator,
                                      zol::math::_3d::Vector const& zAxis) {
  auto const& localOrigin = transformationOperator.LocalOrigin();
  zol::math::_3d::Point const origin = localOrigin ? localOrigin->getPoint() : zol::math::_3d::Point{};
  zol::math::_3d::Vector const x = firstProjAxis(zAxis, transformationOperator.Axis1().get());
  zol::math::_3d::Vector const y = secondProjAxis(zAxis, x, transformationOperator.Axis2().get());
  return zol::math::_3d::Matrix(
      std::array<double, 12>{x.x, x.y, x.z, y.x, y.y, y.z, zAxis.x, zAxis.y, zAxis.z, origin.x, origin.y, origin.z});
}

}  // namespace zol::kx::resource::geometry
