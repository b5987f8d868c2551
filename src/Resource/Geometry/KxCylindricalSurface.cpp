// KxCylindricalSurface: the cylinder as a kernel surface.

#include <Geom_CylindricalSurface.hxx>
#include <Standard_Failure.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCylindricalSurface.h"

namespace zol::kx::resource::geometry {

// Hands the cylinder to the geometry kernel as a surface handle: the placement becomes a kernel
// axis system, and an exception from the kernel ends as a report and a null pointer. A caller must
// therefore test the shared pointer before it reads the handle inside.
std::shared_ptr<opencascade::handle<Geom_Surface>> KxCylindricalSurface::ocSurface(ocMemoizer&) const {
  auto const placement = Position() ? Position()->placementGet() : zol::math::_3d::Matrix::identity();
  try {
    opencascade::handle<Geom_Surface> cylinder = new Geom_CylindricalSurface(createGpAx3(placement), Radius());
    return std::make_shared<opencascade::handle<Geom_Surface>>(cylinder);
  } catch (Standard_Failure const&) {
    reports::report(reports::surfacekernel::cylinderRefused);
    return nullptr;
  }
}

}  // namespace zol::kx::resource::geometry
