#pragma once
// Whether the voids of a solid lie wholly inside its outer shell: no face or
// edge of a void reaches the outer shell, or another void, within the
// tolerances of the two, and a point of each void lies inside the outer
// shell and outside every other void. A void so held lies inside its solid
// at every point, whichever point a checker or a later reader looks at.

#include <cstddef>
#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

/// What the voids of one solid are found to be.
enum class VoidsPlace {
  held,     ///< each inside the outer shell, apart from it and from the others
  reach,    ///< a face or an edge of a void within tolerance of the outer shell or of another void
  outside,  ///< a void outside the outer shell or inside another void, or where it lies cannot be told
};

/// The voids of a solid whose shells are `shells`, `outer` its outer one.
/// Where `flat` holds every shell read as faces of planes (FlatSolid::of, in
/// the order of `shells`), the check is in closed form from the faces: each
/// void face against the faces of the other shells whose boxes come within
/// reach (paired through a tree of boxes), by the true distance between the
/// two polygons, holes and all, against the sum of the two faces' largest
/// tolerances (the face's own, its edges' and its vertices'). Any other
/// solid by the kernel's distance between the shells against the sum of
/// their largest tolerances. Each loop watches the walk's deadline.
/// A void marked in `filled` (read as faces of planes) is one another solid
/// of the same shape fills (fillsVoid): no cavity, but the room of a part
/// held inside the solid, which may rest on its surface. It is not paired
/// with the other shells; each of its corners lies inside the outer shell
/// or on it, and outside every other void or on it, within the two shells'
/// largest tolerances. Where `tolerances` is given, it is set to each
/// shell's largest tolerance as the check reads them, where there are
/// several (0 for a solid of one shell, and where the check fails before
/// reading them).
VoidsPlace voidsPlace(std::vector<TopoDS_Shape> const& shells, std::size_t outer,
                      std::vector<std::optional<FlatSolid>> const& flat, std::vector<bool> const& filled = {},
                      std::vector<double>* tolerances = nullptr);

/// Whether `part` (the one shell of a solid, read as faces of planes) fills
/// `cavity` (a void of another solid, read so): the two bound the same room
/// within `reach`, the sum of the two shells' largest tolerances: their boxes
/// alike within it, the volumes they enclose equal and opposite within it
/// over the larger area, and every corner of each within twice of it of a
/// corner of the other (the corners matched through the cells of a grid
/// they lie in, sorted).
bool fillsVoid(FlatSolid const& cavity, FlatSolid const& part, double reach);

/// Whether two faces of planes lie within `reach` of each other: the least
/// distance between the two polygons, holes taken off, is at most `reach`.
bool flatFacesWithin(FlatFace const& a, FlatFace const& b, double reach);

}  // namespace zol::kx::geometrykernel
