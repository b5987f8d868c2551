// Declarations that the hand-written members of KxPresentationStyle need.

namespace zol::kx {
class Styles;
}  // namespace zol::kx
