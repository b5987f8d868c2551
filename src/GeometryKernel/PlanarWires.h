#pragma once
// Closed wires that lie in a plane: the plane itself, found from the points
// of the wire's walk rather than fitted, and whether an edge is straight.

#include <optional>

#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

namespace zol::kx::geometrykernel {

/// Whether an edge is straight: its curve a line, or a piece of one, read
/// off the curve itself (the kernel's adaptor, which answers for any curve
/// and is asked only where the curve is neither, costs a prism of 128 sides
/// a tenth of its reading).
bool isStraight(TopoDS_Edge const& edge);

/// The plane a closed wire lies in, within `tolerance` of every point of
/// it, its normal turning the wire counter-clockwise (as the kernel's fit of
/// a surface to a wire turns it): found from points along the walk (each
/// edge's start, and points along it where it is not straight), the normal
/// as the sum of their cross products. None where the wire is not closed,
/// encloses no area, or leaves the plane.
std::optional<gp_Pln> planeOfClosedWire(TopoDS_Wire const& wire, double tolerance);

}  // namespace zol::kx::geometrykernel
