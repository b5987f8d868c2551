// Headers that the hand-written members of KxGeometricRepresentationItem need.
#include <optional>

#include "zol/Core/Math/2D/Bounding2D.h"
