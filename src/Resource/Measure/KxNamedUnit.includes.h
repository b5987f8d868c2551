// Headers that the hand-written members of KxNamedUnit need.
#include <optional>

#include "Resource/Measure/KxUnitSupport.h"
