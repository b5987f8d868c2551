#pragma once
// Straight lines through a point along a direction, in 2D or 3D.
// Open -> choices: reports name the file "Core/Math/StraightLine", line 0;
// parallel lines (|v1 x v2| within the distance tolerance) have no intersection.

#include <cmath>
#include <optional>
#include <type_traits>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Vector.h"

namespace zol::math {

template <class P, class V>
class StraightLineBase {
public:
  // Stores both unchanged; reports (when enabled) a direction whose length
  // differs from 1 by more than the point tolerance.
  StraightLineBase(P const& point, V const& direction) : m_point(point), m_direction(direction) {
    if (assert::Assert::isEnabled() && !(std::abs(direction.length() - 1.0) <= Epsilon::current().point()))
      assert::report(0, functionText(), "Core/Math/StraightLine", 0,
                     "A straight line has to be constructed from valid direction");
  }

  P const& point() const { return m_point; }
  V const& direction() const { return m_direction; }

  // The foot of q on the line; the line's point when the direction is (nearly) zero.
  P projectPoint(P const& q) const {
    double const vv = m_direction.dot(m_direction);
    double const t = vv <= Epsilon::current().distance() ? 0.0 : m_direction.dot(m_point - q) / vv;
    return m_point - m_direction * t;
  }

  // Where two 2D lines cross; none for parallel lines.
  std::optional<P> intersectionPoint(StraightLineBase const& other) const
    requires std::is_same_v<V, _2d::Vector>
  {
    double const cross = m_direction.cross(other.m_direction);
    if (!(std::abs(cross) > Epsilon::current().distance())) return std::nullopt;
    double const t = (other.m_point - m_point).cross(other.m_direction) / cross;
    return m_point + m_direction * t;
  }

private:
  static char const* functionText() {
    if constexpr (std::is_same_v<V, _2d::Vector>)
      return "zol::math::StraightLineBase<class zol::math::_2d::Point,class zol::math::_2d::Vector>::StraightLineBase";
    else
      return "zol::math::StraightLineBase<class zol::math::_3d::Point,class zol::math::_3d::Vector>::StraightLineBase";
  }

  P m_point;
  V m_direction;
};

namespace _2d {
using StraightLine = StraightLineBase<Point, Vector>;
}

}  // namespace zol::math
