#include "Resource/Geometric Model/KxSweptAreaSolid.h"

#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Profile/KxProfileDef.h"

namespace zol::kx::resource::geometricmodel {

zol::math::_3d::Matrix KxSweptAreaSolid::validPosition() const {
  return Position() ? Position()->placementGet() : zol::math::_3d::Matrix::identity();
}

void KxSweptAreaSolid::transformProfiles(zol::math::_2d::Matrix const& matrix) {
  if (!SweptArea()) return;
  auto copy = std::dynamic_pointer_cast<profile::KxProfileDef>(SweptArea()->deepCopy());
  if (!copy) return;
  copy->transform2d(matrix);
  setSweptArea(std::move(copy));
}

}  // namespace zol::kx::resource::geometricmodel
