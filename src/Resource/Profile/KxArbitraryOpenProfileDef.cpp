// KxArbitraryOpenProfileDef: the profile's curve as a kernel curve.

#include <Geom_Curve.hxx>

#include "HelperFunctionsOC.h"
#include "Resource/Geometry/KxShapeMemoizer.h"
#include "Resource/Geometry/KxBoundedCurve.h"
#include "Resource/Profile/KxArbitraryOpenProfileDef.h"
#include "Resource/Profile/ProfileReportTexts.h"

namespace zol::kx::resource::profile {

// The memoizer takes the curve by dereferencing the pointer, so the check for an unset Curve has
// to come first. Callers must test the result for null before they use the handle inside it.
std::shared_ptr<opencascade::handle<Geom_Curve>> KxArbitraryOpenProfileDef::ocCurve(ocMemoizer& memoizer) const {
  if (!Curve()) {
    reports::report(reports::surfacekernel::openProfileWithoutCurve);
    return nullptr;
  }
  return memoizer.getCurve(*Curve());
}

}  // namespace zol::kx::resource::profile
