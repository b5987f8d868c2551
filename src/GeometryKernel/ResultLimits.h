#pragma once
// What a boolean's result is held to and what its checks tell: the faults
// they report (ResultFault), the limits they judge it against
// (ResultLimits), and what they measured and read of it on the way, for the
// checks that follow (ResultMeasure). The checks of a result read these;
// the gate (BooleanChecks.h) fills and returns them.

#include <cstddef>
#include <optional>
#include <vector>

#include <Bnd_Box.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/FlatSolids.h"

namespace zol::kx::geometrykernel {

/// What is wrong with a boolean's result, as the kernel's checker and its
/// tolerances tell: nothing; a vertex, edge or face whose tolerance exceeds
/// the limits' bound; a shape the checker finds invalid: a face the
/// operation made or changed (one that is not a face of the operands as it
/// was), with its wires, edges and vertices, that the kernel's checks of
/// faces, wires, edges and vertices (with their geometric checks) refuse, or
/// a shell of a solid that does not close, a solid that is not one outer
/// shell about its voids (two outer shells, a void lying outside the outer
/// shell, a shell folded flat or turned inside out); or a face or an edge that lies
/// inside a solid the result must not reach (a piece of what a cut's tool
/// removes left standing), deeper than the tolerance bound; or a void of a
/// solid that reaches the solid's surface: a face or an edge of it within
/// the tolerances concerned of the outer shell or of another void; or a
/// face the operation made or changed that holds a vertex widened well
/// past the operands' tolerances and that the kernel's mesher leaves
/// without triangles, which no host can draw (undrawableFace).
enum class ResultFault { none, invalid, looseTolerance, insideRemoved, voidReachesSurface, undrawableFace };

/// What a boolean's result is checked against: the operands it was made
/// from, the largest tolerance it may hold, and the shapes whose solids it
/// must not reach into (a cut's tools; solids without positive volume, which
/// have no inside to tell, are passed over).
struct ResultLimits {
  std::vector<TopoDS_Shape> operands;
  double toleranceBound = 0.0;
  std::vector<TopoDS_Shape> removed;
  /// The box of each of `removed` as boxOfShape measures it, where the
  /// caller measured it already (none, or fewer than `removed`, where not).
  std::vector<std::optional<Bnd_Box>> removedBoxes;
  /// Shapes whose faces each lie on the boundary of the union of some of
  /// `removed`, with the indices there of those tools: a solid proven to be
  /// the union of several (pieces of one prism merged into it:
  /// mergedPrismPieces), or the sides of a tool box cut down to the
  /// argument's box that are the tool's own. A face of the result on the
  /// surface of one of their faces lies on the boundary of those tools
  /// together (a reveal along both pieces of a window), as one on a tool's
  /// own face lies on that tool's, and is told against none of them, only
  /// against the other tools.
  struct RemovedUnion {
    TopoDS_Shape shape;
    std::vector<std::size_t> pieces;
  };
  std::vector<RemovedUnion> unions;
  /// The distance within which the operation took parts as touching: a
  /// shell that encloses less than this layer over its faces is folded flat.
  /// The kernel's own tolerance where 0.
  double distanceTolerance = 0.0;
};

/// What the checks of a result measured and read of it on the way, for the
/// checks that follow, so that they need not read it again: the volume its
/// shells enclose (enclosedVolume), none where they did not measure them
/// all; and its solids as classifiedSolids gives them, each read as faces of
/// planes, none where a solid was not so read.
struct ResultMeasure {
  /// Whether the solids are to be read and handed on (the checks of a cut
  /// place points in them; those of other operations do not).
  bool readSolids = false;
  std::optional<double> volume;
  std::optional<std::vector<ClassifiedSolid>> solids;
  /// The largest tolerance of any part of the result, found on the walk
  /// that holds it to its bound.
  std::optional<double> largestTolerance;
};

}  // namespace zol::kx::geometrykernel
