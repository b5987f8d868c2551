// Headers that the hand-written members of KxSegment need.
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::kx::resource::geometry {
class KxCurve;
}  // namespace zol::kx::resource::geometry
