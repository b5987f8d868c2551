// KxLine: parameter range.

#include <vector>

#include "Resource/Geometry/KxLine.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxLine::parametricSegments() const { return {{1.0, Scalar}}; }

}  // namespace zol::kx::resource::geometry
