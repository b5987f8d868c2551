// Headers and declarations that the hand-written members of KxConnectionGeometry need.

namespace zol::kx {
class KxGenerateParams;
}  // namespace zol::kx
