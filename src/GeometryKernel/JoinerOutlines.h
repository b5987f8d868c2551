#pragma once
// The faces a group of joined polygons gives the kernel: neighbouring faces
// in one plane merged into one face, and the corners where its outline runs
// straight on between the same two faces dropped, so that the kernel meets
// the polyhedron the polygons describe, not the edges of their
// triangulation.

#include <vector>

#include "GeometryKernel/JoinerMesh.h"
#include "GeometryKernel/JoinerRegions.h"

namespace zol::kx::geometrykernel::joining {

/// The faces of each group, facing outwards of the group as turned:
/// neighbours in one plane one face whose outline keeps only the corners
/// where it turns or meets a third face. A region whose faces cannot be made
/// one (its outline touching or crossing itself, or without a single outer
/// loop), or whose outline keeps more corners than the kernel's mesher takes
/// at once while it turns both ways or has holes, keeps its polygons.
std::vector<std::vector<Face>> outlines(Mesh const& mesh, std::vector<Group> const& groups,
                                        std::vector<bool> const& turned);

}  // namespace zol::kx::geometrykernel::joining
