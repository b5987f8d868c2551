#pragma once
// The gate every boolean's result passes before anything draws, measures or
// keeps it (resultFault): one list that runs the checks of a result in
// order, and reports the first fault it finds, none where it passes:
// - its tolerances within the bound (looseTolerance), on the walk that maps
//   its faces and counts the edges of its shells;
// - the kernel's checker on each face the operation made or changed
//   (FlatFaceChecker.h), and every shell of a solid closed and oriented
//   (invalid);
// - no face or edge inside what a cut removes (ReachesInto.h,
//   insideRemoved);
// - no face about a widened vertex that the mesher leaves bare
//   (FacesDrawn.h, undrawableFace);
// - its solids what solids must be (ResultSolids.h: invalid,
//   voidReachesSurface).
// The checks of the operands before the kernel runs are in
// OperandSurvey.h; a cut's candidates pass more checks after these, listed
// in the cut's own gate (CutGate.h).

#include <vector>

#include <TopoDS_Shape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/OperandFaces.h"
#include "GeometryKernel/ResultLimits.h"

namespace zol::kx::geometrykernel {

/// The limits of a result made from `operands`, its tolerance bound by
/// resultToleranceBound.
ResultLimits resultLimits(std::vector<TopoDS_Shape> operands, double distanceTolerance);
/// The same where the largest tolerance the operands hold is known.
ResultLimits resultLimits(std::vector<TopoDS_Shape> operands, double distanceTolerance, double operandsTolerance);

/// Where `measure` is given, it is set to what the checks measured and read.
ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits, ResultMeasure* measure = nullptr);

/// resultFault, sparing the checker only the faces of `kept` (the operands'
/// faces as they were) where the result holds them.
ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits,
                        TopTools_IndexedMapOfShape const& kept, ResultMeasure* measure = nullptr);
/// The same, the operands' faces as they were told by `before` for the faces
/// the result holds alone.
ResultFault resultFault(TopoDS_Shape const& result, ResultLimits const& limits, OperandFaces const& before,
                        ResultMeasure* measure = nullptr);

}  // namespace zol::kx::geometrykernel
