#pragma once
// The checks a boolean's operands pass before the kernel is given them:
// their boxes as the kernel measures them, whether an operand is too large
// for the kernel's tolerance, whether the operands together hold more than
// the kernel can finish in bounded time and memory (the limits in
// BooleanLimits.h), and the largest tolerance they hold, which bounds a
// result's. Each answers with a yes or a measure; the operation reports the
// refusal.

#include <cstddef>
#include <optional>
#include <vector>

#include <Bnd_Box.hxx>
#include <gp_Trsf.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/KernelBox.h"

namespace zol::kx::geometrykernel {

/// The box of a shape as the kernel measures it, the closest one it gives
/// when `optimal`; void when it cannot.
Bnd_Box boxOfShape(TopoDS_Shape const& shape, bool optimal);
/// The same (not optimal) in the coordinates `toFrame` (a move, a turn or
/// both) takes points to: a solid's box along its own axes, or another's;
/// none where it is void or open.
std::optional<FlatBox> boxInFrame(TopoDS_Shape const& shape, gp_Trsf const& toFrame);

/// The box of makeBox's shape as boxOfShape (not optimal) measures it, within
/// rounding, told from the box's corners alone.
Bnd_Box kernelBoxBounds(KernelBox const& box);

/// Whether any shape's box diagonal exceeds largestBooleanOperand(). An
/// unbounded shape (a half space) has no size to measure.
bool operandTooLarge(std::vector<TopoDS_Shape> const& shapes);
/// The same told from the shapes' boxes (boxOfShape, not optimal), where
/// they are measured already.
bool operandTooLarge(std::vector<Bnd_Box> const& boxes);

/// Whether the operands of one operation are more than the kernel can finish
/// in bounded time and memory: too many faces outside closed
/// solids (a soup of triangles joins into as many open shells); too many
/// pairs of faces, edges and vertices whose boxes overlap at all, which the
/// kernel lists before it looks at any (a step that never asks whether to go
/// on, whose time and memory grow with their number: a fan of many faces
/// round one apex, whose boxes all hold the apex, gives a number that grows
/// with the square of its faces, a jagged cone of 6,000 sides 73 million
/// pairs, cut in 21 s, of 20,000 sides about 800 million, 230 s and 8.5 GB
/// before the cut failed, while the parts of a clean solid overlap only their
/// neighbours); or too many pairs of faces whose boxes overlap, counting a
/// pair of which one face lies in a closed solid only when the two share no
/// vertex. Faces of a solid that share a vertex are neighbours on its
/// boundary (every face of a closed mesh overlaps its neighbours' boxes, and
/// only theirs), so that count stays near zero for a clean solid however many
/// of its faces meet at one apex, and near the number of faces that meet for
/// a cut. Faces outside closed solids count whatever they share: a corner
/// shared by loose triangles says nothing of how they lie, and the kernel
/// intersects them all the same (triangles strewn round one common corner, an
/// open fan round one apex), while a clean open mesh overlaps only its
/// neighbours' boxes, a dozen or so a triangle. Both counts are taken in one
/// walk over the pairs of overlapping boxes, which stops at either limit.
bool operandsTooComplex(std::vector<TopoDS_Shape> const& shapes);

/// What one walk over operands tells: the largest tolerance they hold
/// (largestTolerance), and how many faces (and of them outside solids),
/// edges and vertices they hold, each as often as it is met.
struct OperandsSurvey {
  double largestTolerance = 0.0;
  std::size_t faces = 0, looseFaces = 0, edges = 0, vertices = 0;
};
OperandsSurvey surveyOperands(std::vector<TopoDS_Shape> const& shapes);
/// operandsTooComplex of shapes whose survey is known.
bool operandsTooComplex(std::vector<TopoDS_Shape> const& shapes, OperandsSurvey const& survey);

/// Whether box `outer`, widened by `margin`, holds box `inner`: never where
/// either is void, always where `outer` is open, never where only `inner` is.
bool boxHolds(Bnd_Box outer, Bnd_Box const& inner, double margin);

/// Whether the shapes hold at most `faces` faces, each a plane, and `edges`
/// edges, each a line, together.
bool fewFlatParts(std::vector<TopoDS_Shape> const& shapes, std::size_t faces, std::size_t edges);

/// The largest tolerance of any vertex, edge or face of the shape; 0 for a
/// shape without any.
double largestTolerance(TopoDS_Shape const& shape);

/// The largest tolerance a boolean's result may hold: largestResultTolerance
/// times the distance tolerance (the larger of `distanceTolerance` and the
/// kernel's own), or the largest an operand already holds, whichever is
/// larger: a result may keep an operand's vertex as it was, but what the
/// operation made must not lie farther than that from where it belongs.
double resultToleranceBound(std::vector<TopoDS_Shape> const& operands, double distanceTolerance);
/// The same from the largest tolerance the operands hold, where it is known.
double resultToleranceBound(double operandsTolerance, double distanceTolerance);
/// The largest tolerance any of the shapes holds (largestTolerance).
double largestTolerance(std::vector<TopoDS_Shape> const& shapes);

}  // namespace zol::kx::geometrykernel
