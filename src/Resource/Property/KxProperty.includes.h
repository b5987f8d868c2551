// Headers and declarations that the hand-written members of KxProperty need.
#include <memory>
#include <optional>
#include <string>

namespace zol::kx::resource::measure {
class KxValue;
}  // namespace zol::kx::resource::measure
