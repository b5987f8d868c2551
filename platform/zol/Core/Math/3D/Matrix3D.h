#pragma once
// Affine 3D transformation: twelve doubles, x axis, y axis, z axis, origin.
// A point p maps to p.x*X + p.y*Y + p.z*Z + O, a vector the same without O.
// A * B applies A first, then B.
//
// Open -> choices:
// - accessors origin(), xAxis(), yAxis(), zAxis(), setOrigin(); raw access in
//   layout order through operator[] and the array constructor.
// - isIdentity: every entry within the point tolerance of the identity's.
// - isOrthogonal: axes pairwise perpendicular, |a.b| <= point tolerance * |a| * |b|.
// - isOnly2dTransformation: X.z, Y.z, O.z within the point tolerance of 0 and Z
//   within it of (0, 0, 1).
// - inverse of a singular matrix: the identity, without report.
// - createRotate about an axis that cannot be normalised: the identity.
// - MatrixFactory::fromPoints: z axis along Newell's normal of the points, origin
//   at the first point, x axis towards the first point that leaves the origin
//   within the plane; orthonormal.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::math::_2d {
class Matrix;
}

namespace zol::math::_3d {

class Matrix {
public:
  Matrix();
  Matrix(Point const& origin, Vector const& xAxis, Vector const& zAxis);  // y = z x x; nothing normalised
  explicit Matrix(std::array<double, 12> const& values) : m(values) {}

  double operator[](std::size_t i) const { return m[i]; }
  Vector xAxis() const { return {m[0], m[1], m[2]}; }
  Vector yAxis() const { return {m[3], m[4], m[5]}; }
  Vector zAxis() const { return {m[6], m[7], m[8]}; }
  Point origin() const { return {m[9], m[10], m[11]}; }
  void setOrigin(Point const& p);

  static Matrix const& identity();

  bool isIdentity() const;
  bool isMirror() const;  // left-handed axes
  bool isOrthogonal() const;
  bool isOnly2dTransformation() const;
  _2d::Matrix toMatrix2d() const;
  Matrix inverse() const;

  Point transform(Point const& p) const;
  Vector transform(Vector const& v) const;
  std::vector<Point> transform(std::vector<_2d::Point> const& points) const;  // (x, y) taken as (x, y, 0)
  void transformInPlace(std::vector<Point>& points) const;
  // 2D coordinates in this matrix's plane: through inverse(), z dropped.
  std::vector<_2d::Point> convert(std::vector<Point> const& points) const;

  // Rotation about `axis` through the origin, right-hand sense.
  static Matrix createRotate(Vector const& axis, double angle);
  static Matrix createXRotate(double angle);
  static Matrix createYRotate(double angle);
  static Matrix createZRotate(double angle);
  static Matrix createScale(double sx, double sy, double sz);

  // The x axis becomes -X (a mirror in the local x direction).
  void reverseLocalXAxis();

private:
  std::array<double, 12> m;
};

Matrix operator*(Matrix const& a, Matrix const& b);

struct MatrixFactory {
  // The plane through the points; no value when they span none.
  static std::optional<Matrix> fromPoints(std::vector<Point> const& points);
};

}  // namespace zol::math::_3d
