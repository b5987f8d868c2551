// KxSegment: the reporting bodies of a segment's points.

#include <typeinfo>

#include "Resource/Geometry/KxSegment.h"

#include "Resource/Geometry/GeometryReportTexts.h"

namespace zol::kx::resource::geometry {

// typeid(*this) gives the dynamic type, so the report names the concrete segment class that has no
// override, not KxSegment.
std::optional<std::vector<zol::math::_2d::Point>> KxSegment::curve2d(KxParams const&) const {
  reports::reportForType(reports::compositecurve::segmentCurve2d, reports::compositecurve::segmentCurve2dMessage,
                         typeid(*this));
  return std::nullopt;
}

// Independent of curve2d: a class that overrides just one of the two still reports here for the
// other. The result is nullopt, not an empty list of points.
std::optional<std::vector<zol::math::_3d::Point>> KxSegment::curve(KxParams const&) const {
  reports::reportForType(reports::compositecurve::segmentCurve, reports::compositecurve::segmentCurveMessage,
                         typeid(*this));
  return std::nullopt;
}

}  // namespace zol::kx::resource::geometry
