// Headers and declarations that the hand-written members of KxTypeProduct need.
#include <functional>
#include <memory>
#include <string>

namespace zol::kx::resource::representation {
class KxRepresentationContext;
}  // namespace zol::kx::resource::representation
