// Declarations that the hand-written members of KxBlobTexture need.

#include "zol/Generate/Draw/Texture.h"
#include "zol/Resource/Image/Image.h"
