// Headers and declarations that the hand-written members of KxProduct need.
#include <memory>

#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::core::productextension {
class KxBuildingStorey;
}  // namespace zol::kx::core::productextension
