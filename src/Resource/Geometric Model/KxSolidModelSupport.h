#pragma once
// Helpers that the solids of the geometric model share: the strictly-positive
// test of lengths, the edge flags of a reversed profile, and the axis lengths
// of a placement matrix.

#include <algorithm>
#include <array>
#include <variant>
#include <vector>

#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx {

/// Reverses every loop's per-point flags, as the loop's points are reversed;
/// one flag for the whole profile stays as it is.
inline void reverseEdgeInformation(zol::generate::draw::Profile2D& profile) {
  if (auto* flags = std::get_if<std::vector<std::vector<bool>>>(&profile.edgeInformation))
    for (auto& loop : *flags) std::reverse(loop.begin(), loop.end());
}

namespace resource::geometricmodel::solidsupport {

/// Not negative and above the tolerance.
inline bool strictlyPositive(double value, double tolerance) { return !(value < 0.0) && value > tolerance; }

/// The lengths of the x, y and z axes of a matrix.
inline std::array<double, 3> axisLengths(zol::math::_3d::Matrix const& m) {
  return {m.xAxis().length(), m.yAxis().length(), m.zAxis().length()};
}

/// The matrix with its three axes made unit (an axis that cannot be kept).
inline zol::math::_3d::Matrix withUnitAxes(zol::math::_3d::Matrix const& m) {
  auto unit = [](zol::math::_3d::Vector const& v) { return v.tryNormalized().value_or(v); };
  auto const x = unit(m.xAxis());
  auto const y = unit(m.yAxis());
  auto const z = unit(m.zAxis());
  auto const o = m.origin();
  return zol::math::_3d::Matrix({x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z, o.x, o.y, o.z});
}

}  // namespace resource::geometricmodel::solidsupport
}  // namespace zol::kx
