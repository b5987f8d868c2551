// Headers that the hand-written members of KxConversionBasedUnit need.
#include "Resource/Measure/KxUnitSupport.h"
