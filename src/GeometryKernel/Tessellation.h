#pragma once
// Kernel shapes as drawing face sets: each shape meshed once, planar faces
// traced as polygons with holes along their edges, other faces as triangles,
// points equal within the point tolerance merged per shape.

#include <vector>

#include <TopoDS_Shape.hxx>

#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSets.h"

namespace zol::kx::geometrykernel {

/// Each non-empty shape meshed to the discretisation's length tolerance and
/// turned into one face set. The shapes are only read: the mesher works on a
/// copy of each one's topology (writableCopy), so that shapes other threads
/// read or mesh meanwhile are left as they were. Faces used reversed come out reversed, so every
/// face faces out of its solid. A face without triangulation is reported and
/// left out; a shape that gives no faces gives no face set.
std::vector<zol::generate::draw::PolygonalFaceSetOpenGL> faceSetsFromShapes(
    std::vector<TopoDS_Shape> const& shapes, zol::math::CurveDiscretization const& discretization);

/// Newell's normal of a closed loop (not normalised; zero for a degenerate loop).
zol::math::_3d::Vector newellNormal(std::vector<zol::math::_3d::Point> const& loop);

}  // namespace zol::kx::geometrykernel
