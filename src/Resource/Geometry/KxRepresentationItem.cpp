#include "Resource/Geometry/KxRepresentationItem.h"

#include <typeinfo>

#include <TopoDS_Shape.hxx>

#include "KxReportTexts.h"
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

void KxRepresentationItem::forEachPresentationStyle(
    std::function<void(presentationappearance::KxPresentationStyle const&)> const& callback) const {
  auto const styledItem = StyledByItem().lock();
  if (!styledItem) return;
  for (auto const& style : styledItem->Styles())
    if (style) callback(*style);
}

}  // namespace zol::kx::resource::geometry
