// KxEdgeLoop: the points of a chain of oriented edges. Each edge is walked as
// its oriented edge uses it; an entry without an edge is passed over.

#include "Resource/Topology/KxEdgeLoop.h"

#include "Resource/Topology/KxOrientedEdge.h"

namespace zol::kx::resource::topology {

bool KxEdgeLoop::boPoints2dGet(std::vector<zol::math::_2d::Point>& points, KxParams const& params) const {
  if (EdgeList().empty()) return false;
  std::vector<zol::math::_2d::Point> gathered;
  for (auto const& oriented : EdgeList()) {
    if (!oriented) continue;
    auto const& edge = oriented->EdgeElement();
    if (!edge || !edge->getPoints2d(gathered, oriented->Orientation(), params)) return false;
  }
  points = std::move(gathered);
  return true;
}

std::vector<zol::math::_3d::Point> KxEdgeLoop::points3dGet(KxParams const& params) const {
  std::vector<zol::math::_3d::Point> points;
  for (auto const& oriented : EdgeList())
    if (oriented && oriented->EdgeElement())
      oriented->EdgeElement()->getPoints3d(points, oriented->Orientation(), params);
  return points;
}

}  // namespace zol::kx::resource::topology
