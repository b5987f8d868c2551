// Headers that the hand-written members of KxGeometricSetSelect need.
#include <memory>
#include <optional>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

namespace zol::kx {
class KxDrawParams;
class KxParams;
}  // namespace zol::kx

namespace zol::kx::resource::geometry {
class KxRepresentationItem;
}  // namespace zol::kx::resource::geometry
