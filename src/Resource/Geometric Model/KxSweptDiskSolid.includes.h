// Headers that the hand-written members of KxSweptDiskSolid need.
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Vector.h"
