// Headers that the hand-written members of KxPolygonalFaceSet need.
#include <cstddef>
#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"
