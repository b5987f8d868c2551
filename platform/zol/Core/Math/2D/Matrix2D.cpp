/*
 * Composes, compares and creates affine 2D matrices acting on row vectors. A product sends the
 * axes and origin of the left matrix through the right one, and scale relies on that order to
 * choose the side.
 */
#include "zol/Core/Math/2D/Matrix2D.h"

#include <cmath>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::math::_2d {

bool Matrix::operator==(Matrix const& other) const {
  double const tolerance = Epsilon::current().point();
  // The negated comparison makes a NaN entry count as unequal.
  for (std::size_t i = 0; i < m.size(); ++i)
    if (!(std::abs(m[i] - other.m[i]) <= tolerance)) return false;
  return true;
}

bool Matrix::isIdentity() const { return *this == Matrix(); }

Matrix& Matrix::scale(double sx, double sy, MatrixMultiplyOrder order) {
  // With Pre the origin stays put; otherwise it is scaled too, so origin (5, 0) with sx = 2 moves
  // to (10, 0).
  Matrix const s = MatrixFactory::createScale(sx, sy);
  *this = order == Pre ? s * *this : *this * s;
  return *this;
}

_3d::Matrix Matrix::toMatrix3d() const {
  // The added z axis is (0, 0, 1) and the origin's z is 0, so toMatrix2d returns the same six
  // values.
  return _3d::Matrix({m[0], m[1], 0, m[2], m[3], 0, 0, 0, 1, m[4], m[5], 0});
}

Matrix operator*(Matrix const& a, Matrix const& b) {
  // Axes use the Vector overload, which leaves out b's translation; the origin needs the Point
  // overload, which adds it.
  Vector const x = b.transform(a.xAxis()), y = b.transform(a.yAxis());
  Point const o = b.transform(a.origin());
  return Matrix({x.x, x.y, y.x, y.y, o.x, o.y});
}

Matrix MatrixFactory::createRotate(Vector const& d) {
  if (assert::Assert::isEnabled() && std::abs(d.length() - 1.0) > Epsilon::current().point())
    assert::report(0, "zol::math::_2d::MatrixFactory::createRotate", "Core/Math/2D/Matrix2D", 0,
                   "vectorDirection must be normalized.");
  return Matrix({d.x, d.y, -d.y, d.x, 0, 0});
}

Matrix MatrixFactory::createScale(double s) { return createScale(s, s); }
Matrix MatrixFactory::createScale(double sx, double sy) { return Matrix({sx, 0, 0, sy, 0, 0}); }
Matrix MatrixFactory::createTranslate(Point const& p) { return Matrix({1, 0, 0, 1, p.x, p.y}); }
Matrix MatrixFactory::createTranslate(Vector const& v) { return Matrix({1, 0, 0, 1, v.x, v.y}); }
Matrix MatrixFactory::fromDoubles(double a, double b, double c, double d, double e, double f) {
  return Matrix({a, b, c, d, e, f});
}

}  // namespace zol::math::_2d
