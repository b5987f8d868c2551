// Whether a result's shells bound one volume to the kernel's integration
// (ShellsClose.h).

#include "GeometryKernel/ShellsClose.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <BRepBndLib.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Curve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>
#include <gp_XYZ.hxx>

#include "GeometryKernel/CheckHelpers.h"
#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

namespace {

/// Whether the shell holds an edge whose curve ends off one of its
/// vertices by more than `reach` (the kernel widened the vertex to cover
/// curves that end apart), or an edge or vertex widened past ten times
/// `reach` (where the curves on the faces may end apart, as the 3D curves
/// do not).
bool holdsWidenedPart(TopoDS_Shape const& shell, double reach) {
  return anyWidenedEdge(shell, reach, [&](TopoDS_Edge const& edge, TopoDS_Vertex const& start,
                                          TopoDS_Vertex const& end, double widest) {
    if (widest > 10.0 * reach) return true;
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
    return !curve.IsNull() && curveEndsOff(curve, first, last, start, end, reach);
  });
}

/// The kernel's integral of the shell's faces as cones from `apex`: its
/// volume where the faces close.
double conesFrom(TopoDS_Shape const& shell, gp_Pnt const& apex) {
  double volume = 0.0;
  for (TopExp_Explorer part(shell, TopAbs_FACE); part.More(); part.Next()) {
    TopoDS_Face const& face = TopoDS::Face(part.Current());
    BRepGProp_Face surface(face);
    BRepGProp_Domain domain(face);
    volume += BRepGProp_Vinert(surface, domain, apex).Mass();
  }
  return volume;
}

}  // namespace

bool shellsOpenToMeasure(TopoDS_Shape const& result, double operandsTolerance,
                         std::optional<double> resultTolerance) {
  double const reach = std::max(operandsTolerance, Precision::Confusion());
  if (resultTolerance && *resultTolerance <= reach) return false;
  bool open = false;
  try {
    forEachPart(result, TopAbs_SHELL, [&](TopoDS_Shape const& shell) {
      if (open || !shell.Closed() || !holdsWidenedPart(shell, reach)) return;
      Bnd_Box box;
      BRepBndLib::Add(shell, box, false);
      if (box.IsVoid()) return;
      double x0, y0, z0, x1, y1, z1;
      box.Get(x0, y0, z0, x1, y1, z1);
      std::array<double, 3> const lengths{x1 - x0, y1 - y0, z1 - z0};
      gp_XYZ const centre(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1));
      // The measure moves with its apex by a third of the apex's move
      // along the faces' summed normal integral: moved the box's length
      // along each axis, it moves by that length times the integral's part
      // along the axis, a third of it.
      double const at = conesFrom(shell, gp_Pnt(centre));
      double moved = 0.0;
      for (int axis = 0; axis < 3; ++axis) {
        gp_XYZ step(0.0, 0.0, 0.0);
        step.SetCoord(axis + 1, lengths[axis]);
        moved += std::abs(conesFrom(shell, gp_Pnt(centre + step)) - at);
      }
      double const surface =
          2.0 * (lengths[0] * lengths[1] + lengths[1] * lengths[2] + lengths[2] * lengths[0]);
      // Faces that close within the operands' tolerance move it by less
      // than that tolerance over the box's surface: a round window tangent
      // to a rounded wall's foot whose result was 1e-4 off moved it by
      // several times that, one 1.6e-4 off by 50 times.
      open = moved > reach * surface;
    });
  } catch (Standard_Failure const&) {
    // A face the kernel cannot integrate is not measured here; the result's
    // volume, measured by the checks before, failed them where it failed.
  }
  return open;
}

}  // namespace zol::kx::geometrykernel
