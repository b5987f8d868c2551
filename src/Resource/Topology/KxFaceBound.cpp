// KxFaceBound: a bound made from plain points.

#include "Resource/Topology/KxFaceBound.h"

#include "Resource/Topology/KxPolyLoop.h"

namespace zol::kx::resource::topology {

KxFaceBound::KxFaceBound(std::vector<zol::math::_2d::Point> const& points, bool orientation) {
  setBound(std::make_shared<KxPolyLoop>(points));
  setOrientation(orientation);
}

KxFaceBound::KxFaceBound(std::vector<zol::math::_3d::Point> const& points, bool orientation) {
  setBound(std::make_shared<KxPolyLoop>(points));
  setOrientation(orientation);
}

}  // namespace zol::kx::resource::topology
