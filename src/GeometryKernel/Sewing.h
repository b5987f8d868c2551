#pragma once
// Polygons joined along their shared edges, and faces sewn, into shells;
// shells that close made solids.

#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/PolygonLoops.h"
#include "KxReportSite.h"

namespace zol::kx::geometrykernel {

/// The kernel shape of polygons joined along their shared edges: points
/// within the distance tolerance of each other, also through a chain of such
/// points, are one vertex (its tolerance reaching them all, and the planes of
/// its faces), and the faces along an edge share it; a corner lying on another
/// face's free edge splits that edge, and where parts touch every edge a
/// corner lies on. A polygon given again with the same corners, either way
/// round, is the same face, and so is a flat patch of polygons whose outline
/// runs along the same edges as one given before (the patch kept is the one
/// whose inner edges other faces meet). Corners lie in a plane within four
/// times the tolerance (what rounding them to it leaves). About each edge the
/// faces are taken in the order they turn about it, whatever their winding,
/// and each pair of neighbours bounds a wedge of one region of space; faces
/// at one angle (their flat patches' planes within 0.1 rad, the narrower
/// within a few times the tolerance of the other's plane) each bound the side
/// of the material of the closed patch it belongs to, or keep one order along
/// the normal of the first patch among them; faces in one plane lying on each
/// other in part, where no closed patch knows their sides, are first cut
/// along each other's outlines, each piece given as often as the faces over
/// it were. The faces' sides looking into one region are the surface
/// bounding it, and a region enclosing a volume is a part where one of its
/// faces bounds no other enclosed region (wound as those faces were given),
/// or, enclosed wholly, where all it shares with one region beyond in one
/// plane has a copy of its own: one facing the other way than the part
/// beyond, wound as it is, gives it (space, where none does, reported where
/// the parts about it were wound different ways). So closed parts
/// that share a face or an edge, or touch within each other's faces, are each
/// a solid; where the regions leave a surface that closes on itself as given
/// (every edge of it run along by two of its faces, opposite ways, enclosing
/// a volume) open, or one part of faces of two such surfaces (parts turned
/// into each other about an edge they share), each such surface is a solid
/// of its own as given and the regions are settled without it; a face two parts bound (given once or by each) is a face of both,
/// space other parts enclose is none, and open faces along a closed part
/// change nothing of it. The outside of a closed surface whose faces were
/// given both ways round is a cavity: a void of the part that holds it,
/// whatever fills it (nothing where no part holds it), its fillings solids
/// of their own that hold what lies inside it, to any depth. Each part's
/// faces are turned to face outwards and are a shell, in which neighbouring
/// faces in one plane are one face in the plane fitted through them, whose
/// outline keeps only the corners where it turns or meets a third face (an
/// outline that would cross itself, or keep more corners than the kernel's
/// mesher takes at once while it turns both ways or has holes, keeps its
/// polygons). A part is a solid, or a void of the smallest solid that holds
/// it wholly when it was given facing the other way (a part faces as most of
/// its area was given, each copy counting; a filling given each way alike
/// faces as its cavity's holder; another part as given outwards when the
/// areas agree within what moving its corners by the tolerance changes); one
/// given facing as its holder, or crossing its surface, is a solid of its
/// own. Faces that bound no part are joined where two of them alone meet
/// into shells, which stay open; where such a shell's faces close on
/// themselves (each edge of theirs run along by two polygons or more), or
/// a closed group encloses no volume beyond the tolerance times its area (a
/// part thinner than the tolerance), that is reported from `site`. One shape is given as itself, several as a
/// compound. A polygon that is not planar is cut into
/// triangles within its outline; a hole is turned to run against its outer
/// loop; a polygon too thin to be a face fills the gap it leaves in the face
/// along whose otherwise free edge it lies, or with another such polygon
/// along an edge they alone run along is one face where together they are
/// wide enough. A polygon whose loops touch themselves or each other (a
/// corner met twice, a bridge run both ways, a hole touching the outline) is
/// cut within its outline into the pieces its loops bound. Polygons without
/// area that fill no gap, outlines off their plane that cross themselves
/// and holes outside their polygon or crossing it are reported and left out; a polygon given more often than the parts it bounds need (once,
/// or once for each of two parts) is reported from `site` and left out. The
/// work grows linearly with the number of polygon corners: the searches for
/// corners on edges, for the groups that hold others (each group with its
/// own share of the bound) and for outlines that cross themselves stop at
/// bounds linear in what they search, leaving what they have not settled as
/// it was. Kernel failures pass through.
TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons, reports::ReportSite const& site);

/// The faces sewn (sewing tolerance: the distance tolerance), healed within
/// the point tolerance, and made a solid when they form a shell; nothing when
/// the sewing or healing gives a null shape. Kernel failures pass through.
std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces);

}  // namespace zol::kx::geometrykernel
