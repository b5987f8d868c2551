// Headers that the hand-written members of KxClassification need.

#include "zol/Core/DateTime/DateTime.h"
