// Headers that the hand-written members of KxProfileDef need.
#include <memory>

#include <Standard_Handle.hxx>

namespace zol::kx {
class ocMemoizer;
}  // namespace zol::kx

class Geom_Curve;
