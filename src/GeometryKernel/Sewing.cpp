#include "GeometryKernel/Sewing.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include "GeometryKernel/Tessellation.h"
#include "HelperFunctionsOC.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx::geometrykernel {

namespace {
using zol::math::_3d::Point;
}  // namespace

TopoDS_Shape shapeFromPolygons(std::vector<PolygonLoops> const& polygons) {
  BRepBuilderAPI_Sewing sewing(zol::math::Epsilon::current().distance(), true, true, true, false);
  auto addTriangleFan = [&sewing](std::vector<Point> const& loop) {
    for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
      TopoDS_Wire const wire = getClosedWireFromPoints({loop[0], loop[i], loop[i + 1]});
      if (wire.IsNull()) continue;
      BRepBuilderAPI_MakeFace triangle(wire, true);
      if (triangle.IsDone()) sewing.Add(triangle.Face());
    }
  };
  for (auto const& loops : polygons) {
    if (loops.empty()) continue;
    TopoDS_Wire const outer = getClosedWireFromPoints(loops.front());
    if (outer.IsNull()) {
      reports::report(texts::ocFace, texts::invalidPolygon);
      continue;
    }
    BRepBuilderAPI_MakeFace face(outer, true);
    if (!face.IsDone()) {
      // A loop off its plane (the side of a twisted loft) still closes the
      // shell as triangles; with holes there is no such way out.
      if (loops.size() == 1 && loops.front().size() > 3)
        addTriangleFan(loops.front());
      else
        reports::report(texts::ocFace, texts::notPlanar);
      continue;
    }
    zol::math::_3d::Vector const outerNormal = newellNormal(loops.front());
    for (std::size_t l = 1; l < loops.size(); ++l) {
      TopoDS_Wire hole = getClosedWireFromPoints(loops[l]);
      if (hole.IsNull()) {
        reports::report(texts::ocFace, texts::invalidPolygonHole);
        continue;
      }
      // A hole must run against its face's boundary.
      if (newellNormal(loops[l]).dot(outerNormal) > 0.0) hole.Reverse();
      face.Add(hole);
    }
    if (face.IsDone())
      sewing.Add(face.Face());
    else
      reports::report(texts::ocFace, texts::notPlanar);
  }
  sewing.Perform();
  TopoDS_Shape sewn = sewing.SewedShape();
  if (!sewn.IsNull() && sewn.ShapeType() == TopAbs_SHELL) {
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(sewn));
    TopoDS_Solid made = solid.Solid();
    BRepLib::OrientClosedSolid(made);
    return made;
  }
  return sewn;
}

std::vector<TopoDS_Shape> sewAndHeal(std::vector<TopoDS_Face> const& faces) {
  BRepBuilderAPI_Sewing sewing(zol::math::Epsilon::current().distance(), true, true, true, false);
  for (auto const& face : faces) sewing.Add(face);
  sewing.Perform();
  TopoDS_Shape const sewed = sewing.SewedShape();
  if (sewed.IsNull()) return {};
  ShapeFix_Shape fix(sewed);
  fix.SetMaxTolerance(zol::math::Epsilon::current().point());
  fix.Perform();
  TopoDS_Shape const healed = fix.Shape();
  if (healed.IsNull()) return {};
  if (healed.ShapeType() == TopAbs_SHELL) {
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(healed));
    if (solid.IsDone()) return {solid.Solid()};
  }
  return {healed};
}

}  // namespace zol::kx::geometrykernel
