#pragma once
// 4x4 form of a 3D transformation, rows X, Y, Z, O with the fourth column
// (0, 0, 0, 1), in the row-vector convention of _3d::Matrix. Used for normals:
// M.asInversedMatrix().asTransposedMatrix().transform(n).
// Choice: a singular matrix inverts to the identity.

#include <array>

#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::math {

class Matrix4x4 {
public:
  explicit Matrix4x4(_3d::Matrix const& m);

  Matrix4x4 asInversedMatrix() const;
  Matrix4x4 asTransposedMatrix() const;
  // Applies the upper-left 3x3 part.
  _3d::Vector transform(_3d::Vector const& v) const;

private:
  Matrix4x4() = default;
  std::array<std::array<double, 4>, 4> m{};
};

}  // namespace zol::math
