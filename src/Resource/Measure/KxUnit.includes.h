// Headers that the hand-written members of KxUnit need.
#include "Resource/Measure/KxUnitSupport.h"
