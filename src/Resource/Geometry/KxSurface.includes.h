// Headers that the hand-written members of KxSurface need.
#include <memory>

#include <Standard_Handle.hxx>

namespace zol::kx {
class ocMemoizer;
}  // namespace zol::kx

class Geom_Surface;
