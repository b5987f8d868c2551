// KxRoundedRectangleProfileDef: the rectangle with four equally rounded corners.

#include "Resource/Profile/KxRoundedRectangleProfileDef.h"

#include <cmath>

#include "KxParams.h"
#include "Resource/Geometry/KxIndexedPolyCurve.h"
#include "Resource/Profile/KxProfileSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::resource::profile {

double KxRoundedRectangleProfileDef::RoundingRadiusAssert() const {
  namespace rp = reports::profiles;
  double const eps3 = zol::math::Epsilon::current().point();
  double const r = RoundingRadius();
  // The checks report and never change r. For sides 4 and 2 a radius of 1 passes, while 1.5 breaks
  // the YDim rule only. XDimAssert and YDimAssert add their own reports for a bad side.
  if (!support::isPositiveLength(r, eps3)) reports::report(rp::roundingRadiusAssert, rp::roundingRadiusNotPositive);
  if (r - XDimAssert() / 2.0 > eps3) reports::report(rp::roundingRadiusAssert, rp::roundingRadiusAboveX);
  if (r - YDimAssert() / 2.0 > eps3) reports::report(rp::roundingRadiusAssert, rp::roundingRadiusAboveY);
  return r;
}

std::vector<zol::generate::draw::Profile2D> KxRoundedRectangleProfileDef::closedProfile(KxParams const& params) const {
  double const xh = XDimAssert() / 2.0;
  double const yh = YDimAssert() / 2.0;
  double const r = RoundingRadiusAssert();
  zol::generate::draw::Profile2D profile;
  // With r equal to both halves this call yields a circle, otherwise four arcs joined by sides;
  // the orientation test below holds for both. That test walks the contour only while assertions
  // are enabled.
  contourWithRoundedCorners(profile, xh, yh, r, Orientation::CounterClockwise, params.curveDiscretization());
  if (zol::assert::Assert::isEnabled() &&
      !zol::generate::draw::isCounterClockwisePolygon(profile.getOuterContour()))
    reports::report(reports::profiles::roundedClosedProfile, reports::profiles::notCounterClockwise);
  return {std::move(profile)};
}

std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> KxRoundedRectangleProfileDef::getAsIndexedPolyCurves(
    KxParams const&) const {
  auto curve = std::make_shared<geometry::KxIndexedPolyCurve>();
  double const r = RoundingRadius();
  // A radius within the point tolerance of zero has no arc to draw, so the plain rectangle is
  // written. The raw radius is used, so this path sends none of the reports of
  // RoundingRadiusAssert.
  if (std::abs(r) <= zol::math::Epsilon::current().point())
    writeSharpRectangle(*curve, XDim(), YDim());
  else
    writeRoundedRectangle(*curve, XDim(), YDim(), r);
  std::vector<std::shared_ptr<geometry::KxIndexedPolyCurve>> curves{curve};
  placeCurves(curves);
  return curves;
}

void KxRoundedRectangleProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  // The base moves Position and rescales the sides first. Under a scale by 2, sides 4 and 2 with
  // radius 0.5 become 8 and 4 with radius still 0.5, hence the report.
  KxRectangleProfileDef::transform2d(matrix);
  if (!matrix.isIdentity() && support::scalesLengths(matrix)) reports::report(reports::profiles::roundingRadiusNotScaled);
}

}  // namespace zol::kx::resource::profile
