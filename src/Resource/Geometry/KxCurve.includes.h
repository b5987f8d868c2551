// Headers that the hand-written members of KxCurve need.
#include <optional>
#include <utility>
#include <vector>

#include <Standard_Handle.hxx>

#include "Resource/Geometry/KxTrimmingSelect.h"
#include "zol/Core/Math/Vector.h"

class Geom_Curve;
class TopoDS_Wire;

namespace zol::kx {
class ocMemoizer;
}  // namespace zol::kx

namespace zol::kx::resource::geometry {
class KxIndexedPolyCurve;
}  // namespace zol::kx::resource::geometry
