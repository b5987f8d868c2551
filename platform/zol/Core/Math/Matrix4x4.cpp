/*
 * Widens a 3D transformation to 4x4 and builds its inverse or transpose as a new object, leaving
 * the source untouched.
 */
#include "zol/Core/Math/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace zol::math {

Matrix4x4::Matrix4x4(_3d::Matrix const& source) {
  for (int row = 0; row < 4; ++row) {
    // The source is read as twelve consecutive values, three per row, so index 9 starts the origin
    // row.
    for (int col = 0; col < 3; ++col) m[row][col] = source[static_cast<std::size_t>(row * 3 + col)];
    m[row][3] = row == 3 ? 1.0 : 0.0;
  }
}

Matrix4x4 Matrix4x4::asInversedMatrix() const {
  // Gauss-Jordan elimination with partial pivoting.
  auto a = m;
  Matrix4x4 result;
  for (int i = 0; i < 4; ++i) result.m[i][i] = 1.0;
  // Each row operation on a is repeated on inv; once a has become the identity, inv holds the
  // inverse.
  auto& inv = result.m;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row)
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    if (a[pivot][col] == 0.0 || !std::isfinite(a[pivot][col])) return Matrix4x4(_3d::Matrix());
    std::swap(a[col], a[pivot]);
    std::swap(inv[col], inv[pivot]);
    double const p = a[col][col];
    for (int k = 0; k < 4; ++k) {
      a[col][k] /= p;
      inv[col][k] /= p;
    }
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      double const f = a[row][col];
      for (int k = 0; k < 4; ++k) {
        a[row][k] -= f * a[col][k];
        inv[row][k] -= f * inv[col][k];
      }
    }
  }
  return result;
}

Matrix4x4 Matrix4x4::asTransposedMatrix() const {
  Matrix4x4 t;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) t.m[row][col] = m[col][row];
  return t;
}

// Row 3 is left out because a translation does not affect a direction; the result is not
// normalised.
_3d::Vector Matrix4x4::transform(_3d::Vector const& v) const {
  return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
          v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

}  // namespace zol::math
