#include "Resource/Geometry/KxArcIndex.h"

#include "Resource/Geometry/GeometryReportTexts.h"


namespace zol::kx::resource::geometry {

KxArcIndex::KxArcIndex(std::vector<std::int64_t> const& indices) {
  if (indices.size() != 3) {
    reports::report(reports::polycurve::arcIndexFromList);
    return;
  }
  value() = {indices[0], indices[1], indices[2]};
}

}  // namespace zol::kx::resource::geometry
