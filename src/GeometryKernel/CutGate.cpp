// The judgement of one candidate of a cut, the checks in order (CutGate.h).

#include "GeometryKernel/CutGate.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/CurvesStray.h"
#include "GeometryKernel/CutBoundary.h"
#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/FailedBooleans.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/FlushMouths.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ResultLimits.h"
#include "GeometryKernel/ResultSolids.h"
#include "GeometryKernel/ShapeQueries.h"
#include "GeometryKernel/ShellsClose.h"
#include "GeometryKernel/SolidsInside.h"
#include "GeometryKernel/ThinParts.h"
#include "GeometryKernel/VolumeBound.h"

namespace zol::kx::geometrykernel {

namespace {

/// Whether the box of all `tools` holds the box of all `arguments`, within
/// the fuzzy value and the kernel's tolerance: if it does not, the tools
/// cannot remove everything. The tools' box is the kernel's quick one, which
/// may be larger than the tools; the arguments' the closest it gives, so that
/// a cut that does remove everything is never doubted.
bool toolsMayCover(std::vector<TopoDS_Shape> const& arguments, std::vector<TopoDS_Shape> const& tools,
                   double fuzzyValue) {
  Bnd_Box argumentsBox, toolsBox;
  for (auto const& shape : arguments) argumentsBox.Add(boxOfShape(shape, true));
  for (auto const& shape : tools) toolsBox.Add(boxOfShape(shape, false));
  return argumentsBox.IsVoid() || boxHolds(toolsBox, argumentsBox, std::max(fuzzyValue, 0.0) + Precision::Confusion());
}

/// The report of what resultFault found.
void reportFault(ResultFault fault) {
  switch (fault) {
    case ResultFault::none: return;
    case ResultFault::invalid: reportBoolean(texts::booleanResultInvalid); return;
    case ResultFault::looseTolerance: reportBoolean(texts::booleanResultTolerance); return;
    case ResultFault::insideRemoved: reportBoolean(texts::cutResultInsideTool); return;
    case ResultFault::voidReachesSurface: reportBoolean(texts::booleanVoidReachesSurface); return;
    case ResultFault::undrawableFace: reportBoolean(texts::booleanFaceUndrawable); return;
  }
}

}  // namespace

bool CutCheck::judge(CutCandidate& candidate) {
  if (candidate.judgedNearOrigin) return true;
  // Each check walks under the deadline; the clock is looked at before
  // the first and between those that hand the kernel the whole result.
  deadlineStep();
  if (!candidate.runChecked) {
    ResultLimits checked = gate();
    checked.operands = allShapes(arguments, tools);
    ResultMeasure measure;
    measure.readSolids = true;
    ResultFault const fault = candidate.kept ? resultFault(candidate.shape, checked, *candidate.kept, &measure)
                                             : resultFault(candidate.shape, checked, &measure);
    if (fault != ResultFault::none) {
      reportFault(fault);
      return false;
    }
    candidate.measure = std::move(measure);
    candidate.runChecked = true;
  }
  // Nothing left where the tools cannot reach everything is the kernel
  // losing its way (it does so on solids near the limit of its tolerance),
  // not a result. Arguments without faces (curves, points) had none to lose.
  if (!hasFaces(candidate.shape) && std::any_of(arguments.shapes.begin(), arguments.shapes.end(), hasFaces) &&
      !toolsMayCover(arguments.shapes, tools.shapes, gate().distanceTolerance)) {
    reportBoolean(texts::cutEmptyUnexplained);
    return false;
  }
  double const volume = candidate.measure.volume ? *candidate.measure.volume : enclosedVolume(candidate.shape);
  if (volumeBounds() && !admitted(*volumeBounds(), volume)) {
    reportBoolean(texts::booleanVolumeImpossible);
    return false;
  }
  std::vector<ClassifiedSolid> read;
  std::vector<ClassifiedSolid> const* solids = candidate.measure.solids ? &*candidate.measure.solids : nullptr;
  // A solid of the result inside another counts twice.
  if (!solids && holdsSeveralSolids(candidate.shape)) solids = &(read = classifiedSolids(candidate.shape, true));
  if (solids && solidInsideAnother(*solids, depth)) {
    reportBoolean(texts::cutResultSolidInsideAnother);
    return false;
  }
  if (curvesStrayFromVertices(candidate.shape, operandsTolerance, candidate.measure.largestTolerance)) {
    reportBoolean(texts::booleanCurvesStray);
    return false;
  }
  // Faces whose curves leave a gap at a widened vertex where a curved tool
  // grazes an argument's face along its axis (a round window tangent to a
  // rounded wall's foot): the shell's measure moves with the point it is
  // taken from, and no volume drawn of it is the cut's. Looked at only
  // where a part of the result is widened past the operands' tolerance,
  // and a tool so grazes (the tangent the kernel meets apart).
  bool const widenedPast = !candidate.measure.largestTolerance ||
                           *candidate.measure.largestTolerance > std::max(operandsTolerance, Precision::Confusion());
  if (widenedPast && grazed() &&
      shellsOpenToMeasure(candidate.shape, operandsTolerance, candidate.measure.largestTolerance)) {
    reportBoolean(texts::booleanShellsOpen);
    return false;
  }
  deadlineStep();
  if (!witnesses) {
    witnesses = cutWitnesses(readings.arguments(), readings.tools(), depth, operandsTolerance);
    witnesses->operandsTolerance = operandsTolerance;
  }
  solids = candidate.measure.solids ? &*candidate.measure.solids : nullptr;
  switch (witnessFault(candidate.shape, *witnesses, depth, solids)) {
    case WitnessFault::none: break;
    case WitnessFault::keepsTaken: reportBoolean(texts::cutResultKeepsTool); return false;
    case WitnessFault::lacksKept: reportBoolean(texts::cutResultLacksArgument); return false;
    case WitnessFault::beyondArguments: reportBoolean(texts::cutResultBeyondArgument); return false;
    case WitnessFault::offOperands: reportBoolean(texts::cutResultOffOperands); return false;
    case WitnessFault::unfinished: reportBoolean(texts::cutResultUnfinished); return false;
  }
  double const largest = candidate.measure.largestTolerance ? *candidate.measure.largestTolerance
                                                            : largestTolerance(candidate.shape);
  switch (boundaryFault(candidate.shape,
                        boundaryAt(boundaryDepth(candidate.fuzzyValue, operandsTolerance, largest, depth)), solids)) {
    case WitnessFault::keepsTaken: reportBoolean(texts::cutResultKeepsTool); return false;
    case WitnessFault::lacksKept: reportBoolean(texts::cutResultLacksArgument); return false;
    default: break;
  }
  // A skin thinner than the rounding left across a mouth the tools open
  // flush (the kernel meeting faces that close): valid, of the right
  // volume, and beside no witness, whose points lie farther off.
  if (mouthShut(candidate.shape, flushed(), solids)) {
    reportBoolean(texts::cutResultKeepsTool);
    return false;
  }
  // A skin the model holds, thicker than its pair's rounding, opened (a
  // door's foot five tolerances above its wall's, merged by a fuzzy value).
  if (skinLost(candidate.shape, flushed(), solids)) {
    reportBoolean(texts::cutResultLacksArgument);
    return false;
  }
  // A kernel taking parts as touching within a fuzzy value merges faces
  // closer than it: the fins, webs, slivers and gaps of the operands
  // thinner than ten times that value are looked at in the result.
  if (candidate.fuzzyValue > 0.0) {
    if (!thin) thin = thinParts(readings.arguments(), readings.tools(), thinPartFloor(operandsTolerance));
    if (thinPartLost(*thin, 10.0 * candidate.fuzzyValue, candidate.shape, solids)) {
      reportBoolean(texts::cutResultThinPartLost);
      return false;
    }
  }
  // Each solid read outward by the kernel's classifier, last: it loads
  // every face of the result, and is asked once, of the candidate that
  // passed all else. The classifier misreads a solid where the cut widened
  // its parts' tolerances past what the operands held (a rounded comb's
  // tooth of tolerance 2.6e-4, whose rays fall within those tolerance
  // zones); a result whose every tolerance lies within the operands' is
  // placed by the closed-form checks above, and the look, half the
  // gate's cost on a storey of walls less box openings, is not taken;
  // nor for a solid read as faces of planes facing outwards, a thousand
  // times thicker than that tolerance and every face and edge of it
  // wider, along which no ray falls within a tolerance zone (a door's
  // frame cut through, tolerances widened to 1.06e-6, faces 0.02 wide).
  // Told alike wherever the candidate was made: a worker's result comes
  // without its largest tolerance, which is then found here.
  bool const widened = largest > std::max(operandsTolerance, Precision::Confusion());
  constexpr double widerThanTolerance = 1000.0;
  deadlineStep();
  // A worker's result comes without its solids read: they are read here
  // (as faces of planes only, a twentieth of what classifying them costs)
  // where they were not for the solids inside one another.
  if (widened && !solids) solids = !read.empty() ? &read : &(read = classifiedSolids(candidate.shape, true));
  if (widened && !solidsReadOutward(candidate.shape, solids, widerThanTolerance * largest)) {
    reportBoolean(texts::booleanSolidInsideOut);
    return false;
  }
  return true;
}

}  // namespace zol::kx::geometrykernel
