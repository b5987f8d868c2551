// Headers that the hand-written members of this class need.
#include <vector>

#include "zol/Core/Math/Vector.h"
