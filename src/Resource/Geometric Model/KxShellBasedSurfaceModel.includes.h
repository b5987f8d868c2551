// Headers that the hand-written members of KxShellBasedSurfaceModel need.
#include <optional>

#include "zol/Generate/Draw/FaceSets.h"
#include "zol/Generate/Draw/Representation.h"
