/*
 * Keeps an axis-parallel box as one corner point and three sizes, and converts it to and from an
 * extent. The extent query and the move both start from the eight corner points, so they share one
 * validity check, while the solid is delegated to a temporary block. Moving ends in the same
 * setter that the constructor uses.
 */
#include "Resource/Geometric Model/KxBoundingBox.h"

#include <TopoDS_Shape.hxx>

#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBlock.h"
#include "Resource/Geometric Model/KxSolidModelSupport.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCartesianPoint.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::geometricmodel {

namespace rs = reports::solids;
namespace _3d = zol::math::_3d;

KxBoundingBox::KxBoundingBox(_3d::Extent const& extent) { setBoundingBoxFrom(extent); }

void KxBoundingBox::setBoundingBoxFrom(_3d::Extent const& extent) {
  if (!extent.isValid()) {
    reports::report(rs::extentInvalid);
    return;
  }
  auto const& lo = extent.lowerLeft();
  auto const& hi = extent.upperRight();
  setCorner(std::make_shared<geometry::KxCartesianPoint>(lo));
  setXDim(hi.x - lo.x);
  setYDim(hi.y - lo.y);
  setZDim(hi.z - lo.z);
}

std::optional<std::vector<_3d::Point>> KxBoundingBox::getCornerPoints() const {
  double const tolerance = zol::math::Epsilon::current().point();
  if (!Corner() || !solidsupport::isPositiveLength(XDim(), tolerance) ||
      !solidsupport::isPositiveLength(YDim(), tolerance) || !solidsupport::isPositiveLength(ZDim(), tolerance)) {
    reports::report(rs::boxNotValid);
    return std::nullopt;
  }
  _3d::Point const c = Corner()->getPoint();
  double const x = XDim(), y = YDim(), z = ZDim();
  // With corner (1, 2, 3) and sizes 4, 5, 6, the seventh point is the opposite corner (5, 7, 9).
  return std::vector<_3d::Point>{{c.x, c.y, c.z},         {c.x + x, c.y, c.z},         {c.x + x, c.y + y, c.z},
                                 {c.x, c.y + y, c.z},     {c.x, c.y, c.z + z},         {c.x + x, c.y, c.z + z},
                                 {c.x + x, c.y + y, c.z + z}, {c.x, c.y + y, c.z + z}};
}

std::optional<_3d::Extent> KxBoundingBox::boundingBox(KxParams const&) const {
  auto const corners = getCornerPoints();
  if (!corners) return std::nullopt;
  return _3d::ExtentFactory::fromPoints(*corners);
}

std::vector<TopoDS_Shape> KxBoundingBox::ocRepresentation(KxParams const& params) const {
  _3d::Matrix placement = _3d::Matrix::identity();
  // Without a Corner the block stays at the origin, since this path does not go through
  // getCornerPoints.
  if (Corner()) placement.setOrigin(Corner()->getPoint());
  KxBlock block;
  block.setPosition(std::make_shared<geometry::KxAxis2Placement3D>(placement));
  block.setXLength(XDim());
  block.setYLength(YDim());
  block.setZLength(ZDim());
  return block.ocRepresentation(params);
}

void KxBoundingBox::draw(KxDrawParams const&) const {}

void KxBoundingBox::transform(_3d::Matrix const& matrix) {
  if (matrix.isIdentity()) return;
  auto corners = getCornerPoints();
  if (!corners) return;
  // All eight corners are moved because a rotation can make any of them the extreme one. Turns do
  // not cancel out: a unit square turned 45 degrees about z gets sides of about 1.414, and turning
  // it back gives 2, not 1.
  matrix.transformInPlace(*corners);
  if (auto const extent = _3d::ExtentFactory::fromPoints(*corners)) setBoundingBoxFrom(*extent);
}

}  // namespace zol::kx::resource::geometricmodel
