#pragma once
// Whether the curves of a cut's result stray from its vertices: the
// kernel's integration of a shell against the closed form of its vertices'
// polygons, where a line of it ends off its vertex. The cut's gate reports
// a result whose curves stray further than the operands' tolerance
// explains.

#include <optional>

#include <TopoDS_Shape.hxx>

namespace zol::kx::geometrykernel {

/// Whether the kernel's integration of a result's shells strays from the
/// closed form of the polygons of their vertices by more than the operands'
/// tolerance over the result's faces explains. A kernel may join a vertex to
/// one near it (within a fuzzy value), or place one where two faces a
/// rounding apart meet, far along their edge, and widen its tolerance to
/// cover the edges whose lines end where the vertex should lie: its checker
/// accepts that, and the checks measure the vertices' polygons, but
/// whatever follows the edges' curves (a volume, a tessellation) draws what
/// the lines bound. Only the shells holding a straight edge whose line ends
/// off its vertex by more than the operands' tolerance are measured both
/// ways (a closed shell's measure does not hang on the point the cones are
/// taken from): the kernel's integral of the whole shell against the closed
/// form of its plane faces bounded by lines and circles together with the
/// kernel's integral of its other faces (a cylinder's, a plane bounded by
/// another curve), the cones of both from one point of the shell. What
/// they stray by, together, is held to the operands' tolerance over the
/// faces of every closed shell of the result: the result's volume, which
/// the other checks bound, is known no closer than that. A vertex slid a
/// third of a millimetre along its line at the foot of a comb's tooth
/// standing on a slot strays by less; one joined to another across a door's
/// foot, whose edge keeps its line from where the other lay, strays by
/// more, whether or not a round window's faces share the shell. A line
/// ending at a curve's vertex is not counted as straying: there the kernel
/// fits a line to where a curved face meets a plane, and the closed form
/// knows that place no better than the curves do.
bool curvesStrayFromVertices(TopoDS_Shape const& result, double operandsTolerance,
                             std::optional<double> resultTolerance);

}  // namespace zol::kx::geometrykernel
