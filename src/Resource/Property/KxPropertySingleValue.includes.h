// Headers that the hand-written members of KxPropertySingleValue need.
#include "zol/Object/PropertyValue.h"
