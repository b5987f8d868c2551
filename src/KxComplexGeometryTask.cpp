#include "KxComplexGeometryTask.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <thread>
#include <utility>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "FrameworkReportTexts.h"
#include "GeometryKernel/GeometryKernelReportTexts.h"
#include "GeometryKernel/GeometryChecks.h"
#include "GeometryKernel/ShapeQueries.h"
#include "GeometryKernel/ShapeTransform.h"
#include "GeometryKernel/Tessellation.h"
#include "HelperFunctionsOC.h"
#include "KxAttributes.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "zol/Core/Math/Epsilon.h"

namespace zol::kx {
namespace {

using TaskResultPtr = std::unique_ptr<KxComplexGeometryTaskResult>;

/// Runs a task's work; a kernel failure or a standard exception (running out
/// of memory) that escapes it is reported and gives no result, so that it
/// never reaches the processor's worker or the caller.
template <typename Work>
TaskResultPtr complexTaskGuarded(Work&& work) {
  return geometrykernel::guardedKernelCall([&]() -> TaskResultPtr { return work(); }, TaskResultPtr(),
                                           reports::geometrychecks::task, reports::geometrychecks::kernelFailed);
}

/// An item's shapes; a failure inside is reported and gives none.
std::vector<TopoDS_Shape> complexTaskShapes(resource::geometry::KxRepresentationItem const& item,
                                            KxParams const& params) {
  return geometrykernel::guardedKernelCall([&] { return item.ocRepresentation(params); }, std::vector<TopoDS_Shape>{},
                                           reports::geometrychecks::task, reports::geometrychecks::kernelFailed);
}

/// An item's shapes as an operand of a cut (a kernel box where the item
/// states one); a failure inside is reported and gives none.
std::vector<TopoDS_Shape> complexTaskShapesForCut(resource::geometry::KxRepresentationItem const& item,
                                                  KxParams const& params,
                                                  std::optional<geometrykernel::KernelBox>& box) {
  box.reset();
  return geometrykernel::guardedKernelCall([&] { return item.ocShapesForCut(params, box); },
                                           std::vector<TopoDS_Shape>{}, reports::geometrychecks::task,
                                           reports::geometrychecks::kernelFailed);
}

std::vector<TopoDS_Shape> complexTaskMovedShapes(resource::geometry::KxRepresentationItem const& item,
                                                 KxParams const& params, zol::math::_3d::Matrix const& matrix) {
  std::vector<TopoDS_Shape> shapes = complexTaskShapes(item, params);
  for (auto& shape : shapes)
    if (!shape.IsNull()) transformOpenCascadeShape(shape, matrix);
  return shapes;
}

/// Lets go of the references among the objects reached from `root` where
/// they make a cycle, which would otherwise keep them all alive.
void releaseCycles(std::shared_ptr<KxBase> const& root) {
  // Depth first without recursion: a reference to an object still on the
  // path closes a cycle.
  enum class Mark : std::uint8_t { onPath, done };
  struct Frame {
    KxBase* object;
    std::vector<std::shared_ptr<KxBase>> children;
    std::size_t next = 0;
  };
  std::unordered_map<KxBase const*, Mark> marks;
  std::vector<std::shared_ptr<KxBase>> objects;
  std::vector<Frame> path;
  bool cycle = false;
  auto const enter = [&](std::shared_ptr<KxBase> const& object) {
    marks.emplace(object.get(), Mark::onPath);
    objects.push_back(object);
    Frame frame{object.get(), {}};
    object->forEachEntity(
        [&](std::shared_ptr<KxBase> const& child, zol::object::PropertyId const&) {
          if (child) frame.children.push_back(child);
        },
        false);
    path.push_back(std::move(frame));
  };
  enter(root);
  while (!path.empty()) {
    if (path.back().next == path.back().children.size()) {
      marks[path.back().object] = Mark::done;
      path.pop_back();
      continue;
    }
    std::shared_ptr<KxBase> const child = path.back().children[path.back().next++];
    auto const found = marks.find(child.get());
    if (found == marks.end()) enter(child);
    else if (found->second == Mark::onPath) cycle = true;
  }
  if (!cycle) return;
  for (auto const& object : objects) {
    std::vector<zol::object::PropertyId> ids;
    object->forEachEntity(
        [&](std::shared_ptr<KxBase> const&, zol::object::PropertyId const& id) {
          if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        },
        false);
    for (auto const& id : ids) details::dropReferences(*object, id, [](KxBase const&) { return true; });
  }
}

/// A task's own copy of its item. The copy of items that refer to
/// themselves (hostile input) refers to itself too: its last owner lets go
/// of the references that close the cycle, so that the copy is freed.
struct PrivateCopy {
  std::shared_ptr<KxBase> root;
  PrivateCopy(PrivateCopy const&) = delete;
  PrivateCopy& operator=(PrivateCopy const&) = delete;
  explicit PrivateCopy(std::shared_ptr<KxBase> copied) : root(std::move(copied)) {}
  ~PrivateCopy() { releaseCycles(root); }
};

ConstRepresentationItemPtr complexTaskItemCopy(ConstRepresentationItemPtr const& given) {
  if (!given) return {};
  auto const copied = std::dynamic_pointer_cast<resource::geometry::KxRepresentationItem const>(given->deepCopy());
  if (!copied) return {};
  auto const owner = std::make_shared<PrivateCopy>(std::const_pointer_cast<resource::geometry::KxRepresentationItem>(copied));
  return {owner, copied.get()};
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
  return complexTaskGuarded([&]() -> TaskResultPtr {
    auto result = std::make_unique<KxPolygonalFaceSetResult>();
    if (item) result->faceSets = geometrykernel::faceSetsFromShapes(complexTaskShapes(*item, params), discretization);
    return result;
  });
}

KxBooleanDrawingTask::KxBooleanDrawingTask(
    KxParams const& params, std::shared_ptr<resource::geometricmodel::KxBooleanResult const> const& given)
    : KxComplexGeometryTask(params),
      result(std::static_pointer_cast<resource::geometricmodel::KxBooleanResult const>(complexTaskItemCopy(given))) {}

std::unique_ptr<KxComplexGeometryTaskResult> KxBooleanDrawingTask::process() const {
  return complexTaskGuarded([&]() -> TaskResultPtr {
    auto faceSets = std::make_unique<KxPolygonalFaceSetResult>();
    if (!result) return faceSets;
    // A failure inside is reported and gives no shapes, as for the explicit task.
    auto const shapes = geometrykernel::guardedKernelCall(
        [&] { return result->ocShapesToDraw(params); }, std::optional<std::vector<TopoDS_Shape>>(std::in_place),
        reports::geometrychecks::task, reports::geometrychecks::kernelFailed);
    if (!shapes) return std::make_unique<KxUncutItemResult>(KxUncutItemResult::Reason::CutRefused);
    faceSets->faceSets = geometrykernel::faceSetsFromShapes(*shapes, discretization);
    return faceSets;
  });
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
    if (clipItem->isFaceSetOrBrep()) {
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
  // Whatever stopped the work has been reported; the item is still drawn.
  if (auto result = complexTaskGuarded([&] { return clip(); })) return result;
  return std::make_unique<KxUncutItemResult>(KxUncutItemResult::Reason::CutFailed);
}

std::unique_ptr<KxComplexGeometryTaskResult> KxImplicitClippingTask::clip() const {
  using Reason = KxUncutItemResult::Reason;
  if (!item) return std::make_unique<KxUncutItemResult>(Reason::NoKernelShape);
  auto const inverse = itemMatrix.inverse();
  // The item's own shapes are not guarded apart: if they fail, the work has
  // failed, which is not the same as an item without shapes.
  std::optional<geometrykernel::KernelBox> itemBox;
  std::vector<std::vector<TopoDS_Shape>> parts = item->ocPartsForCut(params, itemBox);
  auto const anyShape = [&](auto const& test) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](auto const& part) { return std::any_of(part.begin(), part.end(), test); });
  };
  if (!anyShape([](TopoDS_Shape const& shape) { return !shape.IsNull(); }))
    return std::make_unique<KxUncutItemResult>(Reason::NoKernelShape);
  // Openings cut solids and surfaces; curves and points are drawn as they are.
  if (!anyShape(geometrykernel::hasFaces)) return std::make_unique<KxUncutItemResult>(Reason::NoFaces);
  // The openings, moved into the item's coordinates once for all its shapes.
  // An opening that fails is passed over, with a report; the others still cut.
  geometrykernel::CutOperands tools;
  for (auto const& [clipItem, clipMatrix] : clipObjects) {
    if (params.skipFaceSetAndBrepClipObjects && clipItem->isFaceSetOrBrep()) continue;
    std::optional<geometrykernel::KernelBox> clipBox;
    std::vector<TopoDS_Shape> clipShapes = complexTaskShapesForCut(*clipItem, params, clipBox);
    auto const toItem = clipMatrix * inverse;
    // A box states lengths along unit axes: under a scale it is a solid like any other.
    if (clipBox && geometrykernel::isRigidMatrix(toItem)) clipBox->placement = clipBox->placement * toItem;
    else clipBox.reset();
    for (auto& clipShape : clipShapes) {
      if (clipShape.IsNull() || !geometrykernel::isSaneShape(clipShape)) continue;
      // The item may lie under a scale (the content of a scaled mapped item).
      geometrykernel::transformShapeWhole(clipShape, toItem);
      tools.add(clipShape, clipBox);
    }
  }
  auto result = std::make_unique<KxClippedItemResult>();
  std::vector<TopoDS_Shape> shapes;
  bool cutAny = false;
  for (std::size_t part = 0; part < parts.size(); ++part) {
    bool cutHere = false, leftHere = false;
    for (auto& shape : parts[part]) {
      if (!geometrykernel::hasFaces(shape) || tools.empty()) continue;
      geometrykernel::CutOperands argument;
      argument.add(shape, itemBox);
      // A cut the kernel fails, that runs out of its budget or of memory,
      // that is refused or that leaves nothing the openings cannot explain
      // leaves the shape as it was, so that a failing opening does not make
      // the whole item vanish; the report says so.
      TopoDS_Shape const cut = geometrykernel::guardedKernelCall(
          [&] { return geometrykernel::cut(argument, tools, geometrykernel::cutOptions(argument, tools)); },
          TopoDS_Shape(), reports::geometrychecks::task, reports::geometrychecks::kernelFailed);
      if (!cut.IsNull()) shape = cut, cutHere = true;
      else leftHere = true;
    }
    cutAny = cutAny || cutHere;
    // A part the kernel left whole is drawn as without openings: the host
    // gets what it gets without them, at once, where meshing the uncut
    // kernel shape may take minutes (a face of 20,000 jagged corners, the
    // cap of a prism, whose cut the kernel refuses).
    if (leftHere && !cutHere) result->partsDrawnWhole.push_back(part);
    else shapes.insert(shapes.end(), parts[part].begin(), parts[part].end());
  }
  // So is an item the kernel left whole.
  if (!result->partsDrawnWhole.empty() && !cutAny) return std::make_unique<KxUncutItemResult>(Reason::CutRefused);
  result->faceSets = geometrykernel::faceSetsFromShapes(shapes, discretization);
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
  return complexTaskGuarded([&] { return surfaces(); });
}

std::unique_ptr<KxComplexGeometryTaskResult> KxGetSurfacesTask::surfaces() const {
  auto result = std::make_unique<KxSurfacesResult>();
  if (!item) return result;
  result->surfaces = geometrykernel::faceOuterLoops(complexTaskMovedShapes(*item, params, matrix));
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
  return complexTaskGuarded([&] { return distance(); });
}

std::unique_ptr<KxComplexGeometryTaskResult> KxCalculateDistanceTask::distance() const {
  if (!item || !otherItem) return {};
  auto const shapes = complexTaskMovedShapes(*item, params, matrix);
  if (shapes.empty()) return {};
  auto const otherShapes = complexTaskMovedShapes(*otherItem, params, otherMatrix);
  if (otherShapes.empty()) return {};
  auto const smallest = geometrykernel::smallestDistance(shapes, otherShapes);
  if (!smallest) return {};
  return std::make_unique<KxDoubleResult>(*smallest);
}

}  // namespace zol::kx
