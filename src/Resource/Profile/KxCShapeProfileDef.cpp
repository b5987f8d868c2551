// KxCShapeProfileDef: the lipped channel's outline, face and box.

#include "Resource/Profile/KxCShapeProfileDef.h"

#include <algorithm>

#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::resource::profile {

std::shared_ptr<geometry::KxIndexedPolyCurve> KxCShapeProfileDef::generateIndexedPolycurve() const {
  using zol::math::_2d::Point;
  using zol::math::_2d::Vector;
  double const d = Depth();
  double const w = Width();
  double const t = WallThickness();
  double const g = Girth();
  double const r = InternalFilletRadius().value_or(0.0);
  bool const round = r > 0.0;
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  // The tip of the bottom lip at its outer edge, with the origin in the middle of the Width by
  // Depth rectangle. For d 200, w 80 and g 20 this is (40, -80), the lip's height measured up from
  // -100.
  curve->startAt(Point{w / 2.0, g - d / 2.0});
  curve->lineTo(Vector{-t, 0.0});
  // The inner face of the lip, less the wall below it and the fillet: g 20, t 5 and r 3 leave 12.
  // The inside of the channel is followed first, round to the top lip.
  curve->lineTo(Vector{0.0, -(g - t - r)});
  if (round) curve->arcTo(Vector{-r, -r}, r, false);
  curve->lineTo(Vector{-(w - 2.0 * t - 2.0 * r), 0.0});
  if (round) curve->arcTo(Vector{-r, r}, r, false);
  curve->lineTo(Vector{0.0, d - 2.0 * t - 2.0 * r});
  if (round) curve->arcTo(Vector{r, r}, r, false);
  curve->lineTo(Vector{w - 2.0 * t - 2.0 * r, 0.0});
  if (round) curve->arcTo(Vector{r, -r}, r, false);
  curve->lineTo(Vector{0.0, -(g - t - r)});
  curve->lineTo(Vector{t, 0.0});
  curve->lineTo(Vector{0.0, g - r});
  // From here on the outside is followed back, and the arcs turn the other way, hence true. They
  // use the same r, so an outer straight loses only 2r: w 80 and r 3 give 74, against 80 - 10 - 6
  // = 64 on the inside.
  if (round) curve->arcTo(Vector{-r, r}, r, true);
  curve->lineTo(Vector{-(w - 2.0 * r), 0.0});
  if (round) curve->arcTo(Vector{-r, -r}, r, true);
  curve->lineTo(Vector{0.0, -(d - 2.0 * r)});
  if (round) curve->arcTo(Vector{r, -r}, r, true);
  curve->lineTo(Vector{w - 2.0 * r, 0.0});
  // Ends at height r on the outer face of the bottom lip; the remaining edge of length g - r up to
  // the start is not listed as a segment.
  if (round) curve->arcTo(Vector{r, r}, r, true);
  curve->transform(validPosition().toMatrix3d());
  return curve;
}

std::vector<TopoDS_Face> KxCShapeProfileDef::ocProfile(KxParams const& params) const {
  namespace rs = reports::profileshapes;
  double const d = Depth();
  double const w = Width();
  double const t = WallThickness();
  double const g = Girth();
  double const r = InternalFilletRadius().value_or(0.0);
  // Girth below half the depth keeps the two lips from meeting. The fillet rule takes the tighter
  // direction: w 80, d 200, t 5 and r 3 give min(32, 92) = 32, and it is given 0.0 when no radius
  // is set. The last rule applies with or without a radius, because the lip's inner face has the
  // length g - t - r in both cases.
  if (support::brokenDimensionRules(
          rs::cShapeFace,
          {support::positiveDimension(d, rs::depthPositive), support::positiveDimension(w, rs::widthPositive),
           support::positiveDimension(t, rs::wallThicknessPositive), support::positiveDimension(g, rs::girthPositive),
           support::notNegativeRadius(InternalFilletRadius(), rs::internalFilletRadiusNegative),
           support::strictlySmaller(g, d / 2.0, rs::cGirth),
           support::notBackwards(InternalFilletRadius() ? std::min(w / 2.0 - t - r, d / 2.0 - t - r) : 0.0,
                                 rs::cInternalFilletRadius),
           support::strictlySmaller(t, std::min(w, d) / 2.0, rs::cWallThickness),
           support::notBackwards(g - t - r, rs::lipTooShort)}))
    return {};
  return KxParameterizedProfileDef::ocProfile(params);
}

std::optional<zol::math::_2d::Extent> KxCShapeProfileDef::doGetPlanarBox(KxParams const&) const {
  // Lips and roundings stay within the Width by Depth rectangle, so half of each is enough and no
  // outline has to be built.
  return support::placedCentredBox(validPosition(), Width() / 2.0, Depth() / 2.0);
}

}  // namespace zol::kx::resource::profile
