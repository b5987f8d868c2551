#pragma once
// The kernel's own cut of shapes, as it is without the library: no check of
// its result, no other try. The tests tell by it a cut the kernel gets wrong
// from one the library refuses; the benches time the kernel by it.

#include <vector>

#include <BOPAlgo_BOP.hxx>
#include <TopoDS_Shape.hxx>

namespace testsupport {

/// The kernel's cut of `arguments` by `tools` with the fuzzy value `fuzzy`
/// (none by default), in its non-destructive mode where asked; null where it
/// fails or throws.
inline TopoDS_Shape kernelCut(std::vector<TopoDS_Shape> const& arguments, std::vector<TopoDS_Shape> const& tools,
                              double fuzzy = 0.0, bool nonDestructive = true) {
  try {
    BOPAlgo_BOP operation;
    operation.SetOperation(BOPAlgo_CUT);
    operation.SetFuzzyValue(fuzzy);
    operation.SetNonDestructive(nonDestructive);
    for (auto const& shape : arguments) operation.AddArgument(shape);
    for (auto const& shape : tools) operation.AddTool(shape);
    operation.Perform();
    if (operation.HasErrors()) return {};
    return operation.Shape();
  } catch (...) {
    return {};
  }
}

}  // namespace testsupport
