// KxCurveSegment: its parent curve.

#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxCurveSegment.h"

namespace zol::kx::resource::geometry {

std::shared_ptr<KxCurve const> KxCurveSegment::getParentCurve() const { return ParentCurve(); }

}  // namespace zol::kx::resource::geometry
