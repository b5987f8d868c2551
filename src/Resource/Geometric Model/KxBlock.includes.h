// Headers that the hand-written members of KxBlock need.
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Generate/Draw/FaceSets.h"
