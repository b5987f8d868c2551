#include "GeometryKernel/BooleanCut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <BOPAlgo_BOP.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "HelperFunctionsOC.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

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

}  // namespace

BooleanOptions cutOptions(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue) {
  return {fuzzyValue, !(arguments.allBoxes() && tools.allBoxes())};
}

TopoDS_Shape cut(CutOperands const& arguments, CutOperands const& tools, BooleanOptions const& options) {
  if (arguments.empty() || tools.empty()) return {};
  std::vector<TopoDS_Shape> toolShapes = tools.shapes;
  if (arguments.shapes.size() == 1 && arguments.boxes.front()) {
    for (std::size_t i = 0; i < toolShapes.size(); ++i) {
      if (!tools.boxes[i]) continue;
      if (auto const inside = insideArgument(*tools.boxes[i], *arguments.boxes.front(), options.fuzzyValue))
        if (TopoDS_Shape shape = makeBox(*inside); !shape.IsNull()) toolShapes[i] = std::move(shape);
    }
  }
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape {
        BOPAlgo_BOP operation;
        operation.SetOperation(BOPAlgo_CUT);
        operation.SetFuzzyValue(options.fuzzyValue);
        operation.SetCheckInverted(options.checkInverted);
        for (auto const& shape : arguments.shapes) operation.AddArgument(shape);
        for (auto const& shape : toolShapes) operation.AddTool(shape);
        operation.Perform();
        // Errors the kernel reports leave no result: the null shape is reported.
        if (operation.HasErrors()) return {};
        return operation.Shape();
      },
      std::string(texts::cutFailed), std::string(texts::cutNull));
}

namespace {

template <typename Operation>
TopoDS_Shape pairOperation(TopoDS_Shape const& first, TopoDS_Shape const& second, BooleanOptions const& options,
                           std::string_view failed, std::string_view null) {
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape {
        TopTools_ListOfShape arguments, tools;
        arguments.Append(first);
        tools.Append(second);
        Operation operation;
        operation.SetArguments(arguments);
        operation.SetTools(tools);
        operation.SetFuzzyValue(options.fuzzyValue);
        operation.SetCheckInverted(options.checkInverted);
        operation.Build();
        return operation.Shape();
      },
      std::string(failed), std::string(null));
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
