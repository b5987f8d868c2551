// KxCompositeCurve: parameter range, joined from its segments.

#include <vector>

#include "Resource/Geometry/KxCompositeCurve.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Geometry/KxCurveSegment.h"
#include "Resource/Geometry/KxReparametrisedCompositeCurveSegment.h"

namespace zol::kx::resource::geometry {

std::vector<KxCurve::ParametricSegment> KxCompositeCurve::parametricSegments() const {
  std::vector<ParametricSegment> result;
  auto const appendParent = [&](std::shared_ptr<KxCurve> const& parent) {
    if (!parent) return;
    auto const stretches = parent->parametricSegments();
    result.insert(result.end(), stretches.begin(), stretches.end());
  };
  for (auto const& segment : Segments()) {
    if (!segment) continue;
    if (auto const* reparametrised = dynamic_cast<KxReparametrisedCompositeCurveSegment const*>(segment.get())) {
      result.emplace_back(reparametrised->ParamLength(), Scalar);
    } else if (auto const* composite = dynamic_cast<KxCompositeCurveSegment const*>(segment.get())) {
      appendParent(composite->ParentCurve());
    } else if (auto const* curveSegment = dynamic_cast<KxCurveSegment const*>(segment.get())) {
      appendParent(curveSegment->ParentCurve());
    }
  }
  return result;
}

}  // namespace zol::kx::resource::geometry
