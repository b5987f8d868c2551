// Headers that the hand-written members of KxSweptAreaSolid need.
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
