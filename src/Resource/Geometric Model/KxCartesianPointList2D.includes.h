// Headers that the hand-written members of KxCartesianPointList2D need.
#include <vector>

#include "zol/Core/Math/Vector.h"
