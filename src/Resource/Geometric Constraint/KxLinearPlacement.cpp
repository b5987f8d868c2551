// A linear placement is placed by its Cartesian equivalent.

#include "Resource/Geometric Constraint/KxLinearPlacement.h"

#include "Resource/Geometric Constraint/GeometricConstraintReportTexts.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"

namespace zol::kx::resource::geometricconstraint {

zol::math::_3d::Matrix KxLinearPlacement::relativeMatrixGet() const {
  // Positions along a linear element are not evaluated; without the
  // Cartesian equivalent the placement is unknown, which is said, not hidden.
  if (auto const& cartesian = CartesianPosition()) return cartesian->placementGet();
  reports::report(reports::objectplacement::linearNotImplemented);
  return {};
}

}  // namespace zol::kx::resource::geometricconstraint
