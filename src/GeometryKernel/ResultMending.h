#pragma once
// A boolean's result whose tolerances do not cover what its parts hold,
// mended before it is refused. The kernel's cut of parts a few tolerances
// apart (a rounded mesh's faces are not quite planar) may leave an edge
// whose curve on a face lies farther from its line than the edge's
// tolerance, or a vertex farther from the ends of its edges' curves than its
// own: the kernel's checker refuses such a shape, and the library with it,
// although every face lies where it belongs within far less than the
// tolerance bound. Mending widens just those tolerances to what the shape
// holds, as the kernel's own healing measures it, on a copy of the result:
// and where the kernel widened a part far past the tolerance bound although
// its curves and points lie within the bound of one another, that
// part's tolerance is set back to what it holds, so that the result is not
// refused for a tolerance none of its parts needs.
// in its non-destructive mode the kernel's result shares its edges and
// vertices with the operands it was given, which other threads may read.
// Nothing else changes: no part is added, removed, moved or joined, no
// curve or surface is touched. The mended shape is then checked again, as
// the kernel's result was, and drawn only where it passes.

#include <functional>
#include <optional>

#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// A result mended: the copy with its tolerances widened, and the faces of
/// the copy (placed as the copy places them) that the checks of the result
/// may spare as they spared the faces they copy: those the operands held as
/// they were whose edges and vertices kept their tolerances.
struct MendedResult {
  TopoDS_Shape shape;
  TopTools_IndexedMapOfShape spared;
  /// How many edges, vertices and faces had their tolerances set.
  int widened = 0;
};

/// Whether a face of the result the checks spare (an operand's face kept
/// as it was); the mending measures every other face's edges and vertices.
using SparedFace = std::function<bool(TopoDS_Shape const& face)>;

/// The result with each edge's tolerance widened to cover how far its curve
/// on each face that holds it lies from its line (at the checker's 23
/// parameters, as the kernel's healing measures it), and each vertex's to
/// cover the ends of those curves, on the faces `spared` does not spare;
/// each edge and vertex whose tolerance lies above `toleranceBound` set to
/// what it holds so measured (on every face it lies in, spared or not), an
/// edge no less than the tolerances of its faces within the bound, a vertex
/// no less than its edges' as set, and each face above the bound set to the
/// least of its edges' as set (a face's tolerance bounds theirs from
/// below): none where nothing needs setting, where a tolerance would have to pass
/// `toleranceBound`, where an edge is not marked as walking its curves
/// alike (same range and same parameter), which widening does not mend,
/// where a vertex holds where it lies on curves or surfaces (which the copy
/// would not keep), or where the kernel's healing fails to measure a part.
/// The faces measured are those `spared` does not spare, and each spared
/// face that holds a part widened, in its turn, until no face is added.
/// The walks look at the clock of their thread's operation
/// (BooleanDeadline.h) and throw DeadlinePassed past it. `result` itself is
/// never written into.
std::optional<MendedResult> mendedTolerances(TopoDS_Shape const& result, double toleranceBound,
                                             SparedFace const& spared);

}  // namespace zol::kx::geometrykernel
