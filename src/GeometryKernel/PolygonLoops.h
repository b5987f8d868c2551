#pragma once
// What the joining of polygons takes: one polygon as point loops. Its
// stages and the sewing that calls them read this header, below all of them.

#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::kx::geometrykernel {

/// The point loops of one polygon: outer loop first, then its holes.
using PolygonLoops = std::vector<std::vector<zol::math::_3d::Point>>;

}  // namespace zol::kx::geometrykernel
