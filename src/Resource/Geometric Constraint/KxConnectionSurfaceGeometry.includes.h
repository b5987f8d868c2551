// Headers and declarations that the hand-written members of
// KxConnectionSurfaceGeometry need.

namespace zol::kx::resource::geometry {
class KxRepresentationItem;
}  // namespace zol::kx::resource::geometry
