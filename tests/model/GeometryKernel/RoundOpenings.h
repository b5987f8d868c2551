#pragma once
// Round openings through walls drawn by their elevation (ElevationPrisms.h):
// along y about a point of the elevation, the kernel's cylinder or a prism
// over a regular polygon on the circle, as files give a round window.

#include <cmath>
#include <numbers>

#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_XY.hxx>

#include "CutCases.h"
#include "ElevationPrisms.h"

namespace testsupport {

/// A round tool along y through the elevation point `centre` (x, z), from
/// y0 to y1: the kernel's cylinder (no sides), or a prism over a regular
/// polygon of `sides` corners on the circle as a mesh, placed (and rounded)
/// as the wall is.
inline TopoDS_Shape roundTool(gp_XY const& centre, double radius, double y0, double y1, int sides,
                              Placement const& placement) {
  if (sides == 0) {
    gp_Ax2 const axis = gp_Ax2(gp_Pnt(centre.X(), y0, centre.Y()), gp_Dir(0, 1, 0)).Transformed(placement.move);
    return BRepPrimAPI_MakeCylinder(axis, radius, y1 - y0).Shape();
  }
  Loop loop;
  for (int k = 0; k < sides; ++k) {
    double const angle = 2.0 * std::numbers::pi * k / sides;
    loop.push_back(centre + radius * gp_XY(std::cos(angle), std::sin(angle)));
  }
  return joinedShape(meshPrism({loop}, placement, y0, y1));
}

/// The area of a regular polygon of `sides` corners on a circle of
/// `radius`; the circle's own for none.
inline double roundArea(double radius, int sides) {
  return sides == 0 ? std::numbers::pi * radius * radius
                    : 0.5 * sides * radius * radius * std::sin(2.0 * std::numbers::pi / sides);
}

}  // namespace testsupport
