#pragma once
// Faces that lie on each other in part in one plane (a filling's face on part
// of a cavity's wall, a wall given whole and the filling's faces on it), cut
// along each other's outlines, so that every piece of the plane has the
// faces that cover it as owners, given as often and each way round as they
// were, as a face given whole would have.

#include "GeometryKernel/JoinerMesh.h"

namespace zol::kx::geometrykernel::joining {

/// Faces lying on each other in part in one plane, found where two of them
/// run along an edge on the same side of it (neither of a closed patch, a
/// loose face of none, its patch with an edge it alone runs along, lying on
/// one of a closed patch, or faces of closed patches
/// wound different ways, one within the other), are cut along each other's
/// outlines, and a flat patch along the free edges within its plane of
/// faces standing across it (the walls of a box open below resting on it)
/// or lying wholly on it (a piece of it given again): every
/// face of the flat patches they lie in is replaced by the pieces, that it
/// covers, of the plane their outlines and those edges cut (corners on an
/// outline within twice the tolerance split it; corners where outlines
/// cross are added to the mesh). A piece covered by several faces is one
/// face given as often as they were, each copy facing as its face did. A
/// plane whose pieces would be thinner than the tolerance, or whose cut
/// runs past a bound linear in its edges, is left as it was. False where
/// nothing was cut. The work grows with the faces of the patches cut, and,
/// where the mesh has free edges, with its faces and free edges.
bool cutOverlaps(Mesh& mesh);

}  // namespace zol::kx::geometrykernel::joining
