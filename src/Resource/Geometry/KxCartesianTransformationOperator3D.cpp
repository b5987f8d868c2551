// A 3D transformation operator as a matrix, and moving it.

#include "Resource/Geometry/KxCartesianTransformationOperator3D.h"

#include <cmath>
#include <memory>

#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "Resource/Geometry/KxDirection.h"
#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometry {
namespace {
// Converts a 3D operator to a matrix and moves it by another matrix. Moving has two stages:
// moveOperatorFrame replaces the origin and axes and returns the moved frame, and transform then
// reads the scale from that frame's axis lengths. The stored directions are normalised, so the
// returned matrix is what carries the scale from one stage to the other.
std::shared_ptr<KxDirection> operator3dUnitDirection(zol::math::_3d::Vector const& v) {
  return std::make_shared<KxDirection>(v.tryNormalized().value_or(v));
}
}  // namespace

zol::math::_3d::Vector KxCartesianTransformationOperator3D::operatorZAxis() const {
  if (!Axis3()) return zol::math::_3d::Vector::zAxis();
  zol::math::_3d::Vector const stored = Axis3()->vectorGet();
  return stored.tryNormalized().value_or(stored);
}

zol::math::_3d::Matrix KxCartesianTransformationOperator3D::getTransformation() const {
  zol::math::_3d::Matrix const axes = baseAxisMatrix(*this, operatorZAxis());
  if (!Scale()) return axes;
  return zol::math::_3d::Matrix::createScale(*Scale(), *Scale(), *Scale()) * axes;
}

zol::math::_3d::Matrix KxCartesianTransformationOperator3D::moveOperatorFrame(zol::math::_3d::Matrix const& matrix) {
  using zol::math::_3d::Vector;
  zol::math::_3d::Point const origin = LocalOrigin() ? LocalOrigin()->getPoint() : zol::math::_3d::Point{};
  Vector x = Vector::xAxis();
  if (Axis1()) {
    Vector const stored = Axis1()->vectorGet();
    x = stored.tryNormalized().value_or(stored);
  }
  // The frame is built from unit axes without Scale, so the moved axis lengths show what the
  // matrix itself contributes. The product must be complete before the setters below, since it
  // reads the LocalOrigin, Axis1 and Axis3 they replace.
  zol::math::_3d::Matrix const moved = zol::math::_3d::Matrix(origin, x, operatorZAxis()) * matrix;
  setLocalOrigin(std::make_shared<KxCartesianPoint>(moved.origin()));
  setAxis1(operator3dUnitDirection(moved.xAxis()));
  setAxis2(operator3dUnitDirection(moved.yAxis()));
  setAxis3(operator3dUnitDirection(moved.zAxis()));
  return moved;
}

void KxCartesianTransformationOperator3D::transform(zol::math::_3d::Matrix const& matrix) {
  zol::math::_3d::Matrix const moved = moveOperatorFrame(matrix);
  double const tolerance = zol::math::Epsilon::current().distance();
  double const sx = moved.xAxis().length();
  // The test for unequal scales runs only while assertions are enabled; the x length is used in
  // either case.
  if (zol::assert::Assert::isEnabled() &&
      (std::abs(moved.yAxis().length() - sx) > tolerance || std::abs(moved.zAxis().length() - sx) > tolerance))
    reports::report(reports::placeditems::operatorUniformOnly);
  // The moved frame carries only the matrix's scale; the operator's own comes on top.
  double const scale = Scale().value_or(1.0) * sx;
  // An unset Scale stays unset under a pure rotation or shift and becomes 3 under a scaling by 3.
  // A Scale already set is written even when the product is 1: 2 moved by a scaling of 0.5 must
  // become 1, or the old 2 would remain.
  if (Scale() || std::abs(1.0 - scale) > tolerance) setScale(scale);
}

}  // namespace zol::kx::resource::geometry
