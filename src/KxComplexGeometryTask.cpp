#include "KxComplexGeometryTask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "HelperFunctionsOC.h"
#include "KxReportTexts.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx {
namespace {

std::vector<TopoDS_Shape> complexTaskMovedShapes(resource::geometry::KxRepresentationItem const& item,
                                                 KxParams const& params, zol::math::_3d::Matrix const& matrix) {
  std::vector<TopoDS_Shape> shapes = item.ocRepresentation(params);
  for (auto& shape : shapes)
    if (!shape.IsNull()) transformOpenCascadeShape(shape, matrix);
  return shapes;
}

zol::math::CurveDiscretization complexTaskBaseDiscretization(zol::math::CurveDiscretization const& given) {
  return {given.lengthTolerance(), given.minSegmentsOfFullCircle(), given.maxSegmentsOfFullCircle()};
}

}  // namespace

KxComplexGeometryTask::KxComplexGeometryTask(KxParams const& given)
    : discretization(complexTaskBaseDiscretization(given.curveDiscretization())), params(given, discretization) {}

KxComplexGeometryTask::KxComplexGeometryTask() : discretization(1.0, 10, 10), params(discretization) {}

KxComplexGeometryTask::~KxComplexGeometryTask() = default;

KxExplicitGeometryTask::KxExplicitGeometryTask(KxParams const& params, ConstRepresentationItemPtr const& given)
    : KxComplexGeometryTask(params) {
  if (given)
    item = std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem const>(given->deepCopy());
}

std::unique_ptr<KxComplexGeometryTaskResult> KxExplicitGeometryTask::process() const {
  auto result = std::make_unique<KxPolygonalFaceSetResult>();
  if (item)
    result->faceSets = resource::geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes(
        item->ocRepresentation(params), discretization);
  return result;
}

KxGetSurfacesTask::KxGetSurfacesTask(KxParams const& params, ConstRepresentationItemPtr given,
                                     zol::math::_3d::Matrix const& placement)
    : KxComplexGeometryTask(params), item(std::move(given)), matrix(placement) {}

std::unique_ptr<KxComplexGeometryTaskResult> KxGetSurfacesTask::process() const {
  auto result = std::make_unique<KxSurfacesResult>();
  if (!item) return result;
  for (auto const& shape : complexTaskMovedShapes(*item, params, matrix)) {
    if (shape.IsNull()) continue;
    for (TopExp_Explorer shells(shape, TopAbs_SHELL); shells.More(); shells.Next()) {
      for (TopExp_Explorer faces(shells.Current(), TopAbs_FACE); faces.More(); faces.Next()) {
        TopoDS_Face const& face = TopoDS::Face(faces.Current());
        TopoDS_Wire const outer = BRepTools::OuterWire(face);
        if (outer.IsNull()) continue;
        std::vector<zol::math::_3d::Point> points;
        for (BRepTools_WireExplorer edges(outer, face); edges.More(); edges.Next()) {
          gp_Pnt const p = BRep_Tool::Pnt(edges.CurrentVertex());
          points.push_back({p.X(), p.Y(), p.Z()});
        }
        if (points.size() <= 2) continue;
        auto const plane = zol::math::_3d::MatrixFactory::fromPoints(points);
        if (!plane) continue;
        result->surfaces.emplace_back(plane->convert(points), *plane);
      }
    }
  }
  return result;
}

KxCalculateDistanceTask::KxCalculateDistanceTask(KxParams const& params, ConstRepresentationItemPtr first,
                                                 ConstRepresentationItemPtr second,
                                                 zol::math::_3d::Matrix const& firstMatrix,
                                                 zol::math::_3d::Matrix const& secondMatrix)
    : KxComplexGeometryTask(params),
      item(std::move(first)),
      otherItem(std::move(second)),
      matrix(firstMatrix),
      otherMatrix(secondMatrix) {}

std::unique_ptr<KxComplexGeometryTaskResult> KxCalculateDistanceTask::process() const {
  if (!item || !otherItem) return {};
  auto const shapes = complexTaskMovedShapes(*item, params, matrix);
  if (shapes.empty()) return {};
  auto const otherShapes = complexTaskMovedShapes(*otherItem, params, otherMatrix);
  if (otherShapes.empty()) return {};
  std::optional<double> smallest;
  for (auto const& shape : shapes) {
    if (shape.IsNull()) continue;
    for (auto const& otherShape : otherShapes) {
      if (otherShape.IsNull()) continue;
      BRepExtrema_DistShapeShape distance(shape, otherShape, Extrema_ExtFlag_MINMAX, Extrema_ExtAlgo_Grad);
      // A computation that did not finish has no value to read.
      if (!distance.IsDone()) continue;
      smallest = std::min(smallest.value_or(std::numeric_limits<double>::infinity()), distance.Value());
    }
  }
  if (!smallest) return {};
  return std::make_unique<KxDoubleResult>(*smallest);
}

}  // namespace zol::kx
