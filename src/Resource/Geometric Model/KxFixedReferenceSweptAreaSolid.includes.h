// Headers that the hand-written members of KxFixedReferenceSweptAreaSolid need.
#include <optional>
#include <vector>

#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Representation.h"
