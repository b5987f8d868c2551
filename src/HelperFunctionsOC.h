#pragma once
// Guarded construction of Open CASCADE shapes. The kernel fails in two ways: it
// throws a Standard_Failure, or it hands back a null shape. Both become the empty
// shape and a report, so the geometry code only has to test the result with
// IsNull() and leave the shape out; it never sees a kernel exception.
// Beside it, placing shapes built in local coordinates by a placement matrix,
// closed wires through points and the cache of kernel objects of one
// conversion (ocMemoizer).

#include <functional>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <Standard_Failure.hxx>
#include <Standard_Handle.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

#include "FrameworkReportTexts.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx {

/// A closed polygonal wire through the points in order, back from the last to
/// the first; a null wire below two points or when the kernel refuses.
TopoDS_Wire getClosedWireFromPoints(std::vector<zol::math::_3d::Point> const& points);
/// A closed polygonal wire through the points of an outline in the plane
/// z = 0, in order, back from the last to the first; a null wire below two
/// points, and a null wire with a report when the kernel cannot make the
/// polygon (all points in one place).
TopoDS_Wire getClosedWireFromPoints(std::vector<zol::math::_2d::Point> const& points);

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

/// The right-handed axis system of a placement matrix, as createGpAx3 builds
/// it. A mirroring matrix has none: std::invalid_argument, which a guarded
/// construction does not catch.
inline gp_Ax2 createGpAx2(zol::math::_3d::Matrix const& placement) {
  if (placement.isMirror())
    throw std::invalid_argument("incoming placement is mirror: Open Cascade gp_Ax2 does not allow for mirroring");
  auto const origin = placement.origin();
  auto const z = placement.zAxis();
  auto const x = placement.xAxis();
  return gp_Ax2(gp_Pnt(origin.x, origin.y, origin.z), gp_Dir(z.x, z.y, z.z), gp_Dir(x.x, x.y, x.z));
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
