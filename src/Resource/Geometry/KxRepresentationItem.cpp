#include "Resource/Geometry/KxRepresentationItem.h"

#include "Resource/Presentation Appearance/KxStyledItem.h"

namespace zol::kx::resource::geometry {

void KxRepresentationItem::copyCompanions(KxBase const& copy, KxCopySettings& settings) const {
  if (!copy.isOfClass<KxRepresentationItem>()) return;
  if (auto styledItem = StyledByItem().lock()) styledItem->deepCopy(settings);
}

}  // namespace zol::kx::resource::geometry
