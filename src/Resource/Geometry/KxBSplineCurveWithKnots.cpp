// KxBSplineCurveWithKnots: the curve as a kernel B-spline.

#include <cstdint>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>

#include "Resource/Geometry/KxBSplineCurveWithKnots.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"

namespace zol::kx::resource::geometry {

// Turns the stored control points, knots, multiplicities and degree into a kernel curve. Missing
// poles and empty lists are turned away first, the lists are then copied into kernel arrays, and
// the kernel's constructor judges whether the numbers fit together. Each refusal is reported and
// ends in a null pointer, so a caller must test the result before using it.
std::shared_ptr<opencascade::handle<Geom_Curve>> KxBSplineCurveWithKnots::ocCurve(ocMemoizer&) const {
  auto const& points = ControlPointsList();
  // This has to run before the copying below, which dereferences each point without a test.
  for (auto const& point : points) {
    if (!point) {
      // A pole put anywhere would bend the curve through a place the model
      // never named.
      reports::report(reports::bspline::curvePoleMissing);
      return nullptr;
    }
  }
  // The kernel's arrays cannot be empty; the curve's own checks refuse the rest.
  if (points.empty() || Knots().empty() || KnotMultiplicities().empty()) {
    reports::report(reports::bspline::curveRefused);
    return nullptr;
  }
  try {
    // Kernel arrays here count from 1, so list index i goes to position i + 1: four points fill
    // positions 1 to 4.
    TColgp_Array1OfPnt poles(1, static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
      auto const at = points[i]->getPoint();
      poles.SetValue(static_cast<int>(i + 1), gp_Pnt(at.x, at.y, at.z));
    }
    TColStd_Array1OfReal knots(1, static_cast<int>(Knots().size()));
    for (std::size_t i = 0; i < Knots().size(); ++i) knots.SetValue(static_cast<int>(i + 1), Knots()[i]);
    TColStd_Array1OfInteger multiplicities(1, static_cast<int>(KnotMultiplicities().size()));
    for (std::size_t i = 0; i < KnotMultiplicities().size(); ++i)
      multiplicities.SetValue(static_cast<int>(i + 1), static_cast<std::int32_t>(KnotMultiplicities()[i]));
    // For a non-periodic curve the kernel wants multiplicities that add up to poles + degree + 1:
    // degree 3 with 4 poles fits multiplicities 4 and 4. Otherwise it throws, which the catch
    // below turns into a report.
    opencascade::handle<Geom_Curve> curve =
        new Geom_BSplineCurve(poles, knots, multiplicities, static_cast<std::int32_t>(Degree()), false);
    return std::make_shared<opencascade::handle<Geom_Curve>>(curve);
  } catch (Standard_Failure const&) {
    reports::report(reports::bspline::curveRefused);
    return nullptr;
  }
}

void KxBSplineCurveWithKnots::setSpline(std::vector<zol::math::_3d::Point> const&) {
  reports::report(reports::bspline::setSpline);
}

}  // namespace zol::kx::resource::geometry
