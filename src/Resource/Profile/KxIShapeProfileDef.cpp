// KxIShapeProfileDef: the symmetric I-beam's outline, face and box.

#include "Resource/Profile/KxIShapeProfileDef.h"

#include <algorithm>

#include "GeometryKernel/GeometryChecks.h"
#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::resource::profile {

// Draws a doubly symmetric I-section as one poly-curve centred on the origin and then places it.
// The inherited ocProfile turns that curve into a face, but the override here first checks the
// dimensions against each other, as the drawing itself tests only whether there is a fillet. The
// box comes straight from the overall width and depth without drawing anything.
std::shared_ptr<geometry::KxIndexedPolyCurve> KxIShapeProfileDef::generateIndexedPolycurve() const {
  using zol::math::_2d::Point;
  using zol::math::_2d::Vector;
  double const w = OverallWidth();
  double const d = OverallDepth();
  double const tw = WebThickness();
  double const tf = FlangeThickness();
  double const r = FilletRadius().value_or(0.0);
  bool const fillet = r > 0.0;
  // With w 100, d 200, tw 10, tf 10 and r 5, a is 45 - 5 = 40 and h is 200 - 30 = 170. Going up
  // one side then gives 10 + 5 + 170 + 5 + 10 = 200, the full depth.
  double const a = (w - tw) / 2.0 - r;  // straight part of each inner flange face
  double const h = d - 2.0 * (tf + r);  // straight part of each web face
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  // Each step below is relative to the end of the one before, so a changed length has to be
  // balanced on the opposite side. In the example above the pen starts at (-50, -100) and ends at
  // (-50, -90); the last edge, down the bottom flange's left side, is not drawn as a step.
  curve->startAt(Point{-w / 2.0, -d / 2.0});
  curve->lineTo(Vector{w, 0.0});
  curve->lineTo(Vector{0.0, tf});
  curve->lineTo(Vector{-a, 0.0});
  // Without a fillet the arc is left out and a and h reach the corner themselves, since r is then
  // 0.
  if (fillet) curve->arcTo(Vector{-r, r}, r, false);
  curve->lineTo(Vector{0.0, h});
  if (fillet) curve->arcTo(Vector{r, r}, r, false);
  curve->lineTo(Vector{a, 0.0});
  curve->lineTo(Vector{0.0, tf});
  curve->lineTo(Vector{-w, 0.0});
  curve->lineTo(Vector{0.0, -tf});
  curve->lineTo(Vector{a, 0.0});
  if (fillet) curve->arcTo(Vector{r, -r}, r, false);
  curve->lineTo(Vector{0.0, -h});
  if (fillet) curve->arcTo(Vector{-r, -r}, r, false);
  curve->lineTo(Vector{-a, 0.0});
  // Placing comes last, because the steps above are in the profile's own axes.
  curve->transform(validPosition().toMatrix3d());
  return curve;
}

std::vector<TopoDS_Face> KxIShapeProfileDef::ocProfile(KxParams const& params) const {
  namespace rs = reports::profileshapes;
  double const w = OverallWidth();
  double const d = OverallDepth();
  double const tw = WebThickness();
  double const tf = FlangeThickness();
  double const r = FilletRadius().value_or(0.0);
  // The fillet rule compares r with the room beside the web and with half the clear web height: in
  // the example 45 - 5 = 40 and 90 - 5 = 85. An unset radius passes 0.0, as there is no fillet to
  // fit.
  if (support::brokenDimensionRules(
          rs::iShapeFace,
          {support::positiveDimension(w, rs::overallWidthPositive), support::positiveDimension(d, rs::overallDepthPositive),
           support::positiveDimension(tw, rs::webThicknessPositive),
           support::positiveDimension(tf, rs::flangeThicknessPositive),
           support::notNegativeRadius(FilletRadius(), rs::filletRadiusNegative),
           support::strictlySmaller(2.0 * tf, d, rs::iFlangeThickness), support::strictlySmaller(tw, w, rs::iWebThickness),
           support::notBackwards(FilletRadius() ? std::min((w - tw) / 2.0 - r, (d - 2.0 * tf) / 2.0 - r) : 0.0,
                                 rs::iFilletRadius)}))
    return {};
  return KxParameterizedProfileDef::ocProfile(params);
}

// The helper takes half sizes, matching an outline centred on the origin.
std::optional<zol::math::_2d::Extent> KxIShapeProfileDef::doGetPlanarBox(KxParams const&) const {
  return support::placedCentredBox(validPosition(), OverallWidth() / 2.0, OverallDepth() / 2.0);
}

std::string_view KxIShapeProfileDef::geometryRefusal() const {
  using geometrykernel::isSaneLength;
  if (!isSaneLength(OverallWidth()) || !isSaneLength(OverallDepth()) || !isSaneLength(WebThickness()) ||
      !isSaneLength(FlangeThickness()))
    return reports::geometrychecks::lengthNotPositive;
  return {};
}

}  // namespace zol::kx::resource::profile
