/*
 * Represents a plane as ax + by + cz + d = 0 and projects points onto it along a given direction.
 * A point and normal pass through PlanePointNormalForm, which normalises, and translateFrom into
 * the PlaneEquation that is stored.
 */
#include "zol/Core/Math/3D/Plane.h"

#include <cmath>
#include <stdexcept>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::math::_3d {
namespace details {

PlanePointNormalForm::PlanePointNormalForm(Point const& p, Vector const& n) : point(p), normal(n) {
  if (assert::Assert::isEnabled() && !(std::abs(n.length() - 1.0) <= Epsilon::current().point()))
    assert::report(0, "zol::math::_3d::details::PlanePointNormalForm::PlanePointNormalForm", "Core/Math/3D/Plane", 0,
                   "Normal vector must be normalized.");
  // The report above judges n as given, before this step. A zero normal stays as it is and makes
  // PlaneEquation throw.
  if (auto const unit = n.tryNormalized()) normal = *unit;
}

PlaneEquation::PlaneEquation(double a_, double b_, double c_, double d_) : a(a_), b(b_), c(c_), d(d_) {
  double const tolerance = Epsilon::current().distance();
  if (std::abs(a) <= tolerance && std::abs(b) <= tolerance && std::abs(c) <= tolerance)
    throw std::invalid_argument("One of a, b or c must not be 0.");
}

}  // namespace details

Plane::Plane() : m_equation(1.0, 0.0, 0.0, 0.0) {}

Plane::Plane(Point const& p, Vector const& normal) : m_equation(translateFrom(details::PlanePointNormalForm(p, normal))) {}

details::PlaneEquation Plane::translateFrom(details::PlanePointNormalForm const& form) {
  Vector const& n = form.normal;
  // Normal (0, 0, 1) through (0, 0, 5) gives d = -5, the plane z = 5.
  return {n.x, n.y, n.z, -(n.x * form.point.x + n.y * form.point.y + n.z * form.point.z)};
}

std::optional<Point> Plane::projectAlongVectorEitherDirection(Point const& p, Vector const& d) const {
  Vector const n{m_equation.a, m_equation.b, m_equation.c};
  double const denominator = n.dot(d);
  // Rejects directions nearly parallel to the plane, and NaN. The product also shrinks with the
  // length of d.
  if (!(std::abs(denominator) > Epsilon::current().distance())) return std::nullopt;
  // t may be negative: from (0, 0, 8) along (0, 0, 1) to z = 5 it is -3.
  double const t = -(n.x * p.x + n.y * p.y + n.z * p.z + m_equation.d) / denominator;
  return p + d * t;
}

}  // namespace zol::math::_3d
