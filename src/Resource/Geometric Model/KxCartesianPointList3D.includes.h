// Headers that the hand-written members of KxCartesianPointList3D need.
#include <vector>

#include "zol/Core/Math/Vector.h"
