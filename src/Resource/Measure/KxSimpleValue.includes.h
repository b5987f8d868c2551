// Headers that the hand-written members of KxSimpleValue need.
#include "MeasurePresentation.h"
