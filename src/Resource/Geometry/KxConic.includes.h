// Headers that the hand-written members of KxConic need.
#include <optional>
#include <vector>

#include "Resource/Geometry/KxTrimmingSelect.h"
#include "zol/Core/Math/3D/Matrix3D.h"
