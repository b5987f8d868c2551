// KxRationalBSplineCurveWithKnots: the kernel B-spline with its weights.

#include <Geom_BSplineCurve.hxx>
#include <Standard_Failure.hxx>

#include "Resource/Geometry/KxRationalBSplineCurveWithKnots.h"

#include "Resource/Geometry/GeometryReportTexts.h"

namespace zol::kx::resource::geometry {

std::shared_ptr<opencascade::handle<Geom_Curve>> KxRationalBSplineCurveWithKnots::ocCurve(ocMemoizer& memoizer) const {
  auto curve = KxBSplineCurveWithKnots::ocCurve(memoizer);
  if (!curve) return nullptr;
  auto const spline = opencascade::handle<Geom_BSplineCurve>::DownCast(*curve);
  if (spline.IsNull()) return nullptr;
  try {
    auto const& weights = WeightsData();
    for (std::size_t i = 0; i < weights.size(); ++i) spline->SetWeight(static_cast<int>(i + 1), weights[i]);
  } catch (Standard_Failure const&) {
    reports::report(reports::bspline::rationalCurveRefused);
    return nullptr;
  }
  return curve;
}

}  // namespace zol::kx::resource::geometry
