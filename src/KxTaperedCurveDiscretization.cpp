#include "KxTaperedCurveDiscretization.h"

#include "FrameworkReportTexts.h"


namespace zol::kx {

KxTaperedCurveDiscretization::KxTaperedCurveDiscretization(zol::math::CurveDiscretization const& base)
    : CurveDiscretization(base.lengthTolerance(), base.minSegmentsOfFullCircle(), base.maxSegmentsOfFullCircle()) {}

std::size_t KxTaperedCurveDiscretization::numberOfCircleSegments(double radius) const {
  if (collectRadii) {
    radii.push_back(radius);
  } else if (replayIndex < radii.size()) {
    radius = radii[replayIndex++];
  } else {
    reports::report(reports::solids::radiiExhausted);
  }
  return CurveDiscretization::numberOfCircleSegments(radius);
}

std::unique_ptr<zol::math::CurveDiscretization> KxTaperedCurveDiscretization::copy() const {
  return std::make_unique<KxTaperedCurveDiscretization>(*this);
}

}  // namespace zol::kx
