// Headers that the hand-written members of KxEdge need.
#include <memory>
#include <vector>

#include <Standard_Handle.hxx>

#include "zol/Core/Math/Vector.h"

namespace zol::kx {
class ocMemoizer;
}  // namespace zol::kx

class TopoDS_Edge;
