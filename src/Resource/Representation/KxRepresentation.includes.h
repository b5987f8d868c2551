// Headers that the hand-written members of KxRepresentation need.
#include <functional>
#include <memory>

#include "zol/Generate/Draw/Representation.h"

namespace zol::kx::resource::representation {
class KxRepresentationContext;
}  // namespace zol::kx::resource::representation
