#pragma once
// Affine 2D transformation: six doubles, x axis, y axis, origin; (x, y) maps
// to x*X + y*Y + O. A * B applies A first, then B.
//
// Open -> choices: operator== and isIdentity compare all six values within the
// point tolerance; raw access in layout order through operator[] and the array
// constructor.

#include <array>
#include <cstddef>

#include "zol/Core/Math/MatrixMultiplyOrder.h"
#include "zol/Core/Math/Vector.h"

namespace zol::math::_3d {
class Matrix;
}

namespace zol::math::_2d {

class Matrix {
public:
  Matrix() : m{1, 0, 0, 1, 0, 0} {}
  explicit Matrix(std::array<double, 6> const& values) : m(values) {}

  double operator[](std::size_t i) const { return m[i]; }
  Vector xAxis() const { return {m[0], m[1]}; }
  Vector yAxis() const { return {m[2], m[3]}; }
  Point origin() const { return {m[4], m[5]}; }

  bool operator==(Matrix const& other) const;
  bool isIdentity() const;

  Point transform(Point const& p) const { return {p.x * m[0] + p.y * m[2] + m[4], p.x * m[1] + p.y * m[3] + m[5]}; }
  Vector transform(Vector const& v) const { return {v.x * m[0] + v.y * m[2], v.x * m[1] + v.y * m[3]}; }

  // Pre: the scale acts before this matrix; Post (or any other value): after it.
  Matrix& scale(double sx, double sy, MatrixMultiplyOrder order);

  _3d::Matrix toMatrix3d() const;

private:
  std::array<double, 6> m;
};

Matrix operator*(Matrix const& a, Matrix const& b);

struct MatrixFactory {
  // Rotation taking (1, 0) to the direction d, which should have length 1.
  static Matrix createRotate(Vector const& d);
  static Matrix createScale(double s);
  static Matrix createScale(double sx, double sy);
  static Matrix createTranslate(Point const& p);
  static Matrix createTranslate(Vector const& v);
  static Matrix fromDoubles(double a, double b, double c, double d, double e, double f);
};

}  // namespace zol::math::_2d
