// Headers that the hand-written members of KxAdvancedBrep need.
#include <mutex>
#include <optional>

#include "zol/Core/Math/3D/Bounding3D.h"
