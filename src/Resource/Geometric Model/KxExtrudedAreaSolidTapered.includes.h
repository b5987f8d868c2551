// Headers that the hand-written members of KxExtrudedAreaSolidTapered need.
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/Vector.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Profile2D.h"
