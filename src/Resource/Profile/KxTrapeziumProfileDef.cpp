// KxTrapeziumProfileDef: the trapezium's four corners and its face.

#include "Resource/Profile/KxTrapeziumProfileDef.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <TopoDS_Wire.hxx>

#include "HelperFunctionsOC.h"
#include "KxParams.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"

namespace zol::kx::resource::profile {

std::vector<zol::math::_2d::Point> KxTrapeziumProfileDef::placedCorners() const {
  using zol::math::_2d::Point;
  double const bx = BottomXDim();
  double const tx = TopXDim();
  double const y = YDim();
  double const o = TopXOffset();
  auto const m = validPosition();
  // TopXOffset runs from the bottom left to the top left corner. With bottom 10, top 6, offset 2
  // and height 4 the corners are (-5, -2), (5, -2), (3, 2), (-3, 2) before placing.
  return {m.transform(Point{-bx / 2.0, -y / 2.0}), m.transform(Point{bx / 2.0, -y / 2.0}),
          m.transform(Point{-bx / 2.0 + o + tx, y / 2.0}), m.transform(Point{-bx / 2.0 + o, y / 2.0})};
}

std::vector<zol::generate::draw::Profile2D> KxTrapeziumProfileDef::closedProfile(KxParams const&) const {
  return {zol::generate::draw::Profile2D(placedCorners(), false)};
}

std::optional<zol::math::_2d::Extent> KxTrapeziumProfileDef::doGetPlanarBox(KxParams const&) const {
  zol::math::_2d::Extent box;
  // The top may overhang the bottom: with bottom 10, top 6 and offset 8 it spans 3 to 9, so the
  // box must come from the corners.
  for (auto const& corner : placedCorners()) box.uniteWith(corner);
  return box;
}

std::vector<TopoDS_Face> KxTrapeziumProfileDef::ocProfile(KxParams const& params) const {
  namespace rs = reports::profileshapes;
  // The offset has no rule here, since it only slants the sides.
  if (support::brokenDimensionRules(rs::trapeziumFace, {support::positiveDimension(BottomXDim(), rs::bottomXDimPositive),
                                                        support::positiveDimension(TopXDim(), rs::topXDimPositive),
                                                        support::positiveDimension(YDim(), rs::yDimPositive)}))
    return {};
  auto const outline = closedProfile(params);
  std::vector<zol::math::_3d::Point> points;
  // The section is laid in the plane z = 0, which gives the face maker a flat wire.
  for (auto const& p : outline.front().loops.front()) points.push_back({p.x, p.y, 0.0});
  TopoDS_Wire const wire = getClosedWireFromPoints(points);
  if (wire.IsNull()) return {};
  BRepBuilderAPI_MakeFace maker(wire, false);
  // Asking an unfinished maker for its face would throw, so failure gives an empty list, as a null
  // wire does.
  if (!maker.IsDone()) return {};
  return {maker.Face()};
}

}  // namespace zol::kx::resource::profile
