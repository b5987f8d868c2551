// Headers that the hand-written members of KxProductRepresentation need.
#include <functional>
#include <memory>
#include <vector>

#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx {
class KxGenerateParams;
}  // namespace zol::kx

namespace zol::kx::resource::representation {
class KxRepresentationContext;
}  // namespace zol::kx::resource::representation
