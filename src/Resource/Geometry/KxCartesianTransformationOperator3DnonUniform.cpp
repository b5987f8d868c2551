// A non-uniform 3D transformation operator as a matrix, and moving it.

#include "Resource/Geometry/KxCartesianTransformationOperator3DnonUniform.h"

#include <cmath>

#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {

zol::math::_3d::Matrix KxCartesianTransformationOperator3DnonUniform::getTransformation() const {
  double const scl = Scale().value_or(1.0);
  return zol::math::_3d::Matrix::createScale(scl, Scale2().value_or(scl), Scale3().value_or(scl)) *
         baseAxisMatrix(*this, operatorZAxis());
}

void KxCartesianTransformationOperator3DnonUniform::transform(zol::math::_3d::Matrix const& matrix) {
  zol::math::_3d::Matrix const moved = moveOperatorFrame(matrix);
  double const tolerance = zol::math::Epsilon::current().distance();
  // The moved frame carries only the matrix's scales; the operator's own come on top.
  double const scl = Scale().value_or(1.0);
  double const sx = scl * moved.xAxis().length();
  double const sy = Scale2().value_or(scl) * moved.yAxis().length();
  double const sz = Scale3().value_or(scl) * moved.zAxis().length();
  if (Scale() || std::abs(1.0 - sx) > tolerance) setScale(sx);
  if (Scale2() || std::abs(sx - sy) > tolerance) setScale2(sy);
  if (Scale3() || std::abs(sx - sz) > tolerance) setScale3(sz);
}

}  // namespace zol::kx::resource::geometry
