/*
 * Implements affine 3D matrices whose rows are the three axes and the origin, applied to row
 * vectors. Points take the translation and vectors do not, and products, inverses and rotations
 * all depend on that split. convert goes the opposite way to transform by using inverse, and
 * MatrixFactory builds a plane's frame from a list of points.
 */
#include "zol/Core/Math/3D/Matrix3D.h"

#include <cmath>

#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::math::_3d {
namespace {

Matrix fromParts(Vector const& x, Vector const& y, Vector const& z, Point const& o) {
  return Matrix({x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z, o.x, o.y, o.z});
}

}  // namespace

Matrix::Matrix() : m{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0} {}

// The order of the cross product keeps the axes right-handed: x (1, 0, 0) and z (0, 0, 1) give y
// (0, 1, 0).
Matrix::Matrix(Point const& origin, Vector const& xAxis, Vector const& zAxis)
    : Matrix(fromParts(xAxis, zAxis.cross(xAxis), zAxis, origin)) {}

void Matrix::setOrigin(Point const& p) {
  m[9] = p.x;
  m[10] = p.y;
  m[11] = p.z;
}

Matrix const& Matrix::identity() {
  // Built on first use and kept until the program ends, so the returned reference stays valid.
  static Matrix const id;
  return id;
}

bool Matrix::isIdentity() const {
  double const tolerance = Epsilon::current().point();
  Matrix const& id = identity();
  for (std::size_t i = 0; i < m.size(); ++i)
    if (!(std::abs(m[i] - id.m[i]) <= tolerance)) return false;
  return true;
}

// The triple product is the determinant of the axes. Scaling by (-1, 1, 1) gives -1, a mirror;
// (-1, -1, 1) gives 1, which is a half turn.
bool Matrix::isMirror() const { return xAxis().dot(yAxis().cross(zAxis())) < 0.0; }

bool Matrix::isOrthogonal() const {
  double const tolerance = Epsilon::current().point();
  auto perpendicular = [tolerance](Vector const& a, Vector const& b) {
    // Scaling the tolerance by both lengths makes this a test of the angle, independent of size. A
    // zero axis passes, as 0 <= 0.
    return std::abs(a.dot(b)) <= tolerance * a.length() * b.length();
  };
  return perpendicular(xAxis(), yAxis()) && perpendicular(yAxis(), zAxis()) && perpendicular(xAxis(), zAxis());
}

bool Matrix::isOnly2dTransformation() const {
  double const t = Epsilon::current().point();
  auto near = [t](double a, double b) { return std::abs(a - b) <= t; };
  return near(m[2], 0) && near(m[5], 0) && near(m[11], 0) && near(m[6], 0) && near(m[7], 0) && near(m[8], 1);
}

// The dropped entries are not checked, so the result is faithful only when isOnly2dTransformation
// holds.
_2d::Matrix Matrix::toMatrix2d() const { return _2d::Matrix({m[0], m[1], m[3], m[4], m[9], m[10]}); }

Matrix Matrix::inverse() const {
  // Rows X, Y, Z form the linear block A (p' = p A + O); the inverse is
  // A^-1 with origin -O A^-1.
  Vector const x = xAxis(), y = yAxis(), z = zAxis();
  double const det = x.dot(y.cross(z));
  // Only an exactly zero or non-finite determinant falls back. A scale of 1e-5 on each axis has a
  // determinant near 1e-15 and is still inverted.
  if (det == 0.0 || !std::isfinite(det)) return identity();
  // Columns of A^-1 are the cross products of the rows, divided by det.
  Vector const c0 = y.cross(z) / det, c1 = z.cross(x) / det, c2 = x.cross(y) / det;
  // fromParts takes rows, so the columns are transposed here.
  Vector const ix{c0.x, c1.x, c2.x}, iy{c0.y, c1.y, c2.y}, iz{c0.z, c1.z, c2.z};
  Point const o = origin();
  // The old origin has to go through the new axes before it is negated; for a pure shift by (5, 0,
  // 0) this gives (-5, 0, 0).
  Vector const io = -(o.x * ix + o.y * iy + o.z * iz);
  return fromParts(ix, iy, iz, Point{io.x, io.y, io.z});
}

Point Matrix::transform(Point const& p) const {
  return {p.x * m[0] + p.y * m[3] + p.z * m[6] + m[9], p.x * m[1] + p.y * m[4] + p.z * m[7] + m[10],
          p.x * m[2] + p.y * m[5] + p.z * m[8] + m[11]};
}

Vector Matrix::transform(Vector const& v) const {
  return {v.x * m[0] + v.y * m[3] + v.z * m[6], v.x * m[1] + v.y * m[4] + v.z * m[7],
          v.x * m[2] + v.y * m[5] + v.z * m[8]};
}

std::vector<Point> Matrix::transform(std::vector<_2d::Point> const& points) const {
  std::vector<Point> result;
  result.reserve(points.size());
  for (auto const& p : points) result.push_back(transform(Point{p.x, p.y, 0.0}));
  return result;
}

void Matrix::transformInPlace(std::vector<Point>& points) const {
  for (auto& p : points) p = transform(p);
}

std::vector<_2d::Point> Matrix::convert(std::vector<Point> const& points) const {
  // Inverted once for the whole list. With a singular matrix this is the identity, so the points
  // merely lose their z.
  Matrix const inv = inverse();
  std::vector<_2d::Point> result;
  result.reserve(points.size());
  for (auto const& p : points) {
    Point const q = inv.transform(p);
    result.push_back({q.x, q.y});
  }
  return result;
}

Matrix Matrix::createRotate(Vector const& axis, double angle) {
  auto const k = axis.tryNormalized();
  if (!k) return identity();
  double const c = std::cos(angle), s = std::sin(angle);
  // Rodrigues: v c + (k x v) s + k (k.v)(1 - c), applied to each unit axis.
  auto turn = [&](Vector const& v) { return v * c + k->cross(v) * s + *k * (k->dot(v) * (1.0 - c)); };
  // The images of the unit axes are the rows: a turn of pi/2 about z sends x to (0, 1, 0).
  return fromParts(turn(Vector::xAxis()), turn(Vector::yAxis()), turn(Vector::zAxis()), Point{});
}

Matrix Matrix::createXRotate(double angle) { return createRotate(Vector::xAxis(), angle); }
Matrix Matrix::createYRotate(double angle) { return createRotate(Vector::yAxis(), angle); }
Matrix Matrix::createZRotate(double angle) { return createRotate(Vector::zAxis(), angle); }

Matrix Matrix::createScale(double sx, double sy, double sz) {
  return Matrix({sx, 0, 0, 0, sy, 0, 0, 0, sz, 0, 0, 0});
}

// Flips the handedness that isMirror reports and leaves the origin alone; a second call restores
// the matrix.
void Matrix::reverseLocalXAxis() {
  m[0] = -m[0];
  m[1] = -m[1];
  m[2] = -m[2];
}

Matrix operator*(Matrix const& a, Matrix const& b) {
  return fromParts(b.transform(a.xAxis()), b.transform(a.yAxis()), b.transform(a.zAxis()), b.transform(a.origin()));
}

std::optional<Matrix> MatrixFactory::fromPoints(std::vector<Point> const& points) {
  if (points.size() < 3) return std::nullopt;
  Vector normal;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Point const& p = points[i];
    Point const& q = points[(i + 1) % points.size()];
    // Every edge contributes, so collinear leading points do no harm. A counter-clockwise unit
    // square at z = 0 sums to (0, 0, 2), twice its area along +z.
    normal = normal + Vector{(p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y)};
  }
  auto const z = normal.tryNormalized();
  // Collinear points, or loops whose areas cancel, leave no normal to use.
  if (!z) return std::nullopt;
  Point const& origin = points.front();
  for (std::size_t i = 1; i < points.size(); ++i) {
    Vector const d = points[i] - origin;
    // Removing the part along z keeps x in the plane. Points that coincide with the origin leave
    // nothing to normalise and are passed over.
    if (auto const x = (d - *z * z->dot(d)).tryNormalized()) return Matrix(origin, *x, *z);
  }
  return std::nullopt;
}

}  // namespace zol::math::_3d
