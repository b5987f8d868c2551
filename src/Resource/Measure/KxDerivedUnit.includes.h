// Headers that the hand-written members of KxDerivedUnit need.
#include "Resource/Measure/KxUnitSupport.h"
