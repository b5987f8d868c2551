// KxRectangleHollowProfileDef: the record its outline is drawn from.

#include "Resource/Profile/KxRectangleHollowProfileDef.h"

#include <utility>

namespace zol::kx::resource::profile {

KxRectangleHollowProfileDef::ProfileData::ProfileData(measure::KxPositiveLengthMeasure halfXDim,
                                                      measure::KxPositiveLengthMeasure halfYDim,
                                                      measure::KxPositiveLengthMeasure wallThickness,
                                                      std::optional<measure::KxPositiveLengthMeasure> innerFilletRadius,
                                                      std::optional<measure::KxPositiveLengthMeasure> outerFilletRadius)
    : halfXDim(std::move(halfXDim)),
      halfYDim(std::move(halfYDim)),
      wallThickness(std::move(wallThickness)),
      innerFilletRadius(std::move(innerFilletRadius)),
      outerFilletRadius(std::move(outerFilletRadius)) {}

}  // namespace zol::kx::resource::profile
