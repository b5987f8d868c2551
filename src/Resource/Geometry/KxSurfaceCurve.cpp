// KxSurfaceCurve: parameter range, that of the curve it is built on.

#include <vector>

#include "Resource/Geometry/KxSurfaceCurve.h"

#include "KxItemWalk.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxSurfaceCurve::parametricSegments() const {
  ItemWalk const walk(*this, "parametricSegments");
  if (!walk) return {};
  if (auto const& curve = Curve3D()) return curve->parametricSegments();
  return {};
}

}  // namespace zol::kx::resource::geometry
