// Headers and declarations that the hand-written members of KxElementQuantity need.
#include <memory>
#include <string_view>

#include "zol/Core/Unit/QuantityPresentation.h"

namespace zol::kx::resource::quantity {
class KxPhysicalSimpleQuantity;
}  // namespace zol::kx::resource::quantity
