#pragma once
// A polygon in its plane, with holes, cut into triangles within its outline:
// swept from top to bottom into pieces monotone along the sweep, each piece
// then cut from its top down. The work grows as n log n with the corners,
// and every test of a point against a line is exact, so corners on a
// straight run, corners given twice and loops wound either way are cut as
// the polygon they describe.

#include <array>
#include <cstdint>
#include <vector>

namespace zol::kx::geometrykernel::triangulation {

/// A point in the polygon's plane.
using Flat = std::array<double, 2>;
/// Three corners by their numbers, counter-clockwise in the plane.
using Triangle = std::array<std::uint32_t, 3>;

/// The triangles covering the polygon bounded by `loops` (its outer loop
/// first, then its holes, each wound either way), their corners numbered
/// through the loops in order (the first loop's corners from 0, the next
/// loop's after them). A corner equal to the one before it in its loop is
/// in no triangle; a loop left with fewer than three corners, or without
/// area, is none (the outer one: no triangles). Triangles lying along a
/// straight run of corners keep the run's corners, so a triangle without
/// area is cut only where the outline leaves no other way. Empty where the
/// loops do not bound a polygon (an outline crossing itself, holes crossing
/// it or each other), as the check of the cut finds: every triangle turning
/// counter-clockwise, as many as the corners ask, their areas summing to
/// the polygon's.
std::vector<Triangle> triangulate(std::vector<std::vector<Flat>> const& loops);

/// Twice the signed area of the triangle a, b, c (positive counter-clockwise),
/// its sign exact: rounding never makes three points in a line turn, nor
/// turns them the wrong way.
double orientation(Flat const& a, Flat const& b, Flat const& c);

}  // namespace zol::kx::geometrykernel::triangulation
