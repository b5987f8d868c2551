// Headers that the hand-written members of KxRepresentationMap need.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"

class TopoDS_Shape;

namespace zol::kx {
class KxDrawParams;
class KxGenerateParams;
class KxParams;
}  // namespace zol::kx

namespace zol::kx::resource::representation {
class KxRepresentationContext;
}  // namespace zol::kx::resource::representation
