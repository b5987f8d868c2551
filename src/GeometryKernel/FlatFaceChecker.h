#pragma once
// The kernel's checker of one face: in closed form where the face is a
// plane bounded by straight edges (flatFaceAccepted), through the kernel's
// own checks of the face, its wires, edges and vertices otherwise, and where
// the closed form refuses a face of few edges (checkerAccepts). It looks at
// the faces a boolean made or changed; the gate reports a face it refuses as
// an invalid result.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <gp_XY.hxx>
#include <gp_XYZ.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// One straight edge of a flat face in the plane's parameters, which measure
/// lengths as the plane does: from `start` to `end` as the wire walks it.
struct FlatSegment {
  gp_XY start, end;
  TopoDS_Shape startVertex, endVertex;
  double tolerance = 0.0;  // the largest of the edge's and its vertices'
  std::size_t wire = 0;
  /// The edge's line at the parameters of `start` and `end`.
  gp_XYZ lineStart, lineEnd;
};

/// What checking flat faces reuses from face to face of one result, so that
/// a face of many edges does not cost its vectors' growth each time.
struct FlatScratch {
  std::vector<std::pair<TopoDS_Shape, int>> ends;
  std::vector<FlatSegment> segments;
  std::vector<std::size_t> order;
  std::vector<std::vector<FlatSegment const*>> byWire;
};

/// What the kernel's checker asks of a face, in closed form for a plane
/// bounded by straight edges: each edge's line and its curve on the plane
/// agree within the edge's tolerance as the checker measures them, and the
/// line's ends meet its vertices within theirs; each wire closes, walking
/// from vertex to vertex; no two edges of the face cross but at a vertex
/// they share; one wire runs round the face's material (the outer one) and
/// every other round a hole inside it and outside the other holes. Exact
/// where it decides, undecided (none: the kernel's checker decides) where
/// the face is not such a plane and where a tie would decide: a distance
/// within a rounding of its bound, two edges between the same vertices,
/// edges within the tolerance of each other or one folding back along
/// another (the checker knows how far each may stray), a wire of no area (a
/// cut a fraction of a tolerance off leaves one), a hole whose every ray
/// passes a corner of another wire within the tolerance.
std::optional<bool> flatFaceAccepted(TopoDS_Face const& given, FlatScratch& scratch);

/// Whether the kernel's checker accepts a face with its wires, edges and
/// vertices, with its geometric checks: what BRepCheck_Analyzer asks of a
/// face and what lies in it, save that each vertex is checked on the edges
/// that hold it and not again against every edge of the face, which the
/// analyzer does by walking the face's edges once for each vertex (a face
/// of 20,000 edges, the base of a cone, took it two seconds); the edges'
/// checks on the face cover where their ends lie on it.
///
/// A face of a few edges that the closed form refuses is asked of the
/// kernel's checks too, and refused only where they refuse it: the closed
/// form stands in for them, and a sliver a few tolerances across (a flush
/// window's mesh cut from a turned and rounded wall's, edges of 6 and 20 um
/// with tolerances of 2.6 um) is one it may refuse where they accept it. A
/// refusal is rare, and a face of few edges cheap to them; a larger one
/// refused stays refused, as their look at its wires grows faster than its
/// edges.
bool checkerAccepts(TopoDS_Face const& face, FlatScratch& scratch);

}  // namespace zol::kx::geometrykernel
