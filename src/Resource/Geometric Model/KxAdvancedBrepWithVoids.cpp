// KxAdvancedBrepWithVoids: drawn by its outer shell; its voids move with it.

#include "Resource/Geometric Model/KxAdvancedBrepWithVoids.h"

#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Topology/KxClosedShell.h"

namespace zol::kx::resource::geometricmodel {

void KxAdvancedBrepWithVoids::draw(KxDrawParams const& params) const {
  reports::report(reports::booleans::advancedVoidsNotDrawn);
  KxManifoldSolidBrep::draw(params);
}

void KxAdvancedBrepWithVoids::transform(zol::math::_3d::Matrix const& matrix) {
  KxAdvancedBrep::transform(matrix);
  for (auto const& shell : Voids())
    if (shell && shell != Outer()) shell->transform(matrix);
}

}  // namespace zol::kx::resource::geometricmodel
