// Headers that the hand-written members of KxDistributionPort need.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PortsOnObjectInterface.h"
