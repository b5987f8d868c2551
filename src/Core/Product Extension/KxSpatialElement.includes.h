// Headers and declarations that the hand-written members of KxSpatialElement need.
#include <functional>
#include <memory>

namespace zol::kx {
class Data;
}  // namespace zol::kx

namespace zol::kx::core::productextension {
class KxRelContainedInSpatialStructure;
}  // namespace zol::kx::core::productextension
