// KxFacetedBrepWithVoids: drawn by its outer shell; its voids move with it.

#include "Resource/Geometric Model/KxFacetedBrepWithVoids.h"

#include "Resource/Geometric Model/GeometricModelReportTexts.h"
#include "Resource/Topology/KxClosedShell.h"

namespace zol::kx::resource::geometricmodel {

void KxFacetedBrepWithVoids::draw(KxDrawParams const& params) const {
  reports::report(reports::booleans::facetedVoidsNotDrawn);
  KxManifoldSolidBrep::draw(params);
}

void KxFacetedBrepWithVoids::transform(zol::math::_3d::Matrix const& matrix) {
  KxFacetedBrep::transform(matrix);
  for (auto const& shell : Voids())
    if (shell && shell != Outer()) shell->transform(matrix);
}

}  // namespace zol::kx::resource::geometricmodel
