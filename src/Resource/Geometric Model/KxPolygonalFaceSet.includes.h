// Headers that the hand-written members of KxPolygonalFaceSet need.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Material.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx::resource::presentationappearance {
// A forward declaration is enough, because the class body names this type just inside the
// shared_ptr that fromZolPolygonalFaceSet returns.
class KxIndexedPolygonalTextureMap;
}
