#pragma once
// Planes as a*x + b*y + c*z + d = 0.
// Open -> choice: reports of this file name it "Core/Math/3D/Plane", line 0.

#include <optional>

#include "zol/Core/Math/Vector.h"

namespace zol::math::_3d {

namespace details {

struct PlanePointNormalForm {
  // Reports (when enabled) a normal whose length differs from 1 by more than the
  // point tolerance, then normalises it where possible.
  PlanePointNormalForm(Point const& p, Vector const& n);
  Point point;
  Vector normal;
};

struct PlaneEquation {
  // Throws std::invalid_argument when a, b and c are all within the distance
  // tolerance of 0.
  PlaneEquation(double a, double b, double c, double d);
  double a, b, c, d;
};

}  // namespace details

class Plane {
public:
  Plane();  // x = 0
  Plane(Point const& p, Vector const& normal);

  static details::PlaneEquation translateFrom(details::PlanePointNormalForm const& form);

  details::PlaneEquation const& equation() const { return m_equation; }
  // Where the line p + t*d (t of either sign) meets the plane; none when the line
  // runs parallel to it within the distance tolerance.
  std::optional<Point> projectAlongVectorEitherDirection(Point const& p, Vector const& d) const;

private:
  details::PlaneEquation m_equation;
};

}  // namespace zol::math::_3d
