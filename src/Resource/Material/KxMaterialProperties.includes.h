// Headers that the hand-written members of KxMaterialProperties need.
#include <string>
#include <vector>

#include "PropertiesInterface.h"
