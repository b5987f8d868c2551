#include "Resource/Geometry/KxRepresentationItem.h"

#include <cstddef>
#include <memory>
#include <typeinfo>
#include <unordered_set>
#include <utility>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "GeometryKernel/GeometryChecks.h"
#include "KxAttributes.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Presentation Appearance/KxPresentationStyle.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"
#include "Resource/Profile/KxProfileDef.h"

namespace zol::kx::resource::geometry {

void KxRepresentationItem::copyCompanions(KxBase const& copy, KxCopySettings& settings) const {
  if (!copy.isOfClass<KxRepresentationItem>()) return;
  if (auto styledItem = StyledByItem().lock()) styledItem->deepCopy(settings);
}

void KxRepresentationItem::draw(KxDrawParams const&) const {
  reports::reportForType(reports::items::draw, reports::items::drawMessage, typeid(*this));
}

void KxRepresentationItem::drawUncutParts(KxDrawParams const&) const {}

void KxRepresentationItem::drawWholeThroughSink(KxDrawParams const& params) const {
  if (auto self = std::dynamic_pointer_cast<KxRepresentationItem const>(weak_from_this().lock()))
    params->drawConstRepresentationItem(std::move(self), params, KxDrawInterface::SurfaceDrawType::Surface);
  else
    draw(params);
}

void KxRepresentationItem::transform(zol::math::_3d::Matrix const&) {
  reports::reportForType(reports::items::transform, reports::items::transformMessage, typeid(*this));
}

std::optional<zol::math::_3d::Extent> KxRepresentationItem::boundingBox(KxParams const&) const {
  reports::reportForType(reports::items::boundingBox, reports::items::boundingBoxMessage, typeid(*this));
  return std::nullopt;
}

zol::generate::draw::Representation KxRepresentationItem::representationGet() const { return {}; }

std::vector<TopoDS_Shape> KxRepresentationItem::ocRepresentation(KxParams const&) const {
  reports::reportForType(reports::items::ocRepresentation, reports::items::ocRepresentationMessage, typeid(*this));
  return {};
}

bool KxRepresentationItem::isFaceSetOrBrep() const { return false; }

std::optional<geometrykernel::KernelBox> KxRepresentationItem::kernelBox(KxParams const&) const { return std::nullopt; }

namespace {

/// The kernel's box of an item that states one, with `box` set to it; a null
/// shape, `box` empty, otherwise. A box with numbers the kernel cannot take
/// goes the general way, which refuses the item with its report.
TopoDS_Shape statedBoxShape(KxRepresentationItem const& item, KxParams const& params,
                            std::optional<geometrykernel::KernelBox>& box) {
  box.reset();
  if (auto const stated = item.kernelBox(params); stated && geometrykernel::isSaneBox(*stated)) {
    TopoDS_Shape shape = geometrykernel::makeBox(*stated);
    if (!shape.IsNull()) box = stated;
    return shape;
  }
  return {};
}

}  // namespace

std::vector<TopoDS_Shape> KxRepresentationItem::ocShapesForCut(KxParams const& params,
                                                               std::optional<geometrykernel::KernelBox>& box) const {
  if (TopoDS_Shape shape = statedBoxShape(*this, params, box); !shape.IsNull()) return {std::move(shape)};
  return ocShapesToCut(params);
}

std::vector<TopoDS_Shape> KxRepresentationItem::ocShapesToCut(KxParams const& params) const {
  return ocRepresentation(params);
}

std::vector<std::vector<TopoDS_Shape>> KxRepresentationItem::ocPartsForCut(
    KxParams const& params, std::optional<geometrykernel::KernelBox>& box) const {
  if (TopoDS_Shape shape = statedBoxShape(*this, params, box); !shape.IsNull()) return {{std::move(shape)}};
  return ocPartsToCut(params);
}

std::vector<std::vector<TopoDS_Shape>> KxRepresentationItem::ocPartsToCut(KxParams const& params) const {
  return {ocShapesToCut(params)};
}

void KxRepresentationItem::drawBesideCut(KxDrawParams const& params,
                                         std::vector<std::size_t> const& partsDrawnWhole) const {
  if (partsDrawnWhole.empty()) drawUncutParts(params);
  else drawWholeThroughSink(params);
}

std::string_view KxRepresentationItem::geometryRefusal() const { return {}; }

namespace {

/// Whether every number a value holds, in lists at any depth, is sane; the
/// objects it refers to are put on `pending`, and their owners on `held`, so
/// that an object a select hands out only for the call outlives the walk.
bool geometryValueIsSane(LocalValue const& value, std::vector<KxBase const*>& pending,
                         std::vector<std::shared_ptr<KxBase>>& held) {
  using geometrykernel::isSaneNumber;
  switch (value.index()) {
    case LocalValue::RealIndex: return isSaneNumber(value.get<double>());
    case LocalValue::PairIndex:
      for (double v : value.get<details::CoordinatePair>())
        if (!isSaneNumber(v)) return false;
      return true;
    case LocalValue::TripleIndex:
      for (double v : value.get<details::CoordinateTriple>())
        if (!isSaneNumber(v)) return false;
      return true;
    case LocalValue::EntityIndex:
      if (auto const& entity = value.get<std::shared_ptr<KxBase>>()) {
        pending.push_back(entity.get());
        held.push_back(entity);
      }
      return true;
    case LocalValue::ListIndex:
      for (auto const& element : value.get<LocalValue::List>())
        if (!geometryValueIsSane(element, pending, held)) return false;
      return true;
    default: return true;
  }
}

/// The refusal of an object's own values by its family's hook.
std::string_view geometryObjectRefusal(KxBase const& object) {
  if (auto const* item = dynamic_cast<KxRepresentationItem const*>(&object)) return item->geometryRefusal();
  if (auto const* profile = dynamic_cast<profile::KxProfileDef const*>(&object)) return profile->geometryRefusal();
  return {};
}

}  // namespace

bool KxRepresentationItem::geometryInputIsSane(KxBase const& root, reports::ReportSite const& site) {
  // Walked with a list of its own, not by recursion, so that a chain of any
  // length cannot exhaust the stack; each object once.
  std::vector<KxBase const*> pending{&root};
  std::vector<std::shared_ptr<KxBase>> held;
  std::unordered_set<KxBase const*> seen;
  while (!pending.empty()) {
    KxBase const* object = pending.back();
    pending.pop_back();
    if (!seen.insert(object).second) continue;
    for (auto const* table = details::attributeTableOf(*object); table; table = table->base) {
      for (auto const& attribute : table->attributes) {
        if (attribute.inverse || !attribute.ops || !attribute.ops->getLocal) continue;
        void const* member = attribute.member(*object);
        if (!member) continue;
        if (!geometryValueIsSane(attribute.ops->getLocal(member, attribute.optional), pending, held)) {
          reports::report(site, reports::geometrychecks::numberOutOfRange);
          return false;
        }
      }
    }
    if (auto const refusal = geometryObjectRefusal(*object); !refusal.empty()) {
      reports::report(site, refusal);
      return false;
    }
  }
  return true;
}

void KxRepresentationItem::forEachPresentationStyle(
    std::function<void(presentationappearance::KxPresentationStyle const&)> const& callback) const {
  auto const styledItem = StyledByItem().lock();
  if (!styledItem) return;
  for (auto const& style : styledItem->Styles())
    if (style) callback(*style);
}

std::vector<zol::math::_3d::Polygon> KxRepresentationItem::getSurfaces(KxParams const& params,
                                                                      zol::math::_3d::Matrix const& matrix) const {
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) {
    reports::report(reports::placeditems::noProcessorForSurfaces);
    return {};
  }
  auto self = std::static_pointer_cast<KxRepresentationItem const>(shared_from_this());
  KxGetSurfacesTask const task(params, std::move(self), matrix);
  auto result = processor->processAndCast<KxSurfacesResult>(task);
  if (!result) return {};
  return std::move(result->surfaces);
}

std::optional<double> KxRepresentationItem::getDistanceToOtherItem(KxParams const& params,
                                                                   zol::math::_3d::Matrix const& matrix,
                                                                   KxRepresentationItem const& other,
                                                                   zol::math::_3d::Matrix const& otherMatrix) const {
  auto const processor = getCurrentComplexGeometryProcessor();
  if (!processor) {
    reports::report(reports::placeditems::noProcessorForDistance);
    return std::nullopt;
  }
  auto otherItem = std::static_pointer_cast<KxRepresentationItem const>(other.shared_from_this());
  auto self = std::static_pointer_cast<KxRepresentationItem const>(shared_from_this());
  KxCalculateDistanceTask const task(params, std::move(self), std::move(otherItem), matrix, otherMatrix);
  auto const result = processor->processAndCast<KxDoubleResult>(task);
  if (!result) return std::nullopt;
  return result->value;
}

}  // namespace zol::kx::resource::geometry
