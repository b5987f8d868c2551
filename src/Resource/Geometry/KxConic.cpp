// KxConic: parameter range of circles and ellipses.

#include <numbers>
#include <vector>

#include "Resource/Geometry/KxConic.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxConic::parametricSegments() const {
  return {{2.0 * std::numbers::pi, PlaneAngle}};
}

}  // namespace zol::kx::resource::geometry
