// Headers that the hand-written members of KxRepresentation need.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"

#include "zol/Generate/Draw/Representation.h"

namespace zol::kx::resource::representation {
class KxRepresentationContext;
}  // namespace zol::kx::resource::representation

class TopoDS_Shape;

namespace zol::kx {
class KxDrawParams;
class KxGenerateParams;
class KxParams;
}  // namespace zol::kx
