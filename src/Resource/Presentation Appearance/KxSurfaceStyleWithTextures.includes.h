// Declarations that the hand-written members of KxSurfaceStyleWithTextures need.

#include "zol/Generate/Draw/Texture.h"
