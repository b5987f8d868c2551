/*
 * Bounds the light by its position alone; the result holds a box even when no point was added, so
 * callers cannot detect a missing Position by testing the optional.
 */
#include "Resource/Presentation Organization/KxLightSourcePositional.h"

#include "Resource/Geometry/KxCartesianPoint.h"

namespace zol::kx::resource::presentationorganization {

std::optional<zol::math::_3d::Extent> KxLightSourcePositional::boundingBox(KxParams const&) const {
  zol::math::_3d::Extent box;
  if (Position()) box.uniteWith(Position()->getPoint());
  return box;
}

}  // namespace zol::kx::resource::presentationorganization
