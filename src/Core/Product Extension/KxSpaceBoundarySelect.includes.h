// Declarations that the hand-written members of KxSpaceBoundarySelect need.
#include <memory>

namespace zol::kx::core::productextension {
class KxSpatialElement;
}  // namespace zol::kx::core::productextension
