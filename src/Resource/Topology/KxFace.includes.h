// Headers that the hand-written members of KxFace need.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Resource/Topology/KxTopologySupport.h"
#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSets.h"
