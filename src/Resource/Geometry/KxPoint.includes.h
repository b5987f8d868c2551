// Headers that the hand-written members of KxPoint need.
#include <cstdint>

#include "zol/Core/Math/Vector.h"
