/*
 * Implements length, direction, angle and text operations for 2D and 3D values. The direction
 * tests normalise both vectors first and then compare components, with tolerances read from
 * Epsilon at each call, so results follow the record in force. Vectors too short to normalise are
 * not an error: they are used as they stand or yield no value.
 */
#include "zol/Core/Math/Vector.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "zol/Core/Math/Epsilon.h"

namespace zol::math {
namespace {

// "%f" in the C locale, independent of the process locale.
void appendFixed(std::string& out, double value) {
  // The largest double has 309 digits before the point; with sign, point and six decimals that
  // makes 317 characters, so the buffer suffices.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  out.append(buffer, result.ptr);
}

}  // namespace

namespace _2d {

double Vector::length() const { return std::hypot(x, y); }

Vector Vector::normalized() const {
  double const len = length();
  if (!(len > Epsilon::current().distance()) || !std::isfinite(len)) return *this;
  return *this / len;
}

double Vector::counterClockwiseAngle(Vector const& v) const {
  if ((x == 0.0 && y == 0.0) || (v.x == 0.0 && v.y == 0.0)) return 0.0;
  double const angle = std::atan2(cross(v), dot(v));
  // From (-1, 0) to (1, 0) the cross product is -0.0 and atan2 answers -pi; mapping it to pi gives
  // a half turn a single value.
  return angle <= -std::numbers::pi ? std::numbers::pi : angle;
}

Vector Vector::rotate(double angle) const {
  double const c = std::cos(angle), s = std::sin(angle);
  return {x * c - y * s, x * s + y * c};
}

Vector const& Vector::xAxis() {
  static Vector const axis{1.0, 0.0};
  return axis;
}

Point const& Point::origin() {
  static Point const origin{0.0, 0.0};
  return origin;
}

}  // namespace _2d

namespace _3d {

double Vector::length() const { return std::sqrt(dot(*this)); }

std::optional<Vector> Vector::tryNormalized() const {
  double const len = length();
  if (!std::isfinite(len) || len <= Epsilon::current().distance()) return std::nullopt;
  return *this / len;
}

namespace {
bool componentsWithin(Vector const& a, Vector const& b, double tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}
// The cap matters for large models: set(1e6, false) makes the point tolerance 1e-3, too coarse for
// unit vectors, and 1e-4 is used.
double parallelTolerance() { return std::min(Epsilon::current().point(), 1e-4); }
}  // namespace

bool Vector::isSameDirection(Vector const& v) const {
  // Two zero vectors count as the same direction, a zero and a unit vector do not.
  return componentsWithin(tryNormalized().value_or(*this), v.tryNormalized().value_or(v), parallelTolerance());
}

bool Vector::isParallel(Vector const& v) const {
  Vector const a = tryNormalized().value_or(*this);
  Vector const b = v.tryNormalized().value_or(v);
  double const tolerance = parallelTolerance();
  return componentsWithin(a, b, tolerance) || componentsWithin(a, -b, tolerance);
}

double Vector::innerAngle(Vector const& v) const {
  // atan2 stays accurate near 0 and pi, where acos of the cosine does not;
  // a zero vector gives atan2(0, 0) = 0.
  return std::atan2(cross(v).length(), dot(v));
}

std::string Vector::toString() const {
  std::string text = "(";
  appendFixed(text, x);
  text += ", ";
  appendFixed(text, y);
  text += ", ";
  appendFixed(text, z);
  return text + ")";
}

Vector const& Vector::xAxis() {
  static Vector const axis{1.0, 0.0, 0.0};
  return axis;
}
Vector const& Vector::yAxis() {
  static Vector const axis{0.0, 1.0, 0.0};
  return axis;
}
Vector const& Vector::zAxis() {
  static Vector const axis{0.0, 0.0, 1.0};
  return axis;
}

// Not transitive: with tolerance 1e-6, x values 0 and 0.8e-6 match, as do 0.8e-6 and 1.6e-6, but 0
// and 1.6e-6 do not.
bool Point::operator==(Point const& p) const {
  double const tolerance = Epsilon::current().point();
  return std::abs(x - p.x) <= tolerance && std::abs(y - p.y) <= tolerance && std::abs(z - p.z) <= tolerance;
}

std::string Point::toString() const { return Vector{x, y, z}.toString(); }

}  // namespace _3d
}  // namespace zol::math
