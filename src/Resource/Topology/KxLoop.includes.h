// Headers that the hand-written members of KxLoop need.
#include <vector>

#include "zol/Core/Math/Vector.h"
