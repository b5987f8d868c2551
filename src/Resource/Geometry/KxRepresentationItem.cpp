#include "Resource/Geometry/KxRepresentationItem.h"

#include <memory>
#include <typeinfo>
#include <utility>

#include <TopoDS_Shape.hxx>

#include "GeometryKernel/BooleanCut.h"
#include "KxComplexGeometryProcessorInterface.h"
#include "KxComplexGeometryTask.h"
#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Presentation Appearance/KxPresentationStyle.h"
#include "Resource/Presentation Appearance/KxStyledItem.h"

namespace zol::kx::resource::geometry {

void KxRepresentationItem::copyCompanions(KxBase const& copy, KxCopySettings& settings) const {
  if (!copy.isOfClass<KxRepresentationItem>()) return;
  if (auto styledItem = StyledByItem().lock()) styledItem->deepCopy(settings);
}

void KxRepresentationItem::draw(KxDrawParams const&) const {
  reports::reportForType(reports::items::draw, reports::items::drawMessage, typeid(*this));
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

std::vector<TopoDS_Shape> KxRepresentationItem::ocShapesForCut(KxParams const& params, bool& isBox) const {
  isBox = false;
  if (auto const box = kernelBox(params)) {
    TopoDS_Shape shape = geometrykernel::makeBox(*box);
    if (!shape.IsNull()) {
      isBox = true;
      return {std::move(shape)};
    }
  }
  return ocRepresentation(params);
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
