// Headers that the hand-written members of KxRepresentation need.
#include <functional>
#include <memory>

#include "zol/Generate/Draw/Representation.h"

namespace zol::kx::resource::representation {
class KxRepresentationContext;
}  // namespace zol::kx::resource::representation

#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"

class TopoDS_Shape;

namespace zol::kx {
class KxDrawParams;
class KxGenerateParams;
class KxParams;
}  // namespace zol::kx
