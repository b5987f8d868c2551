// Headers that the hand-written members of KxVertex need.
#include <memory>

#include <Standard_Handle.hxx>

namespace zol::kx {
class ocMemoizer;
}  // namespace zol::kx

class TopoDS_Vertex;
