// Headers that the hand-written members of the KxAxis2Placement select need.
#include "zol/Core/Math/3D/Matrix3D.h"
