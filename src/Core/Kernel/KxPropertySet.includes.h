// Headers that the hand-written members of KxPropertySet need.
#include <string>
#include <string_view>
#include <vector>

#include "PropertiesInterface.h"
