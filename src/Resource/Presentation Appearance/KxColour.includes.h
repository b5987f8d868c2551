// Declarations that the hand-written members of KxColour need.

#include "zol/Resource/Image/Colour.h"
