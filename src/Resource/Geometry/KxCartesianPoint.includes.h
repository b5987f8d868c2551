// Headers that the hand-written members of KxCartesianPoint need.
#include <cstdint>
#include <vector>

#include "zol/Core/Math/Vector.h"
