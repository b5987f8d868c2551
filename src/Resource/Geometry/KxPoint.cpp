// The answers of a point class that keeps no coordinates of its own.

#include "Resource/Geometry/KxPoint.h"

#include <typeinfo>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "Resource/Geometry/GeometryReportTexts.h"


namespace zol::kx::resource::geometry {
// typeid on the dereferenced object yields its run-time class, so the report names the derived
// class that lacks an override, not this base.
bool KxPoint::is2d() const {
  reports::reportForType(reports::placements::pointIs2d, reports::placements::pointIs2dMessage, typeid(*this));
  return false;
}

zol::math::_3d::Point KxPoint::getPoint() const {
  reports::reportForType(reports::placements::pointGet, reports::placements::pointGetMessage, typeid(*this));
  return {};
}

zol::math::_2d::Point KxPoint::getPoint2d() const {
  reports::reportForType(reports::placements::pointGet2d, reports::placements::pointGet2dMessage, typeid(*this));
  return {};
}

void KxPoint::drawUncutParts(KxDrawParams const& params) const { drawWholeThroughSink(params); }

// An empty list is a regular answer here, so unlike the position queries it makes no report.
std::vector<TopoDS_Shape> KxPoint::ocShapesToCut(KxParams const&) const { return {}; }

std::int32_t KxPoint::getDimension() const {
  reports::reportForType(reports::placements::pointDimension, reports::placements::pointDimensionMessage, typeid(*this));
  // With 3, callers that test for two dimensions take their spatial path.
  return 3;
}

}  // namespace zol::kx::resource::geometry
