// Headers that the hand-written members of KxDimensionalExponents need.
#include "Resource/Measure/KxUnitSupport.h"
