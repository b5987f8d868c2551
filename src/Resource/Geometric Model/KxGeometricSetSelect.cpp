// KxGeometricSetSelect: the geometric operations of the element it holds.

#include "Resource/Geometric Model/KxGeometricSetSelect.h"

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxPoint.h"
#include "Resource/Geometry/KxSurface.h"

namespace zol::kx::resource::geometricmodel {

// Reduces the three possible alternatives to one common base pointer, through which drawing,
// moving and bounding then work without knowing the kind. An empty pointer is the single sign for
// nothing held, and each operation tests it before use. A new alternative therefore needs only its
// case in this switch.
std::shared_ptr<geometry::KxRepresentationItem> KxGeometricSetSelect::getAsRepresentationItem() {
  switch (type()) {
    case Types::Curve: return Curve();
    case Types::Point: return Point();
    case Types::Surface: return Surface();
    // Leaves the switch for the null return; listing it keeps the switch complete without a
    // default.
    case Types::NotSet: break;
  }
  return nullptr;
}

std::shared_ptr<geometry::KxRepresentationItem const> KxGeometricSetSelect::getAsRepresentationItem() const {
  // The cast selects the non-const overload, which only reads here; without it this function would
  // call itself endlessly. The result is const again on return.
  return const_cast<KxGeometricSetSelect&>(*this).getAsRepresentationItem();
}

void KxGeometricSetSelect::draw(KxDrawParams const& params) const {
  if (auto const item = getAsRepresentationItem())
    params->drawConstRepresentationItem(item, params, zol::generate::draw::DrawInterfaceBase::SurfaceDrawType::Surface);
}

void KxGeometricSetSelect::transform(zol::math::_3d::Matrix const& matrix) {
  // Changes the held object itself, so every other holder of that object sees the move.
  if (auto const item = getAsRepresentationItem()) item->transform(matrix);
}

std::optional<zol::math::_3d::Extent> KxGeometricSetSelect::boundingBox(KxParams const& params) const {
  if (auto const item = getAsRepresentationItem()) return item->boundingBox(params);
  return std::nullopt;
}

}  // namespace zol::kx::resource::geometricmodel
