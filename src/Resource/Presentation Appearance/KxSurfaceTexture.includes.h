// Declarations that the hand-written members of KxSurfaceTexture need.

#include "zol/Generate/Draw/Texture.h"
