// The matrix of the placement an axis-placement select holds.

#include "Resource/Geometry/KxAxis2Placement.h"

#include <memory>

#include "Resource/Geometry/KxAxis2Placement2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"

namespace zol::kx::resource::geometry {

zol::math::_3d::Matrix KxAxis2Placement::transformationGet() const {
  switch (type()) {
    case Types::Axis2Placement2D:
      if (auto const& placement = Axis2Placement2D()) return placement->transformation2dGet().toMatrix3d();
      break;
    case Types::Axis2Placement3D:
      if (auto const& placement = Axis2Placement3D()) return placement->placementGet();
      break;
    default:
      break;
  }
  return {};
}

void KxAxis2Placement::setTransformation(zol::math::_3d::Matrix const& matrix) {
  *this = KxAxis2Placement(std::make_shared<KxAxis2Placement3D>(matrix));
}

}  // namespace zol::kx::resource::geometry
