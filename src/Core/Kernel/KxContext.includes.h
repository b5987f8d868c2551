// Headers and declarations that the hand-written members of KxContext need.
#include <functional>
#include <string>

#include "Resource/Measure/KxDerivedUnitEnum.h"
#include "Resource/Measure/KxUnitEnum.h"

namespace zol::kx::resource::measure {
class KxDerivedUnit;
class KxNamedUnit;
}  // namespace zol::kx::resource::measure

namespace zol::kx::core::kernel {
class KxPropertySetDefinition;
}  // namespace zol::kx::core::kernel

#include <memory>

#include "Resource/Representation/KxGeometricProjectionEnum.h"
#include "zol/Generate/Draw/RepresentationContext.h"

namespace zol::kx::resource::representation {
class KxGeometricRepresentationSubContext;
}  // namespace zol::kx::resource::representation
