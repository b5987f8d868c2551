#pragma once
// Whether operands of plane faces hold faces of different solids that lie
// nearly on each other: the arrangement that runs the kernel's steps that
// never ask whether to go on for seconds however few faces there are.
//
// Two such faces, a few tolerances to a thousandth of a unit apart (caps of
// two meshes meeting, each triangulated its own way, corners off their
// plane, or coincident faces turned and rounded), meet at a tiny angle: the
// kernel splits each by the other into slivers, and the solids it builds of
// them hold many thin pieces that it classifies by casting rays through
// faces a hair wide, searching for a point inside each, again and again
// (BOPAlgo_BuilderSolid, classifying shells: two prism meshes of 34 sides
// meeting so inside a wall ran 8 to 13 s of it under a budget of 1 s). Faces
// that coincide within the kernel's tolerance it merges instead, faces
// parallel and apart it never intersects, and faces crossing at an angle cut
// each other into pieces of ordinary width: none of these is slow.

#include <vector>

#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// The most angle, in radians, between the planes of two faces that lie
/// nearly on each other (nearlyCoplanarFacesMeet).
inline constexpr double nearlyCoplanarAngle = 1e-2;

/// Whether two plane faces of the shapes that lie in different solids (or
/// outside solids, in different shells, or loose) lie nearly on each other:
/// their planes within nearlyCoplanarAngle of parallel, and over where the
/// faces' convex hulls overlap seen along either's normal (in an area wider
/// than a strip along a shared edge), the planes meet within the widest gap
/// any try of a cut takes for touching (the tolerances of both faces and of
/// their vertices, and the larger of `fuzzyValue` and the distance
/// tolerance), yet lie apart somewhere by more than the narrowest one (the
/// faces' own tolerances alone, with no fuzzy value: the kernel takes two
/// planes for one only within those, however far their vertices reach to
/// corners off a plane fitted through them): the kernel would intersect them
/// at a tiny angle. Faces other than planes are passed over. Decided from the faces'
/// planes and outlines alone, the same whatever the order of the shapes and
/// of their faces, and wherever the shapes are turned or moved; the pairs of
/// faces whose boxes overlap are found by a sweep along one axis, so that the
/// work grows with those pairs (at most the square of the faces, which the
/// calling thread's cuts hold few of: it runs after their count is checked).
bool nearlyCoplanarFacesMeet(std::vector<TopoDS_Shape> const& shapes, double fuzzyValue);

}  // namespace zol::kx::geometrykernel
