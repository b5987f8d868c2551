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
/// points, are one vertex (its tolerance reaching them all, and the planes of
/// its faces), and the faces along an edge share it; a corner lying on another
/// face's free edge splits that edge. Where more than two faces run along an
/// edge, each is paired with a neighbour about the edge across a wedge both
/// bound, chosen by the parts the faces belong to and not by their winding,
/// so closed parts that share an edge or a face (given once by each, either
/// way round) are each a solid. Faces are turned where needed to face the
/// same side as their neighbours; each group of faces joined through paired
/// edges is a shell, in which neighbouring faces in one plane are one face
/// whose outline keeps only the corners where it turns or meets a third face
/// (an outline that would cross itself, or keep more corners than the
/// kernel's mesher takes at once while it turns both ways or has holes,
/// keeps its polygons). A group that closes and encloses a volume is a solid
/// oriented outwards, or a void of the smallest solid that holds it wholly
/// when it was given facing the other way (a group faces as most of its area
/// was given); one given facing as its holder, or crossing its surface, is a
/// solid of its own. An open, non-manifold or flat group stays a shell. One
/// shape is given as itself, several as a compound. A polygon that is not
/// planar and has no holes is split into a fan of triangles; a hole is turned
/// to run against its outer loop; a polygon too thin to be a face fills the
/// gap it leaves in the face along whose otherwise free edge it lies.
/// Polygons without area that fill no gap, loops through a corner twice,
/// holes not strictly inside their polygon and polygons with the corners of
/// an earlier one (unless the two bound two closed parts that share them) are
/// reported from `site` and left out. The work grows linearly with the number
/// of polygon corners: the searches for corners on free edges, for the groups
/// that hold others (each group with its own share of the bound) and for
/// outlines that cross themselves stop at bounds linear in what they search,
/// leaving what they have not settled as it was. Kernel failures pass
/// through.
TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons, reports::ReportSite const& site);

/// The faces sewn (sewing tolerance: the distance tolerance), healed within
/// the point tolerance, and made a solid when they form a shell; nothing when
/// the sewing or healing gives a null shape. Kernel failures pass through.
std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces);

}  // namespace zol::kx::geometrykernel
