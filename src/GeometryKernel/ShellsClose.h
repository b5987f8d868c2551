#pragma once
// Whether the faces of a cut's result close: a closed shell's faces, as the
// kernel integrates them along their edges' curves, bound one volume,
// whatever point its measure is taken from. Where a face's curves leave a
// gap at a vertex (the kernel widened the vertex's tolerance to cover edges
// whose curves end apart), the face's integral misses or adds a sliver, and
// the shell's measure then moves with the point it is taken from. The cut's
// gate reports a result whose measure so moves by more than the operands'
// tolerance over its box's surface, where a curved tool grazes an
// argument's plane face along its axis (curvedToolGrazes), the tangent at
// which the kernel meets curves apart.

#include <optional>

#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// Whether a closed shell of the result bounds no one volume to the
/// kernel's integration: the sum over its faces of each face's integral of
/// its normal (its area along its normal, as the kernel integrates the face
/// within its edges' curves; none for a shell that closes) moves the
/// shell's measure, taken as cones from the centre of the shell's box and
/// from that point moved the box's length along each axis in turn (the
/// three moves summed), by more than the operands' tolerance (at least the
/// kernel's) over the box's surface, as faces that close within that
/// tolerance do not. It is asked only where a curved tool grazes an
/// argument's plane face along its axis: elsewhere the kernel's widened
/// vertices slid along their lines (a rounded comb's teeth standing on a
/// slot, cut right within 9e-6) move it by two to five times that, and
/// the check of straying curves looks at those.
/// A round window tangent to the foot of a mesh wall rounded 1e-6, far from
/// the origin: the kernel met the window's circle and the foot's edge 7e-4
/// apart at the tangent, joined them by a vertex of that tolerance, and the
/// foot's face, bounded by the lines as they end, measured 6.9e-4 m2 too
/// much; the result's volume was 1.6e-4 m3 off, as far as 5e-2 where the
/// kernel's curves there were splines, valid to its checker and beside
/// every witness; elsewhere the window's curves on the foot ended apart
/// about a vertex of 3e-5, and the result lost 1.1e-2 m3. Only shells
/// holding an edge whose curve ends off its vertex by more than that
/// tolerance, or an edge or vertex widened past ten times it, are measured
/// (most results hold none: where no part of the result holds a tolerance
/// above the operands', `resultTolerance`, none is looked for), each face
/// four times.
bool shellsOpenToMeasure(TopoDS_Shape const& result, double operandsTolerance,
                         std::optional<double> resultTolerance);

}  // namespace zol::kx::geometrykernel
