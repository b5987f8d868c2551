#include "GeometryKernel/BooleanCut.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <limits>
#include <optional>
#include <string>
#include <vector>


#include <BRepGProp.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <gp_XYZ.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS.hxx>
#include <TopExp.hxx>
#include <Geom_Line.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Curve.hxx>
#include <BRep_Tool.hxx>
#include <BRepBndLib.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Face.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp_Circ.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_XY.hxx>

#include "GeometryKernel/BooleanChecks.h"
#include "GeometryKernel/BooleanRun.h"
#include "GeometryKernel/BooleanWorkers.h"
#include "GeometryKernel/CutBoundary.h"
#include "GeometryKernel/CutGate.h"
#include "GeometryKernel/CutPrisms.h"
#include "GeometryKernel/EnclosedVolume.h"
#include "GeometryKernel/FacesDrawn.h"
#include "GeometryKernel/FailedBooleans.h"
#include "GeometryKernel/FlatSolids.h"
#include "GeometryKernel/FlushMouths.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/NearlyCoplanarFaces.h"
#include "GeometryKernel/OperandSurvey.h"
#include "GeometryKernel/ShapeParts.h"
#include "GeometryKernel/ShapeQueries.h"
#include "GeometryKernel/SolidsInside.h"
#include "GeometryKernel/ThinParts.h"
#include "GeometryKernel/VolumeBound.h"
#include "HelperFunctionsOC.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {
std::atomic<std::chrono::milliseconds::rep> processBooleanBudget{defaultBooleanBudget.count()};
}  // namespace

std::chrono::milliseconds booleanBudget() {
  return std::chrono::milliseconds(processBooleanBudget.load(std::memory_order_relaxed));
}

void setBooleanBudget(std::chrono::milliseconds budget) {
  processBooleanBudget.store(std::max<std::chrono::milliseconds::rep>(budget.count(), 0), std::memory_order_relaxed);
}

TopoDS_Shape makeBox(KernelBox const& box) {
  if (box.placement.isMirror()) return {};
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape { return BRepPrimAPI_MakeBox(createGpAx2(box.placement), box.x, box.y, box.z).Solid(); },
      std::string(texts::boxFailed), std::string(texts::boxNull));
}

namespace {

using zol::math::_3d::Point;
using zol::math::_3d::Vector;

/// Where a tool box lies in the frame of an argument box, from `low` to
/// `high` along each of the argument's axes, when the tool's axes run along
/// the argument's (either way round); none otherwise.
struct BoxSpan {
  std::array<Vector, 3> axes;
  std::array<double, 3> size{}, low{}, high{};

  /// The box from `low` to `high` in the argument's frame.
  KernelBox box(Point const& origin) const {
    Point const corner = origin + axes[0] * low[0] + axes[1] * low[1] + axes[2] * low[2];
    return {zol::math::_3d::Matrix(corner, axes[0], axes[2]), high[0] - low[0], high[1] - low[1], high[2] - low[2]};
  }
};

std::optional<BoxSpan> spanIn(KernelBox const& tool, KernelBox const& argument) {
  auto const& frame = argument.placement;
  if (frame.isMirror() || tool.placement.isMirror()) return std::nullopt;
  BoxSpan span{{frame.xAxis(), frame.yAxis(), frame.zAxis()}, {argument.x, argument.y, argument.z}, {}, {}};
  Vector const offset = tool.placement.origin() - frame.origin();
  for (std::size_t j = 0; j < 3; ++j) span.low[j] = span.high[j] = offset.dot(span.axes[j]);
  std::array<Vector, 3> const toolAxes{tool.placement.xAxis(), tool.placement.yAxis(), tool.placement.zAxis()};
  std::array<double, 3> const toolSize{tool.x, tool.y, tool.z};
  std::array<bool, 3> covered{};
  for (std::size_t k = 0; k < 3; ++k) {
    // Each tool axis must be one of the argument's, either way round.
    std::size_t along = 3;
    for (std::size_t j = 0; j < 3; ++j) {
      double const c = toolAxes[k].dot(span.axes[j]);
      if (std::abs(std::abs(c) - 1.0) <= 1e-9) along = j;
      else if (!(std::abs(c) <= 1e-9)) return std::nullopt;
    }
    if (along == 3 || covered[along]) return std::nullopt;
    covered[along] = true;
    double const step = toolSize[k] * (toolAxes[k].dot(span.axes[along]) > 0.0 ? 1.0 : -1.0);
    (step > 0.0 ? span.high : span.low)[along] += step;
  }
  return span;
}

/// The part of the tool box inside the argument box, when the tool's axes run
/// along the argument's and it reaches beyond one of the argument's faces;
/// none otherwise, and when the two share no volume. Cutting with it removes
/// exactly what the whole tool removes, while the kernel meets faces that lie
/// on the argument's faces instead of edges crossing them, which it resolves
/// at about half the cost.
std::optional<KernelBox> insideArgument(KernelBox const& tool, KernelBox const& argument, double tolerance) {
  auto span = spanIn(tool, argument);
  if (!span) return std::nullopt;
  bool clipped = false;
  for (std::size_t j = 0; j < 3; ++j) {
    if (span->low[j] < 0.0) span->low[j] = 0.0, clipped = true;
    if (span->high[j] > span->size[j]) span->high[j] = span->size[j], clipped = true;
    // A sliver the kernel would not make a box of (a neighbour touching
    // the tool, its faces a rounding apart) is cut by the tool as given.
    if (!(span->high[j] - span->low[j] > std::max(tolerance, Precision::Confusion()))) return std::nullopt;
  }
  if (!clipped) return std::nullopt;
  return span->box(argument.placement.origin());
}

/// Whether a plane face of a box whose axes run along the argument box's
/// lies off the argument's faces, farther than `flush` from the plane of
/// each of them across its normal: a side of a tool box cut down to the
/// argument (insideArgument) that is the tool's own, not one moved onto
/// the argument's face.
bool offArgumentFaces(TopoDS_Face const& face, KernelBox const& argument, double flush) {
  BRepAdaptor_Surface const surface(face, false);
  if (surface.GetType() != GeomAbs_Plane) return false;
  gp_Pln const plane = surface.Plane();
  gp_XYZ const normal = plane.Axis().Direction().XYZ();
  Point const origin = argument.placement.origin();
  gp_XYZ const from = plane.Location().XYZ() - gp_XYZ(origin.x, origin.y, origin.z);
  std::array<Vector, 3> const axes{argument.placement.xAxis(), argument.placement.yAxis(), argument.placement.zAxis()};
  std::array<double, 3> const size{argument.x, argument.y, argument.z};
  for (std::size_t j = 0; j < 3; ++j) {
    gp_XYZ const axis(axes[j].x, axes[j].y, axes[j].z);
    if (!(std::abs(std::abs(normal.Dot(axis)) - 1.0) <= 1e-9)) continue;
    double const at = from.Dot(axis);
    return std::abs(at) > flush && std::abs(at - size[j]) > flush;
  }
  return false;
}

/// The tool box with each face that lies within `reach` of the argument
/// box's face on the same side (an opening flush with a wall's face, or a
/// hair inside or beyond it) moved out `push` past it, when the tool's axes
/// run along the argument's; none where no face lies so.
std::optional<KernelBox> pushedBox(KernelBox const& tool, KernelBox const& argument, double reach, double push) {
  auto span = spanIn(tool, argument);
  if (!span) return std::nullopt;
  bool pushed = false;
  for (std::size_t j = 0; j < 3; ++j) {
    if (std::abs(span->low[j]) <= reach) span->low[j] = -push, pushed = true;
    if (std::abs(span->high[j] - span->size[j]) <= reach) span->high[j] = span->size[j] + push, pushed = true;
  }
  if (!pushed) return std::nullopt;
  return span->box(argument.placement.origin());
}

/// The faces of the arguments' solids bounded by planes that a tool's face
/// may be pushed `push` past, or that a push may meet: those whose boxes
/// come within `reach` and the push of a tool's, save where another solid
/// of the arguments meets them face to face (a face of it along the same
/// plane within `push`, facing the other way, their boxes overlapping
/// within `push`: the contact of two layers of a wall, rounded), as a tool
/// pushed past such a face would cut into that solid what it does not reach
/// (a niche ending at the layers' contact took a slab as deep as the push
/// off the second layer). The faces near the tools are paired along x by
/// their boxes, sorted, so a fine mesh's faces cost about their number.
std::vector<FlatFace> pushableFaces(CutOperands const& arguments, CutOperands const& tools, double reach,
                                    double push, OperandReadings& readings) {
  std::vector<FlatBox> toolBoxes;
  for (std::size_t k = 0; k < tools.shapes.size(); ++k)
    for (auto const& solid : readings.tool(k).solids)
      if (solid.box.valid()) toolBoxes.push_back(solid.box);
  struct Near {
    FlatFace const* face;
    std::size_t solid;
  };
  std::vector<Near> near;
  std::size_t solidIndex = 0;
  for (std::size_t k = 0; k < arguments.shapes.size(); ++k)
    for (auto const& solid : readings.argument(k).solids) {
      if (solid.flat)
        for (auto const& face : solid.flat->faces())
          if (std::any_of(toolBoxes.begin(), toolBoxes.end(),
                          [&](FlatBox const& box) { return box.overlaps(face.box, reach + push); }))
            near.push_back({&face, solidIndex});
      ++solidIndex;
    }
  std::vector<std::size_t> order(near.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return near[a].face->box.low.X() < near[b].face->box.low.X(); });
  std::vector<bool> met(near.size(), false);
  for (std::size_t i = 0; i < order.size(); ++i) {
    Near const& a = near[order[i]];
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      Near const& b = near[order[j]];
      if (b.face->box.low.X() > a.face->box.high.X() + push) break;
      if (a.solid == b.solid || a.face->normal.Dot(b.face->normal) > -parallelCosine ||
          !a.face->box.overlaps(b.face->box, push))
        continue;
      if (a.face->alongPlaneOf(*b.face, push) || b.face->alongPlaneOf(*a.face, push))
        met[order[i]] = met[order[j]] = true;
    }
  }
  std::vector<FlatFace> pushable;
  for (std::size_t i = 0; i < near.size(); ++i)
    if (!met[i]) pushable.push_back(*near[i].face);
  return pushable;
}

/// The tools with their faces that lie within their own reach (`reaches`,
/// one a tool) of an argument's face on the same side, parallel and over
/// it, moved out `push` past it (see pushedBox and pushedOut), never past a
/// face where another argument's solid meets it (pushableFaces): the cut
/// they make differs from the tools' by less than the reach times the area
/// of those faces, and the kernel meets no faces a few tolerances apart.
/// None where no tool has such a face.
std::optional<CutOperands> pushedTools(CutOperands const& arguments, CutOperands const& tools,
                                       std::vector<double> const& reaches, double push, OperandReadings& readings) {
  bool const oneBox = arguments.shapes.size() == 1 && arguments.boxes.front().has_value();
  std::optional<std::vector<FlatFace>> along;
  CutOperands result;
  bool any = false;
  double const farthest = reaches.empty() ? 0.0 : *std::max_element(reaches.begin(), reaches.end());
  for (std::size_t i = 0; i < tools.shapes.size(); ++i) {
    double const reach = i < reaches.size() ? reaches[i] : farthest;
    // A box along the argument box's axes is pushed as a box; one turned
    // to it (a window turned a hair, flush within its own turn) has its
    // faces pushed out as any other tool's.
    if (oneBox && tools.boxes[i] && spanIn(*tools.boxes[i], *arguments.boxes.front())) {
      if (auto const box = pushedBox(*tools.boxes[i], *arguments.boxes.front(), reach, push))
        if (TopoDS_Shape shape = makeBox(*box); !shape.IsNull()) {
          result.add(shape, box);
          any = true;
          continue;
        }
      result.add(tools.shapes[i], tools.boxes[i]);
      continue;
    }
    if (!along) along = pushableFaces(arguments, tools, farthest, push, readings);
    if (auto const shape = pushedOut(tools.shapes[i], *along, reach, push)) {
      result.add(*shape, std::nullopt);
      any = true;
    } else {
      result.add(tools.shapes[i], tools.boxes[i]);
    }
  }
  if (!any) return std::nullopt;
  return result;
}

/// Whether any shape is too large for the kernel's tolerance (reported).
bool refusedOperands(std::vector<TopoDS_Shape> const& shapes) {
  if (!operandTooLarge(shapes)) return false;
  reportBoolean(texts::booleanOperandTooLarge);
  return true;
}

/// Whether the operands are more than the kernel can finish in bounded time
/// and memory (reported).
bool refusedForComplexity(std::vector<TopoDS_Shape> const& shapes, OperandsSurvey const* survey = nullptr) {
  if (!(survey ? operandsTooComplex(shapes, *survey) : operandsTooComplex(shapes))) return false;
  reportBoolean(texts::booleanTooComplex);
  return true;
}

}  // namespace

namespace {
std::atomic<std::uint64_t> kernelOperationCount{0};
}  // namespace

std::uint64_t kernelOperations() { return kernelOperationCount.load(std::memory_order_relaxed); }

TopoDS_Shape runKernelOperation(BooleanRun const& run, BooleanOptions const& options, std::string_view failed,
                                std::string_view null, ResultMeasure* measure) {
  kernelOperationCount.fetch_add(1, std::memory_order_relaxed);
  if (measure) *measure = {};
  BooleanClock::time_point const deadline = std::min(options.deadline, deadlineAfter(options.budget));
  std::optional<KernelOutcome> outcome;
  if (options.apart && booleanPlace() == BooleanPlace::workers) {
    outcome = performInWorker(run, deadline);
    // No worker to be had: it runs here, and what it gives is remembered
    // as the calling thread's.
    if (outcome) noteRanInWorker();
    else noteRanHere();
  }
  if (!outcome) outcome = performBoolean(run, deadline);
  switch (outcome->ending) {
    case KernelEnding::done:
      if (outcome->shape.IsNull()) reportBoolean(null);
      else if (measure) *measure = std::move(outcome->measure);
      return outcome->shape;
    case KernelEnding::failed:
      reportBoolean(failed);
      return {};
    case KernelEnding::exhausted:
      reportBoolean(failed, BooleanEnding::exhausted);
      return {};
    case KernelEnding::stopped:
      reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
      return {};
    case KernelEnding::unstarted:
      reportBoolean(texts::booleanStopped, BooleanEnding::unstarted);
      return {};
    case KernelEnding::invalid:
      reportBoolean(texts::booleanResultInvalid);
      return {};
    case KernelEnding::looseTolerance:
      reportBoolean(texts::booleanResultTolerance);
      return {};
    case KernelEnding::insideRemoved:
      reportBoolean(texts::cutResultInsideTool);
      return {};
    case KernelEnding::voidReachesSurface:
      reportBoolean(texts::booleanVoidReachesSurface);
      return {};
    case KernelEnding::undrawableFace:
      reportBoolean(texts::booleanFaceUndrawable);
      return {};
  }
  return {};
}

/// The options with the moment their budget is spent, counted from now,
/// unless a call that runs this one has set it already.
static BooleanOptions fromTheCall(BooleanOptions options) {
  if (options.deadline == BooleanClock::time_point::max()) options.deadline = deadlineAfter(options.budget);
  return options;
}

/// Whether a boolean of the shapes runs on the calling thread for what they
/// hold: few flat parts (largestFlatFaceCountHere), no two faces of
/// different solids lying nearly on each other (nearlyCoplanarFacesMeet),
/// where the kernel's steps that never ask whether to go on run for seconds
/// however few the parts.
static bool fitsCallingThread(std::vector<TopoDS_Shape> const& shapes, double fuzzyValue) {
  return fewFlatParts(shapes, largestFlatFaceCountHere, largestFlatEdgeCountHere) &&
         !nearlyCoplanarFacesMeet(shapes, fuzzyValue);
}

BooleanOptions cutOptions(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue) {
  bool const boxesAlone = arguments.allBoxes() && tools.allBoxes();
  bool const here = boxesAlone || fitsCallingThread(allShapes(arguments, tools), fuzzyValue);
  return {fuzzyValue, !boxesAlone, booleanBudget(), !here};
}

BooleanOptions pairOptions(TopoDS_Shape const& first, TopoDS_Shape const& second) {
  BooleanOptions options;
  options.apart = !fitsCallingThread({first, second}, options.fuzzyValue);
  return options;
}

/// The cut itself, handed to the kernel as `arguments` less `tools`. What
/// the run checks where it ran is held to the gate's limits (`gate`: the
/// tolerance bound and flatness of the whole cut, never of the try's fuzzy
/// value, and the whole cut's tools as what the result must not reach
/// into), the faces as they were those of the operands it was handed;
/// `measure` as runKernelOperation sets it.
static TopoDS_Shape cutOnce(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options,
                           ResultLimits const& gate, KnownOperands const& known = {},
                           ResultMeasure* measure = nullptr) {
  if (measure) *measure = {};
  if (arguments.empty() || tools.empty()) return {};
  if (known.boxes) {
    if (operandTooLarge(known.boxes->all())) {
      reportBoolean(texts::booleanOperandTooLarge);
      return {};
    }
  } else if (refusedOperands(arguments.shapes) || refusedOperands(tools.shapes)) {
    return {};
  }
  std::vector<TopoDS_Shape> operands = allShapes(arguments, tools);
  if (refusedForComplexity(operands, known.survey)) return {};
  std::vector<TopoDS_Shape> toolShapes = tools.shapes;
  ResultLimits limits = gate;
  if (arguments.shapes.size() == 1 && arguments.boxes.front()) {
    KernelBox const& argument = *arguments.boxes.front();
    double const flush = std::max(options.fuzzyValue, Precision::Confusion());
    for (std::size_t i = 0; i < toolShapes.size(); ++i) {
      if (!tools.boxes[i]) continue;
      auto const inside = insideArgument(*tools.boxes[i], argument, options.fuzzyValue);
      if (!inside) continue;
      TopoDS_Shape shape = makeBox(*inside);
      if (shape.IsNull()) continue;
      // Where the tools are those the gate holds the result to, the sides of
      // the box cut down that lie off the argument's faces lie on the tool's
      // own: a face of the result split from one lies on the tool's
      // boundary, as one split from the tool's face would.
      if (known.boxes && i < gate.removed.size()) {
        BRep_Builder builder;
        TopoDS_Compound sides;
        builder.MakeCompound(sides);
        bool any = false;
        for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
          if (offArgumentFaces(TopoDS::Face(face.Current()), argument, flush)) {
            builder.Add(sides, face.Current());
            any = true;
          }
        if (any) limits.unions.push_back({sides, {i}});
      }
      toolShapes[i] = std::move(shape);
    }
  }
  limits.operands = std::move(operands);
  BooleanRun const run{BooleanKind::cut, options.fuzzyValue, options.checkInverted, arguments.shapes,
                       std::move(toolShapes), std::move(limits)};
  return runKernelOperation(run, options, texts::cutFailed, texts::cutNull, measure);
}

namespace {

/// Whether the common part of two solids cannot be empty: the first's centre
/// of mass lies inside both (a kernel that misses where near-tangent faces of
/// large solids cross answers nothing).
bool commonCannotBeEmpty(TopoDS_Shape const& first, TopoDS_Shape const& second) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(first, properties);
  gp_Pnt const centre = properties.CentreOfMass();
  auto const inside = [&](TopoDS_Shape const& shape) {
    BRepClass3d_SolidClassifier classifier(shape, centre, Precision::Confusion());
    return classifier.State() == TopAbs_IN;
  };
  return inside(first) && inside(second);
}

TopoDS_Shape pairOperation(BooleanKind kind, TopoDS_Shape const& first, TopoDS_Shape const& second,
                           BooleanOptions const& untimed, std::string_view failed, std::string_view null) {
  BooleanOptions const options = fromTheCall(untimed);
  return unlessRemembered([&] { return pairKey(kind, first, second, options); }, options, [&]() -> TopoDS_Shape {
    if (refusedOperands({first, second}) || refusedForComplexity({first, second})) return {};
    // Two solids of positive volume, which bound the result's, are not
    // inside out: the kernel need not classify them to find out.
    auto const bounds = pairVolumeBounds(kind, first, second, options.fuzzyValue);
    BooleanRun const run{kind, options.fuzzyValue, options.checkInverted && !bounds, {first}, {second},
                         resultLimits({first, second}, options.fuzzyValue)};
    ResultMeasure measured;
    TopoDS_Shape const result = runKernelOperation(run, options, failed, null, &measured);
    if (result.IsNull()) return result;
    if (!bounds) return result;
    // Bounds are known only for two solids of positive volume.
    double const volume = measured.volume ? *measured.volume : enclosedVolume(result);
    if (!admitted(*bounds, volume) ||
        (kind == BooleanKind::common && !(volume > bounds->nothing) && commonCannotBeEmpty(first, second))) {
      reportBoolean(texts::booleanVolumeImpossible);
      return {};
    }
    return result;
  });
}

}  // namespace

namespace {

/// The solids of the arguments, each apart (an argument that is one solid
/// keeps its box), where they hold more than one and nothing outside
/// solids; none otherwise.
std::optional<CutOperands> solidsApart(CutOperands const& arguments) {
  CutOperands solids;
  for (std::size_t i = 0; i < arguments.shapes.size(); ++i) {
    TopoDS_Shape const& shape = arguments.shapes[i];
    if (TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SOLID).More() ||
        TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More())
      return std::nullopt;
    std::vector<TopoDS_Shape> held;
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) held.push_back(solid.Current());
    if (held.size() == 1) solids.add(shape, arguments.boxes[i]);
    else
      for (auto const& solid : held) solids.add(solid, std::nullopt);
  }
  if (solids.shapes.size() < 2) return std::nullopt;
  return solids;
}

/// The ways a cut's candidates are made, in the order they are tried:
/// - punched: prisms passing straight through a solid of plane faces
///   punched through it without the kernel (the tools that are pieces of
///   one prism merged, cut down to the arguments' span along their axes);
/// - within: the kernel's cut by those merged and trimmed prisms
///   (mergedPrisms: an opening given as two prisms whose caps of many sides
///   lie on each other costs the kernel about twice what the one prism
///   does; prismsWithinArguments: one deeper than its wall several times
///   what one whose caps lie on the wall's faces does), on the calling
///   thread where they are few flat parts with the arguments;
/// - given: the tools as given;
/// - nearOrigin: where the arguments lie farther than nearOriginReach from
///   the origin, every way tried with the operands moved near it exactly,
///   each candidate judged there, as cutResultPasses judges a far result;
///   where all are refused there, none is tried far away again (the kernel
///   computes them no better there), and where the first of the kernel's
///   tries far away is refused (the flush faces pushed, the prisms, the
///   tools as given) the others before this way are left to it, so that a
///   cut every way refuses runs one try far away and every way once near
///   the origin, and the ways below are tried far away only where a candidate
///   passed near the origin and failed the kernel's checker moved back. It
///   comes after the tools as given, not before them: a cut the kernel gets
///   right where the operands lie is drawn as before, at its cost (drawn
///   near the origin first, every such cut paid for the move, the move back
///   and the checker's look at the result where it lies, a fifth more over
///   the families of cuts);
/// - solidBySolid: where the arguments are several solids and nothing else
///   (touching parts of one mesh), each solid cut alone by all the tools,
///   each tried every way: on meshes turned and rounded the kernel, meeting
///   their coincident faces besides the tools', may split them wrongly
///   every way it cuts them together, where it cuts each alone right;
/// - fuzzyNone: no fuzzy value (the kernel's own tolerance);
/// - pushed: the tools' faces that lie within a few tolerances of the
///   arguments' faces, parallel and over them, moved out past them (an
///   opening flush with a wall's face, or a hair inside or beyond it, then
///   cuts through it: the cut differs by less than those tolerances times
///   the faces' area, and the kernel meets no faces a few tolerances apart);
/// - fuzzyTolerance: the distance tolerance as fuzzy value;
/// - fuzzyRounding: a fuzzy value a hundred times the distance tolerance:
///   operands rounded to a grid coarser than that tolerance (a mesh wall
///   rounded to 1e-5, less a door placed exactly) hold faces meant to lie on
///   one plane up to the rounding apart, which the kernel, at the finer
///   values, splits into slivers, leaves uncut or joins with tolerances as
///   wide as a face. It merges faces closer than that value: its result may
///   differ from the right one by that value times the area of the faces
///   it merged, and where the operands hold a fin, web, gap or sliver
///   thinner than ten times it, its result is kept only with those as they
///   are.
/// A way that would hand the kernel what an earlier one did is passed
/// over. On 525 cuts of walls, doors and windows placed as exporters place
/// them, the given way drew 510 right and refused 15, each of which the
/// moved faces alone, or the tolerance alone, drew right; a frame in which
/// the argument's main faces lie along the axes drew 5 of them.
enum class CutWay {
  punched,
  within,
  given,
  nearOrigin,
  solidBySolid,
  fuzzyNone,
  pushed,
  fuzzyTolerance,
  fuzzyRounding,
  /// The tools' faces flush with the arguments' within their rounding
  /// alone pushed out: tried before the kernel is handed the prisms or the
  /// tools as given where the tools open the arguments' faces flush (see
  /// cutTried), not in the order below.
  pushedFlush
};
constexpr std::array<CutWay, 9> cutWays{CutWay::punched,      CutWay::within,    CutWay::given,
                                        CutWay::nearOrigin,   CutWay::solidBySolid, CutWay::fuzzyNone,
                                        CutWay::pushed,       CutWay::fuzzyTolerance, CutWay::fuzzyRounding};

/// Whether a way's refusal goes unreported where a later way is tried: the
/// merged and trimmed prisms, and the flush faces pushed first, are
/// shortcuts, whose refusal says nothing of the cut as asked.
constexpr bool quietWay(CutWay way) {
  return way == CutWay::punched || way == CutWay::within || way == CutWay::pushedFlush;
}

/// Whether a way hands the kernel the arguments as given, so that where
/// they were refused before the kernel ran (too large, too complex
/// together) it is refused again alike.
constexpr bool wholeWay(CutWay way) { return way != CutWay::solidBySolid; }

/// The time left until `deadline`, the one moment a cut's budget is spent
/// (set once, by the call, see fromTheCall), rounded up to the millisecond:
/// a budget handed on from it never ends before the deadline, and every way
/// and every cut nested in another (one solid at a time, near the origin)
/// counts to that one moment, never the time spent once more from a start
/// of its own. No limit where the deadline is the clock's end.
std::chrono::milliseconds budgetLeft(BooleanClock::time_point deadline) {
  if (deadline == BooleanClock::time_point::max()) return std::chrono::milliseconds::max();
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::ceil<std::chrono::milliseconds>(deadline - BooleanClock::now()));
}

TopoDS_Shape cutSolidsApart(CutOperands const& solids, CutOperands const& tools, BooleanOptions const& options,
                            bool nearOriginTried);
TopoDS_Shape cutTried(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options,
                      bool nearOriginTried);

/// The move that brings the arguments near the origin (nearOriginMove of
/// their box's centre), where they lie far enough from it for the move to
/// change the kernel's arithmetic: a coordinate of their box farther from
/// it than nearOriginReach. None where they lie nearer (moved, the kernel
/// would compute alike, and every way would run twice for nothing), or are
/// unbounded.
std::optional<gp_XYZ> towardsOrigin(CutOperands const& arguments) {
  Bnd_Box box;
  for (std::size_t i = 0; i < arguments.shapes.size(); ++i)
    box.Add(arguments.boxes[i] ? kernelBoxBounds(*arguments.boxes[i]) : boxOfShape(arguments.shapes[i], false));
  if (box.IsVoid() || box.IsOpen()) return std::nullopt;
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  double const farthest =
      std::max({std::abs(x0), std::abs(y0), std::abs(z0), std::abs(x1), std::abs(y1), std::abs(z1)});
  if (!(farthest > nearOriginReach)) return std::nullopt;
  return nearOriginMove(gp_XYZ(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1)));
}

/// A cut's operands, and a result of them where one is judged, moved by
/// `-by` together, in one move of the kernel's that shares what they shared
/// (a result holding an operand's faces holds the moved operand's): the
/// geometry itself moved, not given a location, so that the kernel computes
/// with the near coordinates; a box made here keeps its box, moved alike.
/// None where the kernel cannot move them.
struct MovedCut {
  CutOperands arguments, tools;
  TopoDS_Shape result;
};

std::optional<MovedCut> movedBack(CutOperands const& arguments, CutOperands const& tools, TopoDS_Shape const& result,
                                  gp_XYZ const& by) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(by.Reversed()));
  BRep_Builder builder;
  TopoDS_Compound all;
  builder.MakeCompound(all);
  for (CutOperands const* side : {&arguments, &tools})
    for (TopoDS_Shape const& shape : side->shapes) builder.Add(all, shape);
  if (!result.IsNull()) builder.Add(all, result);
  TopoDS_Shape moved;
  try {
    BRepBuilderAPI_Transform transform(all, move, true);
    if (!transform.IsDone()) return std::nullopt;
    moved = transform.Shape();
  } catch (Standard_Failure const&) {
    return std::nullopt;
  }
  MovedCut near;
  TopoDS_Iterator part(moved, false, false);
  for (auto const& [side, to] : {std::pair{&arguments, &near.arguments}, std::pair{&tools, &near.tools}})
    for (std::size_t i = 0; i < side->shapes.size(); ++i, part.Next()) {
      if (!part.More()) return std::nullopt;
      std::optional<KernelBox> box = side->boxes[i];
      if (box) {
        auto const origin = box->placement.origin();
        box->placement.setOrigin({origin.x - by.X(), origin.y - by.Y(), origin.z - by.Z()});
      }
      if (!to->add(part.Value(), box)) return std::nullopt;
    }
  if (!result.IsNull()) {
    if (!part.More()) return std::nullopt;
    near.result = part.Value();
  }
  return near;
}

/// The result of a cut made near the origin moved back by `by`, its
/// geometry moved (as the operands' were); none where the kernel cannot.
TopoDS_Shape movedOut(TopoDS_Shape const& result, gp_XYZ const& by) {
  gp_Trsf back;
  back.SetTranslation(gp_Vec(by));
  try {
    BRepBuilderAPI_Transform transform(result, back, true);
    if (transform.IsDone()) return transform.Shape();
  } catch (Standard_Failure const&) {
  }
  return {};
}

/// The makers of one cut's candidates, one way each.
class CutMakers {
public:
  /// `nearOriginTried`: these operands lie near the origin already, moved
  /// there by a cut this one is nested in, or every way was tried there
  /// for them; the near-origin way is then passed over, as are the cuts
  /// nested in this one.
  CutMakers(CutOperands const& arguments, CutOperands const& tools, CutCheck& check, bool nearOriginTried)
      : m_arguments(arguments), m_tools(tools), m_check(check), m_nearOriginTried(nearOriginTried) {}

  /// Whether the near-origin way tried every way near the origin and the
  /// gate refused all of them there: the ways after it would hand the
  /// kernel far away what it was refused near, and are not tried again.
  /// Not so where a candidate passed there and failed the kernel's checker
  /// moved back (the move back rounds every coordinate), nor where the
  /// way did not apply.
  bool refusedEveryWayNearOrigin() const { return m_refusedNearOrigin; }

  /// Whether the near-origin way would move these operands: they lie past
  /// nearOriginReach and were not moved already.
  bool movesNearOrigin() {
    if (!m_farAway) m_farAway = !m_nearOriginTried && towardsOrigin(m_arguments).has_value();
    return *m_farAway;
  }

  /// The candidate `way` makes with `options` (what is left of the budget);
  /// none where the way does not apply to these operands (unreported) or
  /// fails (reported).
  std::optional<CutCandidate> make(CutWay way, BooleanOptions options) {
    double const tolerance = std::min(1e-3, std::max(zol::math::Epsilon::current().point(), Precision::Confusion()));
    CutCandidate candidate;
    candidate.fuzzyValue = options.fuzzyValue;
    switch (way) {
      case CutWay::punched: {
        if (!prisms()) return std::nullopt;
        HeldBooleanReports quiet;
        auto punched = punchedThrough(m_arguments.shapes, m_prisms->tools(m_tools), m_prisms->tolerance);
        if (!punched) return std::nullopt;
        candidate.shape = std::move(punched->shape);
        candidate.kept = std::move(punched->kept);
        return candidate;
      }
      case CutWay::within: {
        if (!prisms() || m_prisms->within.empty()) return std::nullopt;
        CutOperands trimmed;
        for (auto const& shape : m_prisms->within) trimmed.add(shape, std::nullopt);
        // Pieces of one prism merged are fewer faces than those given: the
        // cut of a wall and one round opening needs no worker where that of
        // the wall and the opening's pieces did.
        options.apart = options.apart && !fitsCallingThread(allShapes(m_arguments, trimmed), options.fuzzyValue);
        candidate.shape = cutOnce(m_arguments, trimmed, options, m_check.gate(), {}, &candidate.measure);
        break;
      }
      case CutWay::given:
        candidate.shape = cutOnce(m_arguments, m_tools, options, m_check.gate(), m_check.known(), &candidate.measure);
        break;
      case CutWay::nearOrigin: {
        // Moved once at most: operands wider than twice the reach lie past
        // it wherever they are moved.
        if (m_nearOriginTried) return std::nullopt;
        auto const by = towardsOrigin(m_arguments);
        if (!by) return std::nullopt;
        deadlineStep();
        auto const near = movedBack(m_arguments, m_tools, {}, *by);
        if (!near) return std::nullopt;
        // Every way tried near the origin and judged there by the gate,
        // against the operands moved exactly: what passed is the cut, moved
        // back, where the kernel's checker still passes it (the move back
        // rounds every coordinate, and far away a rounded mesh's layers less
        // a niche, valid near the origin, failed the checker).
        m_nearOriginTried = true;
        TopoDS_Shape const made = cutTried(near->arguments, near->tools, options, true);
        if (made.IsNull()) {
          m_refusedNearOrigin = true;
          return std::nullopt;
        }
        deadlineStep();
        candidate.shape = movedOut(made, *by);
        if (candidate.shape.IsNull()) return std::nullopt;
        deadlineStep();
        if (!BRepCheck_Analyzer(candidate.shape).IsValid()) {
          reportBoolean(texts::booleanResultInvalid);
          return std::nullopt;
        }
        if (undrawableFace(candidate.shape, allShapes(m_arguments, m_tools))) {
          reportBoolean(texts::booleanFaceUndrawable);
          return std::nullopt;
        }
        candidate.judgedNearOrigin = true;
        return candidate;
      }
      case CutWay::solidBySolid: {
        auto const solids = solidsApart(m_arguments);
        if (!solids) return std::nullopt;
        candidate.shape = cutSolidsApart(*solids, m_tools, options, m_nearOriginTried);
        // Each solid's cut was judged with its own fuzzy value.
        candidate.fuzzyValue = 0.0;
        break;
      }
      case CutWay::fuzzyNone:
      case CutWay::fuzzyTolerance:
      case CutWay::fuzzyRounding: {
        double const fuzzy = way == CutWay::fuzzyNone        ? 0.0
                             : way == CutWay::fuzzyTolerance ? tolerance
                                                             : 100.0 * tolerance;
        if (fuzzy == options.fuzzyValue) return std::nullopt;
        options.fuzzyValue = candidate.fuzzyValue = fuzzy;
        candidate.shape = cutOnce(m_arguments, m_tools, options, m_check.gate(), m_check.known(), &candidate.measure);
        break;
      }
      case CutWay::pushed:
      case CutWay::pushedFlush: {
        // Each tool's faces within its own rounding of an argument's (five
        // tolerances at least; the largest a mouth of that tool the gate
        // looks through was found at), pushed well past it: ten times the
        // farthest reach, a hundred tolerances at least. Tried first where
        // mouths are flush, each tool's rounding alone: a skin the model
        // holds a few tolerances thick (a door's foot above its wall's) is
        // kept where the kernel keeps it, whatever another tool's turn.
        FlushMouths const& mouths = m_check.flushed();
        std::vector<double> reaches = mouths.toolRounding;
        reaches.resize(m_tools.shapes.size(), mouths.rounding);
        double farthest = 0.0;
        for (double& reach : reaches) {
          if (way == CutWay::pushed) reach = std::max(5.0 * tolerance, reach);
          farthest = std::max(farthest, reach);
        }
        auto const pushed =
            pushedTools(m_arguments, m_tools, reaches, std::max(100.0 * tolerance, 10.0 * farthest), m_check.readings);
        if (!pushed) return std::nullopt;
        candidate.shape = cutOnce(m_arguments, *pushed, options, m_check.gate(), {}, &candidate.measure);
        break;
      }
    }
    if (candidate.shape.IsNull()) return std::nullopt;
    // Each solid's cut passed the checks of its run against the same tools,
    // at a bound no looser than the whole's (the operands' tolerance of one
    // solid and the tools, at most the whole's): its compound is not run
    // through them again, and the gate judges it against the whole.
    candidate.runChecked = true;
    return candidate;
  }

private:
  /// The tools that are prisms merged (pieces of one prism) and cut down
  /// to the arguments' span along their axes, found once for the ways
  /// that use them.
  struct PrismTools {
    double tolerance = 0.0;
    std::vector<TopoDS_Shape> merged, within;
    std::vector<TopoDS_Shape> const& tools(CutOperands const& given) const {
      return !within.empty() ? within : !merged.empty() ? merged : given.shapes;
    }
  };
  /// None where the arguments are one box and every tool a box.
  std::optional<PrismTools> const& prisms() {
    if (!m_prismsFound) {
      m_prismsFound = true;
      if (m_check.boxesOnly()) return m_prisms;
      PrismTools found;
      found.tolerance = m_check.prismTolerance;
      // The merged and cut-down prisms the gate knows for unions of the
      // tools.
      found.merged = m_check.mergedTools().tools;
      found.within = m_check.withinTools().tools;
      if (found.within.empty()) found.within = found.merged;
      m_prisms = std::move(found);
    }
    return m_prisms;
  }

  CutOperands const& m_arguments;
  CutOperands const& m_tools;
  CutCheck& m_check;
  bool m_nearOriginTried;
  std::optional<bool> m_farAway;
  bool m_refusedNearOrigin = false;
  bool m_prismsFound = false;
  std::optional<PrismTools> m_prisms;
};

/// Whether a failure ended so that no other way is worth trying: the
/// budget spent, memory run out, or operands the kernel is not given.
bool triesEnd(std::string_view message, BooleanEnding ending) {
  return ending != BooleanEnding::failed || message == texts::booleanOperandTooLarge ||
         message == texts::booleanTooComplex;
}

/// What a failed cut reports: the first refusal, unless a later try was cut
/// off (the budget spent, memory run out), which is then what ended it: a
/// stop is reported as a stop (a larger budget may yet find a way), not
/// with a refusal's text.
void reportTries(std::string const& first, BooleanEnding ending, std::optional<std::string> const& last) {
  if (ending == BooleanEnding::stopped || ending == BooleanEnding::unstarted)
    reportBoolean(texts::booleanStopped, ending);
  else reportBoolean(ending == BooleanEnding::failed || !last ? first : *last, ending);
}

/// The cut tried the ways of cutWays, one after another, each handed what
/// is left until the options' deadline (set once by the call, which every
/// cut nested in this one shares), each candidate judged by the one gate:
/// the first that passes is the cut. Where none does, the first refusal is
/// reported, or the stop where the last try was cut off (reportTries). A
/// way's failure that ends the tries (a stop, memory run out) ends them
/// all; operands refused before the kernel ran end the ways that hand it
/// the same arguments; and where every way was tried near the origin and
/// refused there, the ways after that one are not tried far away. Where
/// `nearOriginTried` (the operands moved near the origin by the cut this
/// one is nested in, or tried there already), not near the origin again.
TopoDS_Shape cutTried(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options,
                      bool nearOriginTried) {
  if (arguments.empty() || tools.empty()) return {};
  CutCheck check(arguments, tools, options.fuzzyValue);
  CutMakers makers(arguments, tools, check, nearOriginTried);
  // Operands whose every solid encloses a positive volume (which the check
  // of the result's volume measures anyway) are none of them inside out:
  // the kernel need not classify each solid to find out.
  bool const inverted = options.checkInverted && !check.volumeBounds();
  std::optional<std::string> first, last;
  BooleanEnding ending = BooleanEnding::failed;
  bool wholeRefusedUnrun = false;
  // Where the tools open the arguments' faces flush, the kernel handed them
  // as given mostly leaves a skin across the mouth, which the gate refuses:
  // the faces within the rounding alone pushed out (pushedFlush) are tried
  // before the kernel is handed the prisms or the tools as given, a
  // shortcut whose refusal goes unreported where a later way is tried; the
  // pushed way keeps its own place, reaching farther. The mouths are asked
  // for once the punched prisms are done with.
  std::optional<bool> pushedFirst;
  auto const pushesFirst = [&] {
    if (!pushedFirst) pushedFirst = !check.flushed().segments.empty();
    return *pushedFirst;
  };
  std::vector<CutWay> ways;
  for (CutWay const way : cutWays) {
    if (way == CutWay::within) ways.push_back(CutWay::pushedFlush);
    ways.push_back(way);
  }
  // Far from the origin the kernel is handed the operands where they lie
  // once: where its first candidate there is refused, the ways before the
  // near-origin way are not tried far away (each would be tried again near
  // the origin, where the kernel computes no worse), so that a cut every way
  // refuses costs one try more than near the origin.
  bool refusedFarAway = false;
  // Far from the origin the kernel cuts a curved tool grazing or crossing a
  // plane face along its axis wrong at some placements (a cone whose top
  // crosses a wall's head at mid depth: 2 % of the volume lost, valid to
  // its checker, beside no witness), which it gets right near the origin:
  // such a cut is made near the origin first. Where every way is refused
  // there, the ways far away are tried all the same: a face the mesher
  // leaves bare near the origin may be drawn whole where it lies.
  bool const nearFirst = makers.movesNearOrigin() && check.grazed();
  if (nearFirst) {
    ways.erase(std::find(ways.begin(), ways.end(), CutWay::nearOrigin));
    ways.insert(ways.begin(), CutWay::nearOrigin);
  }
  for (CutWay const way : ways) {
    if (way == CutWay::pushedFlush && !pushesFirst()) continue;
    if (refusedFarAway && (way == CutWay::within || way == CutWay::given)) continue;
    if (wholeRefusedUnrun && wholeWay(way)) continue;
    // A way tried once the deadline has passed would only be stopped: the
    // cut is (DeadlinePassed, reported by the call that set the deadline).
    deadlineStep();
    BooleanOptions left = options;
    left.checkInverted = inverted;
    left.budget = budgetLeft(options.deadline);
    HeldBooleanReports held;
    if (std::optional<CutCandidate> candidate = makers.make(way, left); candidate && check.judge(*candidate))
      return candidate->shape;
    if (!held.message) {
      // Nothing to cut, unreported: the tools as given found nothing, here
      // or near the origin.
      if (way == CutWay::given || (way == CutWay::nearOrigin && makers.refusedEveryWayNearOrigin())) return {};
      continue;
    }
    if ((way == CutWay::pushedFlush || way == CutWay::within || way == CutWay::given) &&
        held.ending == BooleanEnding::failed && makers.movesNearOrigin())
      refusedFarAway = true;
    if (quietWay(way) && held.ending == BooleanEnding::failed) continue;
    if (!first) first = held.message;
    last = held.message;
    ending = held.ending;
    if (ending != BooleanEnding::failed) break;
    if (wholeWay(way) && triesEnd(*held.message, held.ending)) wholeRefusedUnrun = true;
    // The same gate refused every way near the origin: far away the later
    // ways would run a second time what the kernel computes no better there.
    if (way == CutWay::nearOrigin && makers.refusedEveryWayNearOrigin() && !nearFirst) break;
  }
  if (first) reportTries(*first, ending, last);
  return {};
}

/// Whether solid `inner` lies wholly inside solid `outer`, in closed form
/// (holdsWholly); false where that cannot be told.
bool heldWhollyIn(ClassifiedSolid const& inner, ClassifiedSolid const& outer, double depth) {
  return inner.flat && outer.flat && holdsWholly(*outer.flat, *inner.flat, depth);
}

/// The solids cut one at a time, each by all the tools, gathered into one
/// compound, each within what is left until the options' deadline; a
/// solid whose box the tools' boxes do not reach is kept as it is,
/// unchecked, and one held wholly inside another is left out, as the other
/// holds it (cut together, the two are one), and so is one inside another
/// touching its boundary (a part resting on its holder's floor). Any cut
/// that fails fails the whole, as one operation would. Each solid's cut is
/// tried near the origin unless `nearOriginTried` (as for cutTried).
TopoDS_Shape cutSolidsApart(CutOperands const& solids, CutOperands const& tools, BooleanOptions const& options,
                            bool nearOriginTried) {
  Bnd_Box toolsBox;
  for (auto const& shape : tools.shapes) toolsBox.Add(boxOfShape(shape, false));
  toolsBox.Enlarge(std::max(options.fuzzyValue, 0.0) + Precision::Confusion());
  std::vector<std::vector<ClassifiedSolid>> classified;
  for (auto const& solid : solids.shapes) classified.push_back(classifiedSolids(solid));
  double const depth = std::max(zol::math::Epsilon::current().point(), Precision::Confusion());
  auto const heldInAnother = [&](std::size_t i) {
    if (classified[i].size() != 1) return false;
    for (std::size_t j = 0; j < classified.size(); ++j)
      if (j != i && classified[j].size() == 1 && heldWhollyIn(classified[i].front(), classified[j].front(), depth))
        return true;
    return false;
  };
  std::vector<bool> left(solids.shapes.size(), false);
  for (std::size_t i = 0; i < solids.shapes.size(); ++i) left[i] = heldInAnother(i);
  // Which solids share material is told deeper than the checks of a cut
  // tell a point inside (the tolerance bound of a result of them): touching
  // parts of a rounded mesh lie in each other by their rounding. Past the
  // work it is worth, it is not told, and the solids are cut apart.
  double const deep = resultToleranceBound(largestTolerance(solids.shapes), options.fuzzyValue);
  // A solid sharing material with another that lies inside it, touching
  // its boundary (a part resting on its holder's floor), is left out as one
  // held wholly inside is; solids crossing each other's surface are cut
  // apart, each keeping what they share.
  std::vector<ClassifiedSolid const*> flat;
  std::vector<std::size_t> indexOf;
  for (std::size_t i = 0; i < solids.shapes.size(); ++i)
    if (!left[i] && classified[i].size() == 1 && classified[i].front().flat) {
      flat.push_back(&classified[i].front());
      indexOf.push_back(i);
    }
  std::size_t work = 0;
  anyPairOverlapping(flat, [&](std::size_t one, std::size_t other) {
    if (left[indexOf[one]] || left[indexOf[other]]) return false;
    auto const inside = liesInside(*flat[one]->flat, *flat[other]->flat, deep, work, mostSharingWork);
    if (inside && *inside) left[indexOf[one]] = true;
    return work > mostSharingWork;
  });
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  for (std::size_t i = 0; i < solids.shapes.size(); ++i) {
    TopoDS_Shape const& solid = solids.shapes[i];
    if (left[i]) continue;
    Bnd_Box const box = boxOfShape(solid, false);
    if (!box.IsVoid() && toolsBox.IsOut(box)) {
      builder.Add(compound, solid);
      continue;
    }
    deadlineStep();
    CutOperands one;
    one.add(solid, solids.boxes[i]);
    TopoDS_Shape const result = cutTried(one, tools, options, nearOriginTried);
    if (result.IsNull()) return {};
    builder.Add(compound, result);
  }
  return compound;
}

}  // namespace

TopoDS_Shape cut(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& untimed) {
  if (arguments.empty() || tools.empty()) return {};
  BooleanOptions const options = fromTheCall(untimed);
  return unlessRemembered([&] { return cutKey(arguments, tools, options); }, options,
                          [&] { return cutTried(arguments, tools, options, false); });
}

bool cutResultPasses(CutOperands const& arguments, CutOperands const& tools, TopoDS_Shape const& result,
                     double fuzzyValue) {
  if (result.IsNull() || arguments.empty() || tools.empty()) return false;
  // Judged as the cut judges what it makes there: far from the origin, with
  // the operands and the result moved near it together and exactly, and
  // valid to the kernel's checker where it lies.
  std::optional<MovedCut> near;
  if (auto const by = towardsOrigin(arguments)) near = movedBack(arguments, tools, result, *by);
  CutOperands const& judgedArguments = near ? near->arguments : arguments;
  CutOperands const& judgedTools = near ? near->tools : tools;
  CutCheck check(judgedArguments, judgedTools, cutFuzzyValue);
  CutCandidate candidate;
  candidate.shape = near ? near->result : result;
  candidate.fuzzyValue = fuzzyValue;
  if (!check.judge(candidate)) return false;
  if (near && !BRepCheck_Analyzer(result).IsValid()) {
    reportBoolean(texts::booleanResultInvalid);
    return false;
  }
  if (near && undrawableFace(result, allShapes(arguments, tools))) {
    reportBoolean(texts::booleanFaceUndrawable);
    return false;
  }
  return true;
}

TopoDS_Shape cutSolidBySolid(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  auto const solids = solidsApart(arguments);
  if (!solids || tools.empty()) return {};
  // One deadline from this call for every solid's cut and its ways, which
  // its walks look at too, as a cut's do.
  BooleanOptions const timed = fromTheCall(options);
  WalkDeadline const walks(timed.deadline);
  try {
    return cutSolidsApart(*solids, tools, timed, false);
  } catch (DeadlinePassed const&) {
    reportBoolean(texts::booleanStopped, BooleanEnding::stopped);
    return {};
  }
}

bool cutVolumeRuledOut(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue, double volume) {
  OperandBoxes boxes(arguments, tools);
  OperandReadings readings(arguments, tools);
  auto const bounds =
      cutVolumeBounds(arguments, tools, fuzzyValue, largestTolerance(allShapes(arguments, tools)), boxes, readings);
  return bounds && !admitted(*bounds, volume);
}

bool cutIsRemembered(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  return isRemembered(cutKey(arguments, tools, options), options.budget);
}

TopoDS_Shape common(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                    std::string_view failed, std::string_view null) {
  return pairOperation(BooleanKind::common, first, second, options, failed, null);
}

TopoDS_Shape fuse(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                  std::string_view failed, std::string_view null) {
  return pairOperation(BooleanKind::fuse, first, second, options, failed, null);
}

TopoDS_Shape limitedHalfSpaceSolid(zol::math::_3d::Extent const& box, zol::math::_3d::Matrix const& material) {
  if (!box.isValid() || !isFiniteExtent(box)) {
    reports::report(texts::limitedHalfSpace, texts::limitedHalfSpaceFailed);
    return {};
  }
  auto const origin = material.origin();
  auto const x = material.xAxis();
  auto const y = material.yAxis();
  auto const z = material.zAxis();
  double const infinity = std::numeric_limits<double>::infinity();
  double xMin = infinity, yMin = infinity, xMax = -infinity, yMax = -infinity, zMax = -infinity;
  for (auto const& corner : box.getCornerPoints()) {
    Vector const v{corner.x - origin.x, corner.y - origin.y, corner.z - origin.z};
    xMin = std::min(xMin, v.dot(x));
    xMax = std::max(xMax, v.dot(x));
    yMin = std::min(yMin, v.dot(y));
    yMax = std::max(yMax, v.dot(y));
    zMax = std::max(zMax, v.dot(z));
  }
  double const margin = 1000.0 * zol::math::Epsilon::current().point();
  // A box wholly outside the material has nothing to lose.
  if (zMax + margin <= 0.0) return {};
  auto const at = [&](double u, double v) {
    return gp_Pnt(origin.x + u * x.x + v * y.x, origin.y + u * x.y + v * y.y, origin.z + u * x.z + v * y.z);
  };
  double const depth = zMax + margin;
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape {
        BRepBuilderAPI_MakePolygon polygon;
        polygon.Add(at(xMin - margin, yMin - margin));
        polygon.Add(at(xMax + margin, yMin - margin));
        polygon.Add(at(xMax + margin, yMax + margin));
        polygon.Add(at(xMin - margin, yMax + margin));
        polygon.Close();
        BRepBuilderAPI_MakeFace face(gp_Pln(createGpAx3(material)), polygon.Wire(), true);
        if (!face.IsDone()) return {};
        BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(z.x * depth, z.y * depth, z.z * depth), false, true);
        return prism.Shape();
      },
      std::string(texts::limitedHalfSpaceFailed), std::string(texts::limitedHalfSpaceNull));
}

}  // namespace zol::kx::geometrykernel
