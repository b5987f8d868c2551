// Declarations that the hand-written members of KxPresentationStyle need.

#include <memory>
#include <optional>

#include "zol/Generate/Draw/Color.h"
#include "zol/Generate/Draw/Material.h"

namespace zol::kx {
class Styles;
}  // namespace zol::kx

namespace zol::kx::resource::presentationappearance {
class KxSurfaceStyleShading;
class KxSurfaceStyleWithTextures;
}  // namespace zol::kx::resource::presentationappearance
