// A non-uniform 2D transformation operator as a matrix.

#include "Resource/Geometry/KxCartesianTransformationOperator2DnonUniform.h"

namespace zol::kx::resource::geometry {

// Builds the 3D and 2D matrices of an operator with separate x and y scales, both applied ahead of
// the shared axes.
zol::math::_3d::Matrix KxCartesianTransformationOperator2DnonUniform::getTransformation() const {
  double const scl = Scale().value_or(1.0);
  // Scale 2 alone scales by (2, 2, 2); Scale2 3 alone gives (1, 3, 1).
  double const scl2 = Scale2().value_or(scl);
  return zol::math::_3d::Matrix::createScale(scl, scl2, scl) * baseAxisMatrix(*this, zol::math::_3d::Vector::zAxis());
}

zol::math::_2d::Matrix KxCartesianTransformationOperator2DnonUniform::getTransformation2d() const {
  double const scl = Scale().value_or(1.0);
  zol::math::_2d::Matrix axes = baseAxisMatrix(*this, zol::math::_3d::Vector::zAxis()).toMatrix2d();
  axes.scale(scl, Scale2().value_or(scl), zol::math::Pre);
  return axes;
}

}  // namespace zol::kx::resource::geometry
