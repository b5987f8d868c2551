// Headers that the hand-written members of KxRectangleProfileDef need.
#include <array>

#include "zol/Core/Math/CurveDiscretization.h"
