// KxSpiral: parameter range.

#include <vector>

#include "KxReportTexts.h"
#include "Resource/Geometry/KxSpiral.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxSpiral::parametricSegments() const {
  reports::report(reports::geometry::spiralSegmentsNotImplemented);
  return {};
}

}  // namespace zol::kx::resource::geometry
