// Headers that the hand-written members of KxRepresentationItem need.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "GeometryKernel/KernelBox.h"
#include "zol/Core/Math/3D/Bounding3D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/3D/Polygon3D.h"
#include "zol/Generate/Draw/Representation.h"

class TopoDS_Shape;

namespace zol::kx {
class KxDrawParams;
class KxParams;
}  // namespace zol::kx

namespace zol::kx::reports {
struct ReportSite;
}  // namespace zol::kx::reports

namespace zol::kx::resource::presentationappearance {
class KxPresentationStyle;
}  // namespace zol::kx::resource::presentationappearance
