// Headers and declarations that the hand-written members of KxOpeningElement need.
#include <functional>
#include <memory>

namespace zol::kx {
class Data;
}  // namespace zol::kx

namespace zol::kx::core::productextension {
class KxElement;
class KxRelFillsElement;
}  // namespace zol::kx::core::productextension
