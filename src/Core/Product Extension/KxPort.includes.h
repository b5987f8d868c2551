// Headers and declarations that the hand-written members of KxPort need.
#include <memory>
#include <vector>

namespace zol::kx::core::productextension {
class KxElement;
}  // namespace zol::kx::core::productextension
