#pragma once
// A copy of a shape's topology that the kernel may write into.
//
// A shape the library hands to the kernel may be read by other threads at
// the same time: an item shared by several products, a host's item that keeps
// its shape, the faces of a wall that a cut passes on unchanged into its
// result, each drawn by a task of its own on the processor's workers. Some of
// the kernel's algorithms write into the shapes they are given (the mesher
// puts triangulations into faces and polygons into edges; tolerances and
// curves on faces are widened and added by others). Such an algorithm is
// given this copy instead: faces, edges and vertices of its own, whatever it
// writes stays with the caller, and what the caller gets does not depend on
// what another call wrote first.

#include <BRepBuilderAPI_Copy.hxx>
#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// The shape with faces, edges, vertices and the shapes holding them of its
/// own; their surfaces, curves and points are the original's, which no
/// algorithm of the kernel changes, so the copy costs the topology alone. No
/// triangulation or polygon comes along: a mesh made of the copy depends on
/// the shape alone, not on what was meshed of it before. A null shape gives a
/// null shape.
inline TopoDS_Shape writableCopy(TopoDS_Shape const& shape) {
  if (shape.IsNull()) return shape;
  return BRepBuilderAPI_Copy(shape, /*copyGeom=*/false, /*copyMesh=*/false).Shape();
}

}  // namespace zol::kx::geometrykernel
