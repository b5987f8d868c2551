// KxCompositeCurveSegment: the parent curve's points in the segment's sense.

#include <algorithm>
#include <optional>

#include "KxParams.h"
#include "Resource/Geometry/GeometryReportTexts.h"
#include "Resource/Geometry/KxCompositeCurveSegment.h"
#include "Resource/Geometry/KxCurve.h"

namespace zol::kx::resource::geometry {

// Passes on the points of the whole parent curve, in 2D or 3D, and turns the list round when the
// segment runs against its parent. KxCompositeCurve then joins these lists end to end.
std::optional<std::vector<zol::math::_2d::Point>> KxCompositeCurveSegment::curve2d(KxParams const& params) const {
  if (!ParentCurve()) {
    reports::report(reports::compositecurve::parentCurveMissing2d);
    return std::nullopt;
  }
  auto points = ParentCurve()->curve2d(params, std::nullopt, std::nullopt, false);
  // The finished list is reversed instead of passing reverse to the parent, because a composite
  // parent refuses that argument with a report and gives no points.
  if (points && !SameSense()) std::reverse(points->begin(), points->end());
  return points;
}

std::optional<std::vector<zol::math::_3d::Point>> KxCompositeCurveSegment::curve(KxParams const& params) const {
  if (!ParentCurve()) {
    reports::report(reports::compositecurve::parentCurveMissing);
    return std::nullopt;
  }
  auto points = ParentCurve()->curveGet(params, std::nullopt, std::nullopt, false);
  if (!SameSense()) std::reverse(points.begin(), points.end());
  return points;
}

std::shared_ptr<KxCurve const> KxCompositeCurveSegment::getParentCurve() const { return ParentCurve(); }

}  // namespace zol::kx::resource::geometry
