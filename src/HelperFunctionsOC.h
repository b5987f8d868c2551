#pragma once
// Guarded construction of Open CASCADE shapes. The kernel fails in two ways: it
// throws a Standard_Failure, or it hands back a null shape. Both become the empty
// shape and a report, so the geometry code only has to test the result with
// IsNull() and leave the shape out; it never sees a kernel exception.

#include <functional>
#include <string>

#include <Standard_Failure.hxx>

#include "KxReportTexts.h"

namespace zol::kx {

// Runs `construction` once. T is a shape type (TopoDS_Shape, TopoDS_Solid, ...):
// the result is the constructed shape when it is not null, else a
// default-constructed T. Only Standard_Failure and its descendants are caught;
// any other exception, std::bad_function_call for an empty construction
// included, reaches the caller unchanged.
template <typename T>
T tryOpenCascadeConstruction(std::function<T()> construction, std::string const& failureMessage,
                             std::string const& nullMessage) {
  auto report = [](std::string const& message) { reports::report(reports::opencascade::construction, message); };

  T shape;
  {
    // The construction often captures kernel builders that hold much memory;
    // taking it into this scope frees them before we return, whatever the path.
    std::function<T()> call;
    call.swap(construction);
    try {
      shape = call();
    } catch (Standard_Failure const&) {
      report(failureMessage);
      return T();
    }
  }
  if (shape.IsNull()) {
    report(nullMessage);
    return T();
  }
  return shape;
}

}  // namespace zol::kx
