// Headers that the hand-written members of KxObjectPlacement need.
#include "zol/Core/Math/3D/Matrix3D.h"
