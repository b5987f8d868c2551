// KxZShapeProfileDef: the Z section's outline, face and box.

#include "Resource/Profile/KxZShapeProfileDef.h"

#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::profile {

KxZShapeProfileDef::AppliedRadii KxZShapeProfileDef::appliedRadii() const {
  // The same radii feed the arcs and the straight lengths, so a radius that is not applied
  // shortens no side either.
  return support::filletAndEdgeRadii(FilletRadius(), EdgeRadius(), FlangeThickness());
}

std::shared_ptr<geometry::KxIndexedPolyCurve> KxZShapeProfileDef::generateIndexedPolycurve() const {
  using zol::math::_2d::Point;
  using zol::math::_2d::Vector;
  double const eps3 = zol::math::Epsilon::current().point();
  double const d = Depth();
  double const b = FlangeWidth();
  double const tw = WebThickness();
  double const tf = FlangeThickness();
  auto const radii = appliedRadii();
  auto const [f, e] = radii;
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  // With d = 100, b = 50, tw = 10, tf = 12, f = 8, e = 4 the walk starts at (-5, -50), and the
  // lower flange with its fillet brings it to (5, -30) on the web's right face.
  curve->startAt(Point{-tw / 2.0, -d / 2.0});
  support::lowerFlangeToWeb(*curve, b, tf, tw, radii, eps3);
  // Only the lower flange and its fillet are taken off, as this face runs up to the outer top
  // corner: 100 - 12 - 8 = 80 leads to (5, 50). The upper flange then goes through (-45, 50),
  // (-41, 38) and (-13, 38), and its fillet ends at (-5, 30).
  curve->lineTo(Vector{0.0, d - tf - f});
  curve->lineTo(Vector{-b, 0.0});
  support::straightThenRounding(*curve, Vector{0.0, -1.0}, Vector{1.0, 0.0}, tf, e, eps3);
  curve->lineTo(Vector{b - tw - e - f, 0.0});
  if (f > 0.0) curve->arcTo(Vector{f, -f}, f, false);
  curve->transform(validPosition().toMatrix3d());
  return curve;
}

std::vector<TopoDS_Face> KxZShapeProfileDef::ocProfile(KxParams const& params) const {
  namespace rs = reports::profileshapes;
  double const d = Depth();
  double const b = FlangeWidth();
  double const tw = WebThickness();
  double const tf = FlangeThickness();
  auto const [f, e] = appliedRadii();
  // Two flanges share the depth, so each must be thinner than half of it. A web face carries one
  // fillet and no edge rounding, so its free length is d - tf - f, where the flange loses both
  // radii.
  if (support::brokenDimensionRules(
          rs::zShapeFace,
          {support::positiveDimension(d, rs::depthPositive), support::positiveDimension(b, rs::flangeWidthPositive),
           support::positiveDimension(tw, rs::webThicknessPositive),
           support::positiveDimension(tf, rs::flangeThicknessPositive),
           support::notNegativeRadius(FilletRadius(), rs::filletRadiusNegative),
           support::notNegativeRadius(EdgeRadius(), rs::edgeRadiusNegative),
           support::strictlySmaller(tf, d / 2.0, rs::flangeThicknessBelowHalfDepth),
           support::notBackwards(e + f > 0.0 ? b - tw - e - f : 0.0, rs::radiiLongerThanFlange),
           support::notBackwards(f > 0.0 ? d - tf - f : 0.0, rs::radiiLongerThanWeb)}))
    return {};
  return KxParameterizedProfileDef::ocProfile(params);
}

std::optional<zol::math::_2d::Extent> KxZShapeProfileDef::doGetPlanarBox(KxParams const&) const {
  // Each flange starts at one web face and passes the centre line: with b = 50 and tw = 10 the
  // section reaches 45 to either side, not 25.
  return support::placedCentredBox(validPosition(), FlangeWidth() - WebThickness() / 2.0, Depth() / 2.0);
}

}  // namespace zol::kx::resource::profile
