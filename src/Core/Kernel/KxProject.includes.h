// Headers that the hand-written members of KxProject need.
#include "zol/Core/Math/Vector.h"
#include "zol/Core/Unit/DoubleUnit.h"
