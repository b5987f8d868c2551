// KxSurfaceOfLinearExtrusion: the profile curve extruded, as a kernel surface.

#include <Geom_Curve.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Standard_Failure.hxx>
#include <gp_Dir.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxSurfaceOfLinearExtrusion.h"
#include "Resource/Profile/KxProfileDef.h"

namespace zol::kx::resource::geometry {

std::shared_ptr<opencascade::handle<Geom_Surface>> KxSurfaceOfLinearExtrusion::ocSurface(ocMemoizer& memoizer) const {
  if (!SweptCurve()) {
    reports::report(reports::surfacekernel::extrusionWithoutCurve);
    return nullptr;
  }
  auto const curve = memoizer.getCurve(*SweptCurve());
  // The result can be empty at two levels, no pointer or a pointer to a null handle, and both must
  // be ruled out before *curve is used below. No further report is made here.
  if (!curve || curve->IsNull()) return nullptr;
  // Only reported: the surface is still built, without the position.
  if (Position() && !Position()->transformationGet().isIdentity())
    reports::report(reports::surfacekernel::extrusionWithPosition);
  if (!ExtrudedDirection()) {
    reports::report(reports::surfacekernel::extrusionWithoutDirection);
    return nullptr;
  }
  auto const ratios = ExtrudedDirection()->vectorGet();
  // A direction of (0, 0, 5) becomes (0, 0, 1). One that cannot be normalized is passed on
  // unchanged, so that gp_Dir refuses a zero length inside the try block and the catch reports it.
  auto const direction = ratios.tryNormalized().value_or(ratios);
  try {
    opencascade::handle<Geom_Surface> surface =
        new Geom_SurfaceOfLinearExtrusion(*curve, gp_Dir(direction.x, direction.y, direction.z));
    return std::make_shared<opencascade::handle<Geom_Surface>>(surface);
  } catch (Standard_Failure const&) {
    reports::report(reports::surfacekernel::extrusionRefused);
    return nullptr;
  }
}

}  // namespace zol::kx::resource::geometry
