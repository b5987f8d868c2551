#pragma once
// The gate of a cut: one list of what every candidate of the cut passes,
// whichever way made it, run in this order (CutCheck::judge), each refusal
// reported with its own text:
// - the checks of any boolean's result (BooleanChecks.h: its tolerances,
//   the checker, what it reaches into, its faces drawn, its solids), where
//   the run that made it did not run them;
// - nothing left only where the tools may cover the arguments;
// - its volume within the operands' bounds (VolumeBound.h);
// - no solid of it inside another (SolidsInside.h);
// - its curves along its vertices (CurvesStray.h);
// - the points a right cut takes, keeps and keeps thin, and its faces
//   within the arguments and on their boundaries or the tools'
//   (CutWitnesses.h);
// - the points beside the operands' faces (CutBoundary.h);
// - no face across a mouth the tools open flush, no skin the model holds
//   lost (FlushMouths.h);
// - made at a fuzzy value, the operands' thin parts kept (ThinParts.h);
// - last, its solids read outward by the kernel's classifier, where the cut
//   widened its tolerances (ResultSolids.h).
// What the checks find of the operands (their boxes, solids, witnesses,
// mouths, bounds) is found once for all the candidates of one cut.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <TopoDS_Shape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/CutBoundary.h"
#include "GeometryKernel/CutOperands.h"
#include "GeometryKernel/CutPrisms.h"
#include "GeometryKernel/CutWitnesses.h"
#include "GeometryKernel/FlushMouths.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ResultLimits.h"
#include "GeometryKernel/ThinParts.h"
#include "GeometryKernel/VolumeBound.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

/// A result one way of making a cut gave, for the gate to judge.
struct CutCandidate {
  TopoDS_Shape shape;
  /// What the checks of the run that made it measured and read of it.
  ResultMeasure measure;
  /// Whether the run that made it held it to the gate's limits where it ran
  /// (resultFault, with the mending and the kernel's second run that go with
  /// it), or each part of it in the run that made the part (the cuts of solids
  /// one at a time); a shape punched without the kernel is held to them by
  /// the gate.
  bool runChecked = false;
  /// The faces of the operands the shape keeps as they were, where its
  /// maker knows them (spared the checker).
  std::optional<TopTools_IndexedMapOfShape> kept;
  /// The fuzzy value within which the kernel took parts as touching.
  double fuzzyValue = 0.0;
  /// Whether the gate judged it already, whole, against the operands moved
  /// exactly near the origin (the cut made there), so that it is judged
  /// alike wherever the operands lie: the kernel's classifier, which the
  /// checks ask of curved solids, misplaces points far from the origin.
  bool judgedNearOrigin = false;
};

/// What is known already of a cut's operands where they are those a cut was
/// asked for: their boxes, and the largest tolerance they hold.
struct KnownOperands {
  OperandBoxes* boxes = nullptr;
  std::optional<double> tolerance;
  /// What one walk over the operands told.
  OperandsSurvey const* survey = nullptr;
};

/// The gate of one cut: what every candidate is judged against, whichever
/// way made it: the operands as given, whose volumes bound the result's, the
/// points a right cut keeps and leaves out (found when a first candidate is
/// judged), and one tolerance bound, built from the distance tolerance and
/// what the operands hold, never from the fuzzy value a try ran with (at a
/// hundred times the distance tolerance, that would be a bound of 0.1 m).
struct CutCheck {
  CutCheck(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue)
      : arguments(arguments), tools(tools), fuzzyValue(fuzzyValue), boxes(arguments, tools), readings(arguments, tools),
        survey(surveyOperands(allShapes(arguments, tools))), operandsTolerance(survey.largestTolerance),
        depth(resultToleranceBound(operandsTolerance, fuzzyValue)) {}

  CutOperands const& arguments;
  CutOperands const& tools;
  /// The fuzzy value the cut was asked with (not a try's).
  double fuzzyValue = 0.0;
  /// The operands' boxes, for the bounds and the check of their size on
  /// every try that hands the kernel the operands as given.
  OperandBoxes boxes;
  /// The operands' solids, read once for the bounds of the result's volume,
  /// the points a right cut keeps and takes, and the tries that push tools.
  OperandReadings readings;
  /// One walk over the operands: the largest tolerance they hold and their
  /// parts counted.
  OperandsSurvey survey;
  /// The largest tolerance the operands hold, and the tolerance bound of a
  /// result made of them.
  double operandsTolerance = 0.0;
  double depth = 0.0;
  std::optional<CutWitnesses> witnesses;
  /// The points beside the operands' faces, found for each depth a
  /// candidate is told at (boundaryDepth), of which one cut meets a few.
  std::vector<BoundaryWitnesses> boundaries;

  BoundaryWitnesses const& boundaryAt(double at) {
    for (BoundaryWitnesses const& found : boundaries)
      if (found.depth == at) return found;
    return boundaries.emplace_back(boundaryWitnesses(readings.arguments(), readings.tools(), at));
  }
  std::optional<ThinParts> thin;
  /// The operands' rounding (operandsRounding), found once for the gate and
  /// the way that pushes tools: at least the distance tolerance, at most a
  /// hundred times it, the fuzzy value of the last way.
  std::optional<double> rounded;
  /// Where the tools open the arguments' faces flush (flushMouths), found
  /// when a first candidate is looked at there, or the way that pushes
  /// tools asks how far they reach.
  std::optional<FlushMouths> mouths;
  /// The bounds of the result's volume, found once for all tries; none
  /// inside where the operands set none.
  std::optional<std::optional<VolumeBounds>> bounds;
  std::optional<ResultLimits> limits;
  /// The tools that are pieces of one prism merged into it, found once for
  /// the gate and the ways that cut by them (mergedPrismPieces), at
  /// `prismTolerance`; none where the arguments are one box and every tool
  /// a box.
  std::optional<MergedPrisms> merged;
  double const prismTolerance = std::max(zol::math::Epsilon::current().point(), Precision::Confusion());

  /// Whether the arguments are one box and every tool a box: then no tool
  /// is a prism to merge or cut down.
  bool boxesOnly() const { return arguments.shapes.size() == 1 && arguments.boxes.front() && tools.allBoxes(); }

  MergedPrisms const& mergedTools() {
    if (!merged) {
      merged.emplace();
      if (!boxesOnly())
        *merged = mergedPrismPieces(tools.shapes, prismTolerance);
    }
    return *merged;
  }

  /// The merged tools (or those given where none merge) with the prisms
  /// among them cut down to the arguments' span along their axes
  /// (prismsWithinArguments), and the sides of each one cut down; found once
  /// for the gate and the ways that cut by them. Empty where no prism is cut
  /// down, or where the arguments are one box and every tool a box.
  struct WithinTools {
    std::vector<TopoDS_Shape> tools, sides;
  };
  std::optional<WithinTools> within;

  WithinTools const& withinTools() {
    if (!within) {
      within.emplace();
      if (!boxesOnly()) {
        MergedPrisms const& found = mergedTools();
        within->tools = prismsWithinArguments(arguments.shapes, found.tools.empty() ? tools.shapes : found.tools,
                                              prismTolerance, &within->sides);
      }
    }
    return *within;
  }

  /// The distance tolerance: the least a rounding is taken for, and a
  /// hundred times it the most.
  double const roundingTolerance =
      std::min(1e-3, std::max(zol::math::Epsilon::current().point(), Precision::Confusion()));

  double rounding() {
    if (!rounded)
      rounded = operandsRounding(readings.arguments(), readings.tools(), roundingTolerance, 100.0 * roundingTolerance);
    return *rounded;
  }

  FlushMouths const& flushed() {
    if (!mouths)
      mouths = flushMouths(readings.arguments(), readings.tools(), rounding(), 100.0 * roundingTolerance,
                           roundingTolerance);
    return *mouths;
  }

  /// Whether a curved tool grazes or crosses a plane face of the arguments
  /// along its axis within a few tolerance bounds (curvedToolGrazes), found
  /// once where asked.
  bool grazed() {
    if (!grazes) grazes = curvedToolGrazes(readings.arguments(), readings.tools(), 4.0 * depth);
    return *grazes;
  }
  std::optional<bool> grazes;

  std::optional<VolumeBounds> const& volumeBounds() {
    if (!bounds) bounds = cutVolumeBounds(arguments, tools, fuzzyValue, operandsTolerance, boxes, readings);
    return *bounds;
  }

  /// What a try that hands the kernel these operands as given need not
  /// measure again. The bounds of the result's volume, which every result
  /// is checked against, are found first: an operand of several solids is
  /// then boxed from the boxes of its solids they measured.
  KnownOperands known() {
    volumeBounds();
    return {&boxes, operandsTolerance, &survey};
  }

  /// The limits every run of the cut holds its result to where it ran, and
  /// the gate holds a candidate made otherwise to: the tolerance bound, the
  /// flatness of a shell of the cut as asked, and the tools as given, which
  /// no right result reaches into, whatever tools a try handed the kernel.
  ResultLimits const& gate() {
    if (!limits) {
      volumeBounds();
      limits.emplace();
      limits->toleranceBound = depth;
      limits->distanceTolerance = std::max(fuzzyValue, Precision::Confusion());
      limits->removed = tools.shapes;
      std::vector<Bnd_Box> const& all = boxes.all();
      for (std::size_t i = 0; i < tools.shapes.size(); ++i) limits->removedBoxes.emplace_back(all[arguments.shapes.size() + i]);
      // Pieces of one prism merged: a face on the merged prism's boundary
      // lies on the boundary of the pieces together; one on a side of a
      // prism cut down from a tool (or from a merged prism) lies on that
      // tool's boundary (on the pieces' together), as one split from the
      // tool's own side would.
      MergedPrisms const& found = mergedTools();
      for (std::size_t i = 0; i < found.tools.size(); ++i)
        if (found.pieces[i].size() > 1) limits->unions.push_back({found.tools[i], found.pieces[i]});
      WithinTools const& cutDown = withinTools();
      for (std::size_t i = 0; i < cutDown.sides.size(); ++i) {
        if (cutDown.sides[i].IsNull()) continue;
        limits->unions.push_back(
            {cutDown.sides[i], found.tools.empty() ? std::vector<std::size_t>{i} : found.pieces[i]});
      }
    }
    return *limits;
  }

  /// The one judgement of a candidate, whichever way made it; reported
  /// where it is refused.
  bool judge(CutCandidate& candidate);
};

}  // namespace zol::kx::geometrykernel
