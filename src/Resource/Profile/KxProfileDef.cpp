#include "Resource/Profile/KxProfileDef.h"

#include <typeinfo>

#include <Geom_Curve.hxx>

#include "KxReportTexts.h"

namespace zol::kx::resource::profile {

std::shared_ptr<opencascade::handle<Geom_Curve>> KxProfileDef::ocCurve(ocMemoizer&) const {
  reports::reportForType(reports::surfaces::profileCurve, reports::curves::ocCurveMessage, typeid(*this));
  return nullptr;
}

}  // namespace zol::kx::resource::profile
