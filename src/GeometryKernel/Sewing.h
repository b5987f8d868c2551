#pragma once
// Faces sewn into shells, and shells made solids.

#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "zol/Core/Math/Vector.h"

namespace zol::kx::geometrykernel {

/// The point loops of one polygon: outer loop first, then its holes.
using PolygonLoops = std::vector<std::vector<zol::math::_3d::Point>>;

/// The kernel shape sewn from polygons: a solid, oriented outwards, when they
/// close to one shell. A polygon that is not planar and has no holes is split
/// into a fan of triangles; a hole is turned to run against its outer loop.
/// Bad polygons are reported and left out. Kernel failures pass through.
TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons);

/// The faces sewn (sewing tolerance: the distance tolerance), healed within
/// the point tolerance, and made a solid when they form a shell; nothing when
/// the sewing or healing gives a null shape. Kernel failures pass through.
std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces);

}  // namespace zol::kx::geometrykernel
