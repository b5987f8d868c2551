// The volume and area a shape's shells enclose (EnclosedVolume.h).

#include "GeometryKernel/EnclosedVolume.h"

#include <cstddef>
#include <optional>
#include <vector>

#include <BRep_Tool.hxx>
#include <BRepGProp.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <gp_XYZ.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>

#include "GeometryKernel/BooleanDeadline.h"
#include "GeometryKernel/ShapeParts.h"

namespace zol::kx::geometrykernel {

ShellMeasure measureShell(TopoDS_Shape const& shell, bool withArea) {
  // Coordinates are taken from one vertex of the shell, so that a shell far
  // from the origin keeps the digits of its size.
  TopoDS_Shape const anyVertex = firstPart(shell, TopAbs_VERTEX);
  if (anyVertex.IsNull()) return {};
  gp_XYZ const origin = BRep_Tool::Pnt(TopoDS::Vertex(anyVertex)).XYZ();
  // A plane bounded by straight edges: its vector area is half the sum of
  // the cross products of its edges' ends, walked as the face faces (holes
  // the other way round), and it adds a cone from the origin to the volume:
  // a third of that area times the distance of its plane, taken at a corner.
  ShellMeasure measure;
  bool allFlat = true;
  forEachPart(shell, TopAbs_FACE, [&](TopoDS_Shape const& part) {
    if (!allFlat) return;
    walkStep();
    TopoDS_Face const& face = TopoDS::Face(part);
    TopLoc_Location location;
    Handle(Geom_Surface) const& surface = BRep_Tool::Surface(face, location);
    bool flat = !surface.IsNull() && surface->DynamicType() == STANDARD_TYPE(Geom_Plane);
    gp_XYZ area(0.0, 0.0, 0.0);
    std::optional<gp_XYZ> corner;
    thread_local std::vector<TopoDS_Edge> faceEdges;
    faceEdges.clear();
    if (flat) forEachEdgeOfFace(face, [&](TopoDS_Edge const& edge) { faceEdges.push_back(edge); });
    for (std::size_t e = 0; flat && e < faceEdges.size(); ++e) {
      TopoDS_Edge const& edge = faceEdges[e];
      if (BRep_Tool::Degenerated(edge)) continue;
      TopLoc_Location edgeLocation;
      double first = 0.0, last = 0.0;
      Handle(Geom_Curve) const& curve = BRep_Tool::Curve(edge, edgeLocation, first, last);
      TopoDS_Vertex start, end;
      TopExp::Vertices(edge, start, end, true);
      if (curve.IsNull() || curve->DynamicType() != STANDARD_TYPE(Geom_Line) || start.IsNull() || end.IsNull()) {
        flat = false;
        break;
      }
      gp_XYZ const p = BRep_Tool::Pnt(start).XYZ() - origin, q = BRep_Tool::Pnt(end).XYZ() - origin;
      area += p.Crossed(q);
      if (!corner) corner = p;
    }
    faceEdges.clear();
    if (!flat) {
      allFlat = false;
      return;
    }
    area *= 0.5;
    if (corner) measure.volume += corner->Dot(area) / 3.0;
    measure.area += area.Modulus();
  });
  if (!allFlat) {
    GProp_GProps volume, surfaceArea;
    BRepGProp::VolumeProperties(shell, volume);
    if (withArea) BRepGProp::SurfaceProperties(shell, surfaceArea);
    return {volume.Mass(), withArea ? surfaceArea.Mass() : 0.0};
  }
  return measure;
}

double enclosedVolume(TopoDS_Shape const& shape) {
  if (holdsPartOutside(shape, TopAbs_FACE, TopAbs_SHELL)) {
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
  }
  double volume = 0.0;
  forEachPart(shape, TopAbs_SHELL, [&](TopoDS_Shape const& shell) { volume += measureShell(shell, false).volume; });
  return volume;
}

}  // namespace zol::kx::geometrykernel
