// Headers and declarations that the hand-written members of KxContext need.
#include <functional>
#include <string>

namespace zol::kx::core::kernel {
class KxPropertySetDefinition;
}  // namespace zol::kx::core::kernel
