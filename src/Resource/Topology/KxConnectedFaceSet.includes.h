// Headers that the hand-written members of KxConnectedFaceSet need.
#include <optional>
#include <vector>

#include "zol/Generate/Draw/FaceSets.h"
