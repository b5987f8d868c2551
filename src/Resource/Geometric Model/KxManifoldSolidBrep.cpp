// KxManifoldSolidBrep: a solid bounded by its outer shell.

#include "Resource/Geometric Model/KxManifoldSolidBrep.h"

#include "KxDrawInterface.h"
#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Topology/KxClosedShell.h"

namespace zol::kx::resource::geometricmodel {

namespace texts = reports::booleans;

void KxManifoldSolidBrep::draw(KxDrawParams const& params) const {
  // A missing shell is reported and the call ends before the pointer is used; the shape and move
  // methods below guard Outer the same way.
  if (!Outer()) {
    reports::report(texts::manifoldDraw, texts::outerMissing);
    return;
  }
  params->drawConstRepresentationItem(Outer(), params, zol::generate::draw::DrawInterfaceBase::SurfaceDrawType::Surface);
}

std::vector<TopoDS_Shape> KxManifoldSolidBrep::ocRepresentation(KxParams const& params) const {
  if (!Outer()) {
    reports::report(texts::manifoldShapes, texts::outerMissing);
    return {};
  }
  // The shell's own list is passed on, so an empty result means either a missing shell or a shell
  // that yields no shapes.
  return Outer()->ocRepresentation(params);
}

bool KxManifoldSolidBrep::isFaceSetOrBrep() const { return true; }

void KxManifoldSolidBrep::transform(zol::math::_3d::Matrix const& matrix) {
  if (!Outer()) {
    reports::report(texts::manifoldTransform, texts::outerMissing);
    return;
  }
  // The held shell itself is told to move; no copy is made first.
  Outer()->transform(matrix);
}

}  // namespace zol::kx::resource::geometricmodel
