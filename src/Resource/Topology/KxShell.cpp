// KxShell: the operations of the closed or open shell the select holds.

#include "Resource/Topology/KxShell.h"

#include <TopoDS_Shape.hxx>

#include "KxDrawInterface.h"
#include "KxParams.h"
#include "Resource/Topology/KxClosedShell.h"
#include "Resource/Topology/KxOpenShell.h"

namespace zol::kx::resource::topology {

std::shared_ptr<KxConnectedFaceSet const> KxShell::getAsConnectedFaceSet() const {
  switch (type()) {
    case Types::ClosedShell:
      return ClosedShell();
    case Types::OpenShell:
      return OpenShell();
    case Types::NotSet:
      break;
  }
  return nullptr;
}

std::vector<TopoDS_Shape> KxShell::ocRepresentation(KxParams const& params) const {
  auto const shell = getAsConnectedFaceSet();
  if (!shell) return {};
  return shell->ocRepresentation(params);
}

std::optional<zol::math::_3d::Extent> KxShell::boundingBox(KxParams const& params) const {
  auto const shell = getAsConnectedFaceSet();
  if (!shell) return std::nullopt;
  return shell->boundingBox(params);
}

void KxShell::draw(KxDrawParams const& params) const {
  auto shell = getAsConnectedFaceSet();
  if (!shell) return;
  params->drawConstRepresentationItem(std::move(shell), params,
                                      zol::generate::draw::DrawInterfaceBase::SurfaceDrawType::Surface);
}

void KxShell::transform(zol::math::_3d::Matrix const& matrix) {
  if (type() == Types::ClosedShell && ClosedShell())
    ClosedShell()->transform(matrix);
  else if (type() == Types::OpenShell && OpenShell())
    OpenShell()->transform(matrix);
}

}  // namespace zol::kx::resource::topology
