#pragma once
// What the processor asks of kernel shapes besides their face sets: the outer
// loops of their faces, the distance between two groups of shapes, and
// whether a shape has faces at all.

#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "zol/Core/Math/3D/Polygon3D.h"

namespace zol::kx::geometrykernel {

/// The outer loop of every face of every shell of the shapes, each in the plane
/// through its points; faces with fewer than three points or without a plane
/// are passed over, and so are faces outside shells.
std::vector<zol::math::_3d::Polygon> faceOuterLoops(std::vector<TopoDS_Shape> const& shapes);

/// The smallest distance between a shape of `first` and a shape of `second`;
/// none when no pair could be measured.
std::optional<double> smallestDistance(std::vector<TopoDS_Shape> const& first, std::vector<TopoDS_Shape> const& second);

/// Whether the shape is not null and has a face: openings cut solids and
/// surfaces, not curves and points.
bool hasFaces(TopoDS_Shape const& shape);

}  // namespace zol::kx::geometrykernel
