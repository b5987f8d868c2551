#pragma once
// A box as the kernel builds it directly: what an item that is a box hands the
// boolean cut instead of a general solid.

#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::geometrykernel {

/// A box [0, x] x [0, y] x [0, z] in the right-handed axes of a placement.
struct KernelBox {
  zol::math::_3d::Matrix placement;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

}  // namespace zol::kx::geometrykernel
