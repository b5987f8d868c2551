#include "Resource/Geometric Model/KxCsgSolid.h"

#include <TopoDS_Shape.hxx>

#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Geometric Model/KxBooleanResult.h"
#include "Resource/Geometric Model/KxCsgPrimitive3D.h"

namespace zol::kx::resource::geometricmodel {

std::shared_ptr<geometry::KxRepresentationItem> KxCsgSolid::getRepresentationItemNonConst() const {
  switch (TreeRootExpression().type()) {
    case KxCsgSelect::Types::BooleanResult:
      return TreeRootExpression().BooleanResult();
    case KxCsgSelect::Types::CsgPrimitive3D:
      return TreeRootExpression().CsgPrimitive3D();
    default:
      reports::report(reports::solids::csgRootMissing);
      return nullptr;
  }
}

std::shared_ptr<geometry::KxRepresentationItem const> KxCsgSolid::getRepresentationItem() const {
  return getRepresentationItemNonConst();
}

void KxCsgSolid::draw(KxDrawParams const& params) const {
  if (auto item = getRepresentationItemNonConst())
    params->drawConstRepresentationItem(std::move(item), params,
                                        zol::generate::draw::DrawInterfaceBase::SurfaceDrawType::Surface);
}

void KxCsgSolid::transform(zol::math::_3d::Matrix const& matrix) {
  if (auto item = getRepresentationItemNonConst()) item->transform(matrix);
}

std::optional<zol::math::_3d::Extent> KxCsgSolid::boundingBox(KxParams const& params) const {
  if (auto item = getRepresentationItem()) return item->boundingBox(params);
  return std::nullopt;
}

zol::generate::draw::Representation KxCsgSolid::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::CSG};
}

std::vector<TopoDS_Shape> KxCsgSolid::ocRepresentation(KxParams const& params) const {
  if (auto item = getRepresentationItem()) return item->ocRepresentation(params);
  return {};
}

}  // namespace zol::kx::resource::geometricmodel
