// A local placement is placed by its axis placement.

#include "Resource/Geometric Constraint/KxLocalPlacement.h"

#include "Resource/Geometric Constraint/GeometricConstraintReportTexts.h"
#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"

namespace zol::kx::resource::geometricconstraint {

// Separates two ways of having no placement. With no alternative chosen the identity is returned
// silently; with one chosen but empty, the break leads to the report first and then to the
// identity. Either way the chain evaluation in placementGet can go on.
zol::math::_3d::Matrix KxLocalPlacement::relativeMatrixGet() const {
  using Types = resource::geometry::KxAxis2Placement::Types;
  auto const& relative = RelativePlacement();
  switch (relative.type()) {
    case Types::Axis2Placement2D:
      if (auto const& placement = relative.Axis2Placement2D()) return placement->placementGet();
      break;
    case Types::Axis2Placement3D:
      if (auto const& placement = relative.Axis2Placement3D()) return placement->placementGet();
      break;
    default:
      // Nothing chosen: placed as its parent.
      return {};
  }
  // Reached only through the two breaks above.
  reports::report(reports::objectplacement::relativePlacementEmpty);
  return {};
}

}  // namespace zol::kx::resource::geometricconstraint
