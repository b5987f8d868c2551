// Headers that the hand-written members of KxRectangleHollowProfileDef need.
#include <optional>

#include "Resource/Measure/KxPositiveLengthMeasure.h"
