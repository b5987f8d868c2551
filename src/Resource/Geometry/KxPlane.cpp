// KxPlane: the plane as a kernel surface, and moving the plane with its
// placement.

#include "Resource/Geometry/KxPlane.h"

#include <memory>

#include <Geom_Plane.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax3.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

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

void KxPlane::transform(zol::math::_3d::Matrix const& matrix) {
  using zol::math::_3d::Matrix;
  if (matrix.isIdentity()) return;
  Matrix placement;
  if (Position())
    placement = Position()->placementGet();
  else
    reports::report(reports::elementarycurves::planeWithoutPosition);
  Matrix moved = placement * matrix;
  // Reversing the x axis first makes the mirrored axes right-handed again;
  // origin and z axis (the plane's normal) stay those of the mirrored system.
  if (matrix.isMirror()) moved = Matrix::createScale(-1.0, 1.0, 1.0) * moved;
  setPosition(std::make_shared<KxAxis2Placement3D>(moved));
}

}  // namespace zol::kx::resource::geometry
