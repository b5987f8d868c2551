// Declarations that the hand-written members of KxSurfaceStyleShading need.

#include <memory>

#include "zol/Generate/Draw/Material.h"
