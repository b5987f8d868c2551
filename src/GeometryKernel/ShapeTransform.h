#pragma once
// Kernel shapes under a whole matrix: moved, scaled, mirrored or stretched.

#include <TopoDS_Shape.hxx>

#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::geometrykernel {

/// Whether the matrix only moves: unit axes at right angles, right-handed.
bool isRigidMatrix(zol::math::_3d::Matrix const& matrix);

/// The shape under the whole `matrix`, scale factors and mirrors included. A
/// rigid matrix only moves it (the shape keeps its geometry and gains a
/// location); an even scale, with or without a mirror, rebuilds the geometry
/// through the kernel's similarity, and any other matrix (uneven scales,
/// shears) through its general transformation, which turns curved geometry
/// into B-splines. Faces stay facing outwards under a mirror. A matrix the
/// kernel refuses (no volume) is reported and leaves the shape as it was.
void transformShapeWhole(TopoDS_Shape& shape, zol::math::_3d::Matrix const& matrix);

}  // namespace zol::kx::geometrykernel
