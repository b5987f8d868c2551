// Headers and declarations that the hand-written members of KxRoot need.

namespace zol::kx {
class KxGenerateParams;
}  // namespace zol::kx
