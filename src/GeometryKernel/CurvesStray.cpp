// A result's shells measured along their curves and by their vertices
// (CurvesStray.h).

#include "GeometryKernel/CurvesStray.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepGProp.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include "GeometryKernel/CheckHelpers.h"
#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

namespace {

/// What a face, or a group of faces, bounds towards a point: the volume of
/// the cones from the point over it, and its area.
struct FaceMeasure {
  double volume = 0.0, area = 0.0;
};

/// The closed form of a plane face bounded by lines and circles, told from
/// `from`: the cones from `from` over its polygon of its vertices, as its
/// wires walk them, laid on its plane, each arc adding what lies between it
/// and its chord; none where the face is not a plane, an edge is another
/// curve or lacks a vertex. The kernel integrates a plane face over its
/// plane, bounded by its edges' curves laid on it: the vertices of a rounded
/// mesh off their face's plane by their tolerance move neither, and what is
/// left to tell the two apart is where the lines end along the plane.
std::optional<FaceMeasure> planeFaceMeasure(TopoDS_Face const& face, gp_XYZ const& from) {
  TopLoc_Location location;
  Handle(Geom_Surface) const surface = BRep_Tool::Surface(face, location);
  if (surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane)) return std::nullopt;
  gp_Pln const plane = Handle(Geom_Plane)::DownCast(surface)->Pln().Transformed(location.Transformation());
  gp_XYZ const normal = plane.Axis().Direction().XYZ();
  // Told from `from`, a point of the shell, so that far from the origin no
  // digits are lost.
  gp_XYZ const origin = plane.Location().XYZ() - from;
  auto const laid = [&](TopoDS_Vertex const& vertex) {
    gp_XYZ const p = BRep_Tool::Pnt(vertex).XYZ() - from;
    return p - (p - origin).Dot(normal) * normal;
  };
  gp_XYZ twice(0.0, 0.0, 0.0);
  for (TopExp_Explorer part(face, TopAbs_EDGE); part.More(); part.Next()) {
    TopoDS_Edge const& edge = TopoDS::Edge(part.Current());
    if (BRep_Tool::Degenerated(edge)) continue;
    double first = 0.0, last = 0.0;
    Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull()) return std::nullopt;
    Handle(Standard_Type) const type = curve->DynamicType();
    if (type != STANDARD_TYPE(Geom_Line) && type != STANDARD_TYPE(Geom_Circle)) return std::nullopt;
    TopoDS_Vertex start, end;
    TopExp::Vertices(edge, start, end, true);
    if (start.IsNull() || end.IsNull()) return std::nullopt;
    twice += laid(start).Crossed(laid(end));
    if (type == STANDARD_TYPE(Geom_Circle)) {
      // What lies between an arc of radius r over the angle a and its chord
      // is r^2 (a - sin a) / 2, on the side the arc turns about its axis.
      gp_Circ const circle = Handle(Geom_Circle)::DownCast(curve)->Circ();
      gp_XYZ const axis = circle.Axis().Direction().XYZ();
      if (std::abs(std::abs(axis.Dot(normal)) - 1.0) > 1e-9) return std::nullopt;
      double const angle = last - first, r = circle.Radius();
      double const segment = r * r * (angle - std::sin(angle)) * (axis.Dot(normal) > 0.0 ? 1.0 : -1.0);
      twice += (edge.Orientation() == TopAbs_REVERSED ? -segment : segment) * normal;
    }
  }
  return FaceMeasure{origin.Dot(twice) / 6.0, 0.5 * twice.Modulus()};
}

/// Whether a face lies on a plane.
bool isPlane(TopoDS_Face const& face) {
  TopLoc_Location location;
  Handle(Geom_Surface) const surface = BRep_Tool::Surface(face, location);
  return !surface.IsNull() && surface->DynamicType() == STANDARD_TYPE(Geom_Plane);
}

/// The kernel's integral of `faces`, none a plane (of a plane face alone it
/// gives no such cones): the volume of the cones from `from`
/// over them, and their area. The kernel measures a shape's cones from the
/// origin of its location: the faces are placed back by `from` inside a
/// group placed at `from`, where they lie as they were.
FaceMeasure kernelFaceMeasure(std::vector<TopoDS_Face> const& faces, gp_XYZ const& from) {
  gp_Trsf shift;
  shift.SetTranslation(gp_Vec(from));
  TopLoc_Location const back(shift.Inverted());
  BRep_Builder builder;
  TopoDS_Compound group;
  builder.MakeCompound(group);
  for (TopoDS_Face const& face : faces) builder.Add(group, face.Moved(back));
  group.Location(TopLoc_Location(shift));
  GProp_GProps volume, area;
  BRepGProp::VolumeProperties(group, volume);
  BRepGProp::SurfaceProperties(group, area);
  return {volume.Mass(), area.Mass()};
}

}  // namespace

bool curvesStrayFromVertices(TopoDS_Shape const& result, double operandsTolerance,
                             std::optional<double> resultTolerance) {
  double const reach = std::max(operandsTolerance, Precision::Confusion());
  // Where no part of the result holds a tolerance above the operands', no
  // line is evaluated (below), and the result's largest may be known.
  if (resultTolerance && *resultTolerance <= reach) return false;
  auto const strays = [&](TopoDS_Shape const& shell) {
    // The ends of the shell's curves: a line ending there off its vertex
    // is the kernel's fit of a line to where a curved face meets a plane
    // (a round window grazing a wall's head), which the closed form of the
    // vertices does not measure closer than the curves do; a line joined
    // across to another vertex of lines is. Found once a line of the shell
    // ends off its vertex, which most shells hold none of.
    std::optional<TopTools_IndexedMapOfShape> curveEnds;
    auto const atCurveEnd = [&](TopoDS_Vertex const& start, TopoDS_Vertex const& end) {
      if (!curveEnds) {
        curveEnds.emplace();
        for (TopExp_Explorer part(shell, TopAbs_EDGE); part.More(); part.Next()) {
          TopoDS_Edge const& edge = TopoDS::Edge(part.Current());
          double first = 0.0, last = 0.0;
          Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
          if (BRep_Tool::Degenerated(edge) || curve.IsNull() || curve->DynamicType() == STANDARD_TYPE(Geom_Line))
            continue;
          TopExp::MapShapes(edge, TopAbs_VERTEX, *curveEnds);
        }
      }
      return curveEnds->Contains(start) || curveEnds->Contains(end);
    };
    return anyWidenedEdge(shell, reach, [&](TopoDS_Edge const& edge, TopoDS_Vertex const& start,
                                            TopoDS_Vertex const& end, double) {
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const curve = BRep_Tool::Curve(edge, first, last);
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line)) return false;
      return curveEndsOff(curve, first, last, start, end, reach) && !atCurveEnd(start, end);
    });
  };
  // Most results hold no such line: their faces are not measured.
  bool any = false;
  forEachPart(result, TopAbs_SHELL, [&](TopoDS_Shape const& shell) {
    if (!any) any = shell.Closed() && strays(shell);
  });
  if (!any) return false;
  double straying = 0.0, area = 0.0;
  bool measured = false;
  for (TopExp_Explorer shell(result, TopAbs_SHELL); shell.More(); shell.Next()) {
    if (!shell.Current().Closed()) continue;
    TopExp_Explorer corner(shell.Current(), TopAbs_VERTEX);
    if (!corner.More()) continue;
    gp_XYZ const from = BRep_Tool::Pnt(TopoDS::Vertex(corner.Current())).XYZ();
    FaceMeasure closed;
    bool told = false, measurable = true;
    std::vector<TopoDS_Face> others;
    for (TopExp_Explorer face(shell.Current(), TopAbs_FACE); face.More(); face.Next()) {
      TopoDS_Face const& current = TopoDS::Face(face.Current());
      if (auto const plane = planeFaceMeasure(current, from)) {
        closed.volume += plane->volume;
        closed.area += plane->area;
        told = true;
      } else if (isPlane(current)) {
        // A plane bounded by another curve is measured neither way.
        measurable = false;
        break;
      } else {
        others.push_back(current);
      }
    }
    if (!measurable) continue;
    // A shell of no face told in closed form would measure the kernel
    // against itself.
    if (!told) continue;
    bool const stray = strays(shell.Current());
    FaceMeasure const kernel = others.empty() ? FaceMeasure{} : kernelFaceMeasure(others, from);
    area += closed.area + kernel.area;
    if (!stray) continue;
    GProp_GProps integrated;
    BRepGProp::VolumeProperties(shell.Current(), integrated);
    straying += std::abs(std::abs(integrated.Mass()) - std::abs(closed.volume + kernel.volume));
    measured = true;
  }
  return measured && straying > reach * area;
}

}  // namespace zol::kx::geometrykernel
