// Headers that the hand-written members of this class need.
#include <vector>

#include "Resource/Topology/KxTopologySupport.h"
#include "zol/Core/Math/Vector.h"
