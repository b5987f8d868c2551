#pragma once
// The kernel shape of joined polygons: their vertices and edges made once and
// shared by the faces along them, each with a tolerance that reaches the
// planes of its faces; each group's faces a shell, turned to face outwards
// when it closes; a closed shell a solid, or a void of the solid that holds
// it when the two were given facing opposite ways.

#include <cstdint>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/JoinerMesh.h"
#include "GeometryKernel/JoinerRegions.h"

namespace zol::kx::geometrykernel::joining {

/// The shape of the groups with their faces (`faces[g]`: those of group g)
/// and each group's holder (none where no group holds it): one shape as
/// itself, several as a compound, null for none. A face the kernel cannot
/// make is reported and leaves its group open. The mesh's edges keep the
/// kernel edges made.
TopoDS_Shape shapeOf(Mesh& mesh, std::vector<Group> groups, std::vector<std::vector<Face>> faces,
                     std::vector<std::uint32_t> const& holder);

}  // namespace zol::kx::geometrykernel::joining
