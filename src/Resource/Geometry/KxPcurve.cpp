// KxPcurve: parameter range, that of the curve it is built on.

#include <vector>

#include "Resource/Geometry/KxPcurve.h"

#include "KxItemWalk.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxPcurve::parametricSegments() const {
  ItemWalk const walk(*this, "parametricSegments");
  if (!walk) return {};
  if (auto const& curve = ReferenceCurve()) return curve->parametricSegments();
  return {};
}

}  // namespace zol::kx::resource::geometry
