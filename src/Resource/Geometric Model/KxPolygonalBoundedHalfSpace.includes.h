// Headers that the hand-written members of KxPolygonalBoundedHalfSpace need.
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"
