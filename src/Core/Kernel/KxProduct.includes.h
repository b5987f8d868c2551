// Headers and declarations that the hand-written members of KxProduct need.
#include <memory>

namespace zol::kx::core::productextension {
class KxBuildingStorey;
}  // namespace zol::kx::core::productextension
