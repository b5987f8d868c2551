// A grid placement is not evaluated.

#include "Resource/Geometric Constraint/KxGridPlacement.h"

#include "Resource/Geometric Constraint/GeometricConstraintReportTexts.h"


namespace zol::kx::resource::geometricconstraint {

zol::math::_3d::Matrix KxGridPlacement::relativeMatrixGet() const {
  reports::report(reports::objectplacement::gridNotImplemented);
  return {};
}

}  // namespace zol::kx::resource::geometricconstraint
