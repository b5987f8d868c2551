// Headers that the hand-written members of KxProfileDef need.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <Standard_Handle.hxx>
#include <TopoDS_Face.hxx>

#include "zol/Core/Math/2D/Bounding2D.h"
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Generate/Draw/Profile2D.h"

namespace zol::kx {
class ocMemoizer;
class KxParams;
}  // namespace zol::kx

namespace zol::kx::resource::geometry {
class KxIndexedPolyCurve;
}  // namespace zol::kx::resource::geometry

class Geom_Curve;
