// KxFacetedBrep: the box and representation of a brep of plane faces.

#include "Resource/Geometric Model/KxFacetedBrep.h"

#include "Resource/Topology/KxClosedShell.h"

namespace zol::kx::resource::geometricmodel {

std::optional<zol::math::_3d::Extent> KxFacetedBrep::boundingBox(KxParams const& params) const {
  if (!Outer()) return std::nullopt;
  return Outer()->boundingBox(params);
}

zol::generate::draw::Representation KxFacetedBrep::representationGet() const {
  using zol::generate::draw::Representation;
  return {Representation::Identifier::Body, Representation::Type::Brep};
}

}  // namespace zol::kx::resource::geometricmodel
