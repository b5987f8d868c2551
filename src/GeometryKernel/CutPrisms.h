#pragma once
// Tools of a cut that are prisms (a polygon swept straight along a vector,
// as openings are given), cut down along their axis to where the arguments
// lie. An opening modelled deeper than its wall crosses the wall's faces
// with every side edge, and the kernel pays for each such crossing with a
// search for touching points that costs it about as much as the rest of the
// cut (a round window of 128 sides through a wall: 0.9 of its time); a tool
// whose caps lie on the wall's faces meets them in faces lying on faces,
// which the kernel resolves in a fraction of that. The cut is the same: the
// arguments lie wholly between the planes the caps are moved to.

#include <vector>

#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// The tools with each prism among them of eight sides or more (one solid
/// of one shell: two caps of n corners, one the other moved along the prism's vector, and n
/// quadrilateral sides, every face a plane, every edge a line) that reaches
/// beyond the arguments along its axis cut down to them: each cap beyond
/// them moved, along the prism's vector, into the plane of the arguments'
/// face farthest out along the axis (a face of theirs lying in the plane
/// across the axis through their extreme corner, within `tolerance`); a cap
/// is left where no face lies so, or where it lies within the arguments'
/// span. Only where every face of the arguments is a plane bounded by
/// straight edges, so that their corners bound them. Every face of a prism
/// made holds its edges' curves on its plane. Empty where no tool changes.
std::vector<TopoDS_Shape> prismsWithinArguments(std::vector<TopoDS_Shape> const& arguments,
                                                std::vector<TopoDS_Shape> const& tools, double tolerance);

}  // namespace zol::kx::geometrykernel
