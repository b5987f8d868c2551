// KxFaceSurface: a face on a surface.

#include "Resource/Topology/KxFaceSurface.h"

namespace zol::kx::resource::topology {

std::optional<zol::generate::draw::PolygonalFaceSetOpenGL::Face> KxFaceSurface::generateIndexedFace(
    std::vector<zol::math::_3d::Point>&, std::uint32_t&, PointIndices&) const {
  return std::nullopt;
}

}  // namespace zol::kx::resource::topology
