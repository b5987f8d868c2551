#pragma once
// Points and vectors in 2D and 3D: plain standard-layout values of exactly two
// or three doubles, zero by default, so lists of them can be read as arrays.
//
// Open -> choices:
// - dot, cross and length are members; the 2D cross product is the scalar z.
// - innerAngle and counterClockwiseAngle give 0 when either vector is zero.
// - toString writes "(x, y, z)" with each coordinate as "%f" would in the C
//   locale, e.g. "(1.000000, 2.000000, 0.000000)", whatever the process locale.

#include <optional>
#include <string>

namespace zol::math {

namespace _2d {

struct Vector {
  double x = 0.0;
  double y = 0.0;

  double dot(Vector const& v) const { return x * v.x + y * v.y; }
  double cross(Vector const& v) const { return x * v.y - y * v.x; }
  double length() const;
  // v / |v|; v unchanged when |v| is within the distance tolerance.
  Vector normalized() const;
  // Signed angle from this vector to v, counter-clockwise positive, in (-pi, pi].
  double counterClockwiseAngle(Vector const& v) const;
  // This vector turned counter-clockwise by `angle` radians.
  Vector rotate(double angle) const;
  static Vector const& xAxis();
};

struct Point {
  double x = 0.0;
  double y = 0.0;
  static Point const& origin();
};

inline Vector operator+(Vector const& a, Vector const& b) { return {a.x + b.x, a.y + b.y}; }
inline Vector operator-(Vector const& a, Vector const& b) { return {a.x - b.x, a.y - b.y}; }
inline Vector operator-(Vector const& v) { return {-v.x, -v.y}; }
inline Vector operator*(Vector const& v, double f) { return {v.x * f, v.y * f}; }
inline Vector operator*(double f, Vector const& v) { return {v.x * f, v.y * f}; }
inline Vector operator/(Vector const& v, double f) { return {v.x / f, v.y / f}; }
inline Vector operator-(Point const& a, Point const& b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator+(Point const& p, Vector const& v) { return {p.x + v.x, p.y + v.y}; }
inline Point operator-(Point const& p, Vector const& v) { return {p.x - v.x, p.y - v.y}; }

}  // namespace _2d

namespace _3d {

struct Vector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  double dot(Vector const& v) const { return x * v.x + y * v.y + z * v.z; }
  Vector cross(Vector const& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
  double length() const;
  // No value when the length is not finite or within the distance tolerance.
  std::optional<Vector> tryNormalized() const;
  // Equal or opposite directions; components compared within min(point tolerance, 1e-4)
  // after normalising each vector where possible.
  bool isParallel(Vector const& v) const;
  // As isParallel, but opposite directions do not count.
  bool isSameDirection(Vector const& v) const;
  // Unsigned angle in [0, pi].
  double innerAngle(Vector const& v) const;
  std::string toString() const;
  static Vector const& xAxis();
  static Vector const& yAxis();
  static Vector const& zAxis();
};

struct Point {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  // Every coordinate within the point tolerance.
  bool operator==(Point const& p) const;
  std::string toString() const;
};

inline Vector operator+(Vector const& a, Vector const& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector operator-(Vector const& a, Vector const& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector operator-(Vector const& v) { return {-v.x, -v.y, -v.z}; }
inline Vector operator*(Vector const& v, double f) { return {v.x * f, v.y * f, v.z * f}; }
inline Vector operator*(double f, Vector const& v) { return {v.x * f, v.y * f, v.z * f}; }
inline Vector operator/(Vector const& v, double f) { return {v.x / f, v.y / f, v.z / f}; }
inline Vector operator-(Point const& a, Point const& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator+(Point const& p, Vector const& v) { return {p.x + v.x, p.y + v.y, p.z + v.z}; }
inline Point operator-(Point const& p, Vector const& v) { return {p.x - v.x, p.y - v.y, p.z - v.z}; }

}  // namespace _3d
}  // namespace zol::math
