// Headers that the hand-written members of KxTriangulatedFaceSet need.
#include <array>
#include <cstddef>
#include <optional>

#include "zol/Core/Math/Vector.h"

namespace zol::kx::resource::presentationappearance {
class KxIndexedTriangleTextureMap;
}
