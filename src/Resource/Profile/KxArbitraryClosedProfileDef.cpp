// KxArbitraryClosedProfileDef: the profile's curve as a kernel curve.

#include <Geom_Curve.hxx>

#include "HelperFunctionsOC.h"
#include "KxReportTexts.h"
#include "Resource/Geometry/KxCurve.h"
#include "Resource/Profile/KxArbitraryClosedProfileDef.h"

namespace zol::kx::resource::profile {

std::shared_ptr<opencascade::handle<Geom_Curve>> KxArbitraryClosedProfileDef::ocCurve(ocMemoizer& memoizer) const {
  if (!OuterCurve()) {
    reports::report(reports::surfacekernel::closedProfileWithoutCurve);
    return nullptr;
  }
  return memoizer.getCurve(*OuterCurve());
}

}  // namespace zol::kx::resource::profile
