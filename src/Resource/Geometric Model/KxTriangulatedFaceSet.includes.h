// Headers that the hand-written members of KxTriangulatedFaceSet need.
#include <array>
#include <cstddef>
#include <optional>

#include "zol/Core/Math/Vector.h"

namespace zol::kx::resource::presentationappearance {
// A forward declaration is enough, since the members take this map only by const reference.
class KxIndexedTriangleTextureMap;
}

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Material.h"

namespace zol::kx::resource::presentationappearance {
// Named only inside a shared_ptr return type, so no full definition is needed here.
class KxIndexedTextureMap;
}
