// Headers that the hand-written members of KxDirection need.
#include <cstdint>
#include <vector>

#include "zol/Core/Math/Vector.h"
