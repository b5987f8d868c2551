#include "KxComplexGeometryTask.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <chrono>
#include <thread>

#include <BOPAlgo_BOP.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_ListOfShape.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "Core/Kernel/KernelReportTexts.h"
#include "HelperFunctionsOC.h"
#include "Resource/Geometric Model/KxManifoldSolidBrep.h"
#include "Resource/Geometric Model/KxPolygonalFaceSet.h"
#include "Resource/Geometric Model/KxTessellatedFaceSet.h"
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

ConstRepresentationItemPtr complexTaskItemCopy(ConstRepresentationItemPtr const& given) {
  if (!given) return {};
  return std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem const>(given->deepCopy());
}

/// Face sets and manifold breps: the clip objects that the parameters may
/// skip and whose boxes are compared with the item's.
bool complexTaskIsFaceSetOrBrep(resource::geometry::KxRepresentationItem const& item) {
  return item.isOfClass<resource::geometricmodel::KxTessellatedFaceSet>() ||
         item.isOfClass<resource::geometricmodel::KxManifoldSolidBrep>();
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
    : KxComplexGeometryTask(params), item(complexTaskItemCopy(given)) {}

std::unique_ptr<KxComplexGeometryTaskResult> KxExplicitGeometryTask::process() const {
  auto result = std::make_unique<KxPolygonalFaceSetResult>();
  if (item)
    result->faceSets = resource::geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes(
        item->ocRepresentation(params), discretization);
  return result;
}

KxImplicitClippingTask::KxImplicitClippingTask(KxParams const& given, ConstRepresentationItemPtr const& givenItem,
                                               zol::math::_3d::Matrix const& placement,
                                               std::vector<ClipObject> const& givenClipObjects)
    : KxComplexGeometryTask(given), itemMatrix(placement) {
  // The item's box and the inverse placement are needed only for face-set
  // and brep clip objects, and then only once.
  bool measured = false;
  std::optional<zol::math::_3d::Extent> itemBox;
  zol::math::_3d::Matrix inverse;
  for (auto const& [clipItem, clipMatrix] : givenClipObjects) {
    if (!clipItem) continue;
    if (complexTaskIsFaceSetOrBrep(*clipItem)) {
      if (params.skipFaceSetAndBrepClipObjects) continue;
      if (!measured) {
        measured = true;
        if (givenItem) itemBox = givenItem->boundingBox(params);
        inverse = itemMatrix.inverse();
      }
      if (itemBox) {
        auto const clipBox = clipItem->boundingBox(params);
        if (clipBox && clipBox->transformExtent(clipMatrix * inverse).isOutside(*itemBox)) continue;
      }
    }
    if (auto copy = complexTaskItemCopy(clipItem)) clipObjects.emplace_back(std::move(copy), clipMatrix);
  }
  item = complexTaskItemCopy(givenItem);
}

std::unique_ptr<KxComplexGeometryTaskResult> KxImplicitClippingTask::process() const {
  if (!item) return {};
  auto const inverse = itemMatrix.inverse();
  std::vector<TopoDS_Shape> shapes = item->ocRepresentation(params);
  if (shapes.empty()) return {};
  for (auto& shape : shapes) {
    if (shape.IsNull()) continue;
    TopTools_ListOfShape tools;
    for (auto const& [clipItem, clipMatrix] : clipObjects) {
      if (params.skipFaceSetAndBrepClipObjects && complexTaskIsFaceSetOrBrep(*clipItem)) continue;
      for (auto clipShape : clipItem->ocRepresentation(params)) {
        if (clipShape.IsNull()) continue;
        transformOpenCascadeShape(clipShape, clipMatrix * inverse);
        tools.Append(clipShape);
      }
    }
    if (tools.IsEmpty()) continue;
    TopoDS_Shape const& argument = shape;
    TopoDS_Shape cut = tryOpenCascadeConstruction<TopoDS_Shape>(
        [&]() -> TopoDS_Shape {
          BOPAlgo_BOP operation;
          operation.SetFuzzyValue(zol::math::Epsilon::current().point());
          operation.AddArgument(argument);
          operation.SetTools(tools);
          operation.SetOperation(BOPAlgo_CUT);
          operation.Perform();
          if (operation.HasErrors()) throw Standard_Failure("boolean cut");
          return operation.Shape();
        },
        std::string(reports::processor::cutFailed), std::string(reports::processor::cutGaveNull));
    // A cut the kernel refuses leaves the shape as it was, so that a failing
    // opening does not make the whole item vanish; the report says so.
    if (!cut.IsNull()) shape = cut;
  }
  auto result = std::make_unique<KxPolygonalFaceSetResult>();
  result->faceSets = resource::geometricmodel::KxPolygonalFaceSet::getFaceSetsFromShapes(shapes, discretization);
  return result;
}

std::unique_ptr<KxComplexGeometryTaskResult> KxCrashTask::process() const {
  if (sleepMilliseconds != 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMilliseconds));
  if (crash) throw Crash();
  return std::make_unique<KxDoubleResult>(value);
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
