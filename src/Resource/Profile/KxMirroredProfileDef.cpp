// KxMirroredProfileDef: the parent profile mirrored in its y axis. The mirror
// is what the class means, so it holds also when no Operator is stored (files
// leave the derived Operator out); the outline keeps counter-clockwise outer
// loops and clockwise holes, as every profile gives them.

#include <array>

#include "KxParams.h"
#include "Resource/Geometry/KxCartesianTransformationOperator2D.h"
#include "Resource/Profile/KxMirroredProfileDef.h"

namespace zol::kx::resource::profile {

std::vector<zol::generate::draw::Profile2D> KxMirroredProfileDef::closedProfile(KxParams const& params) const {
  static zol::math::_2d::Matrix const mirrorInYAxis(std::array<double, 6>{-1.0, 0.0, 0.0, 1.0, 0.0, 0.0});
  return parentOutlineMapped(params, Operator() ? Operator()->getTransformation2d() : mirrorInYAxis, true);
}

}  // namespace zol::kx::resource::profile
