/*
 * Reads faces and distances off kernel shapes without changing them. The outline query goes from
 * shape to shell to face to outer wire and passes over what it cannot use at each level, so its
 * result can be shorter than the number of faces. The distance query tries each pair across the
 * two groups, and null shapes are skipped in both.
 */
#include "GeometryKernel/ShapeQueries.h"

#include <algorithm>
#include <limits>

#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include "GeometryKernel/ShapeParts.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx::geometrykernel {

std::vector<zol::math::_3d::Polygon> faceOuterLoops(std::vector<TopoDS_Shape> const& shapes) {
  std::vector<zol::math::_3d::Polygon> surfaces;
  for (auto const& shape : shapes) {
    if (shape.IsNull()) continue;
    for (TopExp_Explorer shells(shape, TopAbs_SHELL); shells.More(); shells.Next()) {
      for (TopExp_Explorer faces(shells.Current(), TopAbs_FACE); faces.More(); faces.Next()) {
        TopoDS_Face const& face = TopoDS::Face(faces.Current());
        TopoDS_Wire const outer = BRepTools::OuterWire(face);
        if (outer.IsNull()) continue;
        std::vector<zol::math::_3d::Point> points;
        // The wire explorer goes from edge to connected edge, so the points follow the outline in
        // order. Each edge gives one vertex and its curve is not sampled: a square gives four
        // points, a full circle of one edge gives one and is dropped below.
        for (BRepTools_WireExplorer edges(outer, face); edges.More(); edges.Next()) {
          gp_Pnt const p = BRep_Tool::Pnt(edges.CurrentVertex());
          points.push_back({p.X(), p.Y(), p.Z()});
        }
        if (points.size() <= 2) continue;
        auto const plane = zol::math::_3d::MatrixFactory::fromPoints(points);
        if (!plane) continue;
        surfaces.emplace_back(plane->convert(points), *plane);
      }
    }
  }
  return surfaces;
}

std::optional<double> smallestDistance(std::vector<TopoDS_Shape> const& first,
                                       std::vector<TopoDS_Shape> const& second) {
  std::optional<double> smallest;
  for (auto const& shape : first) {
    if (shape.IsNull()) continue;
    for (auto const& other : second) {
      if (other.IsNull()) continue;
      BRepExtrema_DistShapeShape distance(shape, other, Extrema_ExtFlag_MINMAX, Extrema_ExtAlgo_Grad);
      // A computation that did not finish has no value to read.
      if (!distance.IsDone()) continue;
      // Infinity stands in until a first pair is measured: distances 3.5 then 2.0 leave 3.5, then
      // 2.0.
      smallest = std::min(smallest.value_or(std::numeric_limits<double>::infinity()), distance.Value());
    }
  }
  return smallest;
}

// Asked of every cut's result and its arguments: a walk to the first face,
// which sets up no explorer (whose stack it allocates).
bool hasFaces(TopoDS_Shape const& shape) { return !firstPart(shape, TopAbs_FACE).IsNull(); }

}  // namespace zol::kx::geometrykernel
