// KxPolynomialCurve: parameter range.

#include <vector>

#include "KxReportTexts.h"
#include "Resource/Geometry/KxPolynomialCurve.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxPolynomialCurve::parametricSegments() const {
  reports::report(reports::geometry::polynomialCurveSegmentsNotImplemented);
  return {};
}

}  // namespace zol::kx::resource::geometry
