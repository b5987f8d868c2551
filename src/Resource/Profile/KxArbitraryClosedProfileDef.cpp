// KxArbitraryClosedProfileDef: a profile bounded by one closed curve.

#include <Geom_Curve.hxx>
#include <TopoDS_Wire.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "KxParams.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Geometry/KxRepresentationItem.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"
#include "Resource/Profile/KxProfileFaceSupport.h"
#include "Resource/Profile/ProfileReportTexts.h"

namespace zol::kx::resource::profile {

std::vector<zol::generate::draw::Profile2D> KxArbitraryClosedProfileDef::closedProfile(KxParams const& params) const {
  if (!OuterCurve()) return {};
  auto outline = OuterCurve()->closedCurve2dGet(params);
  if (!outline) return {};
  return {zol::generate::draw::Profile2D(std::move(*outline), false)};
}

void KxArbitraryClosedProfileDef::transform2d(zol::math::_2d::Matrix const& matrix) {
  if (OuterCurve()) OuterCurve()->transform(matrix.toMatrix3d());
}

std::vector<TopoDS_Face> KxArbitraryClosedProfileDef::ocProfile(KxParams const& params) const {
  if (!OuterCurve()) {
    reports::report(reports::profarb::closedFaceWithoutCurve);
    return {};
  }
  if (!geometry::KxRepresentationItem::geometryInputIsSane(*this, reports::geometrychecks::profileFaces)) return {};
  TopoDS_Wire const wire = OuterCurve()->ocDiscretizedCurve(params);
  if (wire.IsNull()) {
    reports::report(reports::profarb::closedFaceWithoutWire);
    return {};
  }
  return support::planarFaceOfWires(wire, {});
}

std::shared_ptr<opencascade::handle<Geom_Curve>> KxArbitraryClosedProfileDef::ocCurve(ocMemoizer& memoizer) const {
  if (!OuterCurve()) {
    reports::report(reports::surfacekernel::closedProfileWithoutCurve);
    return nullptr;
  }
  return memoizer.getCurve(*OuterCurve());
}

std::optional<zol::math::_2d::Extent> KxArbitraryClosedProfileDef::doGetPlanarBox(KxParams const& params) const {
  if (!OuterCurve()) {
    reports::report(reports::profarb::closedBoxWithoutCurve);
    return std::nullopt;
  }
  return OuterCurve()->planarBox(params);
}

}  // namespace zol::kx::resource::profile
