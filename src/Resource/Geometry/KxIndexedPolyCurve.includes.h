// Headers that the hand-written members of KxIndexedPolyCurve need.
#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"

namespace zol::math {
class CurveDiscretization;
}
