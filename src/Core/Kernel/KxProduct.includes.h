// Headers and declarations that the hand-written members of KxProduct need.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/3D/Polygon3D.h"
#include "zol/Core/Math/Vector.h"

namespace zol::kx::core::productextension {
class KxBuildingStorey;
}  // namespace zol::kx::core::productextension

namespace zol::kx {
class KxParams;
}  // namespace zol::kx
namespace zol::kx::resource::geometry {
class KxRepresentationItem;
}  // namespace zol::kx::resource::geometry
namespace zol::kx::resource::representation {
class KxRepresentationContext;
}  // namespace zol::kx::resource::representation
