// Headers and declarations that the hand-written members of KxBuilding need.
#include <memory>
#include <vector>

namespace zol::kx::core::productextension {
class KxBuildingStorey;
}  // namespace zol::kx::core::productextension
