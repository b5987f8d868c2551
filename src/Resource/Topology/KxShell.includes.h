// Headers that the hand-written members of KxShell need.
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"

class TopoDS_Shape;

namespace zol::kx {
class KxDrawParams;
class KxParams;
}  // namespace zol::kx

namespace zol::kx::resource::topology {
class KxConnectedFaceSet;
}  // namespace zol::kx::resource::topology
