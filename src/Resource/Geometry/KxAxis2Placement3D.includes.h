// Headers that the hand-written members of KxAxis2Placement3D need.
#include "zol/Core/Math/Vector.h"
#include "zol/Core/Math/3D/Matrix3D.h"
