#pragma once
// Guarded construction of Open CASCADE shapes. The kernel fails in two ways: it
// throws a Standard_Failure, or it hands back a null shape. Both become the empty
// shape and a report, so the geometry code only has to test the result with
// IsNull() and leave the shape out; it never sees a kernel exception.
// Beside it, placing shapes built in local coordinates by a placement matrix.

#include <functional>
#include <string>

#include <Standard_Failure.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include "KxReportTexts.h"
#include "zol/Core/Math/3D/Matrix3D.h"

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

/// The axis system of a placement matrix: its origin, z axis and x axis, the
/// kernel making x perpendicular to z. A mirroring matrix gives a left-handed
/// system (y reversed), so that the mirror is kept. A zero axis, or an x axis
/// along z, makes the kernel throw.
inline gp_Ax3 createGpAx3(zol::math::_3d::Matrix const& placement) {
  auto const origin = placement.origin();
  auto const z = placement.zAxis();
  auto const x = placement.xAxis();
  gp_Ax3 axes(gp_Pnt(origin.x, origin.y, origin.z), gp_Dir(z.x, z.y, z.z), gp_Dir(x.x, x.y, x.z));
  if (placement.isMirror()) axes.YReverse();
  return axes;
}

/// Moves a shape built in the local coordinates of `placement` into the frame
/// of that matrix (a boundary wire into the plane it bounds, say). The
/// identity leaves the shape's location untouched. A matrix or location that
/// the kernel refuses is reported and the shape stays where it was.
inline void transformOpenCascadeShape(TopoDS_Shape& shape, zol::math::_3d::Matrix const& placement) {
  if (placement.isIdentity()) return;
  // SetTransformation maps global coordinates into the axis system; its
  // inverse takes the shape's local coordinates out into the global frame.
  try {
    // A degenerate matrix (a zero axis, x along z) makes building the axis
    // system throw; Move checks the location before it changes anything.
    gp_Trsf toGlobal;
    toGlobal.SetTransformation(createGpAx3(placement));
    toGlobal.Invert();
    shape.Move(TopLoc_Location(toGlobal));
  } catch (Standard_Failure const&) {
    reports::report(reports::opencascade::shapeNotMoved);
  }
}

}  // namespace zol::kx
