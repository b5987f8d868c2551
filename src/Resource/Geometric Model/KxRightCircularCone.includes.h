// Headers that the hand-written members of KxRightCircularCone need.
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
