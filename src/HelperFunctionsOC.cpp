#include "HelperFunctionsOC.h"

#include <BRepBuilderAPI_MakePolygon.hxx>

#include <vector>

#include "FrameworkReportTexts.h"
namespace zol::kx {

TopoDS_Wire getClosedWireFromPoints(std::vector<zol::math::_3d::Point> const& points) {
  if (points.size() < 2) return {};
  BRepBuilderAPI_MakePolygon polygon;
  for (auto const& point : points) polygon.Add(gp_Pnt(point.x, point.y, point.z));
  polygon.Close();
  return polygon.IsDone() ? polygon.Wire() : TopoDS_Wire();
}

TopoDS_Wire getClosedWireFromPoints(std::vector<zol::math::_2d::Point> const& points) {
  if (points.size() < 2) return {};
  BRepBuilderAPI_MakePolygon polygon;
  for (auto const& point : points) polygon.Add(gp_Pnt(point.x, point.y, 0.0));
  if (!polygon.IsDone()) {
    reports::report(reports::opencascade::polygonNotMade);
    return {};
  }
  polygon.Close();
  return polygon.Wire();
}

}  // namespace zol::kx
