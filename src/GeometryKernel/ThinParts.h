#pragma once
// The thin parts of a cut's operands: where two plane faces of them lie
// parallel or tilted a little apart (a wedge), facing each other or back
// to back, closer than a fuzzy value
// the kernel may be given, over each other. Between them lies a fin of an
// argument between two tools, a web behind a niche, a sliver a tool leaves,
// or a gap between two layers: a kernel taking parts as touching within
// that value merges the two faces, shaving the part or filling the gap. A
// point on the middle of each such part, placed against the operands,
// tells what a right cut holds there, and a result is held to it.

#include <cstddef>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/CutOperands.h"

namespace zol::kx::geometrykernel {

/// One thin part: a point on its middle surface, how thick it is there, and
/// whether a right cut holds the point inside its result (an argument's
/// material no tool takes) or leaves it out (a gap, or what a tool takes).
struct ThinPart {
  gp_XYZ point;
  double thickness = 0.0;
  bool kept = false;
};

struct ThinParts {
  std::vector<ThinPart> parts;
};

/// The thinnest part worth telling of operands holding `operandsTolerance`:
/// faces closer than a few of their tolerances (or the distance tolerance)
/// lie on one plane as far as the operands tell.
double thinPartFloor(double operandsTolerance);

/// The thin parts of a cut's operands read as `arguments` and `tools`
/// (their solids bounded by planes; any other is passed over), thicker than
/// `floor` and thinner than `thickest`: points spread over where each
/// pair of faces lies over each other, each half way between them, placed
/// against every solid read; a point whose place cannot be told is left
/// out. The faces are paired through a tree of their boxes, so the work
/// grows with the faces and the pairs lying near each other.
ThinParts thinParts(std::vector<OperandSolids> const& arguments, std::vector<OperandSolids> const& tools,
                    double floor, double thickest = 1e-3);

/// Whether a result lost a thin part thinner than `thickest`: a point a
/// right cut keeps that every solid of it leaves outside, or one it leaves
/// out that a solid of it holds, each told a quarter of the part's
/// thickness from the boundary. `solids` are the result's solids where
/// read already.
bool thinPartLost(ThinParts const& thin, double thickest, TopoDS_Shape const& result,
                  std::vector<ClassifiedSolid> const* solids);

}  // namespace zol::kx::geometrykernel
