// KxBSplineCurve: parameter range.

#include <vector>

#include "Resource/Geometry/KxBSplineCurve.h"

namespace zol::kx::resource::geometry {

// Gives the whole curve as one parametric segment of length 1, whatever its degree or knots.
std::vector<KxCurve::ParametricSegment> KxBSplineCurve::parametricSegments() const { return {{1.0, Scalar}}; }

}  // namespace zol::kx::resource::geometry
