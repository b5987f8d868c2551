// Headers that the hand-written members of KxAxis2Placement2D need.
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"
#include <vector>
