// KxPlane: the plane as a kernel surface.

#include <Geom_Plane.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax3.hxx>

#include "HelperFunctionsOC.h"
#include "KxReportTexts.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxPlane.h"

namespace zol::kx::resource::geometry {

std::shared_ptr<opencascade::handle<Geom_Surface>> KxPlane::ocSurface(ocMemoizer&) const {
  if (!Position()) reports::report(reports::surfacekernel::planeWithoutPosition);
  try {
    gp_Ax3 const axes = Position() ? createGpAx3(Position()->placementGet()) : gp_Ax3();
    opencascade::handle<Geom_Surface> plane = new Geom_Plane(axes);
    return std::make_shared<opencascade::handle<Geom_Surface>>(plane);
  } catch (Standard_Failure const&) {
    reports::report(reports::surfacekernel::planeRefused);
    return nullptr;
  }
}

}  // namespace zol::kx::resource::geometry
