// KxBoxedHalfSpace: moving the half space with its enclosure.

#include "Resource/Geometric Model/KxBoxedHalfSpace.h"

#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanOperandSupport.h"
#include "Resource/Geometric Model/KxBoundingBox.h"
#include "Resource/Geometry/KxSurface.h"

namespace zol::kx::resource::geometricmodel {

void KxBoxedHalfSpace::transform(zol::math::_3d::Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  if (!BaseSurface() || !Enclosure()) {
    reports::report(reports::booleans::boxedHalfSpaceTransform);
    return;
  }
  transformBaseSurface(matrix);
  auto enclosure = support::ownMovableCopy(Enclosure());
  enclosure->transform(matrix);
  if (enclosure != Enclosure()) setEnclosure(std::move(enclosure));
}

}  // namespace zol::kx::resource::geometricmodel
