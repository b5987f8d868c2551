// Headers and free functions that the hand-written members of
// KxCartesianTransformationOperator and its kinds need.
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::resource::geometry {

class KxCartesianTransformationOperator;
class KxDirection;

/// The x axis of an operator whose z axis is `zAxis`: `axis` (normalised where
/// possible), else (1, 0, 0), or (0, 1, 0) when that lies along `zAxis`, made
/// perpendicular to `zAxis` and normalised where possible. An axis along
/// `zAxis` gives the zero vector.
zol::math::_3d::Vector firstProjAxis(zol::math::_3d::Vector const& zAxis, KxDirection const* axis);
/// The y axis: `axis` (normalised where possible) without its parts along
/// `zAxis` and `xAxis`, normalised where possible; without `axis`, zAxis x xAxis.
zol::math::_3d::Vector secondProjAxis(zol::math::_3d::Vector const& zAxis, zol::math::_3d::Vector const& xAxis,
                                      KxDirection const* axis);
/// The operator's axes about `zAxis` at its LocalOrigin (the origin without
/// one), without any scale.
zol::math::_3d::Matrix baseAxisMatrix(KxCartesianTransformationOperator const& transformationOperator,
                                      zol::math::_3d::Vector const& zAxis);

}  // namespace zol::kx::resource::geometry
