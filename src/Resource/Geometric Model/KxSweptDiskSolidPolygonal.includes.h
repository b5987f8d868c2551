// Headers that the hand-written members of KxSweptDiskSolidPolygonal need.
#include <memory>

namespace zol::kx::resource::geometry {
class KxIndexedPolyCurve;
}  // namespace zol::kx::resource::geometry
