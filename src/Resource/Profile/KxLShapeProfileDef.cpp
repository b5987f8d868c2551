// KxLShapeProfileDef: the angle's outline, face and box.

#include "Resource/Profile/KxLShapeProfileDef.h"

#include <algorithm>

#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::resource::profile {

// Draws an angle section with a horizontal and a vertical leg of equal thickness, centred by its
// overall width and depth, and then places it. The drawing and the dimension check in ocProfile
// both take the edge radius from one helper, so they agree on whether the leg ends are rounded.
// Only a section that passes the check goes on to the inherited face building.
double KxLShapeProfileDef::appliedEdgeRadius() const {
  double const e = EdgeRadius().value_or(0.0);
  // Thickness 10 keeps an edge radius of 10 but turns 12 into 0, giving square leg ends.
  return e > 0.0 && e <= Thickness() ? e : 0.0;
}

std::shared_ptr<geometry::KxIndexedPolyCurve> KxLShapeProfileDef::generateIndexedPolycurve() const {
  using zol::math::_2d::Point;
  using zol::math::_2d::Vector;
  double const d = Depth();
  // An unset Width makes both legs as long as Depth.
  double const w = Width().value_or(d);
  double const t = Thickness();
  double const f = FilletRadius().value_or(0.0);
  double const e = appliedEdgeRadius();
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  curve->startAt(Point{-w / 2.0, -d / 2.0});
  curve->lineTo(Vector{w, 0.0});
  // The thickness runs straight as long as any of it is left: no tolerance.
  support::straightThenRounding(*curve, Vector{0.0, 1.0}, Vector{-1.0, 0.0}, t, e, 0.0);
  // With w 80, d 100, t 10, f 8 and e 5, the pen is at (35, -40) and moves by 10 - 80 + 5 + 8 =
  // -57 to (-22, -40). The fillet then leads to (-30, -32).
  curve->lineTo(Vector{t - w + e + f, 0.0});
  if (f > 0.0) curve->arcTo(Vector{-f, f}, f, false);
  curve->lineTo(Vector{0.0, d - f - e - t});
  if (e > 0.0) curve->arcTo(Vector{-e, e}, e, true);
  // When e equals t the rounding already ends on the outer face, and a line would have no length.
  if (e < t) curve->lineTo(Vector{e - t, 0.0});
  curve->transform(validPosition().toMatrix3d());
  return curve;
}

std::vector<TopoDS_Face> KxLShapeProfileDef::ocProfile(KxParams const& params) const {
  namespace rs = reports::profileshapes;
  double const d = Depth();
  double const w = Width().value_or(d);
  double const t = Thickness();
  double const f = FilletRadius().value_or(0.0);
  double const e = appliedEdgeRadius();
  // The raw EdgeRadius is tested for its sign, as the applied one is never negative. The last rule
  // uses the applied radii: in the example the shorter leg keeps 80 - 10 - 5 - 8 = 57.
  if (support::brokenDimensionRules(
          rs::lShapeFace,
          {support::positiveDimension(d, rs::depthPositive), support::positiveDimension(w, rs::widthPositive),
           support::positiveDimension(t, rs::thicknessPositive),
           support::notNegativeRadius(FilletRadius(), rs::filletRadiusNegative),
           support::notNegativeRadius(EdgeRadius(), rs::edgeRadiusNegative),
           support::strictlySmaller(t, std::min(d, w), rs::lThickness),
           support::notBackwards(e + f > 0.0 ? std::min(w - t - e - f, d - t - e - f) : 0.0, rs::radiiLongerThanLeg)}))
    return {};
  return KxParameterizedProfileDef::ocProfile(params);
}

std::optional<zol::math::_2d::Extent> KxLShapeProfileDef::doGetPlanarBox(KxParams const&) const {
  return support::placedCentredBox(validPosition(), Width().value_or(Depth()) / 2.0, Depth() / 2.0);
}

}  // namespace zol::kx::resource::profile
