#include "GeometryKernel/BooleanCut.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>

#include <BOPAlgo_BOP.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <Bnd_Box.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "FrameworkReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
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

double largestBooleanOperand() { return std::ldexp(1.0, 53) * Precision::Confusion(); }

TopoDS_Shape makeBox(KernelBox const& box) {
  if (box.placement.isMirror()) return {};
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape { return BRepPrimAPI_MakeBox(createGpAx2(box.placement), box.x, box.y, box.z).Solid(); },
      std::string(texts::boxFailed), std::string(texts::boxNull));
}

bool CutOperands::add(TopoDS_Shape const& shape, std::optional<KernelBox> const& box) {
  if (shape.IsNull()) return false;
  shapes.push_back(shape);
  boxes.push_back(box);
  return true;
}

bool CutOperands::allBoxes() const {
  return std::all_of(boxes.begin(), boxes.end(), [](auto const& box) { return box.has_value(); });
}

namespace {

using zol::math::_3d::Point;
using zol::math::_3d::Vector;

/// The part of the tool box inside the argument box, when the tool's axes run
/// along the argument's and it reaches beyond one of the argument's faces;
/// none otherwise, and when the two share no volume. Cutting with it removes
/// exactly what the whole tool removes, while the kernel meets faces that lie
/// on the argument's faces instead of edges crossing them, which it resolves
/// at about half the cost.
std::optional<KernelBox> insideArgument(KernelBox const& tool, KernelBox const& argument, double tolerance) {
  auto const& frame = argument.placement;
  if (frame.isMirror() || tool.placement.isMirror()) return std::nullopt;
  std::array<Vector, 3> const axes{frame.xAxis(), frame.yAxis(), frame.zAxis()};
  std::array<double, 3> const argumentSize{argument.x, argument.y, argument.z};
  Vector const offset = tool.placement.origin() - frame.origin();
  std::array<double, 3> low{}, high{};
  for (std::size_t j = 0; j < 3; ++j) low[j] = high[j] = offset.dot(axes[j]);
  std::array<Vector, 3> const toolAxes{tool.placement.xAxis(), tool.placement.yAxis(), tool.placement.zAxis()};
  std::array<double, 3> const toolSize{tool.x, tool.y, tool.z};
  std::array<bool, 3> covered{};
  for (std::size_t k = 0; k < 3; ++k) {
    // Each tool axis must be one of the argument's, either way round.
    std::size_t along = 3;
    for (std::size_t j = 0; j < 3; ++j) {
      double const c = toolAxes[k].dot(axes[j]);
      if (std::abs(std::abs(c) - 1.0) <= 1e-9) along = j;
      else if (!(std::abs(c) <= 1e-9)) return std::nullopt;
    }
    if (along == 3 || covered[along]) return std::nullopt;
    covered[along] = true;
    double const step = toolSize[k] * (toolAxes[k].dot(axes[along]) > 0.0 ? 1.0 : -1.0);
    (step > 0.0 ? high : low)[along] += step;
  }
  bool clipped = false;
  for (std::size_t j = 0; j < 3; ++j) {
    if (low[j] < 0.0) low[j] = 0.0, clipped = true;
    if (high[j] > argumentSize[j]) high[j] = argumentSize[j], clipped = true;
    if (!(high[j] - low[j] > tolerance)) return std::nullopt;
  }
  if (!clipped) return std::nullopt;
  Point const corner = frame.origin() + axes[0] * low[0] + axes[1] * low[1] + axes[2] * low[2];
  return KernelBox{zol::math::_3d::Matrix(corner, axes[0], axes[2]), high[0] - low[0], high[1] - low[1],
                   high[2] - low[2]};
}

/// Tells the kernel to stop once the budget is spent. The kernel asks from
/// any of its threads, so the answer is kept in an atomic.
class BudgetIndicator : public Message_ProgressIndicator {
public:
  explicit BudgetIndicator(std::chrono::milliseconds budget) : m_deadline(deadlineAfter(budget)) {}

  bool ranOut() const { return m_ranOut.load(std::memory_order_relaxed); }

protected:
  Standard_Boolean UserBreak() override {
    if (ranOut()) return Standard_True;
    if (Clock::now() < m_deadline) return Standard_False;
    m_ranOut.store(true, std::memory_order_relaxed);
    return Standard_True;
  }
  void Show(Message_ProgressScope const&, Standard_Boolean) override {}

private:
  using Clock = std::chrono::steady_clock;

  /// A budget too long to add to the clock is none at all.
  static Clock::time_point deadlineAfter(std::chrono::milliseconds budget) {
    Clock::time_point const now = Clock::now();
    if (budget >= std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - now))
      return Clock::time_point::max();
    return now + budget;
  }

  Clock::time_point const m_deadline;
  std::atomic<bool> m_ranOut{false};
};

void reportBoolean(std::string_view message) { reports::report(reports::opencascade::construction, message); }

/// The box of a shape as the kernel measures it; void when it cannot.
Bnd_Box boxOfShape(TopoDS_Shape const& shape, bool optimal) {
  Bnd_Box box;
  try {
    if (optimal) BRepBndLib::AddOptimal(shape, box, false, false);
    else BRepBndLib::Add(shape, box);
  } catch (Standard_Failure const&) {
    box.SetVoid();
  }
  return box;
}

/// Whether any shape is too large for the kernel's tolerance (reported).
/// An unbounded shape (a half space) has no size to measure.
bool refusedOperands(std::vector<TopoDS_Shape> const& shapes) {
  double const largest = largestBooleanOperand();
  for (auto const& shape : shapes) {
    Bnd_Box const box = boxOfShape(shape, false);
    if (box.IsVoid() || box.IsOpen()) continue;
    if (box.SquareExtent() > largest * largest) {
      reportBoolean(texts::booleanOperandTooLarge);
      return true;
    }
  }
  return false;
}

/// Runs one boolean operation of the kernel within the budget: `run` builds
/// the operation, performs it with the range it is given and returns its
/// shape. A kernel failure is reported with `failed`, a stop with its own
/// text, a null shape with `null`; each gives a null shape. The operation
/// lives inside `run`, so its memory is freed before the result is looked at.
template <typename Run>
TopoDS_Shape runWithinBudget(Run&& run, BooleanOptions const& options, std::string_view failed,
                             std::string_view null) {
  Handle(BudgetIndicator) const budget = new BudgetIndicator(options.budget);
  TopoDS_Shape shape;
  try {
    shape = run(budget->Start());
  } catch (Standard_Failure const&) {
    // A stopped operation may fail on its way out; the stop is what happened.
    reportBoolean(budget->ranOut() ? texts::booleanStopped : failed);
    return {};
  }
  if (budget->ranOut()) {
    reportBoolean(texts::booleanStopped);
    return {};
  }
  if (shape.IsNull()) {
    reportBoolean(null);
    return {};
  }
  return shape;
}

bool hasFaces(TopoDS_Shape const& shape) { return TopExp_Explorer(shape, TopAbs_FACE).More(); }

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
  if (argumentsBox.IsVoid()) return true;
  if (toolsBox.IsVoid()) return false;
  toolsBox.Enlarge(std::max(fuzzyValue, 0.0) + Precision::Confusion());
  if (toolsBox.IsOpen() || argumentsBox.IsOpen()) return toolsBox.IsOpen();
  double ax0, ay0, az0, ax1, ay1, az1, tx0, ty0, tz0, tx1, ty1, tz1;
  argumentsBox.Get(ax0, ay0, az0, ax1, ay1, az1);
  toolsBox.Get(tx0, ty0, tz0, tx1, ty1, tz1);
  return tx0 <= ax0 && ty0 <= ay0 && tz0 <= az0 && ax1 <= tx1 && ay1 <= ty1 && az1 <= tz1;
}

}  // namespace

BooleanOptions cutOptions(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue) {
  return {fuzzyValue, !(arguments.allBoxes() && tools.allBoxes())};
}

TopoDS_Shape cut(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  if (arguments.empty() || tools.empty()) return {};
  if (refusedOperands(arguments.shapes) || refusedOperands(tools.shapes)) return {};
  std::vector<TopoDS_Shape> toolShapes = tools.shapes;
  if (arguments.shapes.size() == 1 && arguments.boxes.front()) {
    for (std::size_t i = 0; i < toolShapes.size(); ++i) {
      if (!tools.boxes[i]) continue;
      if (auto const inside = insideArgument(*tools.boxes[i], *arguments.boxes.front(), options.fuzzyValue))
        if (TopoDS_Shape shape = makeBox(*inside); !shape.IsNull()) toolShapes[i] = std::move(shape);
    }
  }
  TopoDS_Shape const result = runWithinBudget(
      [&](Message_ProgressRange const& range) -> TopoDS_Shape {
        BOPAlgo_BOP operation;
        operation.SetOperation(BOPAlgo_CUT);
        operation.SetFuzzyValue(options.fuzzyValue);
        operation.SetCheckInverted(options.checkInverted);
        for (auto const& shape : arguments.shapes) operation.AddArgument(shape);
        for (auto const& shape : toolShapes) operation.AddTool(shape);
        operation.Perform(range);
        // Errors the kernel reports leave no result: the null shape is reported.
        if (operation.HasErrors()) return {};
        return operation.Shape();
      },
      options, texts::cutFailed, texts::cutNull);
  // Nothing left where the tools cannot reach everything is the kernel
  // losing its way (it does so on solids near the limit of its tolerance),
  // not a result. Arguments without faces (curves, points) had none to lose.
  if (!result.IsNull() && !hasFaces(result) &&
      std::any_of(arguments.shapes.begin(), arguments.shapes.end(), hasFaces) &&
      !toolsMayCover(arguments.shapes, tools.shapes, options.fuzzyValue)) {
    reportBoolean(texts::cutEmptyUnexplained);
    return {};
  }
  return result;
}

namespace {

template <typename Operation>
TopoDS_Shape pairOperation(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                           std::string_view failed, std::string_view null) {
  if (refusedOperands({first, second})) return {};
  return runWithinBudget(
      [&](Message_ProgressRange const& range) -> TopoDS_Shape {
        TopTools_ListOfShape arguments, tools;
        arguments.Append(first);
        tools.Append(second);
        Operation operation;
        operation.SetArguments(arguments);
        operation.SetTools(tools);
        operation.SetFuzzyValue(options.fuzzyValue);
        operation.SetCheckInverted(options.checkInverted);
        operation.Build(range);
        return operation.Shape();
      },
      options, failed, null);
}

}  // namespace

TopoDS_Shape common(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                    std::string_view failed, std::string_view null) {
  return pairOperation<BRepAlgoAPI_Common>(first, second, options, failed, null);
}

TopoDS_Shape fuse(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                  std::string_view failed, std::string_view null) {
  return pairOperation<BRepAlgoAPI_Fuse>(first, second, options, failed, null);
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
