// Headers that the hand-written members of KxBSplineSurfaceForm need.
#include "KxBase.h"
