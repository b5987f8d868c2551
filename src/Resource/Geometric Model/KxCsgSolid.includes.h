// Headers that the hand-written members of KxCsgSolid need.
#include <memory>
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Generate/Draw/Representation.h"
