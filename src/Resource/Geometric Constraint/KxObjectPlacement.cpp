// Evaluating a chain of object placements.

#include "Resource/Geometric Constraint/KxObjectPlacement.h"

#include <unordered_set>
#include <vector>

#include "Resource/Geometric Constraint/GeometricConstraintReportTexts.h"


namespace zol::kx::resource::geometricconstraint {

zol::math::_3d::Matrix KxObjectPlacement::placementGet(bool relativeOnly) const {
  std::vector<KxObjectPlacement const*> chain{this};
  if (!relativeOnly) {
    // The chain is held by this placement's references, so plain pointers stay valid.
    std::unordered_set<KxObjectPlacement const*> onChain{this};
    for (KxObjectPlacement const* parent = PlacementRelTo().get(); parent; parent = parent->PlacementRelTo().get()) {
      if (!onChain.insert(parent).second) {
        reports::report(reports::objectplacement::chainLoops);
        break;
      }
      chain.push_back(parent);
    }
  }
  // A * B applies A first: each placement's own matrix, then its parent's.
  zol::math::_3d::Matrix result;
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) result = (*link)->relativeMatrixGet() * result;
  return result;
}

zol::math::_3d::Matrix KxObjectPlacement::relativeMatrixGet() const { return {}; }

}  // namespace zol::kx::resource::geometricconstraint
