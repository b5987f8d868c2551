// KxSpiral: parameter range.

#include <vector>

#include "Resource/Geometry/KxSpiral.h"

#include "Resource/Geometry/GeometryReportTexts.h"

namespace zol::kx::resource::geometry {

// Each call reports and gives an empty list, so a caller walking a spiral's segments finds none.
std::vector<KxCurve::ParametricSegment> KxSpiral::parametricSegments() const {
  reports::report(reports::geometry::spiralSegmentsNotImplemented);
  return {};
}

}  // namespace zol::kx::resource::geometry
