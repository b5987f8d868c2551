#pragma once
// Polygons joined along their shared edges, and faces sewn, into shells;
// shells that close made solids.

#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "KxReportSite.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::geometrykernel {

/// The point loops of one polygon: outer loop first, then its holes.
using PolygonLoops = std::vector<std::vector<zol::math::_3d::Point>>;

/// The kernel shape of polygons joined along their shared edges: points
/// within the distance tolerance of each other are one vertex, and the faces
/// along an edge share it. Faces are turned where needed to face the same side
/// as their neighbours; each group of faces joined through edges that exactly
/// two faces share is a shell, made a solid oriented outwards when it closes
/// (an open or non-manifold group stays a shell). One group gives its shape,
/// several a compound. A polygon that is not planar and has no holes is split
/// into a fan of triangles; a hole is turned to run against its outer loop.
/// Polygons without area and other bad polygons are reported from `site` and
/// left out. The work grows linearly with the number of polygon corners.
/// Kernel failures pass through.
TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons, reports::ReportSite const& site);

/// The faces sewn (sewing tolerance: the distance tolerance), healed within
/// the point tolerance, and made a solid when they form a shell; nothing when
/// the sewing or healing gives a null shape. Kernel failures pass through.
std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces);

}  // namespace zol::kx::geometrykernel
