/*
 * Bounds the light by a single point: the origin of its placement is united into a fresh box, and
 * the placement's axes are not read.
 */
#include "Resource/Presentation Organization/KxLightSourceGoniometric.h"

#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::resource::presentationorganization {

std::optional<zol::math::_3d::Extent> KxLightSourceGoniometric::boundingBox(KxParams const&) const {
  zol::math::_3d::Extent box;
  if (Position()) box.uniteWith(Position()->placementGet().origin());
  return box;
}

}  // namespace zol::kx::resource::presentationorganization
