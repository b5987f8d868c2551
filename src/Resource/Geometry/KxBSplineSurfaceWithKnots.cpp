// KxBSplineSurfaceWithKnots: the surface as a kernel B-spline surface.

#include <cstdint>
#include <vector>

#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include "Resource/Geometry/KxBSplineSurfaceWithKnots.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianPoint.h"

namespace zol::kx::resource::geometry {
namespace {

TColStd_Array1OfReal bSplineSurfaceKnotArray(std::vector<double> const& values) {
  TColStd_Array1OfReal array(1, static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) array.SetValue(static_cast<int>(i + 1), values[i]);
  return array;
}

/// Each value cut to the kernel's 32 bits.
TColStd_Array1OfInteger bSplineSurfaceMultiplicityArray(std::vector<std::int64_t> const& values) {
  TColStd_Array1OfInteger array(1, static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) array.SetValue(static_cast<int>(i + 1), static_cast<std::int32_t>(values[i]));
  return array;
}

}  // namespace

std::shared_ptr<opencascade::handle<Geom_Surface>> KxBSplineSurfaceWithKnots::ocSurface(ocMemoizer&) const {
  auto const& rows = ControlPointsList();
  std::size_t const columns = rows.empty() ? 0 : rows.front().size();
  // A pole that is not given is not put anywhere: the surface would pass
  // through a place the model never named. A list longer than the first has
  // no place in the grid.
  for (auto const& row : rows) {
    if (row.size() > columns) {
      reports::report(reports::bspline::surfaceRefused);
      return nullptr;
    }
    for (auto const& point : row) {
      if (!point) {
        reports::report(reports::bspline::surfacePoleMissing);
        return nullptr;
      }
    }
    if (row.size() < columns) {
      reports::report(reports::bspline::surfacePoleMissing);
      return nullptr;
    }
  }
  // The kernel's arrays cannot be empty; the surface's own checks refuse the rest.
  if (columns == 0 || UKnots().empty() || VKnots().empty() || UMultiplicities().empty() || VMultiplicities().empty()) {
    reports::report(reports::bspline::surfaceRefused);
    return nullptr;
  }
  try {
    TColgp_Array2OfPnt poles(1, static_cast<int>(rows.size()), 1, static_cast<int>(columns));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (std::size_t j = 0; j < columns; ++j) {
        auto const at = rows[i][j]->getPoint();
        poles.SetValue(static_cast<int>(i + 1), static_cast<int>(j + 1), gp_Pnt(at.x, at.y, at.z));
      }
    }
    opencascade::handle<Geom_Surface> surface = new Geom_BSplineSurface(
        poles, bSplineSurfaceKnotArray(UKnots()), bSplineSurfaceKnotArray(VKnots()),
        bSplineSurfaceMultiplicityArray(UMultiplicities()), bSplineSurfaceMultiplicityArray(VMultiplicities()),
        static_cast<std::int32_t>(UDegree()), static_cast<std::int32_t>(VDegree()), false, false);
    return std::make_shared<opencascade::handle<Geom_Surface>>(surface);
  } catch (Standard_Failure const&) {
    reports::report(reports::bspline::surfaceRefused);
    return nullptr;
  }
}

}  // namespace zol::kx::resource::geometry
