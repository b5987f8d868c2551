// Headers that the hand-written members of KxLine need.
#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"
