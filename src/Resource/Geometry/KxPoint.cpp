// The answers of a point class that keeps no coordinates of its own.

#include "Resource/Geometry/KxPoint.h"

#include <string>
#include <string_view>

#include "KxReportTexts.h"

namespace zol::kx::resource::geometry {
namespace {
void reportPointQueryMissing(reports::ReportSite const& site, std::string_view message, KxBase const& object) {
  if (!zol::assert::Assert::isEnabled()) return;
  std::string text(message);
  text += object.className();
  reports::report(site, text);
}
}  // namespace

bool KxPoint::is2d() const {
  reportPointQueryMissing(reports::placements::pointIs2d, reports::placements::pointIs2dMessage, *this);
  return false;
}

zol::math::_3d::Point KxPoint::getPoint() const {
  reportPointQueryMissing(reports::placements::pointGet, reports::placements::pointGetMessage, *this);
  return {};
}

zol::math::_2d::Point KxPoint::getPoint2d() const {
  reportPointQueryMissing(reports::placements::pointGet2d, reports::placements::pointGet2dMessage, *this);
  return {};
}

std::int32_t KxPoint::getDimension() const {
  reportPointQueryMissing(reports::placements::pointDimension, reports::placements::pointDimensionMessage, *this);
  return 3;
}

}  // namespace zol::kx::resource::geometry
