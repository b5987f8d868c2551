// A mapped item: the content of its representation map placed by its target
// operator, drawn (as a host block where the host offers blocks), bounded,
// turned into solid-kernel shapes and moved.

#include "Resource/Geometry/KxMappedItem.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/ShapeTransform.h"
#include "HelperFunctionsOC.h"
#include "KxDrawInterface.h"
#include "KxItemWalk.h"
#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCartesianTransformationOperator.h"
#include "Resource/Geometry/KxCartesianTransformationOperator3D.h"
#include "Resource/Geometry/KxRepresentationMap.h"
#include "Resource/Representation/KxRepresentation.h"
#include "zol/Generate/Draw/BlockInterface.h"

namespace zol::kx::resource::geometry {
namespace {

/// Ends a started block when the content has been drawn, or drawing it threw.
class MappedItemBlockScope {
public:
  explicit MappedItemBlockScope(zol::generate::draw::BlockInterface& blocks) : m_blocks(blocks) {}
  MappedItemBlockScope(MappedItemBlockScope const&) = delete;
  MappedItemBlockScope& operator=(MappedItemBlockScope const&) = delete;
  ~MappedItemBlockScope() { m_blocks.stopBlock(); }

private:
  zol::generate::draw::BlockInterface& m_blocks;
};

}  // namespace

void KxMappedItem::draw(KxDrawParams const& params) const {
  ItemWalk const walk(*this, "draw", reports::placeditems::circularMappedItem);
  if (!walk) return;
  auto const& map = MappingSource();
  if (!map) return;

  KxDrawInterface& sink = params;
  auto* const blocks = dynamic_cast<zol::generate::draw::BlockInterface*>(&sink);
  std::unique_ptr<SavedTransformation> saved;
  if (auto const& target = MappingTarget()) {
    saved = transformationSave(sink);
    sink.vTransformationMultiply(target->getTransformation(), zol::math::Pre);
  }
  if (!blocks) {
    map->draw(params);
    return;
  }
  // The block is ended before the transformation is set back (the scopes end
  // in reverse order).
  std::string const name = std::to_string(map->blockId());
  bool const drawNow = blocks->startBlock(name) == 0;
  MappedItemBlockScope const block(*blocks);
  if (drawNow) map->draw(params);
}

void KxMappedItem::drawUncutParts(KxDrawParams const& params) const { drawBesideCut(params, {}); }

void KxMappedItem::drawBesideCut(KxDrawParams const& params, std::vector<std::size_t> const& partsDrawnWhole) const {
  // A map that leads back to this item gives its parts once.
  ItemWalk const walk(*this, "drawUncutParts");
  if (!walk) return;
  auto const& map = MappingSource();
  if (!map || !map->MappedRepresentation()) return;
  KxDrawInterface& sink = params;
  auto const saved = transformationSave(sink);
  if (auto const& target = MappingTarget()) sink.vTransformationMultiply(target->getTransformation(), zol::math::Pre);
  sink.vTransformationMultiply(map->MappingOrigin().transformationGet(), zol::math::Pre);
  auto const& items = map->MappedRepresentation()->Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    if (std::find(partsDrawnWhole.begin(), partsDrawnWhole.end(), i) == partsDrawnWhole.end())
      items[i]->drawUncutParts(params);
    else
      sink.drawConstRepresentationItem(items[i], params, KxDrawInterface::SurfaceDrawType::Surface);
  }
}

std::optional<zol::math::_3d::Extent> KxMappedItem::boundingBox(KxParams const& params) const {
  auto const& map = MappingSource();
  auto const& target = MappingTarget();
  if (!map || !target) return std::nullopt;
  ItemWalk const walk(*this, "boundingBox");
  if (!walk) return std::nullopt;
  auto const box = map->boundingBox(params);
  if (!box) return std::nullopt;
  return box->transformExtent(target->getTransformation());
}

std::vector<TopoDS_Shape> KxMappedItem::ocRepresentation(KxParams const& params) const {
  return placedMapShapes(params, &KxRepresentationMap::ocRepresentation, "ocRepresentation");
}

std::vector<TopoDS_Shape> KxMappedItem::ocShapesToCut(KxParams const& params) const {
  return placedMapShapes(params, &KxRepresentationMap::ocShapesToCut, "ocShapesToCut");
}

std::vector<std::vector<TopoDS_Shape>> KxMappedItem::ocPartsToCut(KxParams const& params) const {
  auto const& map = MappingSource();
  auto const& target = MappingTarget();
  if (!map || !target) return {};
  // The walk of ocShapesToCut: these are its shapes, in parts.
  ItemWalk const walk(*this, "ocShapesToCut");
  if (!walk) return {};
  std::vector<std::vector<TopoDS_Shape>> parts = map->ocPartsToCut(params);
  zol::math::_3d::Matrix const matrix = target->getTransformation();
  for (auto& part : parts)
    for (auto& shape : part) geometrykernel::transformShapeWhole(shape, matrix);
  return parts;
}

std::vector<TopoDS_Shape> KxMappedItem::placedMapShapes(
    KxParams const& params, std::vector<TopoDS_Shape> (KxRepresentationMap::*shapesOf)(KxParams const&) const,
    std::string_view operation) const {
  auto const& map = MappingSource();
  auto const& target = MappingTarget();
  if (!map || !target) return {};
  ItemWalk const walk(*this, operation);
  if (!walk) return {};
  std::vector<TopoDS_Shape> shapes = ((*map).*shapesOf)(params);
  // The whole operator, scale and mirror included, as the drawing applies it.
  zol::math::_3d::Matrix const matrix = target->getTransformation();
  for (auto& shape : shapes) geometrykernel::transformShapeWhole(shape, matrix);
  return shapes;
}

void KxMappedItem::transform(zol::math::_3d::Matrix const& matrix) {
  auto const& target = MappingTarget();
  if (!target) return;
  if (!target->isOfClass<KxCartesianTransformationOperator3D>()) {
    target->transform(matrix);  // 2D operators are not moved; their body reports it
    return;
  }
  // Operators are shared between mapped items: this item gets its own moved copy.
  auto moved = std::dynamic_pointer_cast<KxCartesianTransformationOperator>(target->deepCopy());
  if (!moved) return;
  moved->transform(matrix);
  setMappingTarget(std::move(moved));
}

zol::generate::draw::Representation KxMappedItem::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::MappedRepresentation};
}

}  // namespace zol::kx::resource::geometry
