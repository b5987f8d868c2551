// A 2D transformation operator as a matrix, and made from one.

#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"

#include <cmath>
#include <memory>

#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2DnonUniform.h"
#include "Resource/Geometry/KxDirection.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {

// Converts a 2D operator to a matrix and creates an operator from one. Both getters take their
// axes from baseAxisMatrix with z fixed at (0, 0, 1) and put the scale in front of them.
// createTransformation goes the other way: it splits the matrix into axis lengths, unit directions
// and origin, and stores lengths or directions only where the getters' defaults would not give
// them back.
zol::math::_3d::Matrix KxCartesianTransformationOperator2D::getTransformation() const {
  zol::math::_3d::Matrix const axes = baseAxisMatrix(*this, zol::math::_3d::Vector::zAxis());
  if (!Scale()) return axes;
  return zol::math::_3d::Matrix::createScale(*Scale(), *Scale(), *Scale()) * axes;
}

zol::math::_2d::Matrix KxCartesianTransformationOperator2D::getTransformation2d() const {
  zol::math::_2d::Matrix axes = baseAxisMatrix(*this, zol::math::_3d::Vector::zAxis()).toMatrix2d();
  // Pre applies the scale ahead of the axes, as the product in getTransformation does, so the
  // origin is not scaled here either.
  if (Scale()) axes.scale(*Scale(), *Scale(), zol::math::Pre);
  return axes;
}

std::shared_ptr<KxCartesianTransformationOperator2D> KxCartesianTransformationOperator2D::createTransformation(
    zol::math::_2d::Matrix const& matrix) {
  double const lengthTolerance = zol::math::Epsilon::current().distance();
  double const pointTolerance = zol::math::Epsilon::current().point();
  zol::math::_2d::Vector const u1 = matrix.xAxis().normalized();
  zol::math::_2d::Vector const u2 = matrix.yAxis().normalized();
  double const c = matrix.xAxis().length();
  double const f = matrix.yAxis().length();

  std::shared_ptr<KxCartesianTransformationOperator2D> result;
  // Axis lengths 2 and 2 give a uniform operator with Scale 2, lengths 1 and 1 leave Scale unset,
  // and 2 and 3 give a non-uniform one with Scale 2 and Scale2 3.
  if (std::abs(c - f) <= lengthTolerance) {
    result = std::make_shared<KxCartesianTransformationOperator2D>();
    if (std::abs(c - 1.0) > lengthTolerance) result->setScale(c);
  } else {
    auto nonUniform = std::make_shared<KxCartesianTransformationOperator2DnonUniform>();
    nonUniform->setScale(c);
    nonUniform->setScale2(f);
    result = nonUniform;
  }
  // The unit vectors are compared, so a pure scale counts as having default axes. For the mirror
  // with x axis (1, 0) and y axis (0, -1), leaving the axes out would make secondProjAxis derive
  // (0, 1) and lose the mirror.
  bool const defaultXAxis = std::abs(u1.x - 1.0) <= pointTolerance && std::abs(u1.y) <= pointTolerance;
  bool const defaultYAxis = std::abs(u2.x) <= pointTolerance && std::abs(u2.y - 1.0) <= pointTolerance;
  // An x axis (1, 0) with another y axis (a mirror) still needs its axes.
  if (!defaultXAxis || !defaultYAxis) {
    result->setAxis1(std::make_shared<KxDirection>(u1));
    result->setAxis2(std::make_shared<KxDirection>(u2));
  }
  result->setLocalOrigin(std::make_shared<KxCartesianPoint>(matrix.origin()));
  return result;
}

}  // namespace zol::kx::resource::geometry
