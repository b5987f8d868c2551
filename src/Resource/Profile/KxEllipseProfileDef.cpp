// KxEllipseProfileDef: the ellipse's discretised outline.

#include "Resource/Profile/KxEllipseProfileDef.h"

#include <numbers>

#include "KxParams.h"
#include "zol/Core/Math/2D/Ellipse.h"

namespace zol::kx::resource::profile {

std::vector<zol::generate::draw::Profile2D> KxEllipseProfileDef::closedProfile(KxParams const& params) const {
  // Only the origin of Position is used: the ellipse stays axis-aligned.
  zol::math::_2d::Ellipse const ellipse(SemiAxis1(), SemiAxis2(), validPosition().origin());
  auto points = ellipse.pointsGet(params.curveDiscretization(), 0.0, 2.0 * std::numbers::pi);
  return {zol::generate::draw::Profile2D(std::move(points), true)};
}

}  // namespace zol::kx::resource::profile
