// Headers that the hand-written members of KxValue need.
#include "MeasurePresentation.h"
#include "zol/Object/PropertyValue.h"
