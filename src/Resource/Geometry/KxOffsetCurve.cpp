// KxOffsetCurve: parameter range, that of the curve it is built on.

#include <vector>

#include "Resource/Geometry/KxOffsetCurve.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxOffsetCurve::parametricSegments() const {
  if (auto const& curve = BasisCurve()) return curve->parametricSegments();
  return {};
}

}  // namespace zol::kx::resource::geometry
