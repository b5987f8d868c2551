// Headers that the hand-written members of KxHalfSpaceSolid need.
#include "zol/Core/Math/Vector.h"
