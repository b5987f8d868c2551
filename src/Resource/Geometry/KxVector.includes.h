// Headers that the hand-written members of KxVector need.
#include "zol/Core/Math/Vector.h"
