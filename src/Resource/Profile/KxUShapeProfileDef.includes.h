// Headers that the hand-written members of KxUShapeProfileDef need.
#include "Resource/Profile/KxProfileSupport.h"
