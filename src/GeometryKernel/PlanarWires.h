#pragma once
// Closed wires that lie in a plane: the order their edges walk them, and
// the plane itself, found from the points of the walk rather than fitted.

#include <optional>
#include <vector>

#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

namespace zol::kx::geometrykernel {

/// The vertex each edge of a wire starts from, in the order the wire is
/// walked: each edge starting where the one before ends, the last ending
/// where the first starts. Where the wire holds its edges in that order (as
/// those made here and by the joiner do), or holds few, the walk is found
/// from its edges' ends; otherwise by the kernel's wire explorer, which maps
/// the wire's vertices to find it.
std::vector<TopoDS_Vertex> wireCorners(TopoDS_Wire const& wire);

/// The plane a closed wire lies in, within `tolerance` of every point of
/// it, its normal turning the wire counter-clockwise (as the kernel's fit of
/// a surface to a wire turns it): found from points along the walk (each
/// edge's start, and points along it where it is not straight), the normal
/// as the sum of their cross products. None where the wire is not closed,
/// encloses no area, or leaves the plane.
std::optional<gp_Pln> planeOfClosedWire(TopoDS_Wire const& wire, double tolerance);

}  // namespace zol::kx::geometrykernel
