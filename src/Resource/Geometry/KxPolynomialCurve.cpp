// KxPolynomialCurve: parameter range.

#include <vector>

#include "Resource/Geometry/KxPolynomialCurve.h"

#include "Resource/Geometry/GeometryReportTexts.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxPolynomialCurve::parametricSegments() const {
  reports::report(reports::geometry::polynomialCurveSegmentsNotImplemented);
  return {};
}

}  // namespace zol::kx::resource::geometry
