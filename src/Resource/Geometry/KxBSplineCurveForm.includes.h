// Headers that the hand-written members of KxBSplineCurveForm need.
#include "KxBase.h"
