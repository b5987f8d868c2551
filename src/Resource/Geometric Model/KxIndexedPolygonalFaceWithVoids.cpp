/*
 * Turns each inner loop round on a copy of the void list and stores the copy back through the
 * setter. Empty input is reported but does not stop the work, and the outer loop stays as it is.
 */
#include "Resource/Geometric Model/KxIndexedPolygonalFaceWithVoids.h"

#include <algorithm>

#include "Resource/Geometric Model/GeometricModelReportTexts.h"


namespace zol::kx::resource::geometricmodel {

void KxIndexedPolygonalFaceWithVoids::reversePointIndexesOfVoids() {
  namespace rs = reports::solids;
  if (InnerCoordIndices().empty())
    reports::report(rs::reverseVoids, rs::noInnerIndices);
  else if (CoordIndex().empty())
    reports::report(rs::reverseVoids, rs::voidsWithoutOuter);
  auto voids = InnerCoordIndices();
  for (auto& loop : voids) {
    if (loop.empty()) reports::report(rs::reverseVoids, rs::voidEmpty);
    std::reverse(loop.begin(), loop.end());
  }
  setInnerCoordIndices(std::move(voids));
}

}  // namespace zol::kx::resource::geometricmodel
