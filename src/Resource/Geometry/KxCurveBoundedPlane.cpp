// KxCurveBoundedPlane: a plane bounded by curves in the coordinates of the
// plane's Position, drawn, boxed and made a kernel face.

#include <optional>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "zol/Core/Math/Factories.h"
#include "zol/Core/Math/2D/Polygon2D.h"
#include "Resource/Geometry/KxAxis2Placement3D.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxCurveBoundedPlane.h"
#include "Resource/Geometry/KxPlane.h"

namespace zol::kx::resource::geometry {
namespace {

/// Whether the plane has an outer boundary and a placed basis plane; reports
/// the first part missing from `site`.
bool curveBoundedPlaneComplete(KxCurveBoundedPlane const& plane, reports::ReportSite const& site) {
  if (!plane.OuterBoundary()) {
    reports::report(site, reports::surfacekernel::outerBoundaryNotSet);
    return false;
  }
  if (!plane.BasisSurface()) {
    reports::report(site, reports::surfacekernel::basisSurfaceNotSet);
    return false;
  }
  if (!plane.BasisSurface()->Position()) {
    reports::report(site, reports::surfacekernel::surfacePositionNotSet);
    return false;
  }
  return true;
}

}  // namespace

std::optional<zol::math::_3d::Extent> KxCurveBoundedPlane::boundingBox(KxParams const& params) const {
  // An incomplete plane has a box with nothing in it: the empty extent.
  if (!curveBoundedPlaneComplete(*this, reports::surfacekernel::boundedPlaneBox)) return zol::math::_3d::Extent();
  auto const box = OuterBoundary()->planarBox(params);
  if (!box) return std::nullopt;
  zol::math::_3d::Extent extent;
  extent.uniteWith(zol::math::_3d::Point{box->lowerLeft().x, box->lowerLeft().y, 0.0});
  extent.uniteWith(zol::math::_3d::Point{box->upperRight().x, box->upperRight().y, 0.0});
  return extent.transformExtent(BasisSurface()->Position()->placementGet());
}

void KxCurveBoundedPlane::draw(KxDrawParams const& drawParams) const {
  if (!curveBoundedPlaneComplete(*this, reports::surfacekernel::boundedPlaneDraw)) return;
  KxParams const params(drawParams);
  auto const placement = BasisSurface()->Position()->placementGet();
  std::vector<std::vector<zol::math::_3d::Point>> loops;
  loops.push_back(OuterBoundary()->curveGet(params, std::nullopt, std::nullopt, false));
  for (auto const& inner : InnerBoundaries()) {
    if (!inner) {
      reports::report(reports::surfacekernel::boundedPlaneDraw, reports::surfacekernel::innerBoundaryNotSet);
      continue;
    }
    loops.push_back(inner->curveGet(params, std::nullopt, std::nullopt, false));
  }
  for (auto& loop : loops) placement.transformInPlace(loop);
  drawParams->vPolygon(loops, std::nullopt);
}

std::vector<TopoDS_Shape> KxCurveBoundedPlane::ocRepresentation(KxParams const& params) const {
  auto const& site = reports::surfacekernel::boundedPlaneShape;
  if (!curveBoundedPlaneComplete(*this, site)) return {};
  auto const placement = BasisSurface()->Position()->placementGet();
  // The wire of a boundary placed on the plane, and the sense in which the
  // boundary runs in the plane's own coordinates.
  auto const placedWire = [&](KxCurve const& boundary, double& winding) {
    winding = zol::math::_2d::Polygon::signedArea(
        zol::math::_2d::PointFactory::fromPoints(boundary.curveGet(params, std::nullopt, std::nullopt, false)));
    TopoDS_Shape wire = boundary.ocDiscretizedCurve(params);
    if (!wire.IsNull()) transformOpenCascadeShape(wire, placement);
    return wire;
  };
  try {
    double outerWinding = 0.0;
    TopoDS_Shape const outer = placedWire(*OuterBoundary(), outerWinding);
    if (outer.IsNull()) {
      reports::report(site, reports::surfacekernel::faceRefused);
      return {};
    }
    BRepBuilderAPI_MakeFace face(TopoDS::Wire(outer), false);
    for (auto const& inner : InnerBoundaries()) {
      if (!inner) {
        reports::report(site, reports::surfacekernel::innerBoundaryNotSet);
        continue;
      }
      double innerWinding = 0.0;
      TopoDS_Shape hole = placedWire(*inner, innerWinding);
      if (hole.IsNull()) {
        reports::report(site, reports::surfacekernel::faceRefused);
        continue;
      }
      // A hole runs against the outer boundary; the model may give it either way.
      if ((innerWinding > 0.0) == (outerWinding > 0.0)) hole.Reverse();
      face.Add(TopoDS::Wire(hole));
    }
    TopoDS_Shape const result = face.Face();
    if (result.IsNull()) {
      reports::report(site, reports::surfacekernel::faceRefused);
      return {};
    }
    return {result};
  } catch (Standard_Failure const&) {
    reports::report(site, reports::surfacekernel::faceRefused);
    return {};
  }
}

}  // namespace zol::kx::resource::geometry
