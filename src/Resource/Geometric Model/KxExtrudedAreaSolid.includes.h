// Headers that the hand-written members of KxExtrudedAreaSolid need.
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx::resource::geometricmodel {
class KxBlock;
class KxRightCircularCylinder;
}  // namespace zol::kx::resource::geometricmodel
