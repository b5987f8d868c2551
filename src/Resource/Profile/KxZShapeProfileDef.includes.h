// Headers that the hand-written members of KxZShapeProfileDef need.
#include "Resource/Profile/KxProfileSupport.h"
