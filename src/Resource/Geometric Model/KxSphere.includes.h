// Headers that the hand-written members of KxSphere need.
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/CurveDiscretization.h"
#include "zol/Generate/Draw/FaceSets.h"
