// KxTrimmedCurve: parameter range.

#include <vector>

#include "Resource/Geometry/KxTrimmedCurve.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxTrimmedCurve::parametricSegments() const { return {{1.0, Scalar}}; }

}  // namespace zol::kx::resource::geometry
