// Headers and declarations that the hand-written members of KxSpace need.
#include <memory>

namespace zol::kx::shared::buildingelements {
class KxCovering;
class KxRelCoversSpaces;
}  // namespace zol::kx::shared::buildingelements
