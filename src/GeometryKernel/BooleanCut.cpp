#include "GeometryKernel/BooleanCut.h"

#include <string>

#include <BOPAlgo_BOP.hxx>
#include <BRepPrimAPI_MakeBox.hxx>

#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "HelperFunctionsOC.h"

namespace zol::kx::geometrykernel {

TopoDS_Shape makeBox(KernelBox const& box) {
  if (box.placement.isMirror()) return {};
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape { return BRepPrimAPI_MakeBox(createGpAx2(box.placement), box.x, box.y, box.z).Solid(); },
      std::string(texts::boxFailed), std::string(texts::boxNull));
}

bool CutOperands::add(TopoDS_Shape const& shape, bool isBox) {
  if (shape.IsNull()) return false;
  shapes.push_back(shape);
  allBoxes = allBoxes && isBox;
  return true;
}

TopoDS_Shape cut(CutOperands const& arguments, CutOperands const& tools, double fuzzyValue) {
  if (arguments.empty() || tools.empty()) return {};
  return tryOpenCascadeConstruction<TopoDS_Shape>(
      [&]() -> TopoDS_Shape {
        BOPAlgo_BOP operation;
        operation.SetOperation(BOPAlgo_CUT);
        operation.SetFuzzyValue(fuzzyValue);
        // Boxes made here are never inside out; the check costs a classification
        // of every solid.
        operation.SetCheckInverted(!(arguments.allBoxes && tools.allBoxes));
        for (auto const& shape : arguments.shapes) operation.AddArgument(shape);
        for (auto const& shape : tools.shapes) operation.AddTool(shape);
        operation.Perform();
        // Errors the kernel reports leave no result: the null shape is reported.
        if (operation.HasErrors()) return {};
        return operation.Shape();
      },
      std::string(texts::cutFailed), std::string(texts::cutNull));
}

}  // namespace zol::kx::geometrykernel
