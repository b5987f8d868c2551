// KxFaceBound: a loop used as one boundary of a face, in a given direction.

#include "Resource/Topology/KxFaceBound.h"

#include <algorithm>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Topology/KxLoop.h"
#include "Resource/Topology/KxPolyLoop.h"

namespace zol::kx::resource::topology {

// Pairs a loop with a direction and hands out the loop's points in that direction. Drawing tries
// the 2D points first and turns to 3D when there are none. Moving may invert the direction and
// passes the matrix on to the loop.
KxFaceBound::KxFaceBound(std::vector<zol::math::_2d::Point> const& points, bool orientation) {
  setBound(std::make_shared<KxPolyLoop>(points));
  setOrientation(orientation);
}

KxFaceBound::KxFaceBound(std::vector<zol::math::_3d::Point> const& points, bool orientation) {
  setBound(std::make_shared<KxPolyLoop>(points));
  setOrientation(orientation);
}

bool KxFaceBound::getPoints2d(std::vector<zol::math::_2d::Point>& points, KxParams const& params) const {
  std::vector<zol::math::_2d::Point> loop;
  if (!Bound() || !Bound()->boPoints2dGet(loop, params)) return false;
  // Reversing the list turns the loop round: 1, 2, 3, 4 becomes 4, 3, 2, 1.
  if (!Orientation()) std::reverse(loop.begin(), loop.end());
  points = std::move(loop);
  return true;
}

std::vector<zol::math::_3d::Point> KxFaceBound::getPoints3d(KxParams const& params) const {
  if (!Bound()) return {};
  auto points = Bound()->points3dGet(params);
  if (!Orientation()) std::reverse(points.begin(), points.end());
  return points;
}

std::optional<zol::math::_3d::Extent> KxFaceBound::boundingBox(KxParams const& params) const {
  if (!Bound()) return std::nullopt;
  // Direction has no effect on a box, so the loop's answer is passed on as it is.
  return Bound()->boundingBox(params);
}

void KxFaceBound::draw(KxDrawParams const& drawParams) const {
  KxParams const params(drawParams);
  std::vector<std::vector<zol::math::_2d::Point>> planar(1);
  if (getPoints2d(planar.front(), params)) {
    drawParams->vPolygon(planar, std::nullopt);
    return;
  }
  drawParams->vPolygon(std::vector<std::vector<zol::math::_3d::Point>>{getPoints3d(params)}, std::nullopt);
}

void KxFaceBound::transform(zol::math::_3d::Matrix const& matrix) {
  support::MoveOnce once;
  transform(matrix, once);
}

void KxFaceBound::transform(zol::math::_3d::Matrix const& matrix, support::MoveOnce& once) {
  // The loop is checked first, so a bound without one is neither recorded nor inverted.
  if (!Bound() || !once.first(*this)) return;
  // This has to follow the check for a repeated visit: a shared bound inverted twice would be back
  // at its old direction.
  if (matrix.isMirror()) setOrientation(!Orientation());
  // A poly loop records itself in `once`; recording it here as well would make its own check turn
  // it away unmoved. Other loops take only the matrix, so they are recorded here.
  if (Bound()->isOfClass<KxPolyLoop>())
    static_cast<KxPolyLoop&>(*Bound()).transform(matrix, once);
  else if (once.first(*Bound()))
    Bound()->transform(matrix);
}

}  // namespace zol::kx::resource::topology
