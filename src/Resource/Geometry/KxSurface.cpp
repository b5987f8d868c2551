/*
 * Reports the concrete class of a surface that does not override ocSurface, and gives a null
 * pointer for it.
 */
#include "Resource/Geometry/KxSurface.h"

#include <typeinfo>

#include <Geom_Surface.hxx>

#include "Resource/Geometry/GeometryReportTexts.h"


namespace zol::kx::resource::geometry {

std::shared_ptr<opencascade::handle<Geom_Surface>> KxSurface::ocSurface(ocMemoizer&) const {
  reports::reportForType(reports::surfaces::ocSurface, reports::surfaces::ocSurfaceMessage, typeid(*this));
  return nullptr;
}

}  // namespace zol::kx::resource::geometry
