// Headers and declarations that the hand-written members of KxObject need.
#include <functional>
#include <string>

#include "zol/Core/Id/Guid.h"
#include "zol/Core/StringHash.h"

namespace zol::kx::core::kernel {
class KxPropertySetDefinition;
class KxTypeObject;
}  // namespace zol::kx::core::kernel
