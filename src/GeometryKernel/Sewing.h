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
/// within the distance tolerance of each other, also through a chain of such
/// points, are one vertex (its tolerance reaching them all), and the faces
/// along an edge share it; a corner lying on another face's free edge splits
/// that edge. Faces are turned where needed to face the same side as their
/// neighbours; each group of faces joined through edges that exactly two
/// faces share is a shell, in which neighbouring faces in one plane are one
/// face. A group that closes and encloses a volume is a solid oriented
/// outwards, or a void of the solid whose group holds it; an open,
/// non-manifold or flat group stays a shell. One shape is given as itself,
/// several as a compound. A polygon that is not planar and has no holes is
/// split into a fan of triangles; a hole is turned to run against its outer
/// loop. Polygons without area, loops through a corner twice, holes not
/// strictly inside their polygon and polygons with the corners of an earlier
/// one are reported from `site` and left out. The work grows linearly with the
/// number of polygon corners (the search for corners on free edges stops at a
/// bound linear in them). Kernel failures pass through.
TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons, reports::ReportSite const& site);

/// The faces sewn (sewing tolerance: the distance tolerance), healed within
/// the point tolerance, and made a solid when they form a shell; nothing when
/// the sewing or healing gives a null shape. Kernel failures pass through.
std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces);

}  // namespace zol::kx::geometrykernel
