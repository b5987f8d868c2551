#include "Resource/Geometric Model/KxCartesianPointList.h"

namespace zol::kx::resource::geometricmodel {

std::optional<zol::math::_3d::Extent> KxCartesianPointList::boundingBox(KxParams const&) const {
  return zol::math::_3d::ExtentFactory::fromPoints(get3dCoordinates());
}

std::vector<zol::math::_3d::Point> KxCartesianPointList::get3dCoordinates() const { return {}; }

}  // namespace zol::kx::resource::geometricmodel
