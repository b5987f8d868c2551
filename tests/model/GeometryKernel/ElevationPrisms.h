#pragma once
// Walls drawn by their elevation: prisms through the thickness (along y)
// over loops in x and z, the first the outline and the rest holes, made by
// the kernel or as meshes of polygons, and kernel boxes placed alike.

#include <optional>
#include <vector>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_XY.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/KernelBox.h"
#include "GeometryKernel/PolygonLoops.h"
#include "JoinedPolygons.h"
#include "MeshFixtures.h"

namespace testsupport {

/// A loop of the elevation: x and z.
using Loop = std::vector<gp_XY>;

inline Loop rectangle(double x0, double z0, double x1, double z1) {
  return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

/// The outline of a comb `length` long and 2 high in the elevation: `teeth`
/// teeth along its top, the gaps between them `gap` wide and `depth` deep,
/// the teeth alike in width; its closing edge runs from (0, 2) to (0, 0).
inline Loop combOutline(int teeth, double length, double depth, double gap) {
  double const tooth = (length - (teeth - 1) * gap) / teeth;
  Loop comb{{0, 0}, {length, 0}};
  for (int k = teeth - 1; k >= 0; --k) {
    double const right = k * (tooth + gap) + tooth;
    comb.push_back({right, 2});
    comb.push_back({right - tooth, 2});
    if (k > 0) {
      comb.push_back({right - tooth, 2 - depth});
      comb.push_back({right - tooth - gap, 2 - depth});
    }
  }
  return comb;
}

/// A rectangle wound clockwise in the elevation, as a hole runs.
inline Loop hole(double x0, double z0, double x1, double z1) { return {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}}; }

/// The kernel's prism from y0 to y1 over the loops, placed by `move`.
inline TopoDS_Shape kernelPrism(std::vector<Loop> const& loops, gp_Trsf const& move, double y0 = 0.0,
                                double y1 = 0.3) {
  std::optional<BRepBuilderAPI_MakeFace> face;
  for (Loop const& loop : loops) {
    BRepBuilderAPI_MakePolygon polygon;
    for (gp_XY const& p : loop) polygon.Add(gp_Pnt(p.X(), y0, p.Y()));
    polygon.Close();
    if (!face) face.emplace(polygon.Wire(), true);
    else face->Add(polygon.Wire());
  }
  TopoDS_Shape const prism = BRepPrimAPI_MakePrism(face->Face(), gp_Vec(0, y1 - y0, 0));
  return BRepBuilderAPI_Transform(prism, move, true).Shape();
}

/// The kernel box from `low` to `high`, placed by `move`.
inline TopoDS_Shape kernelBox(gp_Pnt const& low, gp_Pnt const& high, gp_Trsf const& move) {
  namespace _3d = zol::math::_3d;
  gp_Pnt const origin = low.Transformed(move);
  gp_Vec const x = gp_Vec(1, 0, 0).Transformed(move), z = gp_Vec(0, 0, 1).Transformed(move);
  return zol::kx::geometrykernel::makeBox(
      {_3d::Matrix({origin.X(), origin.Y(), origin.Z()}, {x.X(), x.Y(), x.Z()}, {z.X(), z.Y(), z.Z()}),
       high.X() - low.X(), high.Y() - low.Y(), high.Z() - low.Z()});
}

/// The prism of kernelPrism as a mesh: each face one polygon (the caps with
/// their holes), each corner placed and rounded as `placement` says.
inline Polygons meshPrism(std::vector<Loop> const& loops, Placement const& placement, double y0 = 0.0,
                          double y1 = 0.3) {
  namespace _3d = zol::math::_3d;
  auto const at = [&](gp_XY const& p, double y) { return placement({p.X(), y, p.Y()}); };
  Polygons faces;
  zol::kx::geometrykernel::PolygonLoops nearCap, farCap;
  for (Loop const& loop : loops) {
    std::vector<_3d::Point> nearLoop, farLoop;
    for (std::size_t i = 0, n = loop.size(); i < n; ++i) {
      gp_XY const& a = loop[i];
      gp_XY const& b = loop[(i + 1) % n];
      nearLoop.push_back(at(a, y0));
      farLoop.insert(farLoop.begin(), at(a, y1));
      faces.push_back({{at(a, y0), at(a, y1), at(b, y1), at(b, y0)}});
    }
    nearCap.push_back(nearLoop);
    farCap.push_back(farLoop);
  }
  faces.push_back(nearCap);
  faces.push_back(farCap);
  return faces;
}

}  // namespace testsupport
