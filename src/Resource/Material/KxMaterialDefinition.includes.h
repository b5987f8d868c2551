// Headers that the hand-written members of KxMaterialDefinition need.
#include <functional>
#include <memory>
#include <string>

#include "PropertiesInterface.h"
