// Declarations that the hand-written members of KxColourRgb need.

#include "Resource/Measure/KxNormalisedRatioMeasure.h"
#include "zol/Generate/Draw/Color.h"
