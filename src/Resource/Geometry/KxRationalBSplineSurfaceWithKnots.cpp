// KxRationalBSplineSurfaceWithKnots: the kernel B-spline surface with its weights.

#include <Geom_BSplineSurface.hxx>
#include <Standard_Failure.hxx>

#include "Resource/Geometry/KxRationalBSplineSurfaceWithKnots.h"

#include "Resource/Geometry/GeometryReportTexts.h"

namespace zol::kx::resource::geometry {

std::shared_ptr<opencascade::handle<Geom_Surface>> KxRationalBSplineSurfaceWithKnots::ocSurface(
    ocMemoizer& memoizer) const {
  auto surface = KxBSplineSurfaceWithKnots::ocSurface(memoizer);
  if (!surface) return nullptr;
  auto const spline = opencascade::handle<Geom_BSplineSurface>::DownCast(*surface);
  if (spline.IsNull()) return nullptr;
  try {
    auto const& rows = WeightsData();
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j)
        spline->SetWeight(static_cast<int>(i + 1), static_cast<int>(j + 1), rows[i][j]);
  } catch (Standard_Failure const&) {
    reports::report(reports::bspline::rationalSurfaceRefused);
    return nullptr;
  }
  return surface;
}

}  // namespace zol::kx::resource::geometry
