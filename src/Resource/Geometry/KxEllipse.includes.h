// Headers that the hand-written members of KxEllipse need.
#include <optional>
#include <vector>

#include "zol/Core/Math/2D/Ellipse.h"
