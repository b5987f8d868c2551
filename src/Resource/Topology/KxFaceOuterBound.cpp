// KxFaceOuterBound: an outer bound made from plain points.

#include "Resource/Topology/KxFaceOuterBound.h"

namespace zol::kx::resource::topology {

KxFaceOuterBound::KxFaceOuterBound(std::vector<zol::math::_2d::Point> const& points, bool orientation)
    : KxFaceBound(points, orientation) {}

KxFaceOuterBound::KxFaceOuterBound(std::vector<zol::math::_3d::Point> const& points, bool orientation)
    : KxFaceBound(points, orientation) {}

}  // namespace zol::kx::resource::topology
