// Headers that the hand-written members of KxIndexedPolyCurve need.
#include <array>
#include <optional>
#include <vector>

#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::math {
class CurveDiscretization;
}
