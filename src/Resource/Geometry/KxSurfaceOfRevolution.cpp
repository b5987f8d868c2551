// KxSurfaceOfRevolution: the profile curve revolved, as a kernel surface.

#include <Geom_Curve.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxAxis1Placement.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxDirection.h"
#include "Resource/Geometry/KxPoint.h"
#include "Resource/Geometry/KxSurfaceOfRevolution.h"
#include "Resource/Profile/KxProfileDef.h"

namespace zol::kx::resource::geometry {

std::shared_ptr<opencascade::handle<Geom_Surface>> KxSurfaceOfRevolution::ocSurface(ocMemoizer& memoizer) const {
  zol::math::_3d::Point origin;
  zol::math::_3d::Vector direction{0, 0, 1};
  // Location and Axis fall back separately: an axis placement with only a Location gives a line
  // through that point parallel to global z.
  if (auto const& axis = AxisPosition()) {
    if (axis->Location()) origin = axis->Location()->getPoint();
    if (axis->Axis()) {
      auto const ratios = axis->Axis()->vectorGet();
      // The fallback keeps a direction that cannot be normalized instead of replacing it with the
      // z default, so a zero length is refused below and not silently revolved about z.
      direction = ratios.tryNormalized().value_or(ratios);
    }
  }
  if (!SweptCurve()) {
    reports::report(reports::surfacekernel::revolutionWithoutCurve);
    return nullptr;
  }
  auto const curve = memoizer.getCurve(*SweptCurve());
  // Checked before the position, so a surface without a usable curve gets no report about its
  // position.
  if (!curve || curve->IsNull()) return nullptr;
  if (Position() && !Position()->transformationGet().isIdentity())
    reports::report(reports::surfacekernel::revolutionWithPosition);
  try {
    // Built inside the try block because gp_Dir itself raises Standard_Failure for a zero length,
    // just as the surface constructor may for a curve it refuses.
    gp_Ax1 const axis(gp_Pnt(origin.x, origin.y, origin.z), gp_Dir(direction.x, direction.y, direction.z));
    opencascade::handle<Geom_Surface> surface = new Geom_SurfaceOfRevolution(*curve, axis);
    return std::make_shared<opencascade::handle<Geom_Surface>>(surface);
  } catch (Standard_Failure const&) {
    reports::report(reports::surfacekernel::revolutionRefused);
    return nullptr;
  }
}

}  // namespace zol::kx::resource::geometry
