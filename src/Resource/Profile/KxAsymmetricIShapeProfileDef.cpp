// KxAsymmetricIShapeProfileDef: the outline, face and box of an I-beam whose
// flanges may differ.

#include "Resource/Profile/KxAsymmetricIShapeProfileDef.h"

#include <algorithm>

#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::resource::profile {

// The values are listed in the order of the struct's fields, and both callers unpack them by
// position, so a change of order has to be made in all these places together.
KxAsymmetricIShapeProfileDef::SectionDimensions KxAsymmetricIShapeProfileDef::sectionDimensions() const {
  double const tb = BottomFlangeThickness();
  return {BottomFlangeWidth(),
          TopFlangeWidth(),
          OverallDepth(),
          WebThickness(),
          tb,
          TopFlangeThickness().value_or(tb),
          BottomFlangeFilletRadius().value_or(0.0),
          TopFlangeFilletRadius().value_or(0.0)};
}

std::shared_ptr<geometry::KxIndexedPolyCurve> KxAsymmetricIShapeProfileDef::generateIndexedPolycurve() const {
  using zol::math::_2d::Point;
  using zol::math::_2d::Vector;
  // The missing thickness is reported only while assertions are enabled; the outline is built in
  // either case, with the fallback from sectionDimensions.
  if (zol::assert::Assert::isEnabled() && !TopFlangeThickness())
    reports::report(reports::profileshapes::topFlangeThicknessMissing);
  auto const [wb, wt, d, tw, tb, tt, rb, rt] = sectionDimensions();
  // The flat part of a flange beside the web, on one side, once the fillet is taken off. With wb
  // 200, tw 10 and rb 15 it is 95 - 15 = 80.
  double const ab = (wb - tw) / 2.0 - rb;
  double const at = (wt - tw) / 2.0 - rt;
  // The straight part of the web between the fillets. With d 300, flanges of 20 and 10 and radii
  // of 15 and 10 it is 300 - 55 = 245.
  double const h = d - (tb + tt + rb + rt);
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  // The local origin is the middle of the overall depth and of both flange widths, which is what
  // the centred box in doGetPlanarBox relies on.
  curve->startAt(Point{-wb / 2.0, -d / 2.0});
  curve->lineTo(Vector{wb, 0.0});
  curve->lineTo(Vector{0.0, tb});
  curve->lineTo(Vector{-ab, 0.0});
  // With no radius the arc is left out, and ab already reaches the web face, so the vertical line
  // starts at a sharp corner.
  if (rb > 0.0) curve->arcTo(Vector{-rb, rb}, rb, false);
  curve->lineTo(Vector{0.0, h});
  if (rt > 0.0) curve->arcTo(Vector{rt, rt}, rt, false);
  curve->lineTo(Vector{at, 0.0});
  curve->lineTo(Vector{0.0, tt});
  curve->lineTo(Vector{-wt, 0.0});
  curve->lineTo(Vector{0.0, -tt});
  curve->lineTo(Vector{at, 0.0});
  if (rt > 0.0) curve->arcTo(Vector{rt, -rt}, rt, false);
  curve->lineTo(Vector{0.0, -h});
  if (rb > 0.0) curve->arcTo(Vector{-rb, -rb}, rb, false);
  // Ends at the upper left corner of the bottom flange, tb above the start; the edge back to the
  // start is not listed as a segment.
  curve->lineTo(Vector{-ab, 0.0});
  // The placement comes last because all the steps above are measured along the section's own
  // axes.
  curve->transform(validPosition().toMatrix3d());
  return curve;
}

std::vector<TopoDS_Face> KxAsymmetricIShapeProfileDef::ocProfile(KxParams const& params) const {
  namespace rs = reports::profileshapes;
  auto const [wb, wt, d, tw, tb, tt, rb, rt] = sectionDimensions();
  // The rules are checked before a face is built, since an outline with a negative straight part
  // would run back over itself: wb 200, tw 10 and rb 100 leave 95 - 100 = -5. The two flange
  // fillet rules measure that remainder only when their radius is set and are otherwise given 0.0;
  // the web rule does the same when both radii add up to 0.
  if (support::brokenDimensionRules(
          rs::asymmetricIShapeFace,
          {support::positiveDimension(wb, rs::bottomFlangeWidthPositive),
           support::positiveDimension(d, rs::overallDepthPositive),
           support::positiveDimension(tw, rs::webThicknessPositive),
           support::positiveDimension(tb, rs::bottomFlangeThicknessPositive),
           support::notNegativeRadius(BottomFlangeFilletRadius(), rs::bottomFlangeFilletRadiusNegative),
           support::positiveDimension(wt, rs::topFlangeWidthPositive),
           support::positiveDimension(tt, rs::topFlangeThicknessPositive),
           support::notNegativeRadius(TopFlangeFilletRadius(), rs::topFlangeFilletRadiusNegative),
           support::strictlySmaller(tb + tt, d, rs::asymmetricFlangeThickness),
           support::strictlySmaller(tw, std::min(wb, wt), rs::asymmetricWebThickness),
           support::notBackwards(BottomFlangeFilletRadius() ? (wb - tw) / 2.0 - rb : 0.0, rs::asymmetricBottomFillet),
           support::notBackwards(TopFlangeFilletRadius() ? (wt - tw) / 2.0 - rt : 0.0, rs::asymmetricTopFillet),
           support::notBackwards(rb + rt > 0.0 ? d - (tb + tt + rb + rt) : 0.0, rs::radiiLongerThanWeb)}))
    return {};
  return KxParameterizedProfileDef::ocProfile(params);
}

std::optional<zol::math::_2d::Extent> KxAsymmetricIShapeProfileDef::doGetPlanarBox(KxParams const&) const {
  // The helper takes half sizes. Flanges of 200 and 120 give 100, the half width of the wider one;
  // thicknesses and fillets play no part, and the dimension rules are not checked here.
  return support::placedCentredBox(validPosition(), std::max(BottomFlangeWidth(), TopFlangeWidth()) / 2.0,
                                   OverallDepth() / 2.0);
}

}  // namespace zol::kx::resource::profile
