// Headers and declarations that the hand-written members of KxElement need.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Resource/Measure/KxThermalTransmittanceMeasure.h"

namespace zol::kx {
class Data;
}  // namespace zol::kx

namespace zol::kx::core::productextension {
class KxFeatureElementSubtraction;
class KxRelVoidsElement;
class KxSpatialElement;
}  // namespace zol::kx::core::productextension

namespace zol::kx::shared::buildingelements {
class KxCovering;
class KxRelCoversBldgElements;
}  // namespace zol::kx::shared::buildingelements
