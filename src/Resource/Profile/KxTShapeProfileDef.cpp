// KxTShapeProfileDef: the T section's outline, face and box.

#include "Resource/Profile/KxTShapeProfileDef.h"

#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::profile {

KxTShapeProfileDef::AppliedRadii KxTShapeProfileDef::appliedRadii() const {
  double const e = support::radiusWithin(FlangeEdgeRadius(), FlangeThickness());
  // Two roundings share the foot of the web, so each may take at most half its thickness: 5 for a
  // web of 10. The order fillet, flange edge, web edge must match the bindings that unpack the
  // result.
  double const w = support::radiusWithin(WebEdgeRadius(), WebThickness() / 2.0);
  return {support::effectiveRadius(FilletRadius()), e, w};
}

std::shared_ptr<geometry::KxIndexedPolyCurve> KxTShapeProfileDef::generateIndexedPolycurve() const {
  using zol::math::_2d::Point;
  using zol::math::_2d::Vector;
  double const eps3 = zol::math::Epsilon::current().point();
  double const d = Depth();
  double const b = FlangeWidth();
  double const tw = WebThickness();
  double const tf = FlangeThickness();
  auto const [f, e, w] = appliedRadii();
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  // With d = 100, b = 80, tw = 10, tf = 12, f = 8, e = 4, w = 3 the left half runs (-40, 50),
  // (-36, 38), (-13, 38), (-5, 30), (-5, -47), (-2, -50). The right half mirrors it and ends at
  // (40, 50).
  curve->startAt(Point{-b / 2.0, d / 2.0});
  support::straightThenRounding(*curve, Vector{0.0, -1.0}, Vector{1.0, 0.0}, tf, e, eps3);
  curve->lineTo(Vector{b / 2.0 - e - f - tw / 2.0, 0.0});
  // The last argument is false because a fillet fills an inner corner and turns clockwise, against
  // the direction of the outline; edge roundings pass true.
  if (f > 0.0) curve->arcTo(Vector{f, -f}, f, false);
  curve->lineTo(Vector{0.0, tf - d + f + w});
  if (w > 0.0) {
    curve->arcTo(Vector{w, -w}, w, true);
    // When w is half the web thickness the two roundings meet in the middle, and a line of no
    // length is left out.
    if (tw / 2.0 - w > eps3) curve->lineTo(Vector{tw - 2.0 * w, 0.0});
    curve->arcTo(Vector{w, w}, w, true);
  } else {
    curve->lineTo(Vector{tw, 0.0});
  }
  curve->lineTo(Vector{0.0, d - tf - f - w});
  if (f > 0.0) curve->arcTo(Vector{f, f}, f, false);
  curve->lineTo(Vector{b / 2.0 - e - f - tw / 2.0, 0.0});
  support::roundingThenStraight(*curve, Vector{1.0, 0.0}, Vector{0.0, 1.0}, tf, e, eps3);
  // Placed last, because the displacements above are all in the section's own axes.
  curve->transform(validPosition().toMatrix3d());
  return curve;
}

std::vector<TopoDS_Face> KxTShapeProfileDef::ocProfile(KxParams const& params) const {
  namespace rs = reports::profileshapes;
  double const d = Depth();
  double const b = FlangeWidth();
  double const tw = WebThickness();
  double const tf = FlangeThickness();
  auto const [f, e, w] = appliedRadii();
  // Signs are tested on the raw radii, remaining lengths on the applied ones. With b = 80, tw =
  // 10, e = 4 a fillet of 30 leaves 1 of the flange's underside, while 32 leaves -1 and is
  // refused. Without radii the length tests get 0.0.
  if (support::brokenDimensionRules(
          rs::tShapeFace,
          {support::positiveDimension(d, rs::depthPositive), support::positiveDimension(b, rs::flangeWidthPositive),
           support::positiveDimension(tw, rs::webThicknessPositive),
           support::positiveDimension(tf, rs::flangeThicknessPositive),
           support::notNegativeRadius(FilletRadius(), rs::filletRadiusNegative),
           support::notNegativeRadius(FlangeEdgeRadius(), rs::flangeEdgeRadiusNegative),
           support::notNegativeRadius(WebEdgeRadius(), rs::webEdgeRadiusNegative),
           support::strictlySmaller(tf, d, rs::flangeThicknessBelowDepth),
           support::strictlySmaller(tw, b, rs::webThicknessBelowFlangeWidth),
           support::notBackwards(e + f > 0.0 ? b / 2.0 - e - f - tw / 2.0 : 0.0, rs::radiiLongerThanFlange),
           support::notBackwards(f + w > 0.0 ? d - tf - f - w : 0.0, rs::radiiLongerThanWeb)}))
    return {};
  return KxParameterizedProfileDef::ocProfile(params);
}

std::optional<zol::math::_2d::Extent> KxTShapeProfileDef::doGetPlanarBox(KxParams const&) const {
  return support::placedCentredBox(validPosition(), FlangeWidth() / 2.0, Depth() / 2.0);
}

}  // namespace zol::kx::resource::profile
