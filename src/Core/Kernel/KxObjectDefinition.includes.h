// Headers and declarations that the hand-written members of KxObjectDefinition need.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PortsOnObjectInterface.h"

namespace zol::classification {
class ClassificationInterface;
}  // namespace zol::classification

namespace zol::kx::resource::externalreference {
class KxClassification;
class KxClassificationReference;
}  // namespace zol::kx::resource::externalreference

namespace zol::kx::shared::buildingserviceelements {
class KxDistributionPort;
}  // namespace zol::kx::shared::buildingserviceelements
