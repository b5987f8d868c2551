// Headers that the hand-written members of KxProductRepresentation need.
#include <functional>
#include <memory>
#include <vector>

namespace zol::kx::resource::representation {
class KxRepresentationContext;
}  // namespace zol::kx::resource::representation
