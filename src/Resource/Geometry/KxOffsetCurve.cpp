// KxOffsetCurve: parameter range, that of the curve it is built on.

#include <vector>

#include "Resource/Geometry/KxOffsetCurve.h"

#include "KxItemWalk.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxOffsetCurve::parametricSegments() const {
  ItemWalk const walk(*this, "parametricSegments");
  if (!walk) return {};
  if (auto const& curve = BasisCurve()) return curve->parametricSegments();
  return {};
}

}  // namespace zol::kx::resource::geometry
