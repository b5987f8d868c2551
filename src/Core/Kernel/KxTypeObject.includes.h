// Headers and declarations that the hand-written members of KxTypeObject need.
#include <functional>
#include <memory>

namespace zol::kx::core::kernel {
class KxObject;
class KxRelDefinesByType;
}  // namespace zol::kx::core::kernel
